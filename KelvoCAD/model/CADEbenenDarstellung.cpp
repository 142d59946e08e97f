// Colour parsing of a layer's look.
#include "KelvoCAD/model/CADEbenenDarstellung.hpp"

#include <charconv>
#include <cstdint>

namespace kelvo::cad {

std::optional<CADEbenenDarstellung::RGB> CADEbenenDarstellung::rgb() const {
    if (!farbeHex) return std::nullopt;
    std::string_view s = *farbeHex;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && s.front() == '#')
        s.remove_prefix(1);
    if (s.size() != 6) return std::nullopt;
    // std::from_chars stops at the first character that is no digit and still reports success, so
    // "12G456" would pass as 0x12 without this check.
    for (char c : s) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return std::nullopt;
    }
    std::uint32_t wert = 0;
    std::from_chars(s.data(), s.data() + s.size(), wert, 16);
    // Two digits per component, red in the highest byte: "#FF8000" gives 255/255 = 1, 128/255 ≈
    // 0.502 and 0.
    return RGB{((wert >> 16) & 0xFF) / 255.0, ((wert >> 8) & 0xFF) / 255.0, (wert & 0xFF) / 255.0};
}

} // namespace kelvo::cad
