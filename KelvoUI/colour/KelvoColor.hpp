// The colour value every part of the suite passes around: an sRGB colour with alpha, its hex text,
// its HSB and CMYK readings and its JSON form. Draws nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

// Thrown when a colour, theme or scheme read from JSON lacks a member or has one of the wrong type.
class DesignTokensError : public KelvoError {
public:
    enum class Kind { missingKey, wrongType, unknownValue };
    DesignTokensError(Kind kind, const std::string& message, std::string key)
        : KelvoError("designTokens", kind, message, std::move(key))
        , kind(kind) {}
    Kind kind;
};

namespace DesignTokens {

// An sRGB colour; channels are kept as given (nothing clamps them unless a function says so).
struct KelvoColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Six characters give RGB with alpha 1, eight RGBA; the length of the trimmed text decides, not the
    // number of digits read. None when no digit can be read or for any other length.
    static std::optional<KelvoColor> fromHex(std::string_view hex);
    // As fromHex, with the alpha replaced (unclamped) on success.
    static std::optional<KelvoColor> fromHex(std::string_view hex, double alpha);

    // Hue as a fraction of a turn (0...1, 1 excluded), saturation and brightness of the hexcone model.
    struct HSB {
        double hue = 0;
        double saturation = 0;
        double brightness = 0;
    };
    // The plain complement model with black extraction.
    struct CMYK {
        double cyan = 0;
        double magenta = 0;
        double yellow = 0;
        double key = 0;
    };
    // Computed from red, green and blue; alpha plays no part. Nothing is clamped.
    HSB hsb() const;
    CMYK cmyk() const;
    // Any hue is wrapped into one turn; the other channels enter unclamped.
    static KelvoColor fromHSB(double hue, double saturation, double brightness, double alpha);
    static KelvoColor fromCMYK(double cyan, double magenta, double yellow, double key, double alpha);
    // "#RRGGBB", upper case, each channel times 255 rounded half away from zero; no alpha. Channels
    // outside 0...1 are held to 00 and FF and non-finite ones read as 0, so the text is always seven
    // characters.
    std::string hexString() const;

    double luminance() const { return 0.299 * red + 0.587 * green + 0.114 * blue; }
    // Channels times max(0, 1 - amount); a negative amount brightens beyond 1.
    KelvoColor darkened(double amount) const;
    // Channels moved towards white by the amount clamped to 0...1.
    KelvoColor lightened(double amount) const;

    json::JSONValue toJSON() const;
    // All four members required as numbers; throws DesignTokensError.
    static KelvoColor fromJSON(const json::JSONValue& value);

    bool operator==(const KelvoColor&) const = default;
};

// The JSON readers the colour and the themes share; both throw DesignTokensError.
namespace detail {
const json::JSONValue& member(const json::JSONObject& object, std::string_view key);
const json::JSONObject& object(const json::JSONValue& value, std::string_view what);
} // namespace detail

} // namespace DesignTokens

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::DesignTokens::KelvoColor> {
    size_t operator()(const kelvo::ui::DesignTokens::KelvoColor& color) const noexcept;
};
