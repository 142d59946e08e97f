// Completion score and colour harmonies of brand kits.
#include "KelvoAssetKit/brandkits/BrandkitHarmony.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;

// A colour in HSL is made from its three values.
static_assert(!std::is_default_constructible_v<KelvoHSL>);

namespace {

// The harmony tests rely on the fixed name and alpha: companion names are built from "Basis", and
// the companion they check carries no alpha, while the base colour keeps its 0.5.
BrandkitColor farbe(const char* hex, BrandkitColorRole rolle = BrandkitColorRole::primary) {
    return BrandkitColor(UUID::generate(), "Basis", hex, rolle, 0.5);
}

std::vector<std::string> hexe(const std::vector<BrandkitColor>& farben) {
    std::vector<std::string> ergebnis;
    for (const auto& f : farben)
        ergebnis.push_back(f.hex);
    return ergebnis;
}

// Despite its name, percent is a fraction from about 0 to 1; percentInt is the whole number out of
// 100.
TEST(BrandkitCompletionTest, SumsTheWeightsOfTheSatisfiedPartsInOrder) {
    Brandkit leer = kelvo::assets::test::leeresBrandkit();
    const auto c0 = completion(leer);
    EXPECT_EQ(c0.percent, 0);
    EXPECT_EQ(c0.percentInt(), 0);
    EXPECT_FALSE(c0.isComplete());
    ASSERT_EQ(c0.parts.size(), 5u);
    EXPECT_EQ(c0.parts[0].key, "colors");
    EXPECT_EQ(c0.parts[4].label, "Assets");

    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    kit.colors = {farbe("#123456")};
    kit.paragraphStyles.push_back(kelvo::ui::test::schlichterAbsatzStil(UUID::generate(), "P", "", 12));
    // The comparison is exact, down to the rounding error of adding the weights as doubles.
    // Changing the order of addition or the grouping of the weights may change the last digit and
    // fail here.
    EXPECT_EQ(completion(kit).percent, 0.6000000000000001);
    EXPECT_EQ(completion(kit).percentInt(), 60);

    Brandkit schriftenUndAssets = kelvo::assets::test::leeresBrandkit();
    schriftenUndAssets.colors = {farbe("#123456", BrandkitColorRole::accent)}; // not primary: no credit
    schriftenUndAssets.fontWhitelist = {"Inter"};
    schriftenUndAssets.assetIDs = {UUID::generate()};
    // Fonts and assets together bring 25. With the 60 from the primary colour and the paragraph
    // style, 15 remain for the character style added next.
    EXPECT_EQ(completion(schriftenUndAssets).percentInt(), 25);

    kit.characterStyles.push_back(kelvo::ui::test::leererZeichenStil(UUID::generate(), "C"));
    kit.fontWhitelist = {"Inter"};
    kit.assetIDs = {UUID::generate()};
    // The full sum lands slightly above 1, so completeness cannot be tested by equality with 1,
    // and the whole number must still come out as 100.
    EXPECT_EQ(completion(kit).percent, 1.0000000000000002);
    EXPECT_EQ(completion(kit).percentInt(), 100);
    EXPECT_TRUE(completion(kit).isComplete());
}

TEST(BrandkitHarmonyTest, DerivesCompanionColoursThroughHSL) {
    struct Fall {
        const char* hex;
        BrandkitHarmony harmonie;
        std::vector<std::string> erwartet;
    };
    // The hue turns by 180 degrees for complementary, 120 for triadic and 30 to either side for
    // analogous, where the base stands in the middle. Red at hue 0 thus gets 330 (#FF0080) and 30
    // (#FF8000). Monochromatic keeps the hue and moves lightness from 0.5 to 0.25 and 0.75. Grey
    // has no saturation, so turning its hue changes nothing.
    const Fall faelle[] = {
        {"#FF0000", BrandkitHarmony::complementary, {"#FF0000", "#00FFFF"}},
        {"#FF0000", BrandkitHarmony::analogous, {"#FF0080", "#FF0000", "#FF8000"}},
        {"#FF0000", BrandkitHarmony::triadic, {"#FF0000", "#00FF00", "#0000FF"}},
        {"#FF0000", BrandkitHarmony::monochromatic, {"#800000", "#FF0000", "#FF8080"}},
        {"#808080", BrandkitHarmony::triadic, {"#808080", "#808080", "#808080"}},
        {"#808080", BrandkitHarmony::monochromatic, {"#404040", "#808080", "#C0C0C0"}},
        {"#4F46E5", BrandkitHarmony::complementary, {"#4F46E5", "#DCE546"}},
        {"#4F46E5", BrandkitHarmony::triadic, {"#4F46E5", "#E54F46", "#46E54F"}},
        {"xyz", BrandkitHarmony::triadic, {"#XXYYZZ"}}, // not hexadecimal: the colour alone
    };
    for (const auto& f : faelle)
        EXPECT_EQ(hexe(harmonyColors(farbe(f.hex), f.harmonie)), f.erwartet)
            << f.hex << " " << label(f.harmonie);

    const auto basis = farbe("#FF0000");
    const auto analog = harmonyColors(basis, BrandkitHarmony::analogous);
    EXPECT_EQ(analog[0].name, "Basis Analog -");
    EXPECT_EQ(analog[0].role, BrandkitColorRole::custom);
    EXPECT_FALSE(analog[0].alpha);
    // The base colour is passed on whole, with its id, role and alpha; only the derived colours
    // are new and get the custom role.
    EXPECT_EQ(analog[1], basis);
    EXPECT_EQ(harmonyColors(basis, BrandkitHarmony::monochromatic)[2].name, "Basis Hell");
}

TEST(BrandkitHarmonyTest, HSLRoundTripsAndReadsRedAsHueZero) {
    const auto rot = KelvoHSL::fromHex("#FF0000").value();
    // These values are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(rot.hue, 0);
    EXPECT_EQ(rot.saturation, 1);
    EXPECT_EQ(rot.lightness, 0.5);
    // This colour has no round HSL values, so it shows that converting back rounds to the same
    // bytes.
    EXPECT_EQ(KelvoHSL::fromHex("#4F46E5")->hexString(), "#4F46E5");
    EXPECT_FALSE(KelvoHSL::fromHex("#GG0000"));
}

TEST(BrandkitHarmonyTest, PaletteStartsFromTheRoleColourOrThePrimaryFallback) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    kit.colors = {farbe("#FF0000", BrandkitColorRole::secondary)};
    // The kit holds nothing but a secondary colour. Asking for an accent gives an empty palette,
    // whereas asking for the primary falls back to the colour that is there.
    EXPECT_TRUE(harmonyPalette(kit, BrandkitHarmony::complementary, BrandkitColorRole::accent).empty());
    EXPECT_EQ(hexe(harmonyPalette(kit, BrandkitHarmony::complementary, BrandkitColorRole::primary)),
              (std::vector<std::string>{"#FF0000", "#00FFFF"}));
}

} // namespace
