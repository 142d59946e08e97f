/*
 * Pins down how KelvoColor reads hex text, shifts its brightness, compares and hashes. Reading is
 * forgiving: the text is trimmed, its length picks between RRGGBB and RRGGBBAA, and the leading
 * digits supply the number. The cases run through one table and a shared tolerance check, while
 * the arithmetic tests start from a single base colour so that each channel's result can be
 * recomputed by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"

using namespace kelvo::ui;
using DesignTokens::KelvoColor;

namespace {

// A failed ASSERT_TRUE returns from this helper alone, so the dereferences below are skipped while
// the caller's loop goes on to its next text.
void expectColor(const std::optional<KelvoColor>& actual, const KelvoColor& expected,
                 const std::string& text) {
    ASSERT_TRUE(actual) << text;
    EXPECT_NEAR(actual->red, expected.red, 1e-12) << text;
    EXPECT_NEAR(actual->green, expected.green, 1e-12) << text;
    EXPECT_NEAR(actual->blue, expected.blue, 1e-12) << text;
    EXPECT_NEAR(actual->alpha, expected.alpha, 1e-12) << text;
}

} // namespace

TEST(KelvoColorTest, HexTexts) {
    const auto c = [](int r, int g, int b, double a = 255) {
        return KelvoColor{r / 255.0, g / 255.0, b / 255.0, a / 255};
    };
    // Length and value are separate: "12345G" counts six characters but yields 0x012345, hence 01,
    // 23, 45. "0x123456" counts eight, so 0x00123456 splits into 00, 12, 34 and alpha 56.
    const std::vector<std::pair<std::string, KelvoColor>> good{
        {"#3B82F6", c(0x3B, 0x82, 0xF6)},
        {"3b82f680", c(0x3B, 0x82, 0xF6, 128)},
        {"  #ff0000 \n", c(0xFF, 0, 0)},
        {"12345G", c(0x01, 0x23, 0x45)},         // digits stop at G, the length still counts six
        {"0x123456", c(0x00, 0x12, 0x34, 0x56)}, // eight characters
        {"«#a1b2c3»", c(0xA1, 0xB2, 0xC3)},      // any non-alphanumeric is trimmed, not only ASCII
        {"#12 456", c(0, 0, 0x12)},              // inner characters stay and count
    };
    for (const auto& [text, expected] : good)
        expectColor(KelvoColor::fromHex(text), expected, text);
    for (const std::string text : {"#FFF", "#FFFFF", "G12345", "", "###", "#1234567890"})
        EXPECT_FALSE(KelvoColor::fromHex(text)) << text;

    expectColor(KelvoColor::fromHex("#00000080", 0.3), {0, 0, 0, 0.3}, "with alpha");
    expectColor(KelvoColor::fromHex("#ffffff", 1.7), {1, 1, 1, 1.7}, "alpha unclamped");
    EXPECT_FALSE(KelvoColor::fromHex("#FFF", 0.3));
}

TEST(KelvoColorTest, DarkenAndLighten) {
    const KelvoColor base{0.4, 0.6, 0.8, 0.5};
    EXPECT_EQ(base.darkened(1.5), (KelvoColor{0, 0, 0, 0.5}));
    // A negative amount brightens: 0.8 × (1 + 0.5) = 1.2.
    const KelvoColor brighter = base.darkened(-0.5);
    EXPECT_DOUBLE_EQ(brighter.blue, 1.2); // no upper bound
    EXPECT_DOUBLE_EQ(brighter.alpha, 0.5);
    // Lightening moves towards 1 and stops there; a negative amount changes nothing. Half way from
    // 0.4 is 0.4 + 0.6 × 0.5 = 0.7.
    EXPECT_EQ(base.lightened(2), (KelvoColor{1, 1, 1, 0.5}));
    EXPECT_EQ(base.lightened(-1), base);
    EXPECT_DOUBLE_EQ(base.lightened(0.5).red, 0.7);
}

TEST(KelvoColorTest, EqualityAndHash) {
    const std::hash<KelvoColor> hash;
    // 0.0 == -0.0 although their bits differ, so equal colours must still hash alike.
    EXPECT_EQ(hash({0.0, 0, 0, 1}), hash({-0.0, 0, 0, 1}));
    EXPECT_NE(hash({1, 0, 0, 1}), hash({0, 1, 0, 1})); // channel order counts
    const KelvoColor blau{0, 0.48, 1, 1};
    const KelvoColor hellblau{0.04, 0.52, 1, 1};
    std::unordered_set<KelvoColor> set{hellblau, blau, hellblau};
    EXPECT_EQ(set.size(), 2u);
}
