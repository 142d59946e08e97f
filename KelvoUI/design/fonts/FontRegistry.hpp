// Making font files available to the running program: the one narrow door the managed fonts go
// through. fontconfig serves programs without Qt; the application plugs in its Qt font database.
#pragma once

#include <filesystem>

namespace kelvo::ui {

class FontRegistry {
public:
    // `alreadyRegistered` answers a path this registry took before; it counts as success.
    enum class Outcome { registered, alreadyRegistered, failed };
    struct Result {
        Outcome outcome = Outcome::failed;
        // The backend's own code of a failure; -1 when it gave none.
        int errorCode = -1;
    };

    virtual ~FontRegistry() = default;
    // For this process only; other programs never see the fonts.
    virtual Result registerFile(const std::filesystem::path& file) = 0;
    // False when the path was not registered here.
    virtual bool unregisterFile(const std::filesystem::path& file) = 0;
};

} // namespace kelvo::ui
