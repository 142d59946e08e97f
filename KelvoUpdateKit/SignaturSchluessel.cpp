#include "KelvoUpdateKit/SignaturSchluessel.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUpdateKit/UpdateBase64.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <unicode/utf8.h>

namespace kelvo::update {

namespace {

bool istMarkierung(std::string_view zeile) {
    for (const std::string_view m : {"-----BEGIN PUBLIC KEY-----", "-----END PUBLIC KEY-----",
                                     "-----BEGIN RSA PUBLIC KEY-----", "-----END RSA PUBLIC KEY-----"})
        if (zeile == m) return true;
    return false;
}

EVP_PKEY* importiere(const std::string& der) {
    const auto* anfang = reinterpret_cast<const unsigned char*>(der.data());
    const long laenge = static_cast<long>(der.size());
    const unsigned char* p = anfang;
    if (EVP_PKEY* k = d2i_PUBKEY(nullptr, &p, laenge)) {
        if (p == anfang + laenge) return k;
        EVP_PKEY_free(k);
        return nullptr;
    }
    p = anfang;
    if (EVP_PKEY* k = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, laenge)) {
        if (p == anfang + laenge) return k;
        EVP_PKEY_free(k);
    }
    return nullptr;
}

bool istUTF8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

} // namespace

UpdateSchluesselFehler::UpdateSchluesselFehler(Kind kind, const std::string& datei)
    : KelvoError("updateKey", kind, "cannot read the update key " + datei, datei)
    , kind(kind) {}

SignaturSchluessel SignaturSchluessel::ausPEM(std::string_view text) {
    std::string koerper;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view zeile = text.substr(0, nl);
        if (!istMarkierung(ohneLeerraum(zeile, " \t\r"))) koerper.append(zeile);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    std::erase(koerper, '\r');
    const auto der = base64Nachsichtig(ohneLeerraum(koerper, " \t\r"));
    if (!der || der->empty()) throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    std::shared_ptr<EVP_PKEY> schluessel(importiere(*der), EVP_PKEY_free);
    if (!schluessel || EVP_PKEY_get_base_id(schluessel.get()) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(schluessel.get()) != 2048)
        throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    return SignaturSchluessel(std::move(schluessel));
}

SignaturSchluessel SignaturSchluessel::laden(const std::filesystem::path& datei) {
    std::error_code ec;
    if (!std::filesystem::exists(datei, ec)) throw UpdateFeedFehler(UpdateFeedFehler::Kind::eintragUngueltig);
    std::ifstream ein(datei, std::ios::binary);
    if (!ein || !std::filesystem::is_regular_file(datei, ec))
        throw UpdateSchluesselFehler(UpdateSchluesselFehler::Kind::unlesbar, datei.string());
    const std::string inhalt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    if (ein.bad() || !istUTF8(inhalt))
        throw UpdateSchluesselFehler(UpdateSchluesselFehler::Kind::unlesbar, datei.string());
    return ausPEM(inhalt);
}

} // namespace kelvo::update
