// The composite kinds: bubbles with tails, flowchart shapes, connectors between elements, device mock-ups,
// signs and extruded solids, by their geometry and by pixel probes at four pixels per unit.
#include "KelvoAssetKit/rendering/KelvoShowFormen.hpp"
#include "KelvoAssetKit/tests/rendering/KelvoShowBildProbe.hpp"
#include "KelvoAssetKit/tests/rendering/KelvoShowPfadText.hpp"
#include "KelvoUI/design/DesignTokens.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;

namespace {

// Compares the computed outlines and rectangles with exact numbers, then renders small JSON trees
// and samples single points of the result. Probe coordinates are in the units of the tree, not in
// pixels, and mostly come in pairs just inside and just outside an edge. White stands for an
// unpainted spot unless a test puts something dark behind it. The tests share only this red and
// the two helpers below, so they can run in any order.
const Pixel kRot{255, 0, 0, 255};

// Alpha is not handed on, so only red, green and blue are compared, each within the tolerance.
bool ist(Pixel p, Pixel soll, int toleranz = 8) {
    return nahe(p, soll.r, soll.g, soll.b, toleranz);
}

// The small margin absorbs rounding in sums such as 20 + 3.08.
void erwarteRechteck(const KelvoShowRechteck& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.breite, w, 1e-9);
    EXPECT_NEAR(r.hoehe, h, 1e-9);
}

} // namespace

TEST(KelvoShowArten, BubbleTail) {
    // The tail's base lies at y 38, 2 units above the body's lower edge at 40, so the two overlap
    // without a gap. The tip hangs 10 below that edge.
    EXPECT_EQ(pfadText(KelvoShowFormen::schweif({0, 0, 100, 40})), "M 20 38 L 35 38 L 20 50 Z");
    // An id containing "tail" or a name containing "Schweif" gives a tail. The word "tail" in the
    // name does not count, and a numeric id is no match rather than an error.
    EXPECT_TRUE(KelvoShowFormen::hatSchweif(baum(R"({"type": "bubble", "id": "callout-tail"})")));
    EXPECT_TRUE(KelvoShowFormen::hatSchweif(baum(R"({"type": "bubble", "name": "Schweif links"})")));
    EXPECT_FALSE(KelvoShowFormen::hatSchweif(baum(R"({"type": "bubble", "name": "tail"})")));
    EXPECT_FALSE(KelvoShowFormen::hatSchweif(baum(R"({"type": "bubble", "id": 5, "name": "x"})")));

    const Probe p = vierfach(baum(R"({"type": "bubble", "id": "tail-1", "x": 0, "y": 0, "width": 100,
        "height": 40, "fill": "#ff0000"})"));
    // Inside the tail near its corners, and just outside them.
    EXPECT_TRUE(ist(p.bei(20.5, 49.3), kRot));
    // The slanted side runs from (35, 38) to (20, 50), so at x 20.5 it is at y 49.6: 49.3 is
    // inside, 50.6 outside.
    EXPECT_TRUE(weiss(p.bei(20.5, 50.6)));
    EXPECT_TRUE(weiss(p.bei(19.4, 45)));
    EXPECT_TRUE(ist(p.bei(34, 38.6), kRot));
    EXPECT_TRUE(weiss(p.bei(36, 41)));
    // The body's rounded corner (radius 12) leaves its tip free.
    EXPECT_TRUE(weiss(p.bei(0.5, 0.5)));
    EXPECT_TRUE(ist(p.bei(50, 20), kRot));

    // The unfilled rect reaches down to y 50, so the probe at (21, 45) is still within the group's
    // extent. A tail would cover that point, so white there shows that none was drawn. Corner
    // radius 0 fills the tip that the default radius leaves free.
    const Probe ohne = vierfach(baum(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0,
        "width": 100, "height": 50}, {"type": "bubble", "x": 0, "y": 0, "width": 100, "height": 40,
        "fill": "#ff0000", "bubble": {"cornerRadius": 0}}]})"));
    EXPECT_TRUE(weiss(ohne.bei(21, 45)));
    EXPECT_TRUE(ist(ohne.bei(0.5, 0.5), kRot));
}

