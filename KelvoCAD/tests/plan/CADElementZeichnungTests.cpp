// Element drawings of the canvas: what each state changes, section lines with their labels, arcs and
// texts, translucent colours on the sheets' painter.
#include "KelvoCAD/plan/CADElementZeichnung.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::cad {

namespace element_zeichnung_tests {
namespace {

using namespace testhilfen;
namespace EZ = CADElementZeichnung;

const EZ::Farben farben{PlanFarbe::rgb(0, 0, 0),   PlanFarbe::rgb(0.5, 0.25, 0),
                        PlanFarbe::rgb(0.5, 0, 1), PlanFarbe::rgb(1, 0.5, 0),
                        PlanFarbe::rgb(0, 0.5, 1), PlanFarbe::rgb(0.2, 0.2, 0.2)};

struct Etikett {
    std::string text;
    CADPoint mitte;
    EZ::Schrift schrift;
};

struct Aufnahme {
    AufzeichnungsMaler maler;
    std::vector<Etikett> etiketten;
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
    CADSymbol s;
    s.symbolId = "door-swing-left";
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
        ASSERT_FALSE(a.maler.aufrufe.empty());
        for (const auto& aufruf : a.maler.aufrufe)
            EXPECT_NE(aufruf.find(" " + fall.farbe + " " + fall.breite), std::string::npos) << aufruf;
    }
}

TEST(CADElementZeichnung, SectionLinesDashTheLineAndLabelBothEndsOnTheViewSide) {
    CADSchnitt s;
    s.name = "A";
    s.start = {0, 0};
    s.ende = {1000, 0};
    s.blickLinks = false;
    Aufnahme a;
    EZ::schnitt(s, {PlanFarbe::rgb(1, 0, 0), 1.5, {1, 1}}, a.flaeche);
    const std::vector<std::string> erwartet{
        "strichmuster 10.00 3.00 2.00 3.00", "linieStrich #FF0000 1.50", "strichmuster",
        "linieStrich #FF0000 1.50",          "flaecheFuellen 3 #FF0000", "linieStrich #FF0000 1.50",
        "flaecheFuellen 3 #FF0000"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    ASSERT_EQ(a.etiketten.size(), 2u);
    EXPECT_EQ(a.etiketten[1].text, "A");
    EXPECT_EQ(a.etiketten[1].schrift, EZ::Schrift::beschriftungFett);
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.x, 1000);
    EXPECT_DOUBLE_EQ(a.etiketten[1].mitte.y, -800); // looking right of start → end

    Aufnahme kurz;
    s.ende = s.start;
    EZ::schnitt(s, {PlanFarbe::rgb(1, 0, 0), 1.5, {}}, kurz.flaeche);
    EXPECT_TRUE(kurz.maler.aufrufe.empty());
    EXPECT_TRUE(kurz.etiketten.empty());
}

TEST(CADElementZeichnung, ArcsTakeTheirLayersPenAndTextsGoToTheSurface) {
    CADBogen b;
    b.mittelpunkt = {100, 200};
    b.radius = 50;
    b.startWinkelGrad = 0;
    b.endWinkelGrad = 90;
    CADBeschriftung t;
    t.text = "Nord";
    t.position = {30, 40};
    Aufnahme a;
    EZ::bogen(b, {PlanFarbe::rgb(1, 0, 0), 0.7, {4, 2}}, a.flaeche);
    EZ::beschriftung(t, PlanFarbe::rgb(0, 0, 1), a.flaeche);
    const std::vector<std::string> erwartet{"strichmuster 4.00 2.00", "bogenStrich #FF0000 0.70",
                                            "strichmuster"};
    EXPECT_EQ(a.maler.aufrufe, erwartet);
    ASSERT_EQ(a.etiketten.size(), 1u);
    EXPECT_EQ(a.etiketten[0].text, "Nord");
    EXPECT_EQ(a.etiketten[0].schrift, EZ::Schrift::text);
    EXPECT_DOUBLE_EQ(a.etiketten[0].mitte.x, 30);
}

TEST(CADElementZeichnung, TranslucentColoursOnlyAddOpacityToTheSVG) {
    SVGPlanMaler m(100);
    m.rechteckFuellen({0, 0, 10, 10}, PlanFarbe::rgba(1, 0, 0, 0.25));
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::rgba(0, 0, 0, 1), 1);
    const std::string svg = m.svg(100, 100);
    EXPECT_NE(svg.find("fill=\"#FF0000\" fill-opacity=\"0.25\" stroke=\"none\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("stroke-opacity"), std::string::npos) << svg;
}

} // namespace
} // namespace element_zeichnung_tests

} // namespace kelvo::cad
