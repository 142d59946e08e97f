// The floor-plan content pass: filters, pens, geometry of each element kind, and a sample house drawn
// into a real PDF, PNG and SVG through the sheet drawing.
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/plan/CADPlanInhalt.hpp"
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"

#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADFortschrittsStand.hpp"
#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCAD/model/CADWandTyp.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/patterns/CADPatFuellungEintrag.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace cad_plan_inhalt_tests {
namespace {

namespace R = CADPlanInhalt;
namespace Z = CADPlanZeichnung;
using testhilfen::Aufruf;
using testhilfen::GeometrieMaler;
using testhilfen::nahe;
using testhilfen::Sprache;
// Points per paper millimetre. Tests divide it by a scale denominator to get the factor from model
// millimetres to points: at mm / 50 a 900 mm door leaf becomes 51.02 pt.
constexpr double mm = punkteProMillimeter;
constexpr double pi = std::numbers::pi;

// A document with one storey and three layers; elements are added per test.
struct Fixture {
    // The document has to stay declared before eg and ebene, because their initialisers read its
    // first storey and first layer and members are initialised in declaration order.
    CADDocument d = CADDocument::neu("Test");
    UUID eg = d.geschosse.front().id;
    UUID ebene = d.ebenen.front().id;

    // Adds a wall on the ground floor and the default layer, centred on the axis a to b. The
    // result refers to the element in the document's list, not to the local w, so a test can
    // change storey, layer or cut style afterwards. Finish with that reference, or copy what is
    // needed, before adding the next wall.
    Wand& wand(CADPoint a, CADPoint b, double dicke = 240) {
        Wand w(UUID::generate(), eg, ebene, a, b, dicke, 2800, WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
        return d.waende.bearbeiten().back();
    }
    // The distance abstand runs from the wall's start to the middle of the opening, not to its
    // edge: distance 1000 and width 900 cover 550 to 1450. The defaults are hinged left and
    // opening outwards; tests change them through the returned reference.
    Oeffnung& oeffnung(const UUID& wandId, OeffnungsArt art, double abstand, double breite) {
        Oeffnung o(UUID::generate(), wandId, ebene, abstand, breite, 2000, 0, art, AnschlagSeite::links,
                   false, std::nullopt, std::nullopt);
        d.oeffnungen.push_back(o);
        return d.oeffnungen.bearbeiten().back();
    }
    // Adds a layer without colour or line width of its own. Tests set those on the returned
    // reference before they draw.
    Ebene& neueEbene(bool sichtbar = true) {
        Ebene e(UUID::generate(), "e", sichtbar, false, std::nullopt, std::nullopt, std::nullopt);
        d.ebenen.push_back(e);
        return d.ebenen.bearbeiten().back();
    }
};

// Model millimetres straight to points (faktor 1) unless a scale is given.
GeometrieMaler zeichne(const CADDocument& d, PlanEinstellungen e = testhilfen::vorgabeEinstellungen(),
                       double faktor = 1, double schrift = 1) {
    // The content pass draws through the layer-pen wrapper, which forwards to the recorder m.
    // Tests therefore see colours and widths after the layer's pen has been applied. With origin 0
    // and factor 1 the recorded coordinates equal the model millimetres.
    GeometrieMaler m;
    EbenenStiftMaler huelle(m);
    R::zeichnePlaninhalt(d, d, e, huelle, {faktor, {0, 0}}, schrift);
    return m;
}

// Picks the recorded texts that match exactly, in drawing order. Callers take element 0 as the one
// they mean.
std::vector<Aufruf> mitText(const GeometrieMaler& m, const std::string& t) {
    std::vector<Aufruf> v;
    for (const auto& a : m.alle("text"))
        if (a.text == t) v.push_back(a);
    return v;
}

// Four walls at y 0, 3000, 6000 and 9000 differ in a single property each: none, other storey,
// unknown layer, hidden layer. A wall or opening counts as one fill, so the number of fills tells
// which of them passed the filters.
TEST(CADPlanInhalt, GeschossUndEbenenFilter) {
    Fixture f;
    const UUID og = UUID::generate();
    f.wand({0, 0}, {4000, 0});
    f.wand({0, 3000}, {4000, 3000}).geschossId = og;
    Wand& fremd = f.wand({0, 6000}, {4000, 6000});
    fremd.ebeneId = UUID::generate(); // names no layer: drawn
    Wand& versteckt = f.wand({0, 9000}, {4000, 9000});
    versteckt.ebeneId = f.neueEbene(false).id;
    f.oeffnung(versteckt.id, OeffnungsArt::fenster, 1000, 800); // own layer visible: drawn
    CADLinie l(UUID::generate(), f.ebene, CADPoint{}, {100, 100}, 0);
    f.d.linien.push_back(l);

    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    // Walls 0, 3000 and 6000 pass, and so does the window, although its host wall is hidden: 3 +
    // 1.
    EXPECT_EQ(zeichne(f.d, e).alle("flaecheFuellen").size(), 3u + 1); // all storeys, visible layers
    e.geschossId = f.eg;
    const auto m = zeichne(f.d, e);
    EXPECT_EQ(m.alle("flaecheFuellen").size(), 2u + 1);     // 2 walls + the window
    EXPECT_EQ(m.alle("linieStrich").back().zahlen[2], 100); // free line on every storey
    // Reference lines: grau 0.3 at y 0 and 6000 only.
    std::vector<double> ys;
    // A recorded line holds x0, y0, x1, y1 and pen width. Equal y values together with grey and
    // width 0.3 single out the wall axes from the window's 0.5 lines and the sloping free line.
    for (const auto& a : m.alle("linieStrich"))
        if (a.farbe == PlanFarbe::grau() && a.zahlen[4] == 0.3 && a.zahlen[1] == a.zahlen[3])
            ys.push_back(a.zahlen[1]);
    EXPECT_EQ(ys, (std::vector<double>{0, 6000}));
    // Just the wall at 3000 stands on this storey. The window drops out as well, since an opening
    // takes its storey from its host wall while it takes visibility from its own layer.
    e.geschossId = og;
    EXPECT_EQ(zeichne(f.d, e).alle("flaecheFuellen").size(), 1u);
}

// One wall goes through the three cut styles on a red layer. The type has two leaves of 120,
// matching the 240 thickness, so there is exactly one boundary line between them to look for.
TEST(CADPlanInhalt, SchnittstileInEbenenfarbe) {
    Fixture f;
    Ebene& rot = f.neueEbene();
    rot.farbeHex = "#FF0000";
    CADWandTyp typ{UUID::generate(), "zweischalig", {{"a", 120, {}}, {"b", 120, {}}}};
    f.d.wandtypen = CADListe<CADWandTyp>({typ});
    Wand& voll = f.wand({0, 0}, {4000, 0});
    voll.ebeneId = rot.id;
    voll.wandtypId = typ.id;
    auto m = zeichne(f.d);
    const PlanFarbe r = PlanFarbe::rgb(1, 0, 0);
    ASSERT_EQ(m.alle("flaecheFuellen").size(), 1u);
    EXPECT_EQ(m.alle("flaecheFuellen")[0].farbe, r);
    EXPECT_TRUE(m.alle("pfadStrich").empty()); // no outline
    // On a solid black or coloured cut the boundary between the leaves can be seen only in white,
    // so it must not take the layer colour.
    const auto grenze = m.alle("linieStrich").front();
    EXPECT_EQ(grenze.farbe, PlanFarbe::weiss());
    EXPECT_EQ(grenze.zahlen[4], 0.3);

    // The light style reverses the colours: the fill turns white while hatch, boundary, axis and
    // outline take the layer colour. The outline, which the solid style does without, appears at
    // 0.7.
    f.d.waende.bearbeiten().back().schnittstil = "leicht";
    m = zeichne(f.d);
    EXPECT_EQ(m.alle("flaecheFuellen")[0].farbe, PlanFarbe::weiss());
    const auto striche = m.alle("linieStrich");
    ASSERT_GT(striche.size(), 3u); // hatch, boundary, reference line
    for (const auto& s : striche)
        EXPECT_EQ(s.farbe, r);
    ASSERT_EQ(m.alle("pfadStrich").size(), 1u);
    EXPECT_EQ(m.alle("pfadStrich")[0].zahlen[1], 0.7);
    EXPECT_EQ(m.alle("pfadStrich")[0].farbe, r);

    // Insulation: two inset lines and diagonals instead of a hatch.
    f.d.waende.bearbeiten().back().schnittstil = "daemmung";
    // Without a wall type there is no boundary between leaves, so the counts below come from the
    // insulation drawing alone. The 0.3 wall axis matches neither width.
    f.d.waende.bearbeiten().back().wandtypId.reset();
    m = zeichne(f.d);
    int duenn = 0, dick = 0;
    for (const auto& s : m.alle("linieStrich")) {
        dick += s.zahlen[4] == 0.5;
        duenn += s.zahlen[4] == 0.4;
    }
    EXPECT_EQ(dick, 2);
    // The inset lines run from 50 to 3950, and a diagonal starts every 100 mm with both ends
    // counted: 3900 / 100 + 1 = 40.
    EXPECT_EQ(duenn, 40);
}

// Doors and plain passages go through the same expectations, so a passage with a hinge side is
// drawn with leaf and swing like a door. Windows get two lines and no arc.
TEST(CADPlanInhalt, TuerenDurchgaengeUndFenster) {
    Fixture f;
    const Wand& w = f.wand({0, 0}, {4000, 0});
    for (const OeffnungsArt art : {OeffnungsArt::tuer, OeffnungsArt::durchgang}) {
        // Each round starts from an empty list, so that index 1 of the fills and the single arc
        // belong to the opening under test.
        f.d.oeffnungen = {};
        Oeffnung& t = f.oeffnung(w.id, art, 1000, 900);
        t.anschlag = AnschlagSeite::rechts;
        t.oeffnetNachInnen = true;
        const double faktor = mm / 50;
        const auto m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), faktor);
        const auto fuellung = m.alle("flaecheFuellen");
        ASSERT_EQ(fuellung.size(), 2u);
        // A recorded fill starts with its number of points. Fill 0 is the wall, fill 1 the opening
        // painted over it: 1000 ± 450 along the wall and ± 120 across its 240 thickness. This
        // works only if openings are drawn after their wall.
        nahe(fuellung[1].zahlen, {4, 550 * faktor, 120 * faktor, 1450 * faktor, 120 * faktor, 1450 * faktor,
                                  -120 * faktor, 550 * faktor, -120 * faktor});
        // Hinged right, the leaf stands at the opening's far end, 1450, and opening inwards it
        // points to positive y with the full opening width of 900 as its length.
        const auto blatt = m.alle("linieStrich")[0];
        nahe(blatt.zahlen, {1450 * faktor, 0, 1450 * faktor, 900 * faktor, 0.5});
        const auto bogen = m.alle("bogenStrich");
        ASSERT_EQ(bogen.size(), 1u);
        // The arc is centred on the hinge with the leaf's length as radius, 900 · mm / 50 = 51.02.
        // It runs from the open leaf at 90 degrees to the closed position at 180 degrees, back
        // towards 550.
        nahe(bogen[0].zahlen, {1450 * faktor, 0, 51.02362204724409, pi / 2, pi, 0.5});
    }
    // A left-hinged door opening outwards swings the other quarter.
    f.d.oeffnungen = {};
    f.oeffnung(w.id, OeffnungsArt::tuer, 1000, 900);
    // Hinge at 550, leaf pointing to negative y: the arc goes from -90 degrees to the closed
    // position at 0 degrees, which faces the other jamb at 1450.
    nahe(zeichne(f.d).alle("bogenStrich")[0].zahlen, {550, 0, 900, -pi / 2, 0});

