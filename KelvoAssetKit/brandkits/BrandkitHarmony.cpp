/*
 * Scores how far a kit is filled in and derives companion colours by turning the hue or shifting
 * the lightness of one base colour. A palette starts from a kit's colour, goes from its hex text
 * to HSL, is changed there and comes back as hex text in new colours. The base colour itself is
 * passed through untouched, so it keeps its id, role and alpha. All functions work on their
 * arguments alone and leave the kit unchanged.
 */
#include "KelvoAssetKit/brandkits/BrandkitHarmony.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo::assets {

int BrandkitCompletion::percentInt() const {
    // Rounding absorbs the binary error of the summed weights: 0.4 and 0.15 give 55.
    return static_cast<int>(std::lround(percent * 100));
}

bool BrandkitCompletion::isComplete() const {
    // Asks the flags rather than comparing percent with 1, because a sum of such fractions need
    // not be exactly 1. An empty parts list counts as complete.
    return std::all_of(parts.begin(), parts.end(), [](const auto& p) { return p.satisfied; });
}

// The weights add up to 1, and a changed or added part must keep that. Colours count just when one
// has the primary role: a kit with only accent colours gets 0 for them.
BrandkitCompletion completion(const Brandkit& kit) {
    const bool primaer = std::any_of(kit.colors.begin(), kit.colors.end(),
                                     [](const auto& c) { return c.role == BrandkitColorRole::primary; });
    std::vector<BrandkitCompletionPart> teile{
        {"colors", "Farben", 0.4, primaer},
        {"paragraphStyles", "Absatzformate", 0.2, !kit.paragraphStyles.empty()},
        {"characterStyles", "Zeichenformate", 0.15, !kit.characterStyles.empty()},
        {"fonts", "Schriften", 0.15, !kit.fontWhitelist.empty()},
        {"assets", "Assets", 0.1, !kit.assetIDs.empty()}};
    double prozent = 0;
    for (const auto& p : teile)
        prozent += p.satisfied ? p.weight : 0;
    return {prozent, std::move(teile)};
}

std::string_view label(BrandkitHarmony harmony) {
    switch (harmony) {
    case BrandkitHarmony::complementary:
        return "Komplementär";
    case BrandkitHarmony::analogous:
        return "Analog";
    case BrandkitHarmony::triadic:
        return "Dreiklang";
    case BrandkitHarmony::monochromatic:
        return "Monochrom";
    }
    return {};
}