TEST(KelvoShowArten, FlowchartShapes) {
    // Puts the given properties into a fixed 100 × 40 frame. A missing outline becomes the text
    // "(nichts)", so it can be compared like any path.
    const auto umriss = [](const char* eigenschaften) {
        const std::string json =
            std::string(R"({"type": "flowchart", "x": 0, "y": 0, "width": 100, "height": 40, )") +
            eigenschaften + "}";
        const std::optional<KelvoShowPath> p = KelvoShowFormen::knotenUmriss(baum(json), {});
        return p ? pfadText(*p) : std::string("(nichts)");
    };
    // The half circle has half the height as its radius, 20, and its centre at x 80, so it ends
    // exactly at the right edge, 100.
    EXPECT_EQ(umriss(R"("shape": "delay")"), "M 0 0 L 80 0 A 80 20 20 -90 90 + L 0 40 Z");
    // Shape names are case-sensitive: the capitalised one is unknown and falls back to the plain
    // rectangle.
    EXPECT_EQ(umriss(R"("shape": "Decision")"), "M 0 0 L 100 0 L 100 40 L 0 40 Z");
    EXPECT_EQ(umriss(R"("shape": "decision")"), "M 50 0 L 100 20 L 50 40 L 0 20 Z");
    EXPECT_EQ(umriss(R"("shape": "io")"), "M 20 0 L 100 0 L 80 40 L 0 40 Z");
    // The folded corner takes 8.8 off both sides: 100 − 8.8 = 91.2 along the top and 8.8 down the
    // right.
    EXPECT_EQ(umriss(R"("shape": "note")"), "M 0 0 L 91.2 0 L 100 8.8 L 100 40 L 0 40 Z");
    EXPECT_EQ(umriss(R"("shape": "off-page")"), "M 0 0 L 100 0 L 100 30 L 50 40 L 0 30 Z");
    EXPECT_EQ(umriss(R"("shape": "connector", "cx": 5, "cy": 5)"), "(nichts)");
    // Custom points: at themselves plus the offset, not the element's own x.
    EXPECT_EQ(pfadText(*KelvoShowFormen::knotenUmriss(
                  baum(R"({"type": "mindmap", "x": 10, "width": 9, "height": 9, "points": "0,0 5,0 5,5"})"),
                  {1, 2})),
              "M 1 2 L 6 2 L 6 7 Z");
    // Even with a radius a connector node has no outline here, so an empty result does not mean
    // that nothing is drawn. The last two pictures of this test show the difference: with "r"
    // there is a disc, without it nothing.
    EXPECT_FALSE(
        KelvoShowFormen::knotenUmriss(baum(R"({"type": "flowchart", "shape": "connector", "cx": 5, "cy": 5,
        "r": 3})"),
                                      {}));

    const Probe verzoegerung = vierfach(baum(R"({"type": "flowchart", "shape": "delay", "x": 0, "y": 0,
        "width": 100, "height": 40, "fill": "#ff0000"})"));
    EXPECT_TRUE(ist(verzoegerung.bei(99.5, 20), kRot));
    EXPECT_TRUE(ist(verzoegerung.bei(79.5, 0.3), kRot));
    // This point is 19.5 right of and 18 above the arc's centre (80, 20), about 26.5 away and so
    // beyond the radius of 20.
    EXPECT_TRUE(weiss(verzoegerung.bei(99.5, 2)));

    // A connector-shaped node without "r" draws nothing, not even its label.
    const Probe ohneRadius = vierfach(baum(R"({"type": "flowchart", "shape": "connector", "x": 0, "y": 0,
        "width": 40, "height": 40, "cx": 20, "cy": 20, "text": "Marke", "fill": "#ff0000"})"));
    EXPECT_TRUE(leer(ohneRadius.bild));
    const Probe mitRadius = vierfach(baum(R"({"type": "flowchart", "shape": "connector", "x": 0, "y": 0,
        "width": 40, "height": 40, "cx": 20, "cy": 20, "r": 10, "fill": "#ff0000"})"));
    EXPECT_TRUE(ist(mitRadius.bei(20, 20), kRot));
    // 12 above the centre, outside the radius of 10.
    EXPECT_TRUE(weiss(mitRadius.bei(20, 8)));
}

