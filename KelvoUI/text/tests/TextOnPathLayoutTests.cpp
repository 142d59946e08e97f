#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "KelvoUI/text/TextOnPathLayout.hpp"

namespace text_on_path_layout_tests {

using namespace kelvo::ui;
using Art = PfadElement::Art;

// A placed glyph is made from its four values, a point from both coordinates; neither has a zero
// rotation or origin of its own.
static_assert(!std::is_default_constructible_v<TextOnPathGlyph>);
static_assert(!std::is_default_constructible_v<PfadPunkt>);

namespace {

std::vector<PfadElement> linie(double laenge) {
    return {{Art::moveTo, {{0, 0}}}, {Art::lineTo, {{laenge, 0}}}};
}

// From the path's start, on the path.
const TextOnPathOptions amAnfang(0, TextOnPathAlignment::start, TextOnPathSide::onPath);

// Start distances along a horizontal path, to a micrometre of the path's unit.
std::vector<double> startWege(const std::vector<TextOnPathGlyph>& glyphen) {
    std::vector<double> x;
    for (const auto& g : glyphen)
        x.push_back(std::round(g.position.x * 1e6) / 1e6);
    return x;
}

} // namespace

TEST(TextOnPathLayoutTest, FlattensClosesAndJoinsSubpaths) {
    const std::vector<PfadElement> rechteck{{Art::moveTo, {{0, 0}}},
                                            {Art::lineTo, {{10, 0}}},
                                            {Art::lineTo, {{10, 5}}},
                                            {Art::lineTo, {{0, 5}}},
                                            {Art::close, {}}};
    const auto s = TextOnPathLayout::pathSegments(rechteck);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3].end, (PfadPunkt{0, 0}));
    EXPECT_DOUBLE_EQ(s[1].angle, M_PI / 2);
    auto zurueck = rechteck;
    zurueck.insert(zurueck.end() - 1, PfadElement{Art::lineTo, {{0, 0}}});
    EXPECT_EQ(TextOnPathLayout::pathSegments(zurueck).size(), 4u);

    const auto quad =
        TextOnPathLayout::pathSegments({{Art::moveTo, {{0, 0}}}, {Art::quadTo, {{5, 10}, {10, 0}}}});
    ASSERT_EQ(quad.size(), 20u);
    EXPECT_EQ(quad.back().end, (PfadPunkt{10, 0}));
    EXPECT_EQ(
        TextOnPathLayout::pathSegments({{Art::moveTo, {{0, 0}}}, {Art::curveTo, {{0, 1}, {1, 1}, {1, 0}}}})
            .size(),
        20u);
    // Without a move the curve starts at the origin, which is not itself a point of the polyline.
    EXPECT_EQ(TextOnPathLayout::pathSegments({{Art::curveTo, {{0, 1}, {1, 1}, {1, 0}}}}).size(), 19u);

    // A move-to starts no new piece: the gap becomes a segment.
    const auto zwei = TextOnPathLayout::pathSegments(
        {{Art::moveTo, {{0, 0}}}, {Art::lineTo, {{1, 0}}}, {Art::moveTo, {{5, 0}}}, {Art::lineTo, {{6, 0}}}});
    EXPECT_EQ(zwei.size(), 3u);
    EXPECT_EQ(zwei[1].length, 4);
}

TEST(TextOnPathLayoutTest, PointAndAngleBelongsToTheEarlierSegmentOnAJoint) {
    const auto s = TextOnPathLayout::pathSegments(
        {{Art::moveTo, {{0, 0}}}, {Art::lineTo, {{10, 0}}}, {Art::lineTo, {{10, 10}}}});
    EXPECT_EQ(TextOnPathLayout::pointAndAngle(10, s), std::make_pair(PfadPunkt{10, 0}, 0.0));
    EXPECT_EQ(TextOnPathLayout::pointAndAngle(15, s).first, (PfadPunkt{10, 5}));
    EXPECT_EQ(TextOnPathLayout::pointAndAngle(99, s), std::make_pair(PfadPunkt{10, 10}, M_PI / 2));
    EXPECT_EQ(TextOnPathLayout::pointAndAngle(-2, s).first, (PfadPunkt{-2, 0}));
    EXPECT_EQ(TextOnPathLayout::pointAndAngle(3, {}), std::make_pair(PfadPunkt{0, 0}, 0.0));
}

