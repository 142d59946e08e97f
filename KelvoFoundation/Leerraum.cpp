#include "KelvoFoundation/Leerraum.hpp"

namespace kelvo {

namespace {

// Byte length of the white-space character starting at i, 0 when there is none.
std::size_t laengeAb(std::string_view s, std::size_t i, Leerraum art) {
    const auto b = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const bool umbrueche = art == Leerraum::mitZeilenumbruch;
    const unsigned c0 = b(0);
    if (c0 == ' ' || c0 == '\t') return 1;
    if (umbrueche && c0 >= 0x0A && c0 <= 0x0D) return 1;
    if (c0 == 0xC2 && (b(1) == 0xA0 || (umbrueche && b(1) == 0x85))) return 2;
    if (c0 == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
    if (c0 == 0xE2 && b(1) == 0x80) {
        const unsigned c2 = b(2);
        if ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xAF || (umbrueche && (c2 == 0xA8 || c2 == 0xA9))) return 3;
    }
    if (c0 == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
    if (c0 == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
    return 0;
}

} // namespace

std::string_view ohneLeerraum(std::string_view s, Leerraum art) {
    while (const std::size_t n = laengeAb(s, 0, art))
        s.remove_prefix(n);
    // Every character of the set is at most three bytes long; the one ending here is found by trying each.
    for (bool weiter = true; weiter && !s.empty();) {
        weiter = false;
        for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
            if (laengeAb(s, s.size() - n, art) == n) {
                s.remove_suffix(n);
                weiter = true;
                break;
            }
        }
    }
    return s;
}

std::string_view ohneLeerraum(std::string_view s, std::string_view asciiZeichen) {
    const auto anfang = s.find_first_not_of(asciiZeichen);
    if (anfang == std::string_view::npos) return {};
    return s.substr(anfang, s.find_last_not_of(asciiZeichen) - anfang + 1);
}

} // namespace kelvo
