// The asset library browser's own error, and the domain and code its log lines name for any failure.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

namespace kelvo::assets {

class AssetLibraryFehler : public KelvoError {
public:
    enum class Kind { ordnerNichtAngelegt, kopieFehlgeschlagen };
    AssetLibraryFehler(Kind kind, std::string message, std::filesystem::path pfad, int errnoCode);
    Kind kind;
    std::filesystem::path pfad;
    int errnoCode;
};

// "errorDomain" is the failing component ("AssetStore", "assetLibrary", ...) or "system" for an errno,
// "errorCode" its SQLite code, errno or kind.
struct FehlerHerkunft {
    std::string domain = "unknown";
    int64_t code = 0;
};

FehlerHerkunft fehlerHerkunft(std::exception_ptr fehler);

} // namespace kelvo::assets