TEST(KelvoShowArten, ConnectorEnds) {
    const KelvoShowElement wurzel = baum(R"({"type": "group", "children": [
        {"type": "rect", "id": "links", "x": 0, "y": 40, "width": 10, "height": 10},
        {"type": "group", "id": "gruppe", "x": 50, "y": 0, "children": [
            {"type": "rect", "id": "innen", "x": 0, "y": 0, "width": 10, "height": 10}]},
        {"type": "group", "id": "doppelt", "children": [{"type": "rect", "id": "doppelt", "x": 20, "y": 20,
            "width": 4, "height": 4}]}]})");
    // The group's own offset counts towards its centre: 50 + 10 / 2 = 55.
    EXPECT_EQ(KelvoShowFormen::findeMitte(wurzel, "gruppe"), (KelvoShowPunkt{55, 5}));
    // An element inside a group is reported in the group's coordinates: the result is 5, without
    // the group's x of 50.
    EXPECT_EQ(KelvoShowFormen::findeMitte(wurzel, "innen"), (KelvoShowPunkt{5, 5}));
    // Group and child share this id, and the expected point is the child's centre, 20 + 4 / 2 on
    // both axes.
    EXPECT_EQ(KelvoShowFormen::findeMitte(wurzel, "doppelt"), (KelvoShowPunkt{22, 22}));
    EXPECT_FALSE(KelvoShowFormen::findeMitte(wurzel, "nirgends"));

    // The curve leaves the left rect's centre (5, 45) horizontally towards the group's (55, 5).
    const Probe p = vierfach(baum(R"({"type": "group", "children": [
        {"type": "rect", "id": "links", "x": 0, "y": 40, "width": 10, "height": 10},
        {"type": "group", "id": "gruppe", "x": 50, "y": 0, "children": [
            {"type": "rect", "x": 0, "y": 0, "width": 10, "height": 10}]},
        {"type": "connector", "stroke": "#ff0000", "strokeWidth": 1,
         "connector": {"startObjectId": "links", "endObjectId": "gruppe"}},
        {"type": "connector", "connector": {"startObjectId": "links", "endObjectId": "weg"}},
        {"type": "connector", "connector": {"startObjectId": "weg", "endObjectId": 3}}]})"));
    // Two connectors cannot be resolved, one for its end and one for both ends, yet the list must
    // hold exactly one hint.
    EXPECT_EQ(p.hinweise, std::vector<std::string>{"verbinder-nicht-auflösbar"});
    EXPECT_TRUE(ist(p.bei(6, 45), kRot, 60));
    // Halfway between (5, 45) and (55, 5). The wider tolerance allows for the softened edges of a
    // line only 1 unit wide.
    EXPECT_TRUE(ist(p.bei(30, 25), kRot, 60));
    EXPECT_TRUE(ist(p.bei(54, 5), kRot, 60));
    // White here shows that the curve has left its starting height by the middle instead of
    // running on level.
    EXPECT_TRUE(weiss(p.bei(30, 45)));
}

