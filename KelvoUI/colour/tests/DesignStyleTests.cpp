/*
 * Tests the hex reader and writer of the design styles, the style names and labels, and the
 * appearance that apply makes from a fill, a stroke and a width. The table in the last test
 * compares whole appearances, so each row also pins the fields that a style should leave empty or
 * at zero.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "KelvoUI/colour/DesignStyle.hpp"
#include "KelvoUI/colour/KelvoStyleHex.hpp"

using namespace kelvo::ui;

// The three channels are always given.
static_assert(!std::is_default_constructible_v<StyleRGB>);

TEST(KelvoStyleHexTest, ParseAndFormat) {
    // Divides by 255.0 just as parse does, which is why exact equality of doubles works here.
    const auto rgb = [](int r, int g, int b) { return StyleRGB{r / 255.0, g / 255.0, b / 255.0}; };
    EXPECT_EQ(KelvoStyleHex::parse("#1f4e79"), rgb(0x1F, 0x4E, 0x79));
    EXPECT_EQ(KelvoStyleHex::parse("  ##1F4E79#\t"), rgb(0x1F, 0x4E, 0x79));
    EXPECT_EQ(KelvoStyleHex::parse("+ABCDE"), rgb(0x0A, 0xBC, 0xDE));
    EXPECT_EQ(KelvoStyleHex::parse("-00000"), rgb(0, 0, 0));
    // "# 12345" keeps its inner space because trimming comes before the "#" is stripped. "ÄBCDE"
    // is six bytes in UTF-8 and passes the length check, but the bytes of Ä are no digits.
    for (const char* bad : {"#ABC", "#AABBCCDD", "#12G456", "-00001", "# 12345", "", "#", "ÄBCDE"})
        EXPECT_EQ(KelvoStyleHex::parse(bad), std::nullopt) << bad;

    EXPECT_EQ(KelvoStyleHex::format({1, 0.5, 0}), "#FF8000"); // 127.5 rounds up
    // 1/255 and 254/255 have to come back as 1 and 254; rounding absorbs a product that lands
    // slightly beside the whole number.
    EXPECT_EQ(KelvoStyleHex::format({0.0, 1.0 / 255, 254.0 / 255}), "#0001FE");
}

TEST(DesignStyleTest, RawValuesAndLabels) {
    EXPECT_EQ(designStyle("neon"), DesignStyle::neon);
    EXPECT_EQ(designStyle("Neon"), std::nullopt);
    EXPECT_EQ(label(DesignStyle::none), "Kein Stil");
    EXPECT_EQ(label(DesignStyle::blueprint), "Blaupause");
    EXPECT_EQ(allDesignStyles.size(), 5u);
}

TEST(DesignStyleTest, AppearanceIsMadeFromAllSixValues) {
    static_assert(!std::is_default_constructible_v<StyledAppearance>);
    static_assert(!std::is_default_constructible_v<StyledGlow> &&
                  !std::is_constructible_v<StyledGlow, std::string>);
    // Fill and background differ, as do width and jitter, so swapped parameters of the same type
    // would show.
    const StyledAppearance a("#010203", std::nullopt, 2, "#FFFFFF", StyledGlow{"#000000", 6}, 1.5);
    EXPECT_EQ(a.fillHex, "#010203");
    EXPECT_EQ(a.strokeHex, std::nullopt);
    EXPECT_EQ(a.strokeWidth, 2);
    EXPECT_EQ(a.backgroundHex, "#FFFFFF");
    EXPECT_EQ(a.glow, (StyledGlow{"#000000", 6}));
    EXPECT_EQ(a.jitter, 1.5);
}

TEST(DesignStyleTest, ApplyTable) {
    using O = std::optional<std::string>;
    // Fill, stroke and width are the inputs to apply; expected lists fill, stroke, width,
    // background, glow and jitter.
    struct Case {
        DesignStyle style;
        O fill, stroke;
        double width;
        StyledAppearance expected;
    };
    const O none;
    // Style none passes even "nonsense" through, while the other styles treat an unreadable colour
    // as missing. Blueprint raises the width to at least 1 when no stroke is given, so 0 and 0.5
    // become 1 and 2.5 stays, but a given stroke keeps its width of 0. The mono greys match the
    // usual luma weights: 0.299 times 255 is about 76, or 4C, for red, and 0.587 times 255 is
    // about 150, or 96, for green.
    const std::vector<Case> cases{
        {DesignStyle::none, "nonsense", "#abc", 0.5, {"nonsense", "#abc", 0.5, none, std::nullopt, 0}},
        {DesignStyle::sketch, "#FF0000", "#FFFFFF", 2, {none, "#999999", 2, "#FBFBF7", std::nullopt, 1.5}},
        {DesignStyle::sketch, none, none, 2, {none, "#2B2B2B", 2, "#FBFBF7", std::nullopt, 1.5}},
        {DesignStyle::sketch, none, "bad", 2, {none, "#2B2B2B", 2, "#FBFBF7", std::nullopt, 1.5}},
        {DesignStyle::blueprint, "#FF0000", none, 0, {none, "#FFFFFF", 1, "#1F4E79", std::nullopt, 0}},
        {DesignStyle::blueprint, "bad", none, 0, {none, "#FFFFFF", 1, "#1F4E79", std::nullopt, 0}},
        {DesignStyle::blueprint, none, "#000000", 0, {none, "#FFFFFF", 0, "#1F4E79", std::nullopt, 0}},
        {DesignStyle::blueprint, none, none, 0.5, {none, "#FFFFFF", 1, "#1F4E79", std::nullopt, 0}},
        {DesignStyle::blueprint, none, none, 2.5, {none, "#FFFFFF", 2.5, "#1F4E79", std::nullopt, 0}},
        {DesignStyle::mono, "#FF0000", none, 3, {"#4C4C4C", none, 3, none, std::nullopt, 0}},
        {DesignStyle::mono, "bad", "#00ff00", 3, {none, "#969696", 3, none, std::nullopt, 0}},
        {DesignStyle::neon, none, "#000000", 2, {none, "#808080", 2, "#0A0A0F", StyledGlow{"#808080", 6}, 0}},
        {DesignStyle::neon,
         "#FFFFFF",
         none,
         0.5,
         {"#4D4D4D", "#00E5FF", 1, "#0A0A0F", StyledGlow{"#00E5FF", 6}, 0}},
    };
    for (const auto& c : cases) {
        const StyledAppearance actual = apply(c.style, c.fill, c.stroke, c.width);
        // The message spells out inputs and results, with "-" for an absent colour, because a
        // failing row is otherwise hard to find in the loop.
        EXPECT_EQ(actual, c.expected)
            << rawValue(c.style) << " fill " << c.fill.value_or("-") << " stroke " << c.stroke.value_or("-")
            << " → fill " << actual.fillHex.value_or("-") << " stroke " << actual.strokeHex.value_or("-")
            << " width " << actual.strokeWidth;
    }
}
