// The update-signing public key: an RSA key of 2048 bits from a PEM public-key block (SPKI or
// PKCS#1).
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

struct evp_pkey_st;

namespace kelvo::update {

// The key file exists but cannot be read as UTF-8 text (the update check counts it as an
// unreachable feed, not as a bad entry).
class UpdateSchluesselFehler : public KelvoError {
public:
    enum class Kind { unlesbar };
    UpdateSchluesselFehler(Kind kind, const std::string& datei);
    Kind kind;
};

class SignaturSchluessel {
public:
    // Marker lines of a public-key block removed, line breaks and outer blanks dropped, the rest read
    // as Base64 (other characters skipped) and imported. Throws UpdateFeedFehler (eintragUngueltig)
    // for undecodable text or a key that is not an RSA public key of 2048 bits.
    static SignaturSchluessel ausPEM(std::string_view text);
    // A missing file throws UpdateFeedFehler (eintragUngueltig); an unreadable one
    // UpdateSchluesselFehler.
    static SignaturSchluessel laden(const std::filesystem::path& datei);

    evp_pkey_st* roh() const { return schluessel_.get(); }

private:
    explicit SignaturSchluessel(std::shared_ptr<evp_pkey_st> schluessel)
        : schluessel_(std::move(schluessel)) {}
    std::shared_ptr<evp_pkey_st> schluessel_;
};

} // namespace kelvo::update
