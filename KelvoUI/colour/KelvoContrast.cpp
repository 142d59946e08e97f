/*
 * Measures the contrast between two hex colours and pairs it with the ratio that a text size and
 * weight, or a non-text element, requires. Each colour text is normalised, parsed strictly, turned
 * into a luminance and then compared; one unreadable colour empties the whole result. Blending
 * takes a separate route through KelvoColor and yields hex text that can be fed back into the
 * checks.
 */
#include "KelvoUI/colour/KelvoContrast.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui::KelvoContrast {

namespace {

std::string stripHashes(std::string_view hex) {
    std::string text = GraphemeText::trimmingWhitespaceAndNewlines(hex);
    const size_t first = text.find_first_not_of('#');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of('#') - first + 1);
}

std::string normalized(std::string_view hex) {
    std::string text = stripHashes(hex);
    // Expands the short form by doubling each character, so "F0A" becomes "FF00AA"; other lengths
    // pass through unchanged for the parser to judge.
    if (GraphemeText::graphemeCount(text) == 3) {
        std::string doubled;
        for (const auto& character : GraphemeText::graphemes(text))
            doubled += character + character;
        text = std::move(doubled);
    }
    return text;
}

std::optional<std::uint32_t> parseSixDigits(const std::string& text) {
    if (text.size() != 6) return std::nullopt;
    std::string_view digits(text);
    // The plus sign counts towards the six characters, so "+12345" reads as 0x012345. from_chars
    // itself accepts no plus.
    if (digits.front() == '+') digits.remove_prefix(1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Checking end rejects text where the digits stop early, such as "12GG34".
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

double linear(double channel) {
    // Undoes the sRGB transfer curve: luminance weights apply to linear light, not to stored
    // channel values.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

std::string formatFixed(double value, int decimals) {
    // printf would take the process locale's decimal separator.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

std::string Result::displayText() const {
    // The text is rounded, so 4.496 shows as 4.50; compare the ratio field, not this string.
    return formatFixed(ratio, 2) + ":1 \u00B7 " + L10n::resolve("a11y.contrast.required") + " " +
           formatFixed(required, 1) + ":1";
}

std::optional<double> relativeLuminance(std::string_view hex) {
    const auto value = parseSixDigits(normalized(hex));
    if (!value) return std::nullopt;
    const double r = linear(static_cast<double>((*value >> 16) & 0xFF) / 255.0);
    const double g = linear(static_cast<double>((*value >> 8) & 0xFF) / 255.0);
    const double b = linear(static_cast<double>(*value & 0xFF) / 255.0);
    return (0.2126 * r + 0.7152 * g) + 0.0722 * b;
}

std::optional<double> ratio(std::string_view foreground, std::string_view background) {
    const auto front = relativeLuminance(foreground);
    if (!front) return std::nullopt;
    const auto back = relativeLuminance(background);
    if (!back) return std::nullopt;
    // Sorting by luminance makes the order of the two colours irrelevant. White on black gives
    // 1.05 / 0.05, which is 21, and equal colours give 1.
    const double lighter = std::max(*front, *back);
    const double darker = std::min(*front, *back);
    return (lighter + 0.05) / (darker + 0.05);
}

bool isLargeText(double fontSize, double fontWeight) {
    // Bold text qualifies at its own size threshold, but only when the weight is reached too.
    return fontSize >= largeTextSize || (fontSize >= largeBoldTextSize && fontWeight >= boldWeight);
}

double requiredRatio(double fontSize, double fontWeight) {
    return isLargeText(fontSize, fontWeight) ? minimumLargeTextRatio : minimumTextRatio;
}

std::optional<Result> check(std::string_view foreground, std::string_view background, double fontSize,
                            double fontWeight) {
    const auto value = ratio(foreground, background);
    if (!value) return std::nullopt;
    return Result{*value, requiredRatio(fontSize, fontWeight)};
}

std::optional<Result> checkNonText(std::string_view foreground, std::string_view background) {
    const auto value = ratio(foreground, background);
    if (!value) return std::nullopt;
    return Result{*value, minimumNonTextRatio};
}

std::optional<std::string> blend(std::string_view foreground, std::string_view background, double alpha) {
    // Eight-digit text is accepted here, with its own alpha ignored, although relativeLuminance
    // returns none for it.
    const auto front = DesignTokens::KelvoColor::fromHex("#" + normalized(foreground));
    const auto back = DesignTokens::KelvoColor::fromHex("#" + normalized(background));
    if (!front || !back) return std::nullopt;
    // NaN fails every comparison and needs its own test; it counts as 0 and leaves the background
    // colour.
    const double a = std::isnan(alpha) || alpha <= 0 ? 0.0 : std::min(alpha, 1.0);
    auto mix = [a](double f, double b) {
        // Adding 0.5 before truncating rounds to the nearest step: black over white at alpha 0.5
        // is 127.5, becomes 128 and prints as 80.
        return static_cast<unsigned>(std::trunc((f * a + b * (1 - a)) * 255 + 0.5));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", mix(front->red, back->red),
                  mix(front->green, back->green), mix(front->blue, back->blue));
    return std::string(text);
}

} // namespace kelvo::ui::KelvoContrast