    f.d.oeffnungen = {};
    f.oeffnung(w.id, OeffnungsArt::fenster, 1000, 900);
    const auto m = zeichne(f.d);
    const auto linien = m.alle("linieStrich");
    // The two panes lie a quarter of the thickness to either side of the wall's middle: 240 / 4 =
    // 60.
    nahe(linien[0].zahlen, {550, 60, 1450, 60, 0.5});
    nahe(linien[1].zahlen, {550, -60, 1450, -60, 0.5});
    EXPECT_TRUE(m.alle("bogenStrich").empty());
}

// A wall aligned to its left side carries its openings inside its own outline.
TEST(CADPlanInhalt, OeffnungSitztInDerAusgerichtetenWand) {
    // The wall now covers y 0 to 240 instead of -120 to 120. Its middle moves to 120, so the panes
    // move to 120 ± 60, that is 180 and 60, and the cut-out spans the full 0 to 240.
    Fixture f;
    Wand& w = f.wand({0, 0}, {4000, 0});
    w.ausrichtung = WandAusrichtung::links;
    f.oeffnung(w.id, OeffnungsArt::fenster, 1000, 900);
    const auto m = zeichne(f.d);
    nahe(m.alle("flaecheFuellen")[1].zahlen, {4, 550, 240, 1450, 240, 1450, 0, 550, 0});
    nahe(m.alle("linieStrich")[0].zahlen, {550, 180, 1450, 180});
    nahe(m.alle("linieStrich")[1].zahlen, {550, 60, 1450, 60});
}