TEST(KelvoShowArten, MockupProportions) {
    const KelvoShowFormen::Browser b = KelvoShowFormen::browser({10, 20, 200, 100});
    erwarteRechteck(b.titelleiste, 10, 20, 200, 14);
    // The dots are 11.2 apart and centred in the 14-high bar: (14 − 4.2) / 2 = 4.9.
    for (size_t i = 0; i < 3; ++i)
        erwarteRechteck(b.punkte[i], 10 + std::array{5.6, 16.8, 28.0}[i], 20 + 4.9, 4.2, 4.2);
    // Centred in the bar as well, (14 − 7.84) / 2 = 3.08, and the radius checked next is half its
    // height, giving round ends.
    erwarteRechteck(b.adresse, 10 + 44.8, 20 + 3.08, 146.8, 7.84);
    EXPECT_NEAR(b.adressRadius, 3.92, 1e-9);
    // A tall window's bar grows with it.
    EXPECT_NEAR(KelvoShowFormen::browser({0, 0, 200, 400}).titelleiste.hoehe, 36, 1e-9);

    const KelvoShowFormen::Telefon t = KelvoShowFormen::telefon({0, 0, 100, 200}, 8);
    EXPECT_EQ(t.koerperRadius, 24);
    EXPECT_EQ(t.bildschirmRadius, 16);
    // The screen is inset by 5 at the sides and 8 at top and bottom: 100 − 10 = 90 and 200 − 16 =
    // 184.
    erwarteRechteck(t.bildschirm, 5, 8, 90, 184);

    // A tablet is drawn as a browser: its title bar is grey 0.94 and its red dot sits at the left.
    const Probe tablet = vierfach(baum(R"({"type": "mockup", "mockup": "tablet", "x": 0, "y": 0, "width": 200,
        "height": 100, "fill": "#ffffff", "stroke": "#000000"})"));
    EXPECT_TRUE(nahe(tablet.bei(100, 2), 240, 240, 240, 2));
    // The first dot spans x 5.6 to 9.8 in a bar 14 high, so (7.7, 7) is its centre.
    EXPECT_TRUE(nahe(tablet.bei(7.7, 7), 240, 69, 69, 4));
    EXPECT_TRUE(nahe(tablet.bei(100, 7), 255, 255, 255, 2));
    // A laptop whose screen fill is "none" leaves the screen unfilled; its base is grey 0.75.
    const Probe laptop = vierfach(baum(R"({"type": "mockup", "mockup": "laptop", "x": 0, "y": 0, "width": 100,
        "height": 60, "fill": "#ff0000", "screenFill": "none"})"));
    // Red would show here if the screen fell back to the element's fill.
    EXPECT_TRUE(weiss(laptop.bei(50, 20)));
    EXPECT_TRUE(nahe(laptop.bei(50, 46), 191, 191, 191, 2));
}

TEST(KelvoShowArten, WireframeBars) {
    const Probe p = vierfach(baum(R"({"type": "wireframe", "x": 0, "y": 0, "width": 200, "height": 100})"));
    // The title bar (20, 18) 160 × 10 in grey 0.82.
    EXPECT_TRUE(nahe(p.bei(21, 19), 209, 209, 209, 2));
    // The bar ends at x 180 and y 28, so this probe sits just inside its lower right corner; the
    // two white ones lie left of it and below it.
    EXPECT_TRUE(nahe(p.bei(179, 27.5), 209, 209, 209, 2));
    EXPECT_TRUE(weiss(p.bei(19, 19)));
    EXPECT_TRUE(weiss(p.bei(21, 29)));
}

