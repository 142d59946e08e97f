// Record text order over NFC keys; ASCII texts (dates, ids) skip the normaliser.
#include "KelvoCAD/model/CADTextOrdnung.hpp"

#include "KelvoPlatform/UnicodeNormalization.hpp"

#include <algorithm>

namespace kelvo::cad::CADTextOrdnung {

std::string schluessel(std::string_view text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(text);
    return platform::UnicodeNormalization::nfc(text);
}

std::string_view ende() {
    return "\xEF\xBF\xBF";
}

std::string idText(const UUID& id) {
    return id.uuidString();
}

namespace {
// Byte length of the white-space character starting at i, 0 when there is none.
std::size_t leerraumLaenge(std::string_view s, std::size_t i, bool umbrueche) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(s[k])); };
    if (s[i] == ' ' || s[i] == '\t') return 1;
    if (umbrueche && (s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f')) return 1;
    if (i + 1 < s.size() && b(i) == 0xC2 && (b(i + 1) == 0xA0 || (umbrueche && b(i + 1) == 0x85))) return 2;
    if (i + 2 < s.size()) {
        const unsigned a = b(i), m = b(i + 1), z = b(i + 2);
        if (a == 0xE1 && m == 0x9A && z == 0x80) return 3;                // U+1680
        if (a == 0xE2 && m == 0x80 && (z <= 0x8A || z == 0xAF)) return 3; // U+2000–200A, U+202F
        if (umbrueche && a == 0xE2 && m == 0x80 && (z == 0xA8 || z == 0xA9)) return 3;
        if (a == 0xE2 && m == 0x81 && z == 0x9F) return 3; // U+205F
        if (a == 0xE3 && m == 0x80 && z == 0x80) return 3; // U+3000
    }
    return 0;
}
} // namespace

std::string_view getrimmt(std::string_view s, bool auchZeilenumbrueche) {
    while (!s.empty()) {
        const auto n = leerraumLaenge(s, 0, auchZeilenumbrueche);
        if (n == 0) break;
        s.remove_prefix(n);
    }
    for (bool weiter = true; weiter && !s.empty();) {
        weiter = false;
        for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
            if (leerraumLaenge(s, s.size() - n, auchZeilenumbrueche) == n) {
                s.remove_suffix(n);
                weiter = true;
                break;
            }
        }
    }
    return s;
}

int vergleiche(std::string_view a, std::string_view b) {
    // std::string compares as unsigned bytes (char_traits<char>::compare), which for UTF-8 is the
    // code point order.
    const int c = schluessel(a).compare(schluessel(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace kelvo::cad::CADTextOrdnung