// Covers the kinds that mix text with markers. Each block empties its list before the next one
// starts, because the checks count every recorded call and would pick up leftovers.
TEST(CADPlanInhalt, RaumEtikettFotoFortschrittBaustelle) {
    // The expected strings carry German names and decimal commas, so the language has to be set
    // before anything is drawn. The object lives to the end of the test.
    Sprache de(ui::AppLanguage::de);
    Fixture f;
    // 6000 · 2057.6 mm² = 12.3456 m², which shows the rounding to two decimals: 12,35. The floor
    // offset of -150 mm is likewise printed in metres.
    Raum r(UUID::generate(), f.eg, f.ebene, {{0, 0}, {6000, 0}, {6000, 2057.6}, {0, 2057.6}}, "Raum", {},
           2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt); // 12.3456 m²
    r.name = "Küche";
    r.nummer = "1.02";
    r.fussbodenVersatz = -150;
    f.d.raeume.push_back(r);
    auto texte = zeichne(f.d, testhilfen::vorgabeEinstellungen(), mm / 50).texte();
    EXPECT_EQ(texte, (std::vector<std::string>{"1.02 Küche - 12,35 m² - FB -0,15 m"}));
    // Squeezed small, the label falls back to the stacked lines or the short text.
    texte = zeichne(f.d, testhilfen::vorgabeEinstellungen(), mm / 2000).texte();
    ASSERT_FALSE(texte.empty());
    EXPECT_TRUE(texte == std::vector<std::string>{"1.02"} ||
                texte == (std::vector<std::string>{"1.02", "Küche", "12,35 m²", "FB -0,15 m"}));
    f.d.raeume.bearbeiten().back().nummer = "";
    f.d.raeume.bearbeiten().back().name = "Abstellraum";
    // At 1:20000 the room is less than 1 pt wide. The short text is the room number, and without a
    // number it is the first three letters of the name.
    texte = zeichne(f.d, testhilfen::vorgabeEinstellungen(), mm / 20000).texte();
    EXPECT_EQ(texte, (std::vector<std::string>{"Abs"}));
    f.d.raeume = {};

    const CADFotoPunkt foto(UUID::generate(), f.eg, std::nullopt, {}, 90, "", "", "");
    f.d.fotoPunkte = CADListe<CADFotoPunkt>({foto});
    // The circle has a radius of 150 model millimetres but never less than 2 pt. At 1:200 that
    // gives 2.126 pt; at 1:1000 it would be 0.425 pt, so the minimum applies.
    for (const auto& [nenner, radius] :
         {std::pair{100.0, 4.251968503937008}, {200.0, 2.125984251968504}, {1000.0, 2.0}}) {
        const auto m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), mm / nenner);
        nahe(m.alle("kreisStrich")[0].zahlen, {0, 0, radius, 0.5});
        // The direction line keeps its 500 model millimetres at every scale, without a minimum. A
        // direction of 90 points along positive y, so angles are counted from the x axis.
        nahe(m.alle("linieStrich")[0].zahlen, {0, 0, 0, 500 * mm / nenner});
    }
    f.d.fotoPunkte.reset();

    // The id is copied out right away, since the next call adds another wall to the same list.
    const UUID abbruch = f.wand({0, 0}, {4000, 0}).id;
    f.wand({0, 3000}, {4000, 3000});
    CADFortschrittsStand stand(UUID::generate(), "2025-01-01", {{abbruch, CADBauteilZustand::abbruch}}, {});
    f.d.fortschrittsStaende = CADListe<CADFortschrittsStand>({stand});
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    // Solid walls have no outline stroke, so a recorded path here could come from the progress
    // overlay alone.
    EXPECT_EQ(zeichne(f.d, e).alle("pfadStrich").size(), 0u); // no state chosen: no overlay
    e.fortschrittStandId = stand.id;
    std::vector<PlanFarbe> farben;
    for (const auto& a : zeichne(f.d, e).alle("pfadStrich"))
        if (a.zahlen[1] == 1.1) farben.push_back(a.farbe);
    // The overlay is told apart by its width of 1.1. The demolished wall gets its own red; the
    // second wall is missing from the state and is still outlined, in grey.
    EXPECT_EQ(farben, (std::vector<PlanFarbe>{PlanFarbe::markenfarbe("#D32F2F"), PlanFarbe::grau()}));
    f.d.waende = {};

    // Two outline points enclose no area, so the site is drawn as a marker at its position: a
    // circle with two lines. The name sits 500 above the position at 3 mm text height, 3 · mm =
    // 8.504 pt.
    CADBaustelle b(UUID::generate(), f.eg, "Dach", "", CADBaustellenStatus::geplant, std::nullopt,
                   std::nullopt, CADPoint{1000, 1000}, {{0, 0}, {100, 0}}, {}, std::nullopt, std::nullopt);
    f.d.baustellen = CADListe<CADBaustelle>({b});
    auto m = zeichne(f.d);
    EXPECT_EQ(m.alle("kreisStrich").size(), 1u);
    EXPECT_EQ(m.alle("linieStrich").size(), 2u);
    nahe(mitText(m, "Dach")[0].zahlen, {1000, 1500, 8.503937007874017});
    // With three points the outline replaces the marker, and the name moves from the position to
    // the middle of the area: (0 + 300 + 0) / 3 = 100 in both directions.
    b.umriss = {{0, 0}, {300, 0}, {0, 300}};
    f.d.baustellen = CADListe<CADBaustelle>({b});
    m = zeichne(f.d);
    EXPECT_TRUE(m.alle("kreisStrich").empty());
    nahe(mitText(m, "Dach")[0].zahlen, {100, 100});
}

// Four kinds that depend on looking something up: terrain corners by id, hatch patterns by name,
// the roof's pitch label and the stair's cut position.
TEST(CADPlanInhalt, GelaendeSchraffurDachTreppe) {
    Sprache de(ui::AppLanguage::de);
    Fixture f;
    CADGelaende g(UUID::generate(), "", std::nullopt, std::nullopt, {}, {});
    const CADGelaendeHoehenPunkt p0{UUID::generate(), {0, 0}, 0}, p1{UUID::generate(), {5000, 0}, -1234},
        p2{UUID::generate(), {0, 5000}, 300};
    // The triangle's third id names none of the points and p2 is named by no triangle, so two
    // heights are labelled instead of three. -1234 mm also shows the rounding to two decimals of a
    // metre.
    g.punkte = {p0, p1, p2};
    g.flaechen = {{UUID::generate(), "a", {{0, 0}, {5000, 0}, {0, 5000}}, {p0.id, p1.id, UUID::generate()}}};
    f.d.gelaende = CADListe<CADGelaende>({g});
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.geschossId = f.eg; // terrain without storey: on every sheet
    EXPECT_EQ(zeichne(f.d, e).texte(), (std::vector<std::string>{"+0,00 m", "-1,23 m"}));
    f.d.gelaende.reset();

    CADPatFuellungEintrag pat = CADPatFuellungEintrag::erstelle(
        UUID::generate(), f.ebene, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, "GIBTS-NICHT", 10, 0);
    // The list holds raw elements, so the typed entry is converted on the way in. Changing pat
    // later does not reach the list, which is why it is built again after the name changes.
    f.d.patFuellungen =
        CADListe<CADRohElement>({listenzugriff::alsEintrag<CADPatFuellungEintrag, CADRohElement>(pat)});
    // An unknown pattern name leaves the whole fill out; not even an outline of its area is drawn.
    EXPECT_TRUE(zeichne(f.d).aufrufe.empty());
    pat.musterName = "ansi31";
    f.d.patFuellungen =
        CADListe<CADRohElement>({listenzugriff::alsEintrag<CADPatFuellungEintrag, CADRohElement>(pat)});
    EXPECT_GT(zeichne(f.d).alle("linieStrich").size(), 10u);
    f.d.patFuellungen.reset();

    CADDach dach(UUID::generate(), f.eg, f.ebene, "", CADDach::Form::satteldach, {0, 0}, 10000, 8000, 0, 37.6,
                 0, 500, std::nullopt, std::nullopt);
    f.d.daecher = CADListe<CADDach>({dach});
    const auto m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), 1, 2);
    // The pitch of 37.6 is rounded to whole degrees. Its text is 2.5 mm high, 7.087 pt, at a font
    // factor of 2, whereas a dimension without its own height reaches 14.173 pt at that factor.
    nahe(mitText(m, "38°").at(0).zahlen, {0, 0, 7.086614173228347});
    // One call sets the dashes and the other clears them again; without the second, whatever is
    // drawn next would be dashed too.
    EXPECT_EQ(m.alle("strichmuster").size(), 2u); // the outline without overhang is dashed
    f.d.daecher.reset();

    CADTreppe t(UUID::generate(), f.eg, f.ebene, {}, {}, 0, 1000, 16, 16 * 260,
                260); // riser 260: the cut lies at 1000 mm
    f.d.treppen = CADListe<CADTreppe>({t});
    // The counts below rest on this position. Checking it first makes a change in the stair
    // geometry show up here and not as a puzzling number of dashed lines.
    ASSERT_NEAR(CADTreppenGeometrie::schnittLaufposition(t, f.d), 1000, 1e-6) << "fixture: cut at 1000";
    GeometrieMaler s = zeichne(f.d);
    // Nosings 1…15 with their dash state: 1 to 3 solid, 4 to 15 dashed.
    int solide = 0, gestrichelt = 0;
    // A recorded line does not know its dash state, so the loop replays it: each strichmuster call
    // switches the state, and an empty pattern means solid again.
    bool strich = false;
    for (const auto& a : s.aufrufe) {
        if (a.art == "strichmuster") strich = !a.zahlen.empty();
        if (a.art == "linieStrich" && a.zahlen[4] == 0.3) (strich ? gestrichelt : solide) += 1;
    }
    // Nosing k lies at 260 · k along the run. Numbers 1 to 3 reach 780, before the cut at 1000;
    // number 4 lies at 1040, behind it. That leaves 12 of the 15 dashed.
    EXPECT_EQ(solide, 3);
    EXPECT_EQ(gestrichelt, 12);

    // On the storey above only the dashed outline with its diagonals.
    Geschoss og = f.d.geschosse.front();
    // The storey is copied from the first one and needs a new id, or the filter could not tell the
    // two apart.
    og.id = UUID::generate();
    og.name = "OG";
    og.hoehenlage = 2800;
    f.d.geschosse.push_back(og);
    PlanEinstellungen oben = testhilfen::vorgabeEinstellungen();
    oben.geschossId = og.id;
    s = zeichne(f.d, oben);
    EXPECT_EQ(s.alle("pfadStrich").size(), 1u);
    EXPECT_EQ(s.alle("linieStrich").size(), 2u);
    // The dash pattern has to be the very first call and must not be empty, otherwise the outline
    // would start solid.
    EXPECT_NE(s.aufrufe.front().zahlen, std::vector<double>{});
    EXPECT_EQ(s.aufrufe.front().art, "strichmuster");
}

