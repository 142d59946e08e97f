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

struct Segment {
    std::uint8_t marke = 0;
    std::size_t bei = 0; // where its 0xFF stands
};

// The next marker from `i` on, fill bytes skipped; `i` moves past it, its segment and, after the start
// of a scan, the scan's coded data. None where the bytes end first or hold no marker there.
std::optional<Segment> naechstesSegment(Bytes b, std::size_t& i) {
    while (i + 1 < b.size() && b[i] == 0xFF && b[i + 1] == 0xFF)
        ++i;
    if (i + 2 > b.size() || b[i] != 0xFF) return std::nullopt;
    const Segment s{b[i + 1], i};
    if (s.marke == 0xD8 || s.marke == 0xD9 || s.marke == 0x01 || (s.marke >= 0xD0 && s.marke <= 0xD7)) {
        i += 2; // no length
        return s;
    }
    if (i + 4 > b.size()) return std::nullopt;
    const std::uint32_t laenge = be16(b, i + 2);
    if (laenge < 2) return std::nullopt;
    i += 2 + laenge;
    if (s.marke == 0xDA) {
        // The scan's coded data: a 0xFF in them is followed by a stuffed zero or a restart marker.
        for (;; ++i) {
            if (i + 1 >= b.size()) return std::nullopt;
            if (b[i] == 0xFF && b[i + 1] != 0 && !(b[i + 1] >= 0xD0 && b[i + 1] <= 0xD7)) break;
        }
    }
    return s;
}

std::optional<Kopf> jpeg(Bytes b) {
    std::size_t i = 2;
    while (const auto s = naechstesSegment(b, i)) {
        const std::uint8_t m = s->marke;
        const bool rahmen = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (rahmen) {
            if (s->bei + 9 > b.size()) return std::nullopt;
            return Kopf{"JPEG", be16(b, s->bei + 7), be16(b, s->bei + 5)};
        }
        // The scan or the end before any frame header: no size to tell.
        if (m == 0xDA || m == 0xD9) return std::nullopt;
    }
    return std::nullopt;
}

// The segments walked from the start to the end-of-image marker (a maker's trailer may follow it):
// a search for the marker's two bytes would find the end of a thumbnail in the Exif segment.
bool jpegBisZumEnde(Bytes b) {
    std::size_t i = 2;
    while (const auto s = naechstesSegment(b, i))
        if (s->marke == 0xD9) return true;
    return false;
}

// The blocks walked from the screen descriptor to the trailer: any byte may end an image's data.
bool gifBisZumEnde(Bytes b) {
    const auto farbtafel = [](std::uint8_t gepackt) -> std::size_t {
        return gepackt & 0x80 ? 3u << ((gepackt & 7) + 1) : 0;
    };
    const auto teilbloecke = [&b](std::size_t& i) {
        while (i < b.size()) {
            const std::size_t n = b[i++];
            if (n == 0) return true;
            i += n;
        }
        return false;
    };
    if (b.size() < 13) return false;
    std::size_t i = 13 + farbtafel(b[10]);
    while (i < b.size()) {
        switch (b[i]) {
        case 0x3B:
            return true;
        case 0x21: // extension: its label, then its data
            i += 2;
            if (!teilbloecke(i)) return false;
            break;
        case 0x2C: // image: the descriptor, a colour table, the code size, then the data
            if (i + 11 > b.size()) return false;
            i += 11 + farbtafel(b[i + 9]);
            if (!teilbloecke(i)) return false;
            break;
        default:
            return false;
        }
    }
    return false;
}

// Whether the data reach the end their format marks.
bool vollstaendig(const Kopf& kopf, Bytes b) {
    if (kopf.art == "PNG") {
        constexpr std::array<std::uint8_t, 12> ende{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        return b.size() >= 8 + 25 + ende.size() &&
               std::equal(ende.begin(), ende.end(), b.end() - ende.size());
    }
    if (kopf.art == "JPEG") return jpegBisZumEnde(b);
    if (kopf.art == "GIF") return gifBisZumEnde(b);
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