// "#4F46E5" has its maximum 229 in blue and its minimum 70 in green: lightness 0.586, saturation
// 0.754, hue (79 - 70) / 159 + 4 = 4.057 sixths of the circle, or 243.4 degrees. Text with the
// wrong number of characters has become "#000000" in normalize and reads as black, not as no
// value.
std::optional<KelvoHSL> KelvoHSL::fromHex(std::string_view hex) {
    const std::string text = BrandkitColor::normalize(hex).substr(1);
    // normalize counts graphemes while this counts bytes, so six characters outside ASCII end
    // here.
    if (text.size() != 6) return std::nullopt;
    unsigned zahl = 0;
    for (char ch : text) {
        int w = -1;
        if (ch >= '0' && ch <= '9')
            w = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            w = ch - 'A' + 10;
        if (w < 0) return std::nullopt;
        zahl = zahl * 16 + static_cast<unsigned>(w);
    }
    const double r = ((zahl >> 16) & 0xFF) / 255.0, g = ((zahl >> 8) & 0xFF) / 255.0,
                 b = (zahl & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double lightness = 0.5 * (mx + mn);
    const double d = mx - mn;
    // Greys have no hue, and d is the divisor below.
    if (d == 0) return KelvoHSL(0, 0, lightness);
    const double saturation = lightness < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    double h;
    // Adding 6 keeps the hue from going negative: "#FF0080" gives -0.502 + 6 = 5.498, or 329.9
    // degrees.
    if (r == mx)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (g == mx)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return KelvoHSL(h * 60, saturation, lightness);
}

namespace {

// One component at position t on the hue circle, counted in turns: it rises from p to q, stays at
// q, falls back and stays at p. A single wrap each way is enough as long as the hue lies within 0
// to 360, since the callers shift it by a third at most.
double hueToRGB(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

} // namespace

std::string KelvoHSL::hexString() const {
    double r = lightness, g = lightness, b = lightness;
    if (saturation != 0) {
        const double q =
            lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
        const double p = 2 * lightness - q;
        r = hueToRGB(p, q, hue / 360 + 1.0 / 3);
        g = hueToRGB(p, q, hue / 360);
        b = hueToRGB(p, q, hue / 360 - 1.0 / 3);
    }
    char text[32];
    // lround returns long, which the l in the format must match.
    std::snprintf(text, sizeof text, "#%02lX%02lX%02lX", std::lround(r * 255), std::lround(g * 255),
                  std::lround(b * 255));
    return text;
}

std::vector<BrandkitColor> harmonyColors(const BrandkitColor& color, BrandkitHarmony harmony) {
    const auto hsl = KelvoHSL::fromHex(color.hex);
    // Without a readable base there is nothing to derive from, so the colour comes back alone.
    if (!hsl) return {color};
    const auto abgeleitet = [&color](KelvoHSL wert, const std::string& suffix) {
        return BrandkitColor(UUID::generate(), color.name + suffix, wert.hexString(),
                             BrandkitColorRole::custom, std::nullopt);
    };
    if (harmony == BrandkitHarmony::monochromatic) {
        KelvoHSL dunkel = *hsl, hell = *hsl;
        // The limits keep the companions off pure black and white: from lightness 0.1 they come
        // out at 0.05 and 0.35.
        dunkel.lightness = std::max(0.05, hsl->lightness - 0.25);
        hell.lightness = std::min(0.95, hsl->lightness + 0.25);
        return {abgeleitet(dunkel, " Dunkel"), color, abgeleitet(hell, " Hell")};
    }
    std::vector<std::pair<double, std::string>> paare;
    switch (harmony) {
    case BrandkitHarmony::complementary:
        paare = {{0, ""}, {180, " Komplementär"}};
        break;
    case BrandkitHarmony::analogous:
        paare = {{-30, " Analog -"}, {0, ""}, {30, " Analog +"}};
        break;
    default:
        paare = {{0, ""}, {120, " Dreiklang 2"}, {240, " Dreiklang 3"}};
        break;
    }
    std::vector<BrandkitColor> ergebnis;
    for (const auto& [verschiebung, suffix] : paare) {
        // A shift of 0 marks the base colour's place in the list; sending it through abgeleitet
        // would give it a new id and drop its alpha.
        if (verschiebung == 0) {
            ergebnis.push_back(color);
            continue;
        }
        KelvoHSL wert = *hsl;
        // fmod keeps the sign, so hue 10 shifted by -30 is -20 and needs the full turn added to
        // become 340; 243.4 shifted by 180 wraps to 63.4.
        wert.hue = std::fmod(hsl->hue + verschiebung, 360.0);
        if (wert.hue < 0) wert.hue += 360;
        ergebnis.push_back(abgeleitet(wert, suffix));
    }
    return ergebnis;
}

std::vector<BrandkitColor> harmonyPalette(const Brandkit& kit, BrandkitHarmony harmony,
                                          BrandkitColorRole role) {
    std::optional<BrandkitColor> basis;
    for (const auto& c : kit.colors)
        if (c.role == role) {
            basis = c;
            break;
        }
    // Other roles get no substitute: a kit without an accent colour gives an empty accent palette.
    if (!basis && role == BrandkitColorRole::primary) basis = kit.primaryColor();
    if (!basis) return {};
    return harmonyColors(*basis, harmony);
}

} // namespace kelvo::assets
