// Whether a feed entry may be offered: the expected app, a parsable version newer than the installed
// one, and an RSA PKCS#1 v1.5 SHA-256 signature over its canonical payload.
#pragma once

#include "KelvoUpdateKit/SignaturSchluessel.hpp"
#include "KelvoUpdateKit/UpdateFeedEintrag.hpp"
#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include <string_view>

namespace kelvo::update {

struct UpdateFeedPruefer {
    SignaturSchluessel oeffentlicherSchluessel;

    // Returns normally when the entry may be offered; else throws the UpdateFeedFehler of the first
    // failing step: fremdeKennung, eintragUngueltig (version), downgrade, eintragUngueltig
    // (signature missing or not Base64), signaturUngueltig.
    void pruefe(const UpdateFeedEintrag& eintrag, std::string_view erwarteteKennung,
                const UpdateVersionsstand& installiert) const;
};

} // namespace kelvo::update
