// The restricted path grammar: separators, number tokens, implicit repetition, the curve commands with
// their shared control point, arcs, and where malformed data fails or ends; the bounds of parsed paths.
#include "KelvoAssetKit/rendering/KelvoShowSVGPathParser.hpp"
#include "KelvoAssetKit/tests/rendering/KelvoShowPfadText.hpp"

#include <gtest/gtest.h>

using namespace kelvo::assets;
using kelvo::assets::testing::pfadText;

namespace {

struct PfadFall {
    const char* daten;
    const char* erwartet; // nullptr: the parse fails
};

} // namespace

TEST(KelvoShowSVGPathParser, WorkedExamples) {
    const PfadFall faelle[] = {
        {"", ""},
        {" ,, , ", ""},
        {"M0 0 X1 1", nullptr},
        {"10 20 30 40", "M 10 20 L 30 40"},
        {"m10 20 5 5", "M 10 20 L 15 25"},
        {"M0.5.5", "M 0.5 0.5"},
        {"M10-5", "M 10 -5"},
        {"M1e2,0", "M 100 0"},
        {"M1e-1 0", "M 0.1 0"},
        {"M+1 2", nullptr},
        {"M0 0 L10", nullptr},
        {"M0 0 L10 10\nL20 20", "M 0 0 L 10 10"},
        {"M0 0 L10 10;L20 20", "M 0 0 L 10 10"},
        {"M0\t0", nullptr},
        {"M10 10 h5 v 5 H0 V0", "M 10 10 L 15 10 L 15 15 L 0 15 L 0 0"},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0"},
        {"M0 0 Q5 10 10 0 T20 0", "M 0 0 C 5 10 5 10 10 0 C 15 -10 15 -10 20 0"},
        {"M0 0 Q5 10 10 0 S20 0 30 0", "M 0 0 C 5 10 5 10 10 0 C 15 -10 20 0 30 0"},
        {"M10 10 L20 10 Z l5 5", "M 10 10 L 20 10 Z L 15 15"},
        {"M0 0 A50 50 0 0 1 100 0", "M 0 0 A 50 0 50 180 360 +"},
        {"M0 0 A50 50 0 0 0 100 0", "M 0 0 A 50 0 50 180 0 -"},
        {"M0 0 A10 10 0 0 1 100 0", "M 0 0 A 50 0 50 180 360 +"},
        {"M0 0 A0 5 0 0 1 10 10", "M 0 0 L 10 10"},
        {"M5 5 A5 5 0 0 1 5 5", "M 5 5 L 5 5"},
        {"M0 0 A50 50 0 0 1 100 0 L100 50", "M 0 0 A 50 0 50 180 360 + L 100 50"},
        // Flags are numbers: "0150" is one number, so the arc lacks its end point's y.
        {"M0 0 A5 5 0 0150-25", nullptr},
        // A tiny radius scaled up to a far end point leaves the range of doubles.
        {"M0 0 A1e-300 1e-300 0 0 1 1e300 0", nullptr},
        // A number after a close ends the data instead of closing again and again.
        {"M0 0 Z 5", "M 0 0 Z"},
        {"M0 0 L5 5 z-1 2", "M 0 0 L 5 5 Z"},
        // Data that starts with a line begins at the origin.
        {"L10 10", "M 0 0 L 10 10"},
        {"h5", "M 0 0 L 5 0"},
        // Bad numbers: a lone sign or point, an exponent without digits, a non-ASCII numeral, a number too
        // big.
        {"M- 1", nullptr},
        {"M. 1", nullptr},
        {"M1e", nullptr},
        {"M1e-", nullptr},
        {"M\xd9\xa3 1", nullptr},
        {"M1e999 0", nullptr},
        // A character is what the user sees: a digit with a combining accent is no digit of a number.
        {"M1 2\xcc\x81", nullptr},
        // A number too small for a double reads as the nearest one.
        {"M1e-400 5", "M 0 5"},
        // A non-ASCII letter in command position is an unknown command; any other character ends the data.
        {"M0 0 \xc3\xa9 1 1", nullptr},
        {"M0 0 # 1 1", "M 0 0"},
        {"M0 0 \xe2\x82\xac", "M 0 0"},
    };
    for (const PfadFall& f : faelle) {
        const std::optional<KelvoShowPath> pfad = KelvoShowSVGPathParser::parse(f.daten);
        if (f.erwartet == nullptr) {
            EXPECT_FALSE(pfad) << f.daten << " gave " << pfadText(*pfad);
        } else {
            ASSERT_TRUE(pfad) << f.daten;
            EXPECT_EQ(pfadText(*pfad), f.erwartet) << f.daten;
        }
    }
}

TEST(KelvoShowSVGPathParser, ArcOfUnequalRadiiKeepsTheEllipsesCentre) {
    // rx 20, ry 10 from (0, 0) to (40, 0): centre (20, 0), drawn with the mean radius 15.
    const std::optional<KelvoShowPath> pfad = KelvoShowSVGPathParser::parse("M0 0 A20 10 0 0 1 40 0");
    ASSERT_TRUE(pfad);
    EXPECT_EQ(pfadText(*pfad), "M 0 0 A 20 0 15 180 360 +");
}

TEST(KelvoShowPath, BoundsAreTheTightCurveBounds) {
    struct Fall {
        const char* daten;
        KelvoShowRechteck grenzen;
    };
    const Fall faelle[] = {
        {"M0 0 L10 20", {0, 0, 10, 20}},
        // The controls lie at y 10, the curve reaches only 7.5.
        {"M0 0 C0 10 10 10 10 0", {0, 0, 10, 7.5}},
        // The upper half circle about (50, 0): y runs up to -50.
        {"M0 0 A50 50 0 0 1 100 0", {0, -50, 100, 50}},
        {"M0 0 A50 50 0 0 0 100 0", {0, 0, 100, 50}},
    };
    for (const Fall& f : faelle) {
        const std::optional<KelvoShowRechteck> g = KelvoShowSVGPathParser::parse(f.daten)->grenzen();
        ASSERT_TRUE(g) << f.daten;
        EXPECT_NEAR(g->x, f.grenzen.x, 1e-9) << f.daten;
        EXPECT_NEAR(g->y, f.grenzen.y, 1e-9) << f.daten;
        EXPECT_NEAR(g->breite, f.grenzen.breite, 1e-9) << f.daten;
        EXPECT_NEAR(g->hoehe, f.grenzen.hoehe, 1e-9) << f.daten;
    }
    EXPECT_FALSE(KelvoShowSVGPathParser::parse("")->grenzen());
}