TEST(KelvoShowArten, Signs) {
    // An empty shape name gives an equilateral triangle around the centre (50, 50) with
    // circumradius 50. Its base is 25 below the centre, and its corners are 50 · cos 30° ≈ 43.3 to
    // either side.
    EXPECT_EQ(pfadText(KelvoShowFormen::schildPlatte("", {0, 0, 100, 100})), "M 50 0 L 93.3 75 L 6.7 75 Z");
    EXPECT_EQ(pfadText(KelvoShowFormen::schildPlatte("rect", {0, 0, 10, 10})),
              "M 0 0 L 10 0 L 10 10 L 0 10 Z");
    EXPECT_NEAR(KelvoShowFormen::verbotsBreiten(40).ring, 2.8, 1e-12);
    EXPECT_NEAR(KelvoShowFormen::verbotsBreiten(40).balken, 3.6, 1e-12);
    // At radius 20 the shares seen at 40, 0.07 and 0.09, would give 1.4 and 1.8; the widths stop
    // at the minimums 2 and 2.5 instead.
    EXPECT_EQ(KelvoShowFormen::verbotsBreiten(20).ring, 2);
    EXPECT_EQ(KelvoShowFormen::verbotsBreiten(20).balken, 2.5);

    // Without "shape" and "sign": a triangle with a white exclamation mark; its base at midY + 25.
    const Probe p = vierfach(baum(R"({"type": "sign", "x": 0, "y": 0, "width": 100, "height": 100,
        "fill": "#ff0000"})"));
    EXPECT_TRUE(ist(p.bei(50, 74.5), kRot));
    EXPECT_TRUE(weiss(p.bei(50, 75.5)));
    // At y 50 the triangle spans about x 21 to 79, so this is plate to the left of the mark.
    EXPECT_TRUE(ist(p.bei(38, 50), kRot));
    // The bar of the mark (m = 40): x 46.4 to 53.6, y 33.2 to 57.2; the dot below it from y 59.6.
    EXPECT_TRUE(weiss(p.bei(50, 40)));
    EXPECT_TRUE(weiss(p.bei(50, 64)));
    // The middle of the gap between bar and dot, where the plate has to show through.
    EXPECT_TRUE(ist(p.bei(50, 58.4), kRot));
    // A plate without fill still shows its white symbol (here on a black background rect).
    const Probe ohneFuellung =
        vierfach(baum(R"({"type": "group", "children": [{"type": "rect", "x": 0, "y": 0,
        "width": 100, "height": 100, "fill": "#000000"}, {"type": "sign", "sign": "first-aid", "shape": "square",
        "x": 0, "y": 0, "width": 100, "height": 100}]})"));
    EXPECT_TRUE(weiss(ohneFuellung.bei(50, 50)));
    // Inside the square plate but off the symbol: the black background must stay visible, which
    // proves that the plate was not painted.
    EXPECT_TRUE(schwarz(ohneFuellung.bei(10, 10)));
}

