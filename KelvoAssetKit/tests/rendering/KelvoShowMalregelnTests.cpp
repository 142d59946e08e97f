// The paint rules without a canvas: colour syntax, line widths, dash patterns, label sizes and the
// placeholder box.
#include "KelvoAssetKit/rendering/KelvoShowMalregeln.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderer.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;
using KelvoShowMalregeln::Farbe;

namespace {

// The type is set last and so replaces any type in the given members. It also guarantees that
// parse yields an element, which is why the result is dereferenced without a check.
KelvoShowElement elementMit(json::JSONObject o) {
    o.set("type", "rect");
    return *KelvoShowElement::parse(json::JSONValue(std::move(o)));
}

} // namespace

TEST(KelvoShowMalregeln, ColourSyntax) {
    struct Fall {
        std::optional<std::string> text;
        std::optional<Farbe> farbe;
    };
    // Accepted are 3, 6 or 8 hex digits after "#", in either case, with alpha as the last pair:
    // 0x80 is 128, so alpha is 128 / 255. Surrounding whitespace is trimmed, but a space after "#"
    // is not. Four digits, colour names and rgb() give no colour, and neither does an absent text.
    const Fall faelle[] = {
        {"#FFF", Farbe{1, 1, 1, 1}},
        {"  #ff000080 ", Farbe{1, 0, 0, 128 / 255.0}},
        {"\t#FF0000FF", Farbe{1, 0, 0, 1}},
        {"#336699", Farbe{0.2, 0.4, 0.6, 1}},
        {"red", std::nullopt},
        {"rgb(0,0,0)", std::nullopt},
        {"#ff00", std::nullopt},
        {"#12345", std::nullopt},
        {"#ggg", std::nullopt},
        {"NONE", std::nullopt},
        {"transparent", std::nullopt},
        {"# fff", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const std::optional<Farbe> c = KelvoShowRenderer::farbe(f.text);
        // Must be fatal, as both optionals are dereferenced below once they agree that there is a
        // colour.
        ASSERT_EQ(c.has_value(), f.farbe.has_value()) << f.text.value_or("(none)");
        if (!c) continue;
        // The tolerance covers rounding, since 51 / 255 need not be the same double as 0.2.
        EXPECT_NEAR(c->red, f.farbe->red, 1e-12) << *f.text;
        EXPECT_NEAR(c->green, f.farbe->green, 1e-12) << *f.text;
        EXPECT_NEAR(c->blue, f.farbe->blue, 1e-12) << *f.text;
        EXPECT_NEAR(c->alpha, f.farbe->alpha, 1e-12) << *f.text;
    }
}

TEST(KelvoShowMalregeln, DashesAndWidths) {
    struct Fall {
        const char* muster;
        std::vector<double> laengen;
    };
    // Only commas separate, and spaces are not trimmed: in "4, 2" the second part is unreadable,
    // which leaves a single length. Fewer than two lengths mean a solid line. Empty and unreadable
    // parts are skipped while the others stay, so "1.5,x,3,1e1" keeps three.
    const Fall faelle[] = {
        {"4,2", {4, 2}},
        {"4", {}},
        {"4, 2", {}},
        {"4,,2,", {4, 2}},
        {"1.5,x,3,1e1", {1.5, 3, 10}},
        // The canvas would refuse these and draw nothing more: solid instead.
        {"4,-2", {}},
        {"0,0", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KelvoShowMalregeln::strichmuster(elementMit({{"strokeDasharray", f.muster}})), f.laengen)
            << f.muster;
    EXPECT_EQ(KelvoShowMalregeln::strichmuster(elementMit({})), std::vector<double>{});

    // Widths below 0.5 are raised to 0.5, so a thin line stays visible.
    EXPECT_EQ(KelvoShowMalregeln::strichbreite(elementMit({{"strokeWidth", json::JSONValue::number(0.2)}})),
              0.5);
    EXPECT_EQ(KelvoShowMalregeln::strichbreite(elementMit({{"strokeWidth", json::JSONValue::integer(3)}})),
              3);
    // Without the member the width is 1.
    EXPECT_EQ(KelvoShowMalregeln::strichbreite(elementMit({})), 1);
}

TEST(KelvoShowMalregeln, LabelSizeAndWeight) {
    using S = KelvoShowMalregeln::Schrift;
    // A label is drawn at nine tenths of the font size, 20 becoming 18; without one it is 12.6,
    // nine tenths of 14.
    EXPECT_EQ(KelvoShowMalregeln::beschriftung(elementMit({{"fontSize", json::JSONValue::integer(20)}})),
              (S{18, false}));
    EXPECT_EQ(KelvoShowMalregeln::beschriftung(elementMit({})), (S{12.6, false}));
    EXPECT_TRUE(KelvoShowMalregeln::beschriftung(elementMit({{"fontWeight", "semibold"}})).fett);
    EXPECT_TRUE(KelvoShowMalregeln::beschriftung(elementMit({{"fontWeight", "700"}})).fett);
    // As digits, "700" is bold and "600" is not, although the word "semibold" is. A weight given
    // as a JSON number is not read at all.
    EXPECT_FALSE(KelvoShowMalregeln::beschriftung(elementMit({{"fontWeight", "600"}})).fett);
    EXPECT_FALSE(
        KelvoShowMalregeln::beschriftung(elementMit({{"fontWeight", json::JSONValue::integer(700)}})).fett);
}

TEST(KelvoShowMalregeln, PlaceholderBox) {
    struct Fall {
        KelvoShowRechteck rahmen;
        KelvoShowRechteck box;
        double schrift;
    };
    // The inset is 8 % of each side but at least 2: 100 by 40 gives 8 and 3.2, whereas 20 gives
    // 1.6 and is raised to 2. The font size is a fifth of the box height, 33.6 / 5 = 6.72, held
    // between 4 and 11: 252 / 5 is cut to 11 and 16 / 5 is raised to 4.
    const Fall faelle[] = {
        {{0, 0, 100, 40}, {8, 3.2, 84, 33.6}, 6.72},
        {{0, 0, 300, 300}, {24, 24, 252, 252}, 11},
        {{10, 10, 20, 20}, {12, 12, 16, 16}, 4},
    };
    for (const Fall& f : faelle) {
        const std::optional<KelvoShowMalregeln::Platzhalter> p = KelvoShowMalregeln::platzhalter(f.rahmen);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->box.x, f.box.x, 1e-9);
        EXPECT_NEAR(p->box.y, f.box.y, 1e-9);
        EXPECT_NEAR(p->box.breite, f.box.breite, 1e-9);
        EXPECT_NEAR(p->box.hoehe, f.box.hoehe, 1e-9);
        EXPECT_NEAR(p->schriftgroesse, f.schrift, 1e-9);
    }
    // A frame without width has no box, whatever its height.
    EXPECT_FALSE(KelvoShowMalregeln::platzhalter({0, 0, 0, 10}));
    // The inset of 2 on each side leaves nothing of a rectangle 3 wide.
    EXPECT_FALSE(KelvoShowMalregeln::platzhalter({0, 0, 3, 10}));
}
