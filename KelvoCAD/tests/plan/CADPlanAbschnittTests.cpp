// The overflow check of fixed-scale floor-plan sheets: tolerance, layers, storeys, the label list,
// the suggested format and the warning text.
#include "KelvoCAD/plan/CADPlanAbschnitt.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {

namespace cad_plan_abschnitt_tests {
namespace {

using testhilfen::Sprache;

// A4 across at 1:100: the drawing area is 277 mm of paper wide, 27700 mm of model centred on 0.
constexpr double halbeBreiteMm = 13850;

PlanEinstellungen a4quer100() {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.massstab = Massstab::m1_100;
    return e;
}

CADLinie linie(CADPoint a, CADPoint b, UUID ebene = UUID::generate()) {
    CADLinie l(UUID::generate(), ebene, a, b, 0);
    return l;
}

Wand wand(UUID geschoss, UUID ebene, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), geschoss, ebene, a, b, 0, 2800, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

std::optional<PlanAbschnitt> pruefe(const CADDocument& d, const PlanEinstellungen& e) {
    const auto [w, h] = e.blattGroessePt();
    return CADPlanAbschnitt::abschnitt(d, e, w, h);
}

TEST(CADPlanAbschnitt, ToleranzVonFuenfHundertstelMillimetern) {
    CADDocument d = testhilfen::leeresDokument();
    d.linien = {linie({-halbeBreiteMm - 4, 0}, {halbeBreiteMm + 4, 0})}; // 0.04 mm past each side
    EXPECT_FALSE(pruefe(d, a4quer100()));
    d.linien = {linie({-halbeBreiteMm - 6, 0}, {halbeBreiteMm + 6, 0})};
    const auto a = pruefe(d, a4quer100());
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->linksMm, 0.06, 1e-9);
    EXPECT_NEAR(a->rechtsMm, 0.06, 1e-9);
    EXPECT_EQ(a->untenMm, 0);
    EXPECT_TRUE(a->istAbgeschnitten);
    EXPECT_EQ(a->massstabAnzeige, "1:100");

