// The strict "#RRGGBB" reader and writer of the design styles (no alpha, exactly six digits).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

struct StyleRGB {
    StyleRGB(double red, double green, double blue)
        : red(red)
        , green(green)
        , blue(blue) {}

    double red;
    double green;
    double blue;
    bool operator==(const StyleRGB&) const = default;
};

namespace KelvoStyleHex {

// Trims white space, then "#" from both ends; exactly six characters read as one hexadecimal
// number (a leading "+" allowed, a "-" only before zeros). None otherwise.
std::optional<StyleRGB> parse(std::string_view text);

// "#" and three upper-case two-digit numbers, each channel times 255 rounded half away from zero.
// Channels are not clamped; callers pass 0...1.
std::string format(const StyleRGB& rgb);

} // namespace KelvoStyleHex

} // namespace kelvo::ui
