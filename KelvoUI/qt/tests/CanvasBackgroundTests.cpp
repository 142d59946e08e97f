/*
 * Checks how a canvas background limits its spacing, how it is stored as JSON and read back, and
 * which lines and squares its pattern layout yields for a given size. The layouts are small enough
 * to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas/CanvasBackground.hpp"

namespace canvas_background_tests {

using namespace kelvo::ui;
using kelvo::json::JSONValue;

TEST(CanvasBackgroundTest, SpacingAndStoredForm) {
    const auto mit = [](double spacing) {
        return CanvasBackground(CanvasBackgroundStyle::grid, std::nullopt, "#000000", spacing).spacing;
    };
    // The constructor limits spacing to 2 through 200; values that are not finite become 20.
    EXPECT_EQ(mit(1), 2);
    EXPECT_EQ(mit(500), 200);
    EXPECT_EQ(mit(std::nan("")), 20);
    EXPECT_EQ(mit(std::numeric_limits<double>::infinity()), 20);

    const JSONValue standard = CanvasBackground::defaultBackground().toJSON();
    EXPECT_EQ(standard.asObject()->keys(), (std::vector<std::string>{"style", "patternColorHex", "spacing"}));
    const CanvasBackground klein = CanvasBackground::fromJSON(
        JSONValue::parse(R"({"style":"grid","patternColorHex":"#111111","spacing":0.5})"));
    // Reading keeps the stored spacing as it is, unlike the constructor; the limit of 2 then
    // applies when the pattern is laid out.
    EXPECT_EQ(klein.spacing, 0.5);
    EXPECT_EQ(CanvasBackgroundPattern::layout(klein, 4, 0).lines.size(),
              4u); // drawn at 2: x = 0, 2, 4 and y = 0
    EXPECT_EQ(CanvasBackground::fromJSON(standard), CanvasBackground::defaultBackground());
    // A style in the wrong case, a missing pattern colour and a spacing given as text must each
    // throw.
    for (const char* falsch :
         {R"({"style":"Grid","patternColorHex":"#111111","spacing":2})", R"({"style":"grid","spacing":2})",
          R"({"style":"grid","patternColorHex":"#1","spacing":"2"})"})
        EXPECT_THROW(CanvasBackground::fromJSON(JSONValue::parse(falsch)), CanvasBackgroundError) << falsch;
    EXPECT_EQ(CanvasBackground::defaultBackground().baseHex(std::nullopt), "#FFFFFF");
    EXPECT_EQ(CanvasBackground::defaultBackground().baseHex("#1C1C1E"), "#1C1C1E");
}

TEST(CanvasBackgroundTest, PatternLayout) {
    using Line = CanvasBackgroundPattern::Line;
    using Rect = CanvasBackgroundPattern::Rect;
    const auto gitter =
        CanvasBackgroundPattern::layout({CanvasBackgroundStyle::grid, std::nullopt, "#000", 20}, 100, 50);
    std::vector<Line> soll;
    for (double x : {0, 20, 40, 60, 80, 100})
        soll.push_back({x, 0, x, 50});
    // The right edge at 100 is a multiple of 20 and gets a line, the bottom edge at 50 does not.
    // The comparison is ordered: vertical lines come first.
    for (double y : {0, 20, 40})
        soll.push_back({0, y, 100, y});
    EXPECT_EQ(gitter.lines, soll);

    const auto papier = CanvasBackgroundPattern::layout(
        {CanvasBackgroundStyle::graphPaper, std::nullopt, "#000", 10}, 250, 0);
    std::vector<double> haupt;
    // With height 0 a vertical line shrinks to a point, so equal x values tell it from the
    // horizontal line at y = 0. The line at x = 0 is left out here.
    for (const Line& l : papier.majorLines)
        if (l.x1 == l.x2 && l.y2 == 0 && l.x1 > 0) haupt.push_back(l.x1);
    EXPECT_EQ(haupt, (std::vector<double>{100, 200}));
    // Verticals at 0, 10 … 250 make 26; those at 0, 100 and 200 are major and not repeated among
    // the minor lines, nor is the horizontal at y = 0.
    EXPECT_EQ(papier.lines.size(), 26u - 3u);

    const auto schach = CanvasBackgroundPattern::layout(
        {CanvasBackgroundStyle::checkerboard, std::nullopt, "#000", 30}, 50, 50);
    // The top left cell stays empty, and the squares are cut at the edge: 30 + 20 = 50.
    EXPECT_EQ(schach.squares, (std::vector<Rect>{{30, 0, 20, 30}, {0, 30, 30, 20}}));
}

} // namespace canvas_background_tests