// Checks which sizes belong to the model and which to the paper: symbol geometry and free labels
// scale with the plan, while symbol names, layer pens and dimension texts are given in paper
// millimetres.
TEST(CADPlanInhalt, SymboleFreieElementeBeschriftungenBemassungen) {
    Sprache de(ui::AppLanguage::de);
    Fixture f;
    Ebene& dick = f.neueEbene();
    dick.strichstaerkeMm = 0.35;
    CADSymbol s(UUID::generate(), "door-swing-left", f.eg, f.ebene, {1000, 2000, 0}, 0, 2, std::nullopt,
                std::nullopt, std::nullopt);
    f.d.symbole.push_back(s);
    // The same symbol is added a second time with an id that the catalogue does not have. It is
    // still drawn as text, with the id itself standing in for the name.
    s.symbolId = "gibts-nicht";
    s.skalierung = 1;
    f.d.symbole.push_back(s);
    const double faktor = mm / 50;
    auto m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), faktor);
    // The name sits 320 model millimetres below the symbol, multiplied by its scale: 640 at scale
    // 2, 320 at scale 1. Its height stays 2.5 mm on paper either way.
    nahe(mitText(m, "Tür links anschlagend").at(0).zahlen, {1000 * faktor, (2000 - 640) * faktor, 2.5 * mm});
    nahe(mitText(m, "gibts-nicht").at(0).zahlen, {1000 * faktor, (2000 - 320) * faktor});
    // Scale 2 doubles both the distance of the hinge from the insertion point, 450 to 900, and the
    // radius, 900 to 1800 model millimetres, which is 102.05 pt at 1:50.
    nahe(m.alle("bogenStrich")[0].zahlen,
         {(1000 - 900) * faktor, 2000 * faktor, 2 * 51.02362204724409, 0, pi / 2});
    f.d.symbole = {};

    CADLinie l{UUID::generate(), dick.id, {0, 0}, {1000, 0}, 0};
    f.d.linien.push_back(l);
    // Same line on a layer without a line width, so the two strokes differ only in the pen they
    // get.
    l.ebeneId = f.ebene;
    f.d.linien.push_back(l);
    CADBeschriftung b{UUID::generate(), dick.id, {0, 0}, 0, "Hallo", 250};
    f.d.beschriftungen.push_back(b);
    m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), faktor);
    // The layer's width is paper size and independent of the plan scale: 0.35 · mm = 0.992 pt. A
    // layer without one leaves the 0.5 of the drawing step.
    EXPECT_NEAR(m.alle("linieStrich")[0].zahlen[4], 0.99212598425, 1e-9);
    EXPECT_EQ(m.alle("linieStrich")[1].zahlen[4], 0.5);
    // A free label's height is in model millimetres: 250 at 1:50 is 5 mm on paper, 14.173 pt.
    EXPECT_NEAR(mitText(m, "Hallo").at(0).zahlen[2], 14.173228346456694, 1e-9);
    f.d.linien = {};
    f.d.beschriftungen = {};

    // Without an offset the line lies 500 left; a negative one keeps its side (right of the direction).
    for (const auto& [versatz, texthoehe, schrift, hoehe, linie] :
         {std::tuple{0.0, std::optional<double>{}, 1.0, 7.086614173228347, 500.0},
          {-300.0, std::optional<double>{3.5}, 1.0, 9.921259842519685, -300.0},
          {800.0, std::optional<double>{}, 2.0, 14.173228346456694, 800.0}}) {
        // The height is a paper size times the font factor: 2.5 mm by default gives 7.087, an
        // explicit 3.5 mm gives 9.921, and the default at factor 2 gives 14.173.
        f.d.bemassungen = {};
        f.d.bemassungen.push_back(
            Bemassung(UUID::generate(), f.ebene, BemassungsArt::linear, {{0, 0}, {4000, 0}}, versatz,
                      CADVorlagenWerte::Bemassungsstil::modern, {}, {}, texthoehe, std::nullopt));
        m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), 1, schrift);
        // The expected text and its position come from the dimension factory, called with the
        // offset that should apply. This pins the default of 500 without repeating the layout
        // rules here.
        const auto erwartet =
            CADBemassungsFabrik::darstellung(f.d.bemassungen.front(), f.d, linie, std::nullopt, 50.0);
        ASSERT_TRUE(erwartet);
        const auto texte = m.alle("text");
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0].text, erwartet->massText);
        nahe(texte[0].zahlen, {erwartet->textPosition.x, erwartet->textPosition.y, hoehe});
        EXPECT_EQ(texte[0].farbe, PlanFarbe::grau());
        // A recorded path holds its number of points, the width and then the coordinates. Only the
        // first point is compared, and its y is the offset of the dimension line.
        nahe(m.alle("pfadStrich").at(0).zahlen, {2, 0.3, 0, linie});
    }
}

