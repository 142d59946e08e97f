#include "KelvoUpdateKit/UpdateFeedPruefer.hpp"

#include "KelvoUpdateKit/UpdateBase64.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"

#include <openssl/evp.h>

#include <memory>

namespace kelvo::update {

namespace {

bool signaturStimmt(EVP_PKEY* schluessel, const std::string& signatur, const std::string& nutzlast) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, schluessel) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signatur.data()),
                            signatur.size(), reinterpret_cast<const unsigned char*>(nutzlast.data()),
                            nutzlast.size()) == 1;
}

} // namespace

void UpdateFeedPruefer::pruefe(const UpdateFeedEintrag& eintrag, std::string_view erwarteteKennung,
                               const UpdateVersionsstand& installiert) const {
    if (eintrag.app != erwarteteKennung)
        throw UpdateFeedFehler::fremdeKennung(std::string(erwarteteKennung), eintrag.app);
    const auto angeboten = eintrag.versionsstand();
    if (!angeboten) throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    if (!(installiert < *angeboten)) throw UpdateFeedFehler(UpdateFeedFehler::Kind::downgrade);
    const std::string nutzlast = eintrag.kanonischeNutzlast();
    if (!eintrag.nutzlastSignatur || eintrag.nutzlastSignatur->empty())
        throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    const auto signatur = base64Streng(*eintrag.nutzlastSignatur);
    if (!signatur) throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    if (!signaturStimmt(oeffentlicherSchluessel.roh(), *signatur, nutzlast))
        throw UpdateFeedFehler(UpdateFeedFehler::Kind::signaturUngueltig);
}

} // namespace kelvo::update
