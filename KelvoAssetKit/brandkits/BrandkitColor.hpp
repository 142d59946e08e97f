// The colours, gradients and backgrounds of a brand kit: plain values with an exact JSON form. The
// initialisers normalise and clamp; writing a field directly does not.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/TextEnum.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

enum class BrandkitColorRole { primary, secondary, accent, neutral, custom };
enum class BrandkitGradientKind { linear, radial };
enum class BrandkitBackgroundKind { gradient, svg };

// Fixed German display text.
std::string_view label(BrandkitColorRole role);

// An sRGB colour, each component 0…1, opaque: what the UI draws a kit colour with.
struct BrandkitRGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const BrandkitRGB&) const = default;
};

// The lenient reader of stored colour texts: trimmed, "#" removed from both ends, three characters
// doubled, then hexadecimal digits as far as they go; anything unreadable is black.
BrandkitRGB brandkitRGB(std::string_view hex);

struct BrandkitColor {
    UUID id;
    std::string name;
    std::string hex;
    BrandkitColorRole role;
    std::optional<double> alpha;

    // Normalises the hex text and clamps alpha to 0…1.
    BrandkitColor(UUID id, std::string name, std::string_view hex, BrandkitColorRole role,
                  std::optional<double> alpha);

    // "#RRGGBB" in upper case from any of the forms users type; "#000000" for anything else.
    static std::string normalize(std::string_view hex);

    // Opaque: alpha is not applied.
    BrandkitRGB color() const { return brandkitRGB(hex); }

    json::JSONValue toJSON() const;
    // Strict; throws ui::StyledTextError naming the failing member.
    static BrandkitColor fromJSON(const json::JSONValue& value, const std::string& pfad = {});
    // Texts by canonical equivalence, numbers numerically.
    bool operator==(const BrandkitColor& other) const;
};

struct BrandkitGradientStop {
    double position;
    std::string colorHex;
    std::optional<double> midpoint; // stored only

    // Clamps position and midpoint to 0…1 and normalises the colour.
    BrandkitGradientStop(double position, std::string_view colorHex, std::optional<double> midpoint);

    json::JSONValue toJSON() const;
    static BrandkitGradientStop fromJSON(const json::JSONValue& value, const std::string& pfad = {});
    bool operator==(const BrandkitGradientStop& other) const;
};

struct BrandkitDrawStop {
    BrandkitRGB color;
    double location = 0;
    bool operator==(const BrandkitDrawStop&) const = default;
};

struct BrandkitGradient {
    UUID id;
    std::string name;
    BrandkitGradientKind kind;
    double angleDegrees;
    std::vector<BrandkitGradientStop> stops;

    // Sorts the stops by position, keeping the order of equal ones.
    BrandkitGradient(UUID id, std::string name, BrandkitGradientKind kind, double angleDegrees,
                     std::vector<BrandkitGradientStop> stops);

    // One per stop in stored order; midpoints are ignored.
    std::vector<BrandkitDrawStop> gradientStops() const;

    json::JSONValue toJSON() const;
    static BrandkitGradient fromJSON(const json::JSONValue& value, const std::string& pfad = {});
    bool operator==(const BrandkitGradient& other) const;
};

struct BrandkitBackground {
    UUID id;
    std::string name;
    BrandkitBackgroundKind kind;
    std::optional<BrandkitGradient> gradient;
    std::optional<std::string> svgData;

    BrandkitBackground(UUID id, std::string name, BrandkitBackgroundKind kind,
                       std::optional<BrandkitGradient> gradient, std::optional<std::string> svgData);

    json::JSONValue toJSON() const;
    static BrandkitBackground fromJSON(const json::JSONValue& value, const std::string& pfad = {});
    bool operator==(const BrandkitBackground& other) const;
};

// Clamps to 0…1; NaN becomes 0.
double brandkitClamp01(double value);

} // namespace kelvo::assets

namespace kelvo::ui {
template <> struct TextEnumFaelle<assets::BrandkitColorRole> {
    static constexpr std::array<std::pair<assets::BrandkitColorRole, std::string_view>, 5> faelle{{
        {assets::BrandkitColorRole::primary, "primary"},
        {assets::BrandkitColorRole::secondary, "secondary"},
        {assets::BrandkitColorRole::accent, "accent"},
        {assets::BrandkitColorRole::neutral, "neutral"},
        {assets::BrandkitColorRole::custom, "custom"},
    }};
};
template <> struct TextEnumFaelle<assets::BrandkitGradientKind> {
    static constexpr std::array<std::pair<assets::BrandkitGradientKind, std::string_view>, 2> faelle{{
        {assets::BrandkitGradientKind::linear, "linear"},
        {assets::BrandkitGradientKind::radial, "radial"},
    }};
};
template <> struct TextEnumFaelle<assets::BrandkitBackgroundKind> {
    static constexpr std::array<std::pair<assets::BrandkitBackgroundKind, std::string_view>, 2> faelle{{
        {assets::BrandkitBackgroundKind::gradient, "gradient"},
        {assets::BrandkitBackgroundKind::svg, "svg"},
    }};
};
} // namespace kelvo::ui
