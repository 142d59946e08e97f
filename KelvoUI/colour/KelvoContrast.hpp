// Readability of a foreground colour on a background by the WCAG 2 contrast rules. Stateless; colours
// come as hex texts and an unreadable one gives no value rather than an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui::KelvoContrast {

inline constexpr double minimumTextRatio = 4.5;
inline constexpr double minimumLargeTextRatio = 3.0;
inline constexpr double largeTextSize = 18.0;
inline constexpr double largeBoldTextSize = 14.0;
inline constexpr double boldWeight = 700.0;
inline constexpr double minimumNonTextRatio = 3.0;

struct Result {
    double ratio;
    double required;

    // Both fields given, in field order.
    Result(double ratio, double required)
        : ratio(ratio)
        , required(required) {}

    // Unrounded: 2.995 shows as "3.00:1" and still fails 3.0.
    bool passes() const { return ratio >= required; }
    // "%.2f:1 · <required text> %.1f:1" with a decimal point whatever the locale.
    std::string displayText() const;

    bool operator==(const Result&) const = default;
};

// Trims white space and "#" at both ends, doubles three characters, then needs exactly six hex digits
// (an optional leading "+" counts as one of them). Eight-digit colours are unreadable here.
std::optional<double> relativeLuminance(std::string_view hex);
// Independent of argument order; 1...21.
std::optional<double> ratio(std::string_view foreground, std::string_view background);
bool isLargeText(double fontSize, double fontWeight);
double requiredRatio(double fontSize, double fontWeight);
std::optional<Result> check(std::string_view foreground, std::string_view background, double fontSize,
                            double fontWeight);
std::optional<Result> checkNonText(std::string_view foreground, std::string_view background);
// The opaque "#RRGGBB" seen when foreground at opacity alpha (clamped to 0...1; NaN counts as 0) lies
// over background. Read by KelvoColor::fromHex, so eight digits are accepted and their alpha ignored.
std::optional<std::string> blend(std::string_view foreground, std::string_view background, double alpha);

} // namespace kelvo::ui::KelvoContrast
