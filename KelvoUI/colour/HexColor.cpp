/*
 * Turns loosely written hex text into an opaque colour by cleaning its ends, scanning one number
 * and splitting the low 24 bits into channels.
 */
#include "KelvoUI/colour/HexColor.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <cstdint>
#include <string>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

namespace {

uint64_t scanHex(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") pos += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; pos < text.size(); ++pos) {
        const int digit = hexZiffer(text[pos]);
        if (digit < 0) break;
        // Tested before the shift, which would push the top four bits out; the flag then replaces
        // the damaged value after the loop.
        if (value > (UINT64_MAX >> 4)) overflow = true;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return overflow ? UINT64_MAX : value;
}

} // namespace

DesignTokens::KelvoColor HexColor::color(std::string_view hex) {
    std::string text = GraphemeText::trimmingWhitespaceAndNewlines(hex);
    const size_t first = text.find_first_not_of('#');
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of('#') - first + 1);
    // Short forms are not expanded: "F00" is 0x000F00, a dark green, and "FF112233" loses its
    // leading FF.
    const uint64_t value = scanHex(text) & 0xFFFFFF;
    return {static_cast<double>((value >> 16) & 0xFF) / 255.0,
            static_cast<double>((value >> 8) & 0xFF) / 255.0, static_cast<double>(value & 0xFF) / 255.0, 1.0};
}

} // namespace kelvo::ui