// A chain 1200 right of its direction along a south wall lies outside the house, below the wall, on the
// sheet and in the DXF as ezdxf reads it.
TEST(CADPlanInhalt, BemassungAufDerSeiteIhresVersatzesAuchImDXF) {
    using namespace testhilfen;
    brauche("/usr/bin/python3");
    Fixture f;
    f.wand({0, 0}, {12000, 0});
    f.wand({12000, 0}, {12000, 10000});
    f.d.bemassungen.push_back(Bemassung(
        UUID::generate(), f.ebene, BemassungsArt::kette, {{0, 0}, {5000, 0}, {12000, 0}}, -1200,
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    const auto m = zeichne(f.d);
    const auto linie = m.alle("pfadStrich").at(0).zahlen;
    nahe(linie, {3, 0.3, 0, -1200, 5000, -1200, 12000, -1200});

    const std::string dxf = temporaer("seite.dxf");
    schreibeDatei(dxf, CADXFExport::dxf(f.d, CADXFVersion::acad2000));
    // Python has to find the ezdxf module as well; without it the script ends with an error and
    // the status check stops the test. The script prints one array of start and end coordinates
    // for each LINE entity.
    const auto lauf =
        fuehreAus("/usr/bin/python3 -c \"import ezdxf, json, sys; m = ezdxf.readfile(sys.argv[1])"
                  ".modelspace(); print(json.dumps([[e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, "
                  "e.dxf.end.y] for e in m.query('LINE')]))\" '" +
                  dxf + "'");
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    const auto linien = json::JSONValue::parse(lauf.ausgabe);
    ASSERT_TRUE(linien.asArray()) << lauf.ausgabe;
    std::vector<std::vector<double>> masslinie;
    for (const auto& l : *linien.asArray()) {
        std::vector<double> v;
        // A value that is not a number becomes 1e300, so it shows up as a wrong coordinate in the
        // comparison and is not silently dropped.
        for (const auto& z : *l.asArray())
            v.push_back(z.doubleValue().value_or(1e300));
        // Keeps horizontal lines away from y 0. This removes the vertical lines and everything on
        // the wall axis, and leaves the dimension line.
        if (v[1] != 0 && v[1] == v[3]) masslinie.push_back(v);
    }
    // The sheet draws the chain as one path with three points; the DXF has one LINE for each of
    // the two sections. Both lie at -1200.
    EXPECT_EQ(masslinie,
              (std::vector<std::vector<double>>{{0, -1200, 5000, -1200}, {5000, -1200, 12000, -1200}}))
        << lauf.ausgabe;
}

// An ANSI31 room shows its hatch inside the outline at 1:50 and 1:100 as poppler rasterises the PDF;
// a fill far over its budget (a 30 m square of concrete dots) is drawn coarser, not left out.
TEST(CADPlanInhalt, RaumschraffurenAufDemBlatt) {
    using namespace testhilfen;
    brauche("pdftoppm");
    Sprache de(ui::AppLanguage::de);
    Fixture f;
    Raum r(UUID::generate(), f.eg, f.ebene, {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, "Wohnen", {}, 2500,
           {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, "ANSI31",
           std::nullopt);
    f.d.raeume.push_back(r);
    for (const Massstab massstab : {Massstab::m1_50, Massstab::m1_100}) {
        PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
        e.massstab = massstab;
        const auto [w, h] = e.blattGroessePt();
        const std::string pdf = temporaer("ansi31.pdf"), png = temporaer("ansi31");
        schreibeDatei(pdf, PlanAusgabe::pdf({{w, h, [&](PlanMaler& m) {
                                                  Z::zeichneInnen(f.d, e, m, w, h, R::zeichnePlaninhalt);
                                              }}}));
        // At 72 dpi one pixel equals one point, so sheet coordinates can be used as pixel
        // positions. This is why px below is 1; change the two together.
        ASSERT_EQ(fuehreAus("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + png + "'").status, 0);
        const Bild b = liesPng(png + ".png");
        ASSERT_GT(b.breite, 0);
        // The transform is computed from the same settings, sheet size and content bounds as the
        // sheet, so a model coordinate leads to the pixel where the sheet drew it.
        const auto t = Z::transform(e, w, h, Z::inhaltGrenzen(f.d, e));
        const double px = 1;
        // Inked pixels in a patch of the room away from its outline and label, none beside the room.
        const auto tinte = [&](double x0, double y0, double x1, double y1) {
            int n = 0;
            for (int x = int((t.ursprung.x + t.faktor * x0) * px);
                 x < int((t.ursprung.x + t.faktor * x1) * px); ++x)
                for (int y = int(b.hoehe - (t.ursprung.y + t.faktor * y1) * px);
                     y < int(b.hoehe - (t.ursprung.y + t.faktor * y0) * px); ++y)
                    n += b.weiss(x, y) ? 0 : 1;
            return n;
        };
        EXPECT_GT(tinte(500, 500, 1500, 1500), 0) << nenner(massstab);
        EXPECT_GT(tinte(3500, 2500, 4500, 3500), 0) << nenner(massstab);
        // The room ends at x 5000. The patch starts 300 further out, so the outline's own width
        // does not reach it, and ink here would mean that the hatch was not clipped.
        EXPECT_EQ(tinte(5300, 500, 6300, 1500), 0) << nenner(massstab);
    }

    f.d.raeume = {};
    r.umriss = {{0, 0}, {30000, 0}, {30000, 30000}, {0, 30000}};
    // The named PAT pattern is removed, so the concrete pattern set by its id is the only one the
    // room still asks for.
    r.patMusterName.reset();
    r.musterId = CADMusterKatalog::beton().id;
    f.d.raeume.push_back(r);
    const auto m = zeichne(f.d, testhilfen::vorgabeEinstellungen(), mm / 100);
    const auto striche = m.alle("linieStrich");
    // The lower bound proves that the large area still gets a dense pattern and was not skipped or
    // reduced to a few strokes.
    EXPECT_GT(striche.size(), 1000u);
    for (const auto& s : striche)
        EXPECT_EQ(s.farbe, PlanFarbe::grau());
}

// A pen colour reaches every kind; white fills stay white. The steps keep their order.
TEST(CADPlanInhalt, EbenenfarbeUndReihenfolge) {
    Sprache de(ui::AppLanguage::de);
    Fixture f;
    Ebene& gruen = f.neueEbene();
    gruen.farbeHex = "#00FF00";
    // The fixture puts new walls and openings on this layer by default, so switching it here
    // colours everything that is added afterwards.
    f.ebene = gruen.id;
    const Wand& w = f.wand({0, 0}, {4000, 0});
    f.oeffnung(w.id, OeffnungsArt::tuer, 1000, 900);
    CADSymbol s(UUID::generate(), "wc", f.eg, f.ebene, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    f.d.symbole.push_back(s);
    f.d.linien.push_back({UUID::generate(), f.ebene, {0, 0}, {0, 1000}, 0});
    f.d.beschriftungen.push_back({UUID::generate(), f.ebene, {0, 0}, 0, "Text", 100});
    f.d.bemassungen.push_back(Bemassung(UUID::generate(), f.ebene, BemassungsArt::linear, {{0, 0}, {4000, 0}},
                                        500, CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                        std::nullopt, std::nullopt, std::nullopt));
    const auto m = zeichne(f.d);
    for (const auto& a : m.aufrufe) {
        // A dash call only changes state and carries no colour to compare.
        if (a.art == "strichmuster") continue;
        EXPECT_TRUE(a.farbe == PlanFarbe::rgb(0, 1, 0) ||
                    (a.farbe == PlanFarbe::weiss() && a.art == "flaecheFuellen"))
            << a.art;
    }
    // Wall fill first, the dimension text last, the symbol name before the label.
    EXPECT_EQ(m.aufrufe.front().art, "flaecheFuellen");
    const auto texte = m.texte();
    // The dimension text is checked through its place only: with three texts in all, WC first and
    // the label second, it has to be the last.
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[0], "WC");
    EXPECT_EQ(texte[1], "Text");
}

// Insulation for a four-cornered outline: two lines set in 45 mm from the long sides and 50 mm
// from the ends, joined by diagonals at 45 degrees.
TEST(CADPlanInhalt, Daemmungsgeometrie) {
    const auto g = R::daemmungGeometrie({{0, 0}, {1000, 0}, {1000, 240}, {0, 240}});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->linieA, (CADMusterFuellung::Strich{{50, 45}, {950, 45}}));
    // The second line runs backwards because it follows the outline's direction of travel. Its
    // distance to the first is 240 - 2 · 45 = 150.
    EXPECT_EQ(g->linieB, (CADMusterFuellung::Strich{{950, 195}, {50, 195}}));
    ASSERT_EQ(g->verbinder.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        // Each diagonal moves as far along the wall as across it, here 150, and the next one
        // starts 100 further on. The 900 mm line has ten such starts, from 50 to 950.
        nahe({g->verbinder[k].von.x, g->verbinder[k].von.y, g->verbinder[k].bis.x, g->verbinder[k].bis.y},
             {50.0 + 100 * k, 45, 200.0 + 100 * k, 195}, 1e-9);
    }
    const auto duenn = R::daemmungGeometrie({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}});
    ASSERT_TRUE(duenn);
    // At 100 mm thickness 10 mm remain between the lines, and a 45 degree diagonal across them is
    // 10 · √2 long.
    EXPECT_NEAR(duenn->linieB.von.y - duenn->linieA.von.y, 10, 1e-9);
    EXPECT_NEAR(duenn->verbinder[0].von.abstand(duenn->verbinder[0].bis), 10 * std::numbers::sqrt2, 1e-9);
    // The line runs only from 50 to 100, shorter than one step, and still gets the diagonal at its
    // start.
    EXPECT_EQ(R::daemmungGeometrie({{0, 0}, {150, 0}, {150, 100}, {0, 100}})->verbinder.size(), 1u);
    // Just above the limit: 94 - 90 leaves 4 mm between the lines, but 95 mm of length is less
    // than the two 50 mm insets, so no diagonal has room to start.
    const auto klein = R::daemmungGeometrie({{0, 0}, {95, 0}, {95, 94}, {0, 94}});
    ASSERT_TRUE(klein);
    EXPECT_TRUE(klein->verbinder.empty());
    EXPECT_NEAR(klein->linieB.von.y - klein->linieA.von.y, 4, 1e-9);

    // Shapes that get the cell pattern instead.
    const std::vector<std::vector<CADPoint>> ohne{
        {{0, 0}, {1000, 0}, {0, 240}},
        {{0, 0}, {500, 0}, {1000, 0}, {1000, 240}, {0, 240}},
        {{0, 0}, {90, 0}, {90, 60}, {0, 60}},
        {{0, 0}, {1000, 0}, {999, 240}, {0, 240}},
        {{0, 0}, {1000, 0}, {1000, 90}, {0, 90}},
    };
    // In order: three corners; five corners, although the extra one lies on a straight edge; only
    // 60 mm thick; one corner 1 mm out of square; and exactly 90 mm thick, where the two insets
    // use up the whole thickness.
    for (const auto& p : ohne)
        EXPECT_FALSE(R::daemmungGeometrie(p)) << p.size();
    GeometrieMaler m;
    // The triangle has no insulation geometry, so this takes the fallback. Its strokes use the
    // same 0.4 as the diagonals.
    R::zeichneDaemmung(ohne[0], m, [](const CADPoint& p) { return PlanPunkt{p.x, p.y}; });
    for (const auto& a : m.aufrufe)
        EXPECT_EQ(a.zahlen[4], 0.4);
}

TEST(CADPlanInhalt, SchnittlinieUndAnsichten) {
    Sprache de(ui::AppLanguage::de);
    const auto id = [](const CADPoint& p) { return PlanPunkt{p.x, p.y}; };
    GeometrieMaler m;
    CADSchnitt s{UUID::generate(), UUID::generate(), "A", {0, 0}, {1000, 0}, false};
    R::zeichneSchnittlinie(s, m, id);
    const auto linien = m.alle("linieStrich");
    // The line itself and one tick at each end. With the last argument false the ticks point to
    // negative y, 500 long, followed by the arrow head at -650 and the letter at -750, 3.5 mm
    // high.
    ASSERT_EQ(linien.size(), 3u);
    nahe(linien[1].zahlen, {0, 0, 0, -500, 0.7});
    nahe(m.alle("flaecheFuellen")[0].zahlen, {3, 0, -650});
    nahe(m.alle("text")[0].zahlen, {0, -750, 9.921259842519685});
    GeometrieMaler leer;
    // Start and end coincide, so the line has no direction to place ticks or arrows by, and
    // nothing at all is drawn.
    s.ende = s.start;
    R::zeichneSchnittlinie(s, leer, id);
    EXPECT_TRUE(leer.aufrufe.empty());

    CADSchnittAnsicht a;
    R::zeichneSchnitt(a, s, leer, id);
    EXPECT_TRUE(leer.aufrufe.empty()); // no rectangles: not even the title
    a.laenge = 5000;
    // The rectangles are given as start and end along the section, then bottom and top. The door
    // stands on the floor, and the window spans 900 to 2100.
    a.waende = {{0, 240, 0, 2800, {}}};
    a.decken = {{0, 5000, 2800, 3000, {}}};
    a.oeffnungen = {{{1000, 1900, 0, 2100, {}}, OeffnungsArt::tuer, 0, 2100},
                    {{3000, 4000, 900, 2100, {}}, OeffnungsArt::fenster, 900, 2100}};
    a.geschossHoehen = {{"EG", 0}, {"OG", 2750}, {"KG", -450}};
    GeometrieMaler v;
    EbenenStiftMaler rot(v);
    // The section is drawn with the pen that is current on the wrapper, so the test sets a red one
    // by hand to see which parts take it.
    rot.stift = EbenenStiftMaler::Stift{PlanFarbe::rgb(1, 0, 0), {}, {}};
    R::zeichneSchnitt(a, s, rot, id);
    EXPECT_EQ(v.texte(), (std::vector<std::string>{"EG ±0,00", "OG +2,75", "KG -0,45", "Schnitt A–A"}));
    // The ground line follows the lowest storey level, -450, not zero, and extends 500 beyond the
    // section at both ends: -500 to 5500.
    nahe(v.alle("linieStrich")[0].zahlen, {-500, -450, 5500, -450, 0.7}); // ground at the lowest level
    const auto fuellungen = v.alle("flaecheFuellen");
    // Wall and slab come first in the pen colour, then the two openings in white, which have to
    // follow the wall in order to cover it.
    ASSERT_EQ(fuellungen.size(), 4u);
    EXPECT_EQ(fuellungen[0].farbe, PlanFarbe::rgb(1, 0, 0));
    EXPECT_EQ(fuellungen[2].farbe, PlanFarbe::weiss());
    int mittellinien = 0;
    for (const auto& l : v.alle("linieStrich"))
        mittellinien += l.zahlen[4] == 0.3 && l.zahlen[1] == 1500;
    EXPECT_EQ(mittellinien, 1); // the window only

    CADFassadenAnsicht f(Himmelsrichtung::s);
    // The same wall rectangle as in the section, but a facade is seen and not cut: white fill with
    // a 0.7 outline. The title is drawn last.
    f.waende = a.waende;
    GeometrieMaler fm;
    R::zeichneFassadenAnsicht(f, fm, id);
    EXPECT_EQ(fm.texte().back(), "Ansicht Süd");
    EXPECT_EQ(fm.alle("flaecheFuellen")[0].farbe, PlanFarbe::weiss());
    EXPECT_EQ(fm.alle("pfadStrich")[0].zahlen[1], 0.7);
}

// The sample house: every kind on a real sheet, through cairo into PDF and PNG, and as SVG.
CADDocument musterhaus() {
    Fixture f;
    // A copy, not a reference, because more walls are added before its id is used for the two
    // openings.
    const Wand sued = f.wand({0, 0}, {10000, 0}, 365);
    f.wand({10000, 0}, {10000, 8000}, 365);
    f.wand({10000, 8000}, {0, 8000}, 365);
    f.wand({0, 8000}, {0, 0}, 365);
    f.wand({6000, 0}, {6000, 8000}, 115).schnittstil = "leicht";
    f.oeffnung(sued.id, OeffnungsArt::tuer, 3000, 1010);
    f.oeffnung(sued.id, OeffnungsArt::fenster, 8000, 1500);
    // The room edges follow from the wall thicknesses: 365 / 2 = 182.5 inside the outer axes and
    // 115 / 2 = 57.5 to either side of the partition at 6000.
    for (const auto& [name, x0, x1] : {std::tuple{"Wohnen", 182.5, 5942.5}, {"Küche", 6057.5, 9817.5}}) {
        Raum r(UUID::generate(), f.eg, f.ebene, {{x0, 182.5}, {x1, 182.5}, {x1, 7817.5}, {x0, 7817.5}}, name,
               {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {},
               0, std::nullopt, std::nullopt);
        f.d.raeume.push_back(r);
    }
    CADSymbol s(UUID::generate(), "sofa", f.eg, f.ebene, {3000, 6000, 0}, 0, 1, std::nullopt, std::nullopt,
                std::nullopt);
    f.d.symbole.push_back(s);
    f.d.bemassungen.push_back(Bemassung(UUID::generate(), f.ebene, BemassungsArt::linear,
                                        {{0, 0}, {10000, 0}}, -1200, CADVorlagenWerte::Bemassungsstil::modern,
                                        std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    f.d.schnitte =
        CADListe<CADSchnitt>({CADSchnitt{UUID::generate(), f.ebene, "A", {3000, -1500}, {3000, 9500}, true}});
    // An upper storey 200 mm above the ground floor's top: the section cuts a slab between them.
    f.d.geschosse.bearbeiten(0).geschosshoehe = 2600;
    const Geschoss og{UUID::generate(), "OG", 2800, 2600};
    f.d.geschosse.push_back(og);
    // The first four walls are the outer ones; the partition at index 4 stays on the ground floor.
    // Each is copied by value before the list grows and needs its own id.
    for (std::size_t k = 0; k < 4; ++k) {
        Wand w = f.d.waende[k];
        w = w.mitId(UUID::generate());
        w.geschossId = og.id;
        f.d.waende.push_back(w);
    }
    // The fixture builds walls with 2800. They have to end at 2600 here, or they would reach into
    // the slab zone.
    for (Wand& w : f.d.waende.bearbeiten())
        w.hoehe = 2600;
    return f.d;
}

TEST(CADPlanInhalt, MusterhausAlsPdfPngSvgUndSchnitt) {
    using namespace testhilfen;
    brauche("pdftotext");
    brauche("pdfinfo");
    brauche("xmllint");
    Sprache de(ui::AppLanguage::de);
    const CADDocument d = musterhaus();
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.geschossId = d.geschosse.front().id;
    e.blattformat = Blattformat::a3;
    e.ausrichtung = Ausrichtung::quer;
    e.massstab = Massstab::m1_100;
    e.titel = "Erdgeschoss";
    PlanEinstellungen schnitt = e;
    schnitt.schnittId = d.schnitte->front().id;
    PlanEinstellungen ansicht = e;
    ansicht.planArt = PlanInhaltArt::ansicht;
    ansicht.ansichtRichtung = Himmelsrichtung::s;
    std::vector<PlanAusgabe::Seite> seiten;
    // Floor plan, section and facade come from the same settings; schnittId and planArt alone
    // decide what the content pass draws.
    for (const auto& blatt : {e, schnitt, ansicht}) {
        const auto [w, h] = blatt.blattGroessePt();
        // The pages are drawn long after this loop round has ended, so settings and size are
        // captured by value. The document is captured by reference, since it outlives the pages.
        seiten.push_back({w, h, [&d, blatt, w, h](PlanMaler& m) {
                              Z::zeichneInnen(d, blatt, m, w, h, R::zeichnePlaninhalt);
                          }});
    }
    const std::string pdf = temporaer("musterhaus-inhalt.pdf");
    schreibeDatei(pdf, PlanAusgabe::pdf(seiten));
    const auto info = fuehreAus("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.ausgabe.find("Pages:           3"), std::string::npos) << info.ausgabe;
    // The title of the section and facade sheets and the storey levels are looked up page by page,
    // so a sheet drawn in the wrong order fails as well.
    for (const auto& [seite, texte] : std::vector<std::pair<int, std::vector<std::string>>>{
             {1, {"Wohnen", "Küche", "Sofa", "10", "A"}},
             {2, {"Schnitt A–A", "EG ±0,00", "OG +2,80"}},
             {3, {"Ansicht Süd", "EG ±0,00", "OG +2,80"}}}) {
        const auto text = fuehreAus("pdftotext -f " + std::to_string(seite) + " -l " + std::to_string(seite) +
                                    " '" + pdf + "' -");
        ASSERT_EQ(text.status, 0);
        for (const auto& t : texte)
            EXPECT_NE(text.ausgabe.find(t), std::string::npos) << seite << ": " << t << "\n" << text.ausgabe;
    }

    // The south wall is solid black at its middle; the door opening in it is paper.
    const std::string png = temporaer("musterhaus-inhalt.png");
    schreibeDatei(png, PlanAusgabe::png(seiten[0], 72));
    const Bild b = liesPng(png);
    const auto [w, h] = e.blattGroessePt();
    const auto t = Z::transform(e, w, h, Z::inhaltGrenzen(d, e));
    // At 72 dpi one point is one pixel. Image rows run downwards, hence the subtraction from the
    // sheet height.
    const auto pixel = [&](double x, double y) {
        return b.pixel(static_cast<int>(std::lround(t.ursprung.x + t.faktor * x)),
                       static_cast<int>(std::lround(h - (t.ursprung.y + t.faktor * y))));
    };
    EXPECT_LT(pixel(1500, 0)[0], 60);
    // The door is centred at 3000 and 1010 wide, so it covers 2495 to 3505; 1500 lies outside it
    // in plain wall.
    EXPECT_GT(pixel(3000, 0)[0], 200);

    // On the section sheet the slab between the storeys is cut solid.
    const std::string schnittPng = temporaer("musterhaus-schnitt.png");
    schreibeDatei(schnittPng, PlanAusgabe::png(seiten[1], 72));
    const Bild sb = liesPng(schnittPng);
    // The section has other content bounds than the floor plan, so it needs its own transform; the
    // sheet size is the same.
    const auto ts = Z::transform(schnitt, w, h, Z::inhaltGrenzen(d, schnitt));
    const auto spixel = [&](double s, double z) {
        return sb.pixel(static_cast<int>(std::lround(ts.ursprung.x + ts.faktor * s)),
                        static_cast<int>(std::lround(h - (ts.ursprung.y + ts.faktor * z))));
    };
    EXPECT_LT(spixel(5000, 2700)[0], 60);
    // A control point at half the height of the ground floor, between the outer walls. It proves
    // that the sheet is not simply dark everywhere.
    EXPECT_GT(spixel(5000, 1300)[0], 200);

    SVGPlanMaler svg(h);
    Z::zeichneInnen(d, e, svg, w, h, R::zeichnePlaninhalt);
    const std::string datei = temporaer("musterhaus-inhalt.svg");
    schreibeDatei(datei, svg.svg(w, h));
    EXPECT_EQ(fuehreAus("xmllint --noout '" + datei + "'").status, 0);
}

TEST(CADSymbolZeichnung, PlatzierenDrehtSkaliertUndBildetAb) {
    // The factor for 1:100, mm / 100. It applies to radii, while points go through the function
    // passed last, which here leaves them in model millimetres.
    const double f = 0.02834645669291339;
    const auto z = CADSymbolGrafik::zeichnung(CADSymbolGrafik::grafik("door-swing-left"), {1000, 2000}, 90, 1,
                                              f, [](const CADPoint& p) {
                                                  return PlanPunkt{p.x, p.y};
                                              });
    ASSERT_EQ(z.linienzuege.size(), 2u);
    const auto& wl = z.linienzuege[0].punkte;
    // Turning by 90 degrees maps (x, y) to (-y, x). The wall line from (-500, 0) to (500, 0)
    // therefore ends up at (0, -500) and (0, 500) around the insertion point (1000, 2000).
    nahe({wl[0].x, wl[0].y, wl[1].x, wl[1].y}, {1000, 1500, 1000, 2500}, 1e-9);
    const auto& blatt = z.linienzuege[1].punkte;
    nahe({blatt[0].x, blatt[0].y, blatt[1].x, blatt[1].y}, {1000, 1550, 100, 1550}, 1e-9);
    ASSERT_EQ(z.boegen.size(), 1u);
    // The hinge (-450, 0) turns to (0, -450), which gives (1000, 1550). The radius is 900 · f =
    // 25.51, and the rotation is added to the angles: 0 to 90 degrees becomes 90 to 180.
    nahe({z.boegen[0].zentrum.x, z.boegen[0].zentrum.y, z.boegen[0].radius, z.boegen[0].startRad,
          z.boegen[0].endRad},
         {1000, 1550, 25.51181102362205, pi / 2, pi}, 1e-9);
    // Scale multiplies points and radii; circles keep their order after the arcs.
    const auto w =
        CADSymbolGrafik::zeichnung(CADSymbolGrafik::grafik("wc"), {0, 0}, 0, 2, 1, [](const CADPoint& p) {
            // Shifting x by 1 shows the order: first the scale, then the passed function. The
            // centre (0, -100) becomes (0, -200) and then (1, -200).
            return PlanPunkt{p.x + 1, p.y};
        });
    ASSERT_EQ(w.kreise.size(), 2u);
    nahe({w.kreise[0].mittelpunkt.x, w.kreise[0].mittelpunkt.y, w.kreise[0].radius}, {1, -200, 600});
}

// Every catalogue symbol, turned and scaled, stays inside its box placed the same way; the sheet of all
// 45 is valid SVG that rsvg-convert renders.
TEST(CADSymbolZeichnung, AlleSymboleInIhremRahmen) {
    using namespace testhilfen;
    brauche("rsvg-convert");
    const double drehung = 30, k = 1.5, f = 0.04;
    const double a = drehung * pi / 180;
    // Must use the same 0.04 as f. The drawing takes points from this function and radii from f,
    // so different values would pull arcs away from their lines.
    const auto blatt = [](const CADPoint& p) { return PlanPunkt{p.x * 0.04, p.y * 0.04}; };
    SVGPlanMaler svg(1200);
    int i = 0;
    for (const auto& e : CADSymbolKatalog::eintraege()) {
        // Seven symbols per row, 4000 apart. The last of 45 has index 44, row 6, so its centre
        // lies at 26000 · 0.04 = 1040 and still fits the 1200 sheet.
        const CADPoint ein{2000.0 + 4000 * (i % 7), 2000.0 + 4000 * (i / 7)};
        ++i;
        const auto& g = CADSymbolGrafik::grafik(e.id);
        const auto r = g.rahmen();
        ASSERT_TRUE(r);
        // Starting from the opposite extremes makes the first corner set all four limits. The
        // limits are the upright box around the four turned and scaled corners of the symbol's own
        // frame.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const CADPoint& q :
             {r->min, CADPoint{r->max.x, r->min.y}, r->max, CADPoint{r->min.x, r->max.y}}) {
            const double x = (ein.x + k * (std::cos(a) * q.x - std::sin(a) * q.y)) * f;
            const double y = (ein.y + k * (std::sin(a) * q.x + std::cos(a) * q.y)) * f;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        // The tolerance takes up rounding, because strokes that lie on the frame's edge are turned
        // by a separate calculation.
        const auto drin = [&](double x, double y) {
            return x0 - 1e-9 <= x && x <= x1 + 1e-9 && y0 - 1e-9 <= y && y <= y1 + 1e-9;
        };
        const auto z = CADSymbolGrafik::zeichnung(g, ein, drehung, k, f, blatt);
        EXPECT_FALSE(z.linienzuege.empty() && z.boegen.empty() && z.kreise.empty()) << e.id;
        for (const auto& l : z.linienzuege)
            for (const auto& p : l.punkte)
                EXPECT_TRUE(drin(p.x, p.y)) << e.id;
        // Stricter than needed for a partial arc: the whole circle around its centre has to fit
        // the box, as for the full circles below.
        for (const auto& b : z.boegen)
            EXPECT_TRUE(drin(b.zentrum.x - b.radius, b.zentrum.y - b.radius) &&
                        drin(b.zentrum.x + b.radius, b.zentrum.y + b.radius))
                << e.id;
        for (const auto& c : z.kreise)
            EXPECT_TRUE(drin(c.mittelpunkt.x - c.radius, c.mittelpunkt.y - c.radius) &&
                        drin(c.mittelpunkt.x + c.radius, c.mittelpunkt.y + c.radius))
                << e.id;
        CADSymbolGrafik::zeichne(z, svg, PlanFarbe::schwarz(), 0.5);
        // The id is written below its symbol on the sheet, so a drawing can be matched to its
        // catalogue entry when the sheet is viewed.
        svg.text(e.id, blatt({ein.x - 1500, ein.y - 1900}), 5, PlanFarbe::grau());
    }
    const std::string datei = temporaer("symbole.svg");
    schreibeDatei(datei, svg.svg(1200, 1200));
    EXPECT_EQ(fuehreAus("xmllint --noout '" + datei + "'").status, 0);
    const std::string png = temporaer("symbole.png");
    ASSERT_EQ(fuehreAus("rsvg-convert -o '" + png + "' '" + datei + "'").status, 0);
    const Bild b = liesPng(png);
    EXPECT_GT(b.breite, 0);
}

} // namespace
} // namespace cad_plan_inhalt_tests

} // namespace kelvo::cad
