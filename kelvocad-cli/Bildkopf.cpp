#include "kelvocad-cli/Bildkopf.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvo::cli::Bildkopf {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool beginntMit(Bytes b, std::size_t bei, std::string_view text) {
    if (b.size() < bei + text.size()) return false;
    return std::equal(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(bei),
                      [](char c, std::uint8_t x) { return static_cast<std::uint8_t>(c) == x; });
}

std::uint32_t be16(Bytes b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) << 8 | b[i + 1];
}
std::uint32_t be32(Bytes b, std::size_t i) {
    return be16(b, i) << 16 | be16(b, i + 2);
}
std::uint32_t le16(Bytes b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i + 1]) << 8 | b[i];
}
std::uint32_t le24(Bytes b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i + 2]) << 16 | le16(b, i);
}
std::uint32_t le32(Bytes b, std::size_t i) {
    return le16(b, i + 2) << 16 | le16(b, i);
}

std::optional<Kopf> jpeg(Bytes b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const std::uint8_t marke = b[i + 1];
        if (marke == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marke == 0xD8 || marke == 0x01 || (marke >= 0xD0 && marke <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        const std::uint32_t laenge = be16(b, i + 2);
        if (laenge < 2) return std::nullopt;
        const bool rahmen = marke >= 0xC0 && marke <= 0xCF && marke != 0xC4 && marke != 0xC8 && marke != 0xCC;
        if (rahmen) {
            if (i + 9 > b.size()) return std::nullopt;
            return Kopf{"JPEG", be16(b, i + 7), be16(b, i + 5)};
        }
        // The scan or the end before any frame header: no size to tell.
        if (marke == 0xDA || marke == 0xD9) return std::nullopt;
        i += 2 + laenge;
    }
    return std::nullopt;
}

// Whether the data reach the end their format marks.
bool vollstaendig(const Kopf& kopf, Bytes b) {
    if (kopf.art == "PNG") {
        constexpr std::array<std::uint8_t, 12> ende{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        return b.size() >= 8 + 25 + ende.size() &&
               std::equal(ende.begin(), ende.end(), b.end() - ende.size());
    }
    if (kopf.art == "JPEG") {
        // The end-of-image marker, possibly followed by a maker's trailer.
        const std::size_t ab = b.size() > (64u << 10) ? b.size() - (64u << 10) : 2;
        for (std::size_t i = b.size() - 1; i > ab; --i)
            if (b[i - 1] == 0xFF && b[i] == 0xD9) return true;
        return false;
    }
    if (kopf.art == "GIF") return b.back() == 0x3B;
    // WebP: the RIFF size counts everything after its first 8 bytes.
    return std::uint64_t{le32(b, 4)} + 8 <= b.size();
}

} // namespace

std::optional<Kopf> lies(Bytes b) {
    if (beginntMit(b, 0, "\x89PNG\r\n\x1a\n") && beginntMit(b, 12, "IHDR") && b.size() >= 24)
        return Kopf{"PNG", be32(b, 16), be32(b, 20)};
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpeg(b);
    if ((beginntMit(b, 0, "GIF87a") || beginntMit(b, 0, "GIF89a")) && b.size() >= 10)
        return Kopf{"GIF", le16(b, 6), le16(b, 8)};
    if (beginntMit(b, 0, "RIFF") && beginntMit(b, 8, "WEBP") && b.size() >= 30) {
        if (beginntMit(b, 12, "VP8 ")) return Kopf{"WebP", le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF};
        if (beginntMit(b, 12, "VP8L")) {
            const std::uint32_t bits = le32(b, 21);
            return Kopf{"WebP", (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
        }
        if (beginntMit(b, 12, "VP8X")) return Kopf{"WebP", le24(b, 24) + 1, le24(b, 27) + 1};
    }
    return std::nullopt;
}

std::optional<std::string> ablehnung(Bytes b) {
    const auto kopf = lies(b);
    if (!kopf) return "keine bekannte Bildart; gelesen werden PNG, JPEG, GIF und WebP";
    const std::string masse = std::to_string(kopf->breite) + " × " + std::to_string(kopf->hoehe) + " Pixel";
    if (kopf->breite == 0 || kopf->hoehe == 0) return kopf->art + " ohne Pixel, " + masse;
    if (std::uint64_t{kopf->breite} * kopf->hoehe > hoechstensPixel)
        return kopf->art + " mit " + masse + " zu groß, höchstens " +
               std::to_string(hoechstensPixel / 1000000) + " Megapixel";
    if (!vollstaendig(*kopf, b)) return kopf->art + " abgeschnitten, das Ende der Bilddaten fehlt";
    return std::nullopt;
}

} // namespace kelvo::cli::Bildkopf
