/*
 * Converts between six-digit hex text and three channels. parse trims, strips, then checks length,
 * sign and digits, and gives up at the first check that fails.
 */
#include "KelvoUI/colour/KelvoStyleHex.hpp"

#include "KelvoFoundation/HexZiffer.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "KelvoUI/localisation/GraphemeText.hpp"

namespace kelvo::ui {

std::optional<StyleRGB> KelvoStyleHex::parse(std::string_view input) {
    std::string text = GraphemeText::trimmingWhitespaceAndNewlines(input);
    const size_t first = text.find_first_not_of('#');
    // Past this point a character other than "#" exists, so find_last_not_of below cannot fail.
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of('#') - first + 1);
    // Six bytes that are not all ASCII cannot be six hexadecimal characters either.
    if (text.size() != 6) return std::nullopt;
    std::string_view digits = text;
    bool negative = false;
    // The sign uses up one of the six places: "+ABCDE" is read as 0x0ABCDE, which makes red 0x0A.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexZiffer(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    if (negative && value != 0) return std::nullopt;
    // For 1F4E79 the shifts give 0x1F, 0x4E and 0x79, that is 31, 78 and 121 over 255.
    return StyleRGB{static_cast<double>((value >> 16) & 0xFF) / 255.0,
                    static_cast<double>((value >> 8) & 0xFF) / 255.0,
                    static_cast<double>(value & 0xFF) / 255.0};
}

std::string KelvoStyleHex::format(const StyleRGB& rgb) {
    const auto byte = [](double channel) { return static_cast<unsigned>(std::lround(channel * 255)); };
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(rgb.red), byte(rgb.green), byte(rgb.blue));
    return buffer;
}

} // namespace kelvo::ui
