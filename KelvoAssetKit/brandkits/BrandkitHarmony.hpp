// How far a brand kit is filled in, and companion colours derived from one brand colour in HSL.
#pragma once

#include "KelvoAssetKit/brandkits/Brandkit.hpp"

#include <utility>

namespace kelvo::assets {

struct BrandkitCompletionPart {
    BrandkitCompletionPart(std::string key, std::string label, double weight, bool satisfied)
        : key(std::move(key))
        , label(std::move(label))
        , weight(weight)
        , satisfied(satisfied) {}

    std::string key;
    std::string label;
    double weight;
    bool satisfied;
    bool operator==(const BrandkitCompletionPart&) const = default;
};

struct BrandkitCompletion {
    BrandkitCompletion(double percent, std::vector<BrandkitCompletionPart> parts)
        : percent(percent)
        , parts(std::move(parts)) {}

    double percent; // the satisfied weights summed in part order
    std::vector<BrandkitCompletionPart> parts;

    int percentInt() const; // halves away from zero
    bool isComplete() const;
    bool operator==(const BrandkitCompletion&) const = default;
};

// Colours, paragraph styles, character styles, fonts, assets: always all five, in this order.
BrandkitCompletion completion(const Brandkit& kit);

enum class BrandkitHarmony { complementary, analogous, triadic, monochromatic };
std::string_view label(BrandkitHarmony harmony);

struct KelvoHSL {
    KelvoHSL(double hue, double saturation, double lightness)
        : hue(hue)
        , saturation(saturation)
        , lightness(lightness) {}

    double hue; // degrees
    double saturation;
    double lightness;

    // Through BrandkitColor::normalize; none when the six characters are no hexadecimal number.
    static std::optional<KelvoHSL> fromHex(std::string_view hex);
    // "#RRGGBB", components rounded half away from zero and not clamped.
    std::string hexString() const;
};

// The colour itself and its derived companions (new ids, role custom, no alpha); just the colour when
// its hex text is unreadable.
std::vector<BrandkitColor> harmonyColors(const BrandkitColor& color, BrandkitHarmony harmony);
// From the kit's first colour of the role (for primary falling back to primaryColor); empty without one.
std::vector<BrandkitColor> harmonyPalette(const Brandkit& kit, BrandkitHarmony harmony,
                                          BrandkitColorRole role);

} // namespace kelvo::assets

namespace kelvo::ui {
template <> struct TextEnumFaelle<assets::BrandkitHarmony> {
    static constexpr std::array<std::pair<assets::BrandkitHarmony, std::string_view>, 4> faelle{{
        {assets::BrandkitHarmony::complementary, "complementary"},
        {assets::BrandkitHarmony::analogous, "analogous"},
        {assets::BrandkitHarmony::triadic, "triadic"},
        {assets::BrandkitHarmony::monochromatic, "monochromatic"},
    }};
};
} // namespace kelvo::ui
