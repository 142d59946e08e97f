/*
 * Pins the built-in light and dark themes, the colours derived from them, their JSON form, and the
 * lookups for colour schemes, glyph sizes and panel widths. Tests that need a different theme copy
 * a built-in one before changing a field, because the built-in objects are shared between tests.
 * Built-in colours are compared as rounded 8-bit hex text with alpha checked separately, while
 * limits such as the dark threshold are hit exactly, so that a change from < to <= shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "KelvoUI/design/DesignTokens.hpp"

using namespace kelvo::ui;
using DesignTokens::KelvoColor;
using DesignTokens::Theme;
namespace Themes = DesignTokens::Themes;
namespace Layout = DesignTokens::Layout;

namespace {

std::string hexOf(const KelvoColor& c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<int>(std::lround(c.red * 255)),
                  static_cast<int>(std::lround(c.green * 255)), static_cast<int>(std::lround(c.blue * 255)));
    return buffer;
}

} // namespace

TEST(ThemesTest, BuiltInValues) {
    const Theme& light = Themes::light();
    const Theme& dark = Themes::dark();
    EXPECT_EQ(light.name, "Light");
    EXPECT_EQ(dark.name, "Dark");
    const std::vector<std::tuple<const KelvoColor*, std::string, double>> table{
        {&light.backgroundPrimary, "#FFFFFF", 1},
        {&dark.backgroundPrimary, "#1C1C1E", 1},
        {&light.backgroundSecondary, "#F5F5F7", 1},
        {&dark.backgroundSecondary, "#2C2C2E", 1},
        {&light.backgroundTertiary, "#E8E8ED", 1},
        {&dark.backgroundTertiary, "#3A3A3C", 1},
        {&light.surfaceOverlay, "#000000", 0.05},
        {&dark.surfaceOverlay, "#FFFFFF", 0.1},
        {&light.accent, "#007AFF", 1},
        {&dark.accent, "#0A84FF", 1},
        {&light.textPrimary, "#1D1D1F", 1},
        {&dark.textPrimary, "#F2F2F7", 1},
        {&light.textSecondary, "#6E6E73", 1},
        {&dark.textSecondary, "#98989D", 1},
        {&light.separator, "#D1D1D6", 1},
        {&dark.separator, "#48484A", 1},
    };
    for (const auto& [color, hex, alpha] : table) {
        EXPECT_EQ(hexOf(*color), hex);
        EXPECT_EQ(color->alpha, alpha) << hex;
    }
    // Luminance is a plain weighted sum of the channels (0.299, 0.587, 0.114) without gamma: 0.886
    // × 28/255 + 0.114 × 30/255 is about 0.1107.
    EXPECT_NEAR(dark.backgroundPrimary.luminance(), 0.1107, 5e-5);
    EXPECT_TRUE(dark.isDark());
    EXPECT_DOUBLE_EQ(light.backgroundPrimary.luminance(), 1.0);
    EXPECT_FALSE(light.isDark());
    EXPECT_EQ(&Themes::dark(), &dark); // built once
}

TEST(ThemesTest, SemanticColours) {
    namespace Color = DesignTokens::Color;
    // The light header is darker than the secondary background: 245 × 0.85 = 208.25 rounds to D0,
    // and 247 × 0.85 = 209.95 to D2. The dark one goes the other way, from 2C up to 39.
    EXPECT_EQ(hexOf(Color::backgroundHeader(Themes::light())), "#D0D0D2");
    EXPECT_EQ(hexOf(Color::backgroundHeader(Themes::dark())), "#39393B");
    EXPECT_EQ(hexOf(Color::warning(Themes::light())), "#FF9500");
    EXPECT_EQ(Color::warning(Themes::dark()), Color::warning(Themes::light()));
    EXPECT_EQ(Color::surfaceOverlay(Themes::dark()), Themes::dark().surfaceOverlay);
    EXPECT_EQ(Color::separator(Themes::light()), Themes::light().separator);

    // Luminance of exactly one half is light: the header is the secondary background at 85 %.
    Theme grey = Themes::light();
    // Solves 0.299 × 1 + 0.587 × green = 0.5. The exact ASSERT_EQ below guards the result: if
    // rounding moved the sum, the isDark check would no longer test the boundary.
    grey.backgroundPrimary = {1, (0.5 - 0.299) / 0.587, 0, 1};
    ASSERT_EQ(grey.backgroundPrimary.luminance(), 0.5);
    // An alpha other than 1 shows that the header darkens the colour channels but passes alpha
    // through unscaled.
    grey.backgroundSecondary = {0.2, 0.4, 1.0, 0.7};
    EXPECT_FALSE(grey.isDark());
    const KelvoColor header = Color::backgroundHeader(grey);
    EXPECT_DOUBLE_EQ(header.red, 0.2 * 0.85);
    EXPECT_DOUBLE_EQ(header.blue, 0.85);
    EXPECT_DOUBLE_EQ(header.alpha, 0.7);
}

TEST(ThemesTest, JSONRoundTripAndRefusals) {
    const Theme& dark = Themes::dark();
    const auto json = dark.toJSON();
    // Goes through text, so equality also demands that the channel fractions survive serializing
    // unchanged.
    EXPECT_EQ(Theme::fromJSON(kelvo::json::JSONValue::parse(json.serialized())), dark);
    EXPECT_EQ(json.asObject()->keys().front(), "name");

    Theme renamed = dark;
    renamed.name = "Other";
    EXPECT_NE(renamed, dark);

    auto withoutSeparator = json;
    withoutSeparator.asObject()->remove("separator");
    try {
        Theme::fromJSON(withoutSeparator);
        FAIL() << "a theme without separator was read";
    } catch (const DesignTokensError& error) {
        EXPECT_EQ(error.kind, DesignTokensError::Kind::missingKey);
        EXPECT_EQ(error.context(), "separator");
    }
    // A numeric string is not converted, and a missing alpha below is an error, not an implied 1.
    auto badAlpha = kelvo::json::JSONValue::parse(R"({"red":1,"green":0,"blue":0,"alpha":"1"})");
    EXPECT_THROW(KelvoColor::fromJSON(badAlpha), DesignTokensError);
    auto noAlpha = kelvo::json::JSONValue::parse(R"({"red":1,"green":0,"blue":0})");
    EXPECT_THROW(KelvoColor::fromJSON(noAlpha), DesignTokensError);
}

// Gives each of the eight colours its own red value, so that swapped constructor arguments, which
// the compiler would accept, cannot go unnoticed.
TEST(ThemesTest, MadeOnlyFromAllNineValuesInFieldOrder) {
    static_assert(!std::is_default_constructible_v<Theme>);
    const KelvoColor a{0.1, 0, 0, 1}, b{0.2, 0, 0, 1}, c{0.3, 0, 0, 1}, d{0.4, 0, 0, 1}, e{0.5, 0, 0, 1},
        f{0.6, 0, 0, 1}, g{0.7, 0, 0, 1}, h{0.8, 0, 0, 1};
    const Theme theme("T", a, b, c, d, e, f, g, h);
    EXPECT_EQ(theme.name, "T");
    EXPECT_EQ(theme.backgroundPrimary, a);
    EXPECT_EQ(theme.backgroundSecondary, b);
    EXPECT_EQ(theme.backgroundTertiary, c);
    EXPECT_EQ(theme.surfaceOverlay, d);
    EXPECT_EQ(theme.accent, e);
    EXPECT_EQ(theme.textPrimary, f);
    EXPECT_EQ(theme.textSecondary, g);
    EXPECT_EQ(theme.separator, h);
}

TEST(DesignTokensTest, SchemesAndGlyphSizes) {
    using DesignTokens::ColorScheme;
    // The lookup is case-sensitive and answers an unknown name with nullopt, whereas reading such
    // a name from JSON throws.
    EXPECT_EQ(DesignTokens::colorScheme("dark"), ColorScheme::dark);
    EXPECT_EQ(DesignTokens::colorScheme("Dark"), std::nullopt);
    EXPECT_EQ(DesignTokens::rawValue(DesignTokens::allColorSchemes.back()), "system");
    EXPECT_EQ(DesignTokens::colorSchemeFromJSON(DesignTokens::toJSON(ColorScheme::light)),
              ColorScheme::light);
    EXPECT_THROW(DesignTokens::colorSchemeFromJSON(kelvo::json::JSONValue("Light")), DesignTokensError);

    EXPECT_EQ(Layout::glyphSize(32), Layout::GlyphSize::hero);
    EXPECT_EQ(Layout::glyphSize(14), std::nullopt);
    EXPECT_EQ(Layout::glyphSize(16.0001), std::nullopt);
    for (const auto size : Layout::allGlyphSizes)
        EXPECT_EQ(Layout::glyphSize(Layout::punkte(size)), size);
}

TEST(DesignTokensTest, ShellHidesPanelsBelowTheirWidths) {
    // The minimum widths are inclusive, 640 and 860, and the flag must be true as well: with false
    // the sidebar stays hidden even at 2000.
    EXPECT_TRUE(Layout::zeigtSidebar(true, 640));
    EXPECT_FALSE(Layout::zeigtSidebar(true, 639.5));
    EXPECT_FALSE(Layout::zeigtSidebar(false, 2000));
    EXPECT_TRUE(Layout::zeigtInspector(true, 860));
    EXPECT_FALSE(Layout::zeigtInspector(true, 859));
}