    // Fitted, section and elevation sheets are never checked.
    d.linien = {linie({-1e6, 0}, {1e6, 0})};
    auto e = a4quer100();
    e.einpassen = true;
    EXPECT_FALSE(pruefe(d, e));
    e = a4quer100();
    e.schnittId = UUID::generate();
    EXPECT_FALSE(pruefe(d, e));
    e = a4quer100();
    e.planArt = PlanInhaltArt::ansicht;
    EXPECT_FALSE(pruefe(d, e));
    EXPECT_FALSE(pruefe(testhilfen::leeresDokument(), a4quer100()));
}

TEST(CADPlanAbschnitt, EbenenUndGeschosse) {
    Sprache de(ui::AppLanguage::de);
    const UUID a = UUID::generate(), b = UUID::generate();
    Ebene versteckt(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    CADDocument d = testhilfen::leeresDokument();
    d.geschosse = {Geschoss{a, "A", 0, 2800}, Geschoss{b, "B", 2800, 2800}};
    d.ebenen = {versteckt};
    d.waende = {wand(a, versteckt.id, {-40000, 0}, {40000, 0})};
    auto e = a4quer100();
    e.geschossId = a;
    EXPECT_FALSE(pruefe(d, e)) << "a hidden wall neither counts nor widens the box";

    d.waende = {wand(a, UUID::generate(), {-40000, 0}, {40000, 0})};
    auto befund = pruefe(d, e);
    ASSERT_TRUE(befund) << "a wall whose layer does not exist is examined";
    EXPECT_EQ(befund->betroffen, std::vector<std::string>{"Wand 80000"});

    d.waende = {wand(b, UUID::generate(), {-40000, 0}, {40000, 0})};
    EXPECT_FALSE(pruefe(d, e)) << "walls of another storey";
    d.linien = {linie({-40000, 0}, {40000, 0})};
    befund = pruefe(d, e);
    ASSERT_TRUE(befund) << "lines belong to every storey";
    EXPECT_EQ(befund->betroffen, std::vector<std::string>{"Linie"});
}

TEST(CADPlanAbschnitt, SechsNamenDannDieAnzahlDerWeiteren) {
    Sprache de(ui::AppLanguage::de);
    CADDocument d = testhilfen::leeresDokument();
    for (int i = 0; i < 9; ++i)
        d.linien.push_back(linie({-40000, double(i)}, {40000, double(i)}));
    const auto a = pruefe(d, a4quer100());
    ASSERT_TRUE(a);
    ASSERT_EQ(a->betroffen.size(), 7u);
    EXPECT_EQ(a->betroffen[5], "Linie");
    EXPECT_EQ(a->betroffen[6], "und 3 weitere");
}

TEST(CADPlanAbschnitt, BogenNachVollkreisSymbolNachZeichnung) {
    CADDocument d = testhilfen::leeresDokument();
    CADBogen bogen(UUID::generate(), UUID::generate(), {0, 0}, halbeBreiteMm + 100, 88, 0, 0);
    bogen.endWinkelGrad = 92; // the drawn arc stays near the top, well inside across
    d.boegen = {bogen};
    ASSERT_TRUE(pruefe(d, a4quer100()));

    // A symbol counts with its drawing: placed at the middle, it fits at its own size, not 50 times it.
    CADDocument s = testhilfen::leeresDokument();
    CADSymbol symbol(UUID::generate(), "sofa", {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    s.symbole = {symbol};
    EXPECT_FALSE(pruefe(s, a4quer100()));
    s.symbole.bearbeiten(0).skalierung = 50;
    EXPECT_TRUE(pruefe(s, a4quer100()));
}

// What the sheet draws beyond an element's points counts: a dimension chain and its texts above a
// 10 × 12 m house on A3 at 1:50, a label's text, a door swinging out of the building.
TEST(CADPlanAbschnitt, BemassungenTexteUndTuerenMitIhrerZeichnung) {
    Sprache de(ui::AppLanguage::de);
    const UUID eg = UUID::generate(), ebene = UUID::generate();
    CADDocument d = testhilfen::leeresDokument();
    d.geschosse = {Geschoss{eg, "EG", 0, 2800}};
    for (const auto& [a, b] : {std::pair<CADPoint, CADPoint>{{0, 0}, {10000, 0}},
                               {{10000, 0}, {10000, 12000}},
                               {{10000, 12000}, {0, 12000}},
                               {{0, 12000}, {0, 0}}})
        d.waende.push_back(wand(eg, ebene, a, b));
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.blattformat = Blattformat::a3;
    e.massstab = Massstab::m1_50;
    EXPECT_FALSE(pruefe(d, e));
    // Chain at 600 and overall dimension at 1200 above the top wall, measured left to right.
    d.bemassungen.push_back(Bemassung(
        UUID::generate(), ebene, BemassungsArt::kette, {{0, 12000}, {4000, 12000}, {10000, 12000}}, 600,
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    d.bemassungen.push_back(Bemassung(
        UUID::generate(), ebene, BemassungsArt::linear, {{0, 12000}, {10000, 12000}}, 1200,
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    auto a = pruefe(d, e);
    ASSERT_TRUE(a) << "the points lie on the wall, the lines 1.2 m above it";
    // The drawing area ends 6550 mm above the bounds' middle (6000): the line at 13200 is 13 mm of
    // paper beyond it, its text further still.
    EXPECT_GT(a->obenMm, 13);
    EXPECT_LT(a->obenMm, 13 + 2 * 2.5);
    EXPECT_EQ(a->linksMm + a->rechtsMm + a->untenMm, 0);
    EXPECT_EQ(a->betroffen, (std::vector<std::string>{"Bemaßung", "Bemaßung"})); // the chain at 12600 too
    EXPECT_EQ(a->blattVorschlag, Blattformat::a2);
    EXPECT_NE(CADPlanAbschnitt::meldung(*a).find("oben"), std::string::npos);

    // A dimension drawn on the side its negative offset names is judged there.
    d.bemassungen = {Bemassung(UUID::generate(), ebene, BemassungsArt::linear, {{10000, 12000}, {0, 12000}},
                               -1200, CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt)};
    a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_GT(a->obenMm, 13);

    // A label whose anchor is inside but whose text runs past the right edge.
    d.bemassungen = {};
    d.beschriftungen = {
        CADBeschriftung{UUID::generate(), ebene, {14000, 6000}, 0, "Garten und Terrasse", 500}};
    a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_GT(a->rechtsMm, 0);
    EXPECT_EQ(a->betroffen, std::vector<std::string>{"Beschriftung"});

    // A door in the top wall opening outwards: its leaf and swing reach 1 m above the wall.
    d.beschriftungen = {};
    e.blattformat = Blattformat::a4;
    e.massstab = Massstab::m1_100;
    e.ausrichtung = Ausrichtung::hoch; // 19 × 26.2 m of model
    // Walls up to 25.5 m: the bounds' middle at 12750, the drawing area's top 13100 above it.
    d.waende = {wand(eg, ebene, {0, 0}, {10000, 0}), wand(eg, ebene, {10000, 25500}, {0, 25500})};
    EXPECT_FALSE(pruefe(d, e));
    Oeffnung tuer(UUID::generate(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer,
                  AnschlagSeite::links, false, std::nullopt, std::nullopt);
    tuer.wandId = d.waende[1].id; // runs from right to left: its left side is the room below
    tuer.ebeneId = ebene;
    tuer.art = OeffnungsArt::tuer;
    tuer.abstandAufAchse = 5000;
    tuer.breite = 1000;
    tuer.oeffnetNachInnen = false;
    d.oeffnungen.push_back(tuer);
    a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->obenMm, (26500 - 25850) / 100.0, 1e-6);
    EXPECT_EQ(a->betroffen, std::vector<std::string>{"Öffnung"});
    d.oeffnungen.bearbeiten(0).oeffnetNachInnen = true;
    EXPECT_FALSE(pruefe(d, e));

    // A building site near the right edge (at 14.5 m) whose title runs past it.
    CADBaustelle baustelle(UUID::generate(), eg, "Dachsanierung Nordseite", "", CADBaustellenStatus::geplant,
                           std::nullopt, std::nullopt, CADPoint{13500, 12000}, {}, {}, std::nullopt,
                           std::nullopt);
    d.baustellen = CADListe<CADBaustelle>{baustelle};
    a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_GT(a->rechtsMm, 0);
    EXPECT_EQ(a->betroffen, std::vector<std::string>{"Baustelle Dachsanierung Nordseite"});
}

TEST(CADPlanAbschnitt, FormatVorschlag) {
    CADDocument d = testhilfen::leeresDokument();
    // 300 × 400 mm of paper at 1:100 on A4 upright: A3 is too narrow, A2 holds it.
    d.linien = {linie({-15000, -20000}, {15000, 20000})};
    auto e = a4quer100();
    e.ausrichtung = Ausrichtung::hoch;
    auto a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->blattVorschlag, Blattformat::a2);
    e.blattformat = Blattformat::a1;
    d.linien = {linie({-60000, -90000}, {60000, 90000})};
    a = pruefe(d, e);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->blattVorschlag);
}

TEST(CADPlanAbschnitt, MeldungNenntSeitenMitEinerNachkommastelle) {
    // Left 0.004 mm is below the text's threshold.
    PlanAbschnitt a(0.004, 0, 12.34, 0, {"Wand 5000", "Linie"}, "1:50", true, std::nullopt);
    {
        Sprache en(ui::AppLanguage::en);
        const auto m = CADPlanAbschnitt::meldung(a);
        EXPECT_NE(m.find("bottom 12.3 mm"), std::string::npos) << m;
        EXPECT_EQ(m.find("left"), std::string::npos) << m;
        EXPECT_NE(m.find("1:50"), std::string::npos) << m;
        EXPECT_NE(m.find("Wand 5000, Linie"), std::string::npos) << m;
    }
    Sprache de(ui::AppLanguage::de);
    a.blattVorschlag = Blattformat::a3;
    const auto m = CADPlanAbschnitt::meldung(a);
    EXPECT_NE(m.find("unten 12,3 mm"), std::string::npos) << m;
    EXPECT_NE(m.find("A3"), std::string::npos) << m;
}

} // namespace
} // namespace cad_plan_abschnitt_tests

} // namespace kelvo::cad