TEST(TextOnPathLayoutTest, AlignmentPlacesTheFirstGlyph) {
    // Three characters of width 10 on a path of length 100.
    const std::vector<std::string> abc{"a", "b", "c"};
    const std::vector<double> breiten{10, 10, 10};
    const std::tuple<double, TextOnPathAlignment, std::vector<double>> faelle[] = {
        {0.25, TextOnPathAlignment::start, {25, 35, 45}},
        {0.25, TextOnPathAlignment::center, {47.5, 57.5, 67.5}},
        {0.25, TextOnPathAlignment::end, {70, 80, 90}},
        {0.9, TextOnPathAlignment::end, {90, 100}}, // negative room: starts at the offset, the rest overhangs
        {1, TextOnPathAlignment::start, {100}},
    };
    for (const auto& [start, ausrichtung, erwartet] : faelle)
        EXPECT_EQ(
            startWege(TextOnPathLayout::glyphs(
                abc, breiten, linie(100), TextOnPathOptions(start, ausrichtung, TextOnPathSide::onPath))),
            erwartet)
            << start << " " << rawValue(ausrichtung);

    // Spaces are 0 wide: the next glyph starts where the space did.
    EXPECT_EQ(startWege(TextOnPathLayout::glyphs({"a", " ", " ", "b"}, {4, 0, 0, 4}, linie(100), amAnfang)),
              (std::vector<double>{0, 4, 4, 4}));
    // An offset set above 1 after creation places nothing.
    TextOnPathOptions danach = amAnfang;
    danach.startOffset = 1.5;
    EXPECT_TRUE(TextOnPathLayout::glyphs(abc, breiten, linie(100), danach).empty());
    EXPECT_EQ(TextOnPathOptions(1.5, TextOnPathAlignment::start, TextOnPathSide::onPath).startOffset, 1);
}

TEST(TextOnPathLayoutTest, DegenerateInputPlacesNothing) {
    const std::vector<std::string> a{"a"};
    const std::vector<double> b{1};
    EXPECT_TRUE(TextOnPathLayout::glyphs(a, b, {}, amAnfang).empty());
    EXPECT_TRUE(TextOnPathLayout::glyphs(a, b, {{Art::moveTo, {{3, 3}}}}, amAnfang).empty());
    EXPECT_TRUE(
        TextOnPathLayout::glyphs(a, b, {{Art::moveTo, {{3, 3}}}, {Art::lineTo, {{3, 3}}}}, amAnfang).empty());
    EXPECT_TRUE(TextOnPathLayout::glyphs({}, {}, linie(10), amAnfang).empty());
}

TEST(TextOnPathLayoutTest, SidesLiftGlyphsToOppositeSides) {
    const auto oben = TextOnPathLayout::glyphs(
        {"a"}, {1}, linie(10), TextOnPathOptions(0, TextOnPathAlignment::start, TextOnPathSide::above));
    const auto unten = TextOnPathLayout::glyphs(
        {"a"}, {1}, linie(10), TextOnPathOptions(0, TextOnPathAlignment::start, TextOnPathSide::below));
    const auto auf = TextOnPathLayout::glyphs({"a"}, {1}, linie(10), amAnfang);
    EXPECT_NEAR(oben[0].offset.y, -6, 1e-12); // y points down: above is negative
    EXPECT_NEAR(unten[0].offset.y, 6, 1e-12);
    EXPECT_EQ(auf[0].offset, (PfadPunkt{0, 0}));
    EXPECT_EQ(auf[0].rotation, 0);
}

} // namespace text_on_path_layout_tests
