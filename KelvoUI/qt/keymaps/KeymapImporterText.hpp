// Text helpers shared by the keymap import's detection and readers; private to the importer.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui::importtext {

inline std::string_view ohneBOM(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return bytes;
}

// Byte length of the white-space or line-break character at `i` (Unicode White_Space), else 0. Works on
// bytes, so ill-formed UTF-8 is never taken for white space.
inline std::size_t leerraumLaenge(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const unsigned c0 = b(0);
    if ((c0 >= 0x09 && c0 <= 0x0D) || c0 == 0x20) return 1;
    if (c0 == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (c0 == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
    const unsigned c2 = b(2);
    if (c0 == 0xE2 && b(1) == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
        return 3;
    if (c0 == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
    if (c0 == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
    return 0;
}

// Every white-space or line-break character removed, wherever it stands.
inline std::string ohneLeerraum(std::string_view s) {
    std::string ergebnis;
    ergebnis.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (const auto n = leerraumLaenge(s, i)) {
            i += n;
        } else {
            ergebnis += s[i++];
        }
    }
    return ergebnis;
}

// A decimal integer with an optional sign and nothing else, without the locale; none on overflow.
inline std::optional<std::int64_t> ganzeZahl(std::string_view s) {
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
    return wert;
}

} // namespace kelvo::ui::importtext
