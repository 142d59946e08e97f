// Element drawings of the canvas: what each state changes, section lines with their labels, arcs and
// texts, translucent colours on the sheets' painter.
#include "KelvoCAD/plan/CADElementZeichnung.hpp"
#include "KelvoCAD/plan/CADElementZeichnungArt.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvo::cad {

namespace element_zeichnung_tests {
namespace {

using namespace testhilfen;
namespace EZ = CADElementZeichnung;

// Draws plan elements onto painters that write each call down as a string, then compares those
// strings and the gathered labels with what is expected. A test builds model elements, hands them
// to the EZ functions with a surface that maps model points to the plan, and reads the recorded
// calls back. One recording setup lets batched strokes fall apart into single ones, the other
// keeps a batch as one call. The picture types for walls, rooms, openings, lines and mesh
// references hold part of their work back until ende(), so the order of the recorded calls matters
// as much as their content.
const EZ::Farben farben{
    PlanFarbe::rgb(0, 0, 0),     PlanFarbe::rgb(0.5, 0.25, 0),  PlanFarbe::rgb(0.5, 0, 1),
    PlanFarbe::rgb(1, 0.5, 0),   PlanFarbe::rgb(0, 0.5, 1),     PlanFarbe::rgb(0.2, 0.2, 0.2),
    PlanFarbe::rgb(0, 0.5, 0.5), PlanFarbe::rgb(0.5, 0.5, 0.5), PlanFarbe::rgb(1, 1, 1),
    PlanFarbe::rgb(0, 0, 1),     PlanFarbe::rgb(1, 0, 0)};

// A wall centred on its axis, with a fresh id so that an opening can refer to it through w.id.
// Only the axis and the thickness vary between tests.
Wand wandVon(CADPoint a, CADPoint b, double dicke) {
    Wand w(UUID::generate(), UUID(), UUID(), a, b, dicke, 2800, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// What is kept of a label: its text, its centre in model coordinates and its font. The colour
// handed to the callback is dropped, so label colours are not compared here.
struct Etikett {
    std::string text;
    CADPoint mitte;
    EZ::Schrift schrift;
};

// The label callback captures this, so an instance has to stay where it was built: a copy would
// still append its labels to the original's list. The painter and the list are declared before the
// surface, which makes them exist before it refers to them.
struct Aufnahme {
    AufzeichnungsMaler maler;
    std::vector<Etikett> etiketten;
    // The mapping divides by 10, so 1000 mm lands on 100, the same scale as the 0.1 passed after
    // the colours. A test that later sets punkteProMM alters the size decisions alone: the mapping
    // is a fixed function and positions stay at a tenth.
    EZ::Flaeche flaeche{maler,
                        [](const CADPoint& p) {
                            return PlanPunkt{p.x / 10, p.y / 10};
                        },
                        farben, 0.1,
                        [this](const std::string& t, const CADPoint& m, EZ::Schrift s, const PlanFarbe&) {
                            etiketten.push_back({t, m, s});
                        }};
};

TEST(CADElementZeichnung, SymbolsTakeTheStatesColourAndAHeavierStroke) {
    CADSymbol s({}, "door-swing-left", {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    // The hex strings follow from the colour table: 0.2 * 255 = 51 gives 33, and 0.5 * 255,
    // rounded up to 128, gives 80. Hovering and preview share one colour.
    const struct {
        EZ::Wie wie;
        std::string farbe;
        std::string breite;
    } faelle[] = {{EZ::Wie::normal, "#333333", "1.20"},
                  {EZ::Wie::gewaehlt, "#FF8000", "2.00"},
                  {EZ::Wie::ueberfahren, "#0080FF", "2.00"},
                  {EZ::Wie::vorschau, "#0080FF", "2.00"}};
    for (const auto& fall : faelle) {
        Aufnahme a;
        EZ::symbol(s, fall.wie, a.flaeche);
        // Without this check a symbol that draws nothing would pass, since the loop below would
        // have no call to look at.
        ASSERT_FALSE(a.maler.aufrufe.empty());
        for (const auto& aufruf : a.maler.aufrufe)
            EXPECT_NE(aufruf.find(" " + fall.farbe + " " + fall.breite), std::string::npos) << aufruf;
    }
}

TEST(CADElementZeichnung, SectionLinesDashTheLineAndLabelBothEndsOnTheViewSide) {
    CADSchnitt s(UUID(), UUID(), "A", {0, 0}, {1000, 0}, false);
    Aufnahme a;
    EZ::schnitt(s, {PlanFarbe::rgb(1, 0, 0), 1.5, {1, 1}}, a.flaeche);
    // The long-short dash pattern replaces the pen's own {1, 1}, while colour and width 1.5 come
    // from the pen. The empty strichmuster then restores a solid stroke before the two ends are
    // drawn, each as one line and one filled triangle, so the dashes do not run on into the
    // arrows.
    const std::vector<std::string> erwartet{
        "strichmuster 10.00 3.00 2.00 3.00", "linieStrich #FF0000 1.50", "strichmuster",
        "linieStrich #FF0000 1.50",          "flaecheFuellen 3 #FF0000", "linieStrich #FF0000 1.50",
        "flaecheFuellen 3 #FF0000"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    ASSERT_EQ(a.etiketten.size(), 2u);
    EXPECT_EQ(a.etiketten[1].text, "A");
    EXPECT_EQ(a.etiketten[1].schrift, EZ::Schrift::beschriftungFett);
    // The label of the end keeps the end's x and moves only across the line. For the direction (1,
    // 0) the right-hand side is (0, -1), and 800 mm along it gives y = -800.
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.x, 1000);
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.y, -800); // looking right of start → end

    Aufnahme kurz;
    // With both ends on one point the line has no direction to place arrows or labels by, so
    // neither a stroke nor a label may appear.
    s.ende = s.start;
    EZ::schnitt(s, {PlanFarbe::rgb(1, 0, 0), 1.5, {}}, kurz.flaeche);
    EXPECT_TRUE(kurz.maler.aufrufe.empty());
    EXPECT_TRUE(kurz.etiketten.empty());
}

TEST(CADElementZeichnung, ArcsTakeTheirLayersPenAndTextsGoToTheSurface) {
    CADBogen b(UUID(), UUID(), {100, 200}, 50, 0, 90, 0);
    CADBeschriftung t(UUID(), UUID(), {30, 40}, 0, "Nord", 0);
    Aufnahme a;
    EZ::bogen(b, {PlanFarbe::rgb(1, 0, 0), 0.7, {4, 2}}, a.flaeche);
    EZ::beschriftung(t, PlanFarbe::rgb(0, 0, 1), a.flaeche);
    // These three calls come from the arc alone: the text reaches the label callback and leaves no
    // trace on the painter. The dash pattern is cleared after the arc so that later strokes do not
    // inherit it.
    const std::vector<std::string> erwartet{"strichmuster 4.00 2.00", "bogenStrich #FF0000 0.70",
                                            "strichmuster"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    ASSERT_EQ(a.etiketten.size(), 1u);
    EXPECT_EQ(a.etiketten[0].text, "Nord");
    EXPECT_EQ(a.etiketten[0].schrift, EZ::Schrift::text);
    EXPECT_DOUBLE_EQ(a.etiketten[0].mitte.x, 30);
}

TEST(CADElementZeichnung, WallsAFewPixelsThickGatherTheirAxesAndThinnerOnesShowABodyOnlySelected) {
    Aufnahme a;
    a.flaeche.punkteProMM = 0.01; // 240 mm: 2.4 points, 50 mm: half a point
    const EZ::Strich schwarz{PlanFarbe::rgb(0, 0, 0), 1, {}};
    const EZ::Strich gestrichelt{PlanFarbe::rgb(1, 0, 0), 1, {3, 2}};
    const PlanFarbe grau = PlanFarbe::rgb(0.5, 0.5, 0.5);
    EZ::WandBild bild(a.flaeche);
    bild.wand(wandVon({0, 0}, {4000, 0}, 240), schwarz, grau, EZ::Wie::normal);
    bild.wand(wandVon({0, 0}, {0, 3000}, 50), schwarz, grau, EZ::Wie::normal);
    bild.wand(wandVon({4000, 0}, {4000, 3000}, 50), schwarz, grau, EZ::Wie::gewaehlt);
    bild.wand(wandVon({0, 3000}, {4000, 3000}, 240), gestrichelt, grau, EZ::Wie::normal);
    // Copied because ende() appends to the same list. By now there are six calls: three bodies and
    // the dashed axis with its pattern set and cleared. The three solid axes are still waiting.
    const auto vorEnde = a.maler.aufrufe;
    bild.ende();
    // The normal 50 mm wall at half a point gets no body, the selected one gets one in the
    // selection colour. Axes keep the pen they were passed, so the selected wall's axis is black
    // as well. The solid axes follow in one run after the bodies and so are not covered by a wall
    // filled later.
    const std::vector<std::string> erwartet{
        "flaecheFuellen 4 #808080", "flaecheFuellen 4 #FF8000", "flaecheFuellen 4 #808080",
        "strichmuster 3.00 2.00",   "linieStrich #FF0000 1.00", "strichmuster",
        "linieStrich #000000 1.00", "linieStrich #000000 1.00", "linieStrich #000000 1.00"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    EXPECT_EQ(vorEnde.size(), 6u);
}

TEST(CADElementZeichnung, SmallRoomsComeInABatchWithTheirLabelsAndHolesAreFilledAroundAndDashed) {
    Aufnahme a;
    a.flaeche.punkteProMM = 0.01;
    a.flaeche.zeilenHoehe = 10; // rooms under 1 m across are batched
    Raum gross({}, {}, {}, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500, {}, std::nullopt,
               std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
               std::nullopt);
    Raum klein({}, {}, {}, {{0, 0}, {800, 0}, {800, 800}, {0, 800}}, "Raum", {}, 2500, {}, std::nullopt,
               std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
               std::nullopt);
    Raum mitLoch = gross;
    mitLoch.loecher = {{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}};
    // At 0.01 points per mm the large room is 40 by 30 points and the small one 8 by 8, measured
    // against a line height of 10.
    EXPECT_FALSE(EZ::kleinerRaum(gross, a.flaeche));
    EXPECT_TRUE(EZ::kleinerRaum(klein, a.flaeche));
    EXPECT_FALSE(EZ::kleinerRaum(mitLoch, a.flaeche)); // holes are never batched
    EZ::RaumBild bild(a.flaeche);
    bild.raum(gross, "Wohnen", EZ::Wie::normal);
    bild.raum(klein, "WC", EZ::Wie::normal);
    // An empty text yields no label, which is why three rooms leave two labels below.
    bild.raum(mitLoch, "", EZ::Wie::gewaehlt);
    bild.ende();
    // The small room was passed second but is painted last, because its fill and outline wait for
    // ende(). The others are painted at once, each fill before its outline, and the hole gets a
    // dashed outline of its own in the colour of the room's state.
    const std::vector<std::string> erwartet{
        "flaecheFuellen 4 #008080", "pfadStrich 4 zu #008080 1.00",
        // The hole bridged from the outline's first corner and back: 4 + 1 + 4 + 1 + 1 points.
        "flaecheFuellen 11 #FF8000", "pfadStrich 4 zu #FF8000 1.00", "strichmuster 4.00 3.00",
        "pfadStrich 4 zu #FF8000 1.00", "strichmuster", "flaecheFuellen 4 #008080",
        "pfadStrich 4 zu #008080 1.00"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    // Every room is labelled, the small one too.
    ASSERT_EQ(a.etiketten.size(), 2u);
    EXPECT_EQ(a.etiketten[0].text, "Wohnen");
    EXPECT_DOUBLE_EQ(a.etiketten[0].mitte.x, 2000);
    EXPECT_DOUBLE_EQ(a.etiketten[0].mitte.y, 1500);
    EXPECT_EQ(a.etiketten[1].text, "WC");
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.x, 400);
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.y, 400);
}

// An opening keeps its outlined blank and a door its swing of 13 points however thin the wall is on
// screen; where walls show simplified, a blank the outline covers whole is that box, filled.
TEST(CADElementZeichnung, OpeningsInThinWallsKeepTheirBlankAndTheFullSwing) {
    const Wand w = wandVon({0, 0}, {4000, 0}, 240);
    Oeffnung tuer(UUID(), w.id, UUID(), 1000, 900, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                  std::nullopt, std::nullopt);
    Oeffnung fenster = tuer;
    fenster.art = OeffnungsArt::fenster;
    fenster.abstandAufAchse = 3000;
    // Drawn in full, each opening finishes before the next begins: white blank, outline, then the
    // swing for the door. Simplified, both filled boxes come first and the swing follows them, so
    // the order changes along with the shapes.
    const std::vector<std::string> ganz{"flaecheFuellen 4 #FFFFFF", "pfadStrich 4 zu #0000FF 1.50",
                                        "pfadStrich 13 offen #0000FF 1.00", "flaecheFuellen 4 #FFFFFF",
                                        "pfadStrich 4 zu #FF0000 1.50"};
    const struct {
        double punkteProMM;
        double vereinfachtBisPixel;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {0.1, 0, ganz},
        // 240 mm at 0.002 points per mm: half a device pixel at two pixels per point.
        {0.002, 0, ganz},
        {0.002,
         2,
         {"flaecheFuellen 4 #0000FF", "flaecheFuellen 4 #FF0000", "pfadStrich 13 offen #0000FF 1.00"}},
    };
    // The second and third case differ only in vereinfachtBisPixel. With 0 even the very thin wall
    // keeps the full drawing, so it is this limit and not the scale alone that brings in the
    // filled boxes.
    for (const auto& fall : faelle) {
        Aufnahme a;
        a.flaeche.punkteProMM = fall.punkteProMM;
        a.flaeche.geraetProPunkt = 2;
        a.flaeche.vereinfachtBisPixel = fall.vereinfachtBisPixel;
        EZ::OeffnungsBild bild(a.flaeche);
        bild.oeffnung(tuer, w, false, EZ::Wie::normal);
        bild.oeffnung(fenster, w, true, EZ::Wie::normal);
        bild.ende();
        EXPECT_EQ(a.maler.aufrufe, fall.erwartet) << fall.punkteProMM << " " << fall.vereinfachtBisPixel;
    }
}

TEST(CADElementZeichnung, TranslucentColoursOnlyAddOpacityToTheSVG) {
    SVGPlanMaler m(100);
    // One translucent fill and one opaque stroke share the document, so the missing stroke-opacity
    // shows that an opacity of 1 writes no attribute even next to a colour that needs one.
    m.rechteckFuellen({0, 0, 10, 10}, PlanFarbe::rgba(1, 0, 0, 0.25));
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::rgba(0, 0, 0, 1), 1);
    const std::string svg = m.svg(100, 100);
    EXPECT_NE(svg.find("fill=\"#FF0000\" fill-opacity=\"0.25\" stroke=\"none\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("stroke-opacity"), std::string::npos) << svg;
}

// Records batches as one call, with their paths; everything else as the recording painter does.
class BuendelMaler final : public BuendelAufzeichnung {
public:
    // "zuegeStrich <paths> #colour opacity width", each path as "<points> offen|zu".
    void zuegeStrich(const Zuege& z, const PlanFarbe& f, double b) override {
        std::string s = "zuegeStrich " + std::to_string(z.enden.size()) + " " + SVGPlanMaler::hex(f) + " " +
                        SVGPlanMaler::zahl(f.deckkraft) + " " + SVGPlanMaler::zahl(b);
        // Each entry of enden holds the index just past a path's last point and whether the path
        // is closed, so a path's length is its end minus the one before. Ends 2, 5 and 8 give
        // paths of 2, 3 and 3 points.
        std::size_t von = 0;
        for (const auto& [bis, zu] : z.enden) {
            s += " " + std::to_string(bis - von) + (zu ? "zu" : "offen");
            von = bis;
        }
        // Goes into the list the inner painter also writes to, which keeps batches and single
        // calls in the order they were made.
        innen.aufrufe.push_back(s);
    }
};

// Set up like the other recording, but a batch stays visible as one call. Its callback also
// captures this, so it must not be copied or moved either.
struct BuendelAufnahme {
    BuendelMaler maler;
    std::vector<Etikett> etiketten;
    EZ::Flaeche flaeche{maler,
                        [](const CADPoint& p) {
                            return PlanPunkt{p.x / 10, p.y / 10};
                        },
                        farben, 0.1,
                        [this](const std::string& t, const CADPoint& m, EZ::Schrift s, const PlanFarbe&) {
                            etiketten.push_back({t, m, s});
                        }};
    const std::vector<std::string>& aufrufe() const { return maler.innen.aufrufe; }
};

TEST(CADElementZeichnung, NormalLinesJoinTheBundleAndLinesInAStateDrawOnTheirOwn) {
    const CADLinie linie{UUID::generate(), UUID::generate(), {0, 0}, {1000, 0}, 0};
    CADPolylinie offen(UUID(), UUID(), {{0, 0}, {100, 0}, {100, 100}}, 0, false);
    CADPolylinie zu = offen;
    zu.geschlossen = true;
    // A single point makes no line: it adds no path to the bundle and, drawn directly further
    // down, no call to the painter.
    CADPolylinie einzeln(UUID(), UUID(), {{5, 5}}, 0, false);
    const EZ::Strich gestrichelt{PlanFarbe::rgb(1, 0, 0), 0.7, {4, 2}};

    BuendelAufnahme a;
    EZ::Buendel b;
    EZ::linie(linie, gestrichelt, EZ::Wie::normal, a.flaeche, &b);
    EZ::polylinie(offen, gestrichelt, EZ::Wie::normal, a.flaeche, &b);
    EZ::polylinie(zu, gestrichelt, EZ::Wie::normal, a.flaeche, &b);
    EZ::polylinie(einzeln, gestrichelt, EZ::Wie::normal, a.flaeche, &b);
    EXPECT_TRUE(a.aufrufe().empty()); // gathered, not drawn
    // Four elements went in and three paths came out, ending at points 2, 5 and 8.
    ASSERT_EQ(b.enden.size(), 3u);
    EXPECT_EQ(b.punkte[1], (PlanPunkt{100, 0})); // through the surface's mapping

    // Without a bundle or in a state: drawn at once, a state in its colour and at least 2 wide.
    EZ::linie(linie, gestrichelt, EZ::Wie::normal, a.flaeche);
    // The bundle is passed but not used, as a bundle has one pen and a state needs its own colour
    // and width. The pen's width of 0.7 is raised to 2 here, while the 3 of the next call stays 3.
    // The dash pattern of the pen is kept in a state.
    EZ::linie(linie, gestrichelt, EZ::Wie::gewaehlt, a.flaeche, &b);
    EZ::polylinie(zu, {PlanFarbe::rgb(1, 0, 0), 3, {}}, EZ::Wie::ueberfahren, a.flaeche, &b);
    EZ::polylinie(einzeln, gestrichelt, EZ::Wie::vorschau, a.flaeche);
    EXPECT_EQ(b.enden.size(), 3u);
    // The paths were gathered with a red dashed pen yet come out black and solid: the bundle holds
    // points and ends but no pen. Whoever gathers must put only lines of one pen into a bundle and
    // pass that pen here.
    EZ::buendel(b, {PlanFarbe::rgb(0, 0, 0), 1, {}}, a.flaeche);
    EXPECT_TRUE(b.empty());
    EZ::buendel(b, {PlanFarbe::rgb(0, 0, 0), 1, {}}, a.flaeche); // nothing left to draw
    const std::vector<std::string> erwartet{"strichmuster 4.00 2.00",
                                            "linieStrich #FF0000 0.70",
                                            "strichmuster",
                                            "strichmuster 4.00 2.00",
                                            "linieStrich #FF8000 2.00",
                                            "strichmuster",
                                            "strichmuster",
                                            "pfadStrich 3 zu #0080FF 3.00",
                                            "strichmuster",
                                            "zuegeStrich 3 #000000 1.00 1.00 2offen 3offen 3zu"};
    EXPECT_EQ(a.aufrufe(), erwartet);
}

TEST(CADElementZeichnung, APainterWithoutBatchesStrokesEachPathAlone) {
    AufzeichnungsMaler m;
    // Built to give the ends 2, 3, 5 and 9 over 7 points. That makes a path of two points, one of
    // a single point that is skipped, a closed one of two, and a last one that takes the remaining
    // points 5 and 6.
    PlanMaler::Zuege z;
    z.punkte = {{0, 0}, {1, 0}};
    z.beende(false);
    z.punkte.push_back({2, 0}); // a path of one point draws nothing
    z.beende(false);
    z.punkte.insert(z.punkte.end(), {{2, 2}, {3, 3}});
    z.beende(true);
    z.punkte.insert(z.punkte.end(), {{4, 4}, {5, 5}});
    z.enden.emplace_back(9, false); // an end past the points is cut to them
    m.zuegeStrich(z, PlanFarbe::rgb(0, 0, 1), 0.5);
    const std::vector<std::string> erwartet{"pfadStrich 2 offen #0000FF 0.50", "pfadStrich 2 zu #0000FF 0.50",
                                            "pfadStrich 2 offen #0000FF 0.50"};
    EXPECT_EQ(m.aufrufe, erwartet);
}

TEST(CADElementZeichnung, MeshReferencesShareOneFaintStrokeAndAStateGoesOverIt) {
    CADMeshReferenz eins(UUID::generate(), "Referenz", "", {0, 0, 0, 1000, 0, 0, 0, 1000, 0}, {},
                         std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The copies share the geometry, and with it the number of edges, but get ids of their own so
    // that they count as separate references.
    CADMeshReferenz zwei = eins, drei = eins;
    zwei.id = UUID::generate();
    drei.id = UUID::generate();
    const auto kanten = eins.kanten().size();
    ASSERT_GT(kanten, 0u);
    BuendelAufnahme a;
    EZ::MeshReferenzBild bild(a.flaeche);
    bild.referenz(eins, EZ::Wie::normal);
    bild.referenz(zwei, EZ::Wie::gewaehlt);
    bild.referenz(drei, EZ::Wie::normal);
    EXPECT_TRUE(a.aufrufe().empty()); // drawn by ende()
    bild.ende();
    ASSERT_EQ(a.aufrufe().size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the path list open. Both normal references are in this one call,
    // hence twice the edges, each edge an open path of two points.
    EXPECT_EQ(
        a.aufrufe()[0].rfind("zuegeStrich " + std::to_string(2 * kanten) + " #FF8000 0.35 0.50 2offen", 0),
        0u)
        << a.aufrufe()[0];
    // The selected reference was passed between the two normal ones and still comes last, on top
    // of them. Its colour is the same; full opacity and the doubled width set it apart.
    EXPECT_EQ(a.aufrufe()[1].rfind("zuegeStrich " + std::to_string(kanten) + " #FF8000 1.00 1.00", 0), 0u)
        << a.aufrufe()[1];

    bild.ende(); // emptied by the first
    EXPECT_EQ(a.aufrufe().size(), 2u);
}

TEST(CADElementZeichnung, TheLineBatchDrawsOwnPensAtOnceThenTheBundleThenTheStatesInTurn) {
    using LinienBild = elementzeichnung::LinienBild;
    const CADLinie linie{UUID::generate(), UUID::generate(), {0, 0}, {1000, 0}, 0};
    CADPolylinie poly(UUID(), UUID(), {{0, 0}, {100, 0}, {100, 100}}, 0, false);
    const EZ::Strich schwarz{PlanFarbe::rgb(0, 0, 0), 1, {}};
    const EZ::Strich rot{PlanFarbe::rgb(1, 0, 0), 0.7, {}};
    BuendelAufnahme a;
    const CADDocument d = testhilfen::leeresDokument();
    LinienBild bild(a.flaeche, d);
    // The elements in a state go in first although they must come out last, so an implementation
    // that merely kept the order of the calls would fail.
    bild.zeichne(poly, {rot, EZ::Wie::gewaehlt});
    bild.zeichne(linie, {rot, EZ::Wie::gewaehlt});
    // The third value, true, sends the line into the bundle. The red line after it lacks that
    // value and is drawn immediately with its own pen.
    bild.zeichne(linie, {schwarz, EZ::Wie::normal, true});
    bild.zeichne(linie, {rot, EZ::Wie::normal});
    bild.zeichne(poly, {schwarz, EZ::Wie::normal, true});
    // A solid pen clears the pattern before its stroke and has nothing to undo afterwards, so it
    // takes two calls where a dashed one takes three.
    const std::vector<std::string> sofort{"strichmuster", "linieStrich #FF0000 0.70"};
    EXPECT_EQ(a.aufrufe(), sofort);
    bild.ende();
    const std::vector<std::string> erwartet{"strichmuster", "linieStrich #FF0000 0.70",
                                            "strichmuster", "zuegeStrich 2 #000000 1.00 1.00 2offen 3offen",
                                            "strichmuster", "pfadStrich 3 offen #FF8000 2.00",
                                            "strichmuster", "linieStrich #FF8000 2.00"};
    EXPECT_EQ(a.aufrufe(), erwartet);
}

TEST(CADElementZeichnung, DimensionsDrawTheirPartsInOrderAndLabelThroughTheSurface) {
    const auto kette = CADBemassungsFabrik::erzeuge(
        {{0, 0}, {1000, 0}, {3000, 0}}, 400, CADVorlagenWerte::Bemassungsstil::klassisch, "3000",
        std::nullopt, Pfeilform::pfeilGeschlossen, std::nullopt, std::vector<std::string>{"1000", "2000"});
    ASSERT_TRUE(kette);
    ASSERT_EQ(kette->teiltexte.size(), 2u);
    const EZ::BemassungsFarben bunt{PlanFarbe::rgb(1, 0, 0), PlanFarbe::rgb(0.5, 0.5, 0.5),
                                    PlanFarbe::rgb(0, 0, 0)};
    // A state changes only the width of the dimension line, from 1 to 2. The line keeps its red,
    // and the thin grey lines stay as they are.
    for (const auto wie : {EZ::Wie::normal, EZ::Wie::gewaehlt}) {
        BuendelAufnahme a;
        EZ::bemassung(*kette, bunt, wie, a.flaeche);
        ASSERT_GE(a.aufrufe().size(), 2u);
        // One path of two points for each of the three measured points, batched and drawn first so
        // that the dimension line and the arrows lie over them.
        EXPECT_EQ(a.aufrufe()[0], "zuegeStrich 3 #808080 1.00 0.50 2offen 2offen 2offen");
        EXPECT_EQ(a.aufrufe()[1], wie == EZ::Wie::normal ? "pfadStrich 3 offen #FF0000 1.00"
                                                         : "pfadStrich 3 offen #FF0000 2.00");
        // How many strokes the arrows take is left open, but each must have the line's colour. The
        // fills are counted below, one per arrow of the chain.
        for (std::size_t i = 2; i < a.aufrufe().size(); ++i)
            EXPECT_NE(a.aufrufe()[i].find("#FF0000"), std::string::npos) << a.aufrufe()[i];
        EXPECT_EQ(std::count_if(a.aufrufe().begin(), a.aufrufe().end(),
                                [](const std::string& s) { return s.starts_with("flaecheFuellen"); }),
                  static_cast<std::ptrdiff_t>(kette->pfeile.size()));
        // The partial texts stand for the chain's total.
        ASSERT_EQ(a.etiketten.size(), 2u);
        EXPECT_EQ(a.etiketten[0].text, "1000");
        EXPECT_EQ(a.etiketten[1].text, "2000");
        EXPECT_EQ(a.etiketten[1].schrift, EZ::Schrift::beschriftungSerif);
        EXPECT_EQ(a.etiketten[1].mitte, kette->teiltexte[1].position);
    }

    // Without partial texts the total itself is the single label, placed at the dimension's own
    // text position. The font follows the style: the classic chain above uses the serif one, the
    // modern dimension the plain one.
    auto modern =
        CADBemassungsFabrik::erzeuge({{0, 0}, {1000, 0}}, 400, CADVorlagenWerte::Bemassungsstil::modern,
                                     "1000", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(modern);
    BuendelAufnahme a;
    EZ::bemassung(*modern, bunt, EZ::Wie::normal, a.flaeche);
    ASSERT_EQ(a.etiketten.size(), 1u);
    EXPECT_EQ(a.etiketten[0].text, "1000");
    EXPECT_EQ(a.etiketten[0].schrift, EZ::Schrift::beschriftung);
    EXPECT_EQ(a.etiketten[0].mitte, modern->textPosition);
}

} // namespace
} // namespace element_zeichnung_tests

} // namespace kelvo::cad