TEST(KelvoShowArten, ExtrudedSolid) {
    // Wraps the solid's JSON in a group and computes the body directly, without drawing. The
    // second argument replaces the whole frame, so a case can leave out width and height.
    const auto koerper = [](const char* objekt,
                            const char* element = R"("x": 0, "y": 0, "width": 100, "height": 50)") {
        const KelvoShowElement e = baum(std::string(R"({"type": "group", )") + element +
                                        R"(, "metadata": {"object3d": )" + objekt + "}}");
        return KelvoShowFormen::koerper(e, *e.object("metadata")->get("object3d")->asObject(), {});
    };
    const std::optional<KelvoShowFormen::Koerper> gerade = koerper(R"({"depth": 20})");
    ASSERT_TRUE(gerade);
    const std::vector<KelvoShowPunkt> rechteck{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    EXPECT_EQ(gerade->vorne, rechteck);
    // Without rotation or perspective the depth points straight away from the viewer, so the back
    // coincides with the front although depth is 20.
    EXPECT_EQ(gerade->hinten, rechteck);
    EXPECT_EQ(gerade->linienBreite, 1);
    EXPECT_EQ(gerade->basis, ui::DesignTokens::Themes::light().accent);

    const std::optional<KelvoShowFormen::Koerper> seitlich =
        koerper(R"({"depth": 20, "rotation": {"y": 90}})");
    // Turned by 90° the front is seen edge-on: all its points fall on the centre x 50, and the
    // back shows the full depth, 50 + 20.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(seitlich->vorne[i].x, 50, 1e-9);
        EXPECT_NEAR(seitlich->hinten[i].x, 70, 1e-9);
    }
    const std::optional<KelvoShowFormen::Koerper> gekippt =
        koerper(R"({"depth": 20, "rotation": {"x": 30}})");
    // Tilting by 30° moves the back up the screen by 20 · sin 30° = 10.
    EXPECT_NEAR(gekippt->hinten[0].y - gekippt->vorne[0].y, -10, 1e-9);
    const std::optional<KelvoShowFormen::Koerper> fern = koerper(R"({"depth": 20, "perspective": 1})");
    EXPECT_EQ(fern->vorne, rechteck);
    // Perspective leaves the front as it is and scales the back about the centre (50, 25) by 1.5:
    // 50 becomes 75 horizontally and 25 becomes 37.5 vertically.
    EXPECT_NEAR(fern->hinten[0].x, 50 - 75, 1e-9);
    EXPECT_NEAR(fern->hinten[2].y, 25 + 37.5, 1e-9);

    EXPECT_FALSE(koerper(R"({"depth": "20"})"));
    // Without width and height in the frame there is no body, unless the solid brings its own, as
    // in the next case.
    EXPECT_FALSE(koerper(R"({"depth": 20})", R"("x": 0)"));
    EXPECT_EQ(koerper(R"({"depth": 20, "width": 10, "height": 10})", R"("x": 0)")->vorne[0],
              (KelvoShowPunkt{0, 0}));
    EXPECT_FALSE(koerper(R"({"depth": 20, "profile": [{"x": "a", "y": 1}]})"));
    // With an entry that is not an object the result has four points, like the plain frame. In the
    // case after it, a point without x is dropped and two of three remain.
    EXPECT_EQ(koerper(R"({"depth": 20, "profile": [{"x": 1, "y": 1}, 5]})")->vorne.size(), 4u);
    EXPECT_EQ(koerper(R"({"depth": 20, "profile": [{"x": 0, "y": -10}, {"x": 10, "y": 10}, {"y": 3}]})")
                  ->vorne.size(),
              2u);

    // Pictures: the front in the accent with a darker outline 1 wide; none with "outline": false.
    const Probe vorne = vierfach(baum(R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 50,
        "metadata": {"object3d": {"depth": 20}}})"));
    EXPECT_TRUE(nahe(vorne.bei(50, 25), 0, 122, 255, 2));
    const Pixel kante = vorne.bei(0.1, 25);
    // The outline is the accent at about 0.65: 0.65 · 122 ≈ 79 and 0.65 · 255 ≈ 166. The message
    // prints the sampled channels if the check fails.
    EXPECT_TRUE(nahe(kante, 0, 80, 166, 6)) << kante.r << " " << kante.g << " " << kante.b;
    const Probe ohneKante = vierfach(baum(R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 50,
        "metadata": {"object3d": {"depth": 20, "outline": false}}})"));
    EXPECT_TRUE(nahe(ohneKante.bei(0.1, 25), 0, 122, 255, 2));
    // "depth" as a string: nothing, and the children stay undrawn.
    const Probe nichts = vierfach(baum(R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 50,
        "metadata": {"object3d": {"depth": "20"}}, "children": [{"type": "rect", "x": 0, "y": 0, "width": 100,
        "height": 50, "fill": "#000000"}]})"));
    EXPECT_TRUE(leer(nichts.bild));
    // A side going up on the screen is painted 22 % toward white: #00ff00 becomes (56, 255, 56).
    const Probe hell = vierfach(baum(R"({"type": "group", "x": 0, "y": 0, "width": 100, "height": 50,
        "metadata": {"object3d": {"depth": 20, "color": "#00ff00", "rotation": {"y": 30},
        "profile": [{"x": -50, "y": 25}, {"x": 50, "y": -25}, {"x": -50, "y": -25}]}}})"));
    // The front's slanted edge passes through the centre (50, 25) and the back is shifted right by
    // 20 · sin 30° = 10, so (55, 25) lies on the side between them. The second probe lies on the
    // front, which keeps the base colour.
    EXPECT_TRUE(nahe(hell.bei(55, 25), 56, 255, 56, 3));
    EXPECT_TRUE(nahe(hell.bei(30, 15), 0, 255, 0, 2));
    // A half-transparent base grows as opaque as the share of the opaque white it takes.
    const KelvoShowMalregeln::Farbe gemischt = KelvoShowFormen::mische({0, 1, 0, 0.5}, {1, 1, 1, 1}, 0.22);
    // Red is 0 · 0.78 + 1 · 0.22, and alpha mixes the same way: 0.5 · 0.78 + 1 · 0.22 = 0.61.
    EXPECT_DOUBLE_EQ(gemischt.red, 0.22);
    EXPECT_DOUBLE_EQ(gemischt.alpha, 0.61);
}
