// Sheet drawing: bounds and transform, the furniture of a sheet, viewports, label and scale texts,
// and a sample house through the cairo PDF and PNG output.
#include "KelvoCAD/plan/CADPlanZeichnung.hpp"
#include "KelvoCAD/plan/PlanAusgabe.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace cad_plan_zeichnung_tests {
namespace {

namespace Z = CADPlanZeichnung;
// Viewport and layout sizes are in millimetres, while the painters take points. Multiplying by
// this factor converts, for example 10 * mm = 28.3465, the frame's distance from the paper edge.
constexpr double mm = punkteProMillimeter;

using testhilfen::Aufruf;
using testhilfen::GeometrieMaler;
using testhilfen::nahe;
using testhilfen::Sprache;

// The wall's axis runs from a to b. With 240 and mittig the body reaches 120 to either side of it,
// which musterhaus() relies on when it places the room outlines.
Wand wand(const UUID& geschoss, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), geschoss, UUID(), a, b, 240, 2800, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// Only storey, outline and name vary here. Outline and name are taken by value and moved on, so
// callers can pass braced lists and literals.
Raum raum(const UUID& geschoss, std::vector<CADPoint> umriss, std::string name) {
    Raum r(UUID::generate(), geschoss, {}, std::move(umriss), std::move(name), {}, 2500, {}, std::nullopt,
           std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    return r;
}

// Fixes the date along with the format, so the stamp's text does not depend on the day the test
// runs. Everything else comes from the shared default settings.
PlanEinstellungen blatt(Blattformat f, Ausrichtung a, Massstab m) {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.blattformat = f;
    e.ausrichtung = a;
    e.massstab = m;
    e.datum = "05.03.2025";
    return e;
}

// Records what the content drawing was handed.
struct InhaltProtokoll {
    // Keeps plain numbers and flags instead of the document, so a record stays valid however long
    // the document handed to the drawing lives.
    struct Ruf {
        std::size_t waende;
        bool treppenDa;
        Massstab massstab;
        bool einpassen;
        Z::Transform t;
    };
    std::vector<Ruf> rufe;
    Z::InhaltZeichner zeichner() {
        // The callback captures this and writes to rufe, so the recorder must stay alive and in
        // place while the drawing runs. The first document is ignored; the second one, already
        // filtered for the sheet, is what gets counted.
        return [this](const CADDocument&, const CADDocument& inhalt, const PlanEinstellungen& e,
                      EbenenStiftMaler& m, const Z::Transform& t, double) {
            rufe.push_back({inhalt.waende.size(), inhalt.treppen.has_value(), e.massstab, e.einpassen, t});
            m.linieStrich({-1e5, -1e5}, {1e5, 1e5}, PlanFarbe::grau(), 1); // runs past every edge
        };
    }
};

// An empty document has no bounds, so the transform cannot centre anything and uses a fixed
// anchor. The drawing area of this sheet begins at 10 mm and 25 mm, and 10 mm further in on both
// axes gives (20 mm, 35 mm) = (56.6929, 99.2126) points.
TEST(CADPlanZeichnung, LeererGrundrissLiegtZehnMillimeterInDerZeichenflaeche) {
    const auto e = blatt(Blattformat::a4, Ausrichtung::hoch, Massstab::m1_100);
    const auto [w, h] = e.blattGroessePt();
    CADDocument d = CADDocument::neu("Unbenannt");
    EXPECT_FALSE(Z::inhaltGrenzen(d, e));
    const auto t = Z::transform(e, w, h, std::nullopt);
    // At 1:100 one model millimetre takes a hundredth of a paper millimetre: 2.834645669 / 100
    // points.
    EXPECT_DOUBLE_EQ(t.faktor, 0.02834645669291339);
    nahe({t.ursprung.x, t.ursprung.y}, {56.6929, 99.2126});

    // A section that names no line is measured as a floor plan; a section without a view has no bounds.
    auto s = e;
    s.schnittId = UUID::generate();
    EXPECT_FALSE(Z::inhaltGrenzen(d, s));
    d.schnitte =
        CADListe<CADSchnitt>({CADSchnitt{UUID::generate(), UUID::generate(), "A", {0, 0}, {1000, 0}, true}});
    s.schnittId = d.schnitte->front().id;
    EXPECT_FALSE(Z::inhaltGrenzen(d, s));
}

// Bounds are the box around the counted elements, widened by 500 on every side. With eg chosen,
// the wall spans x 0 to 4000 and the arc's circle -1000 to 1000 on both axes. The box is therefore
// -1000 to 4000 by -1000 to 1000, and widening gives {-1500, -1500, 6000, 3000}.
TEST(CADPlanZeichnung, GrenzenZaehlenNurDasGeschossUndFreieElementeImmer) {
    const UUID eg = UUID::generate(), og = UUID::generate();
    CADDocument d = testhilfen::leeresDokument();
    d.waende = CADListe<Wand>({wand(eg, {0, 0}, {4000, 0}), wand(og, {-9000, 0}, {-9000, 9000})});
    // The arc belongs to neither of the two storeys and is still measured when eg is chosen.
    CADBogen b(UUID(), UUID(), {0, 0}, 1000, 0, 10, 0);
    d.boegen = CADListe<CADBogen>({b});
    auto e = blatt(Blattformat::a4, Ausrichtung::quer, Massstab::m1_100);
    e.geschossId = eg;
    // The arc counts as its full circle; the other storey's wall not at all.
    EXPECT_EQ(Z::inhaltGrenzen(d, e), (PlanRechteck{-1500, -1500, 6000, 3000}));
    // With no storey set, both walls count. The second one lies on x = -9000 and the box starts at
    // -9500, so walls are measured by their axis and not by their thickness.
    e.geschossId.reset();
    EXPECT_EQ(Z::inhaltGrenzen(d, e), (PlanRechteck{-9500, -1500, 14000, 11000}));

    CADDocument l = testhilfen::leeresDokument();
    // A label counts as a single point. The widening alone gives it a box of 1000 by 1000, so even
    // one label yields bounds with a size that can be centred.
    CADBeschriftung t(UUID(), UUID(), {0, 0}, 0, "", 0);
    l.beschriftungen = CADListe<CADBeschriftung>({t});
    const auto g = Z::inhaltGrenzen(l, e);
    EXPECT_EQ(g, (PlanRechteck{-500, -500, 1000, 1000}));
    const auto [w, h] = e.blattGroessePt();
    // The box is centred on (0, 0), so the model's origin has to land exactly in the middle of the
    // drawing area. This holds at the fixed scale too, as einpassen is off here.
    const auto tr = Z::transform(e, w, h, g);
    const auto z = Z::layout(w, h).zeichenflaeche;
    nahe({tr.ursprung.x, tr.ursprung.y}, {z.x + z.breite / 2, z.y + z.hoehe / 2}, 1e-9);
}

// Fitting leaves 10 mm free inside the drawing area on each side, so 257 by 155 mm remain of 277
// by 175. The width gives 257 * mm / 11000 = 0.0662276 and the height 155 * mm / 6000 = 0.0732.
// The smaller factor wins, because the larger one would push the content past the sides.
TEST(CADPlanZeichnung, EinpassenNutztDieBreiteUndZentriert) {
    CADDocument d = testhilfen::leeresDokument();
    CADLinie l(UUID(), UUID(), {0, 0}, {10000, 5000}, 0);
    d.linien = CADListe<CADLinie>({l});
    auto e = blatt(Blattformat::a4, Ausrichtung::quer, Massstab::m1_100);
    e.einpassen = true;
    const auto [w, h] = e.blattGroessePt();
    const auto g = Z::inhaltGrenzen(d, e);
    EXPECT_EQ(g, (PlanRechteck{-500, -500, 11000, 6000}));
    const auto t = Z::transform(e, w, h, g);
    EXPECT_NEAR(t.faktor, 0.0662276, 1e-7);
    const auto z = Z::layout(w, h).zeichenflaeche;
    EXPECT_NEAR(z.breite / mm, 277, 1e-9);
    EXPECT_NEAR(z.hoehe / mm, 175, 1e-9);
    // (5000, 2500) is the middle of the line and of the widened bounds, so it must fall on the
    // middle of the drawing area.
    EXPECT_NEAR(t.ursprung.x + 5000 * t.faktor, z.x + z.breite / 2, 1e-9);
    EXPECT_NEAR(t.ursprung.y + 2500 * t.faktor, z.y + z.hoehe / 2, 1e-9);
    // Fitting without content falls back to the fixed scale.
    EXPECT_DOUBLE_EQ(Z::transform(e, w, h, std::nullopt).faktor, mm / 100);
}

// Checks the sheet call by call, because the order decides what covers what. The white paper comes
// first, then the frame and the clipped content, with the furniture outside the clip so that it
// cannot be cut off.
TEST(CADPlanZeichnung, BlattMitRahmenStempelBalkenUndNordpfeil) {
    Sprache de(ui::AppLanguage::de);
    auto e = blatt(Blattformat::a4, Ausrichtung::hoch, Massstab::m1_100);
    e.projekt = "Haus";
    e.titel = "EG";
    e.zeichner = ""; // an empty field still gives its text
    e.stempelFarbeHex = "#1976D2";
    const auto [w, h] = e.blattGroessePt();
    GeometrieMaler m;
    InhaltProtokoll inhalt;
    Z::zeichneInnen(CADDocument::neu("Unbenannt"), e, m, w, h, inhalt.zeichner());

    const auto& a = m.aufrufe;
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[0].art, "rechteckFuellen");
    EXPECT_EQ(a[0].farbe, PlanFarbe::weiss());
    nahe(a[0].zahlen, {0, 0, 595.2756, 841.8898});
    EXPECT_EQ(a[1].art, "rechteckStrich");
    EXPECT_EQ(a[1].farbe, PlanFarbe::markenfarbe("#1976D2"));
    nahe(a[1].zahlen, {28.3465, 28.3465, 538.5827, 785.1969, 0.7});
    EXPECT_EQ(a[2].art, "clipBeginn");
    // The clip starts at 25 mm, not at the frame's 10 mm: the lowest 15 mm inside the frame belong
    // to the stamp, and the content must not run into it.
    nahe(a[2].zahlen, {28.3465, 70.8661, 538.5827, 742.6772});
    EXPECT_EQ(a[3].art, "linieStrich"); // the content, inside the clip
    EXPECT_EQ(a[4].art, "clipEnde");
    ASSERT_EQ(inhalt.rufe.size(), 1u);

    const std::vector<std::string> texte{"Projekt: Haus",
                                         "Plan: EG",
                                         "Maßstab: 1:100",
                                         "Datum: 05.03.2025",
                                         "Gezeichnet: ",
                                         "0,00 m",
                                         "1,00 m",
                                         "2,00 m",
                                         "3,00 m",
                                         "4,00 m",
                                         "N"};
    EXPECT_EQ(m.texte(), texte);
    const auto t = m.alle("text");
    for (int i = 0; i < 5; ++i) {
        // The stamp splits the 190 mm inside the frame into five columns of 38 mm. Each text
        // starts 2 mm into its column and 4 mm above the frame's lower edge, 3 mm high.
        nahe(t[i].zahlen, {28.3465 + i * 38 * mm + 2 * mm, 28.3465 + 4 * mm, 3 * mm});
        EXPECT_EQ(t[i].farbe, PlanFarbe::markenfarbe("#1976D2"));
    }
    // Index 6 is the scale bar's second label, after five stamp texts and "0,00 m". It stands at
    // the end of the first 10 mm segment, 1.2 mm above the bar's upper edge at 30 mm.
    nahe(t[6].zahlen, {(10 + 5 + 10) * mm, (10 + 15 + 2 + 3 + 1.2) * mm, 2.5 * mm});

    const auto fuellungen = m.alle("rechteckFuellen");
    // One fill is the paper and five are the bar's segments, which alternate and begin with black.
    // A segment is 10 mm long, so at 1:100 it stands for 1 m, matching the labels.
    ASSERT_EQ(fuellungen.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        nahe(fuellungen[1 + i].zahlen, {(15 + 10 * i) * mm, 27 * mm, 10 * mm, 3 * mm});
        EXPECT_EQ(fuellungen[1 + i].farbe, i % 2 ? PlanFarbe::weiss() : PlanFarbe::schwarz());
    }
    const auto kreis = m.alle("kreisStrich");
    ASSERT_EQ(kreis.size(), 1u);
    // The arrow's circle has its centre at (185 mm, 275 mm) and a radius of 8 mm, which keeps it
    // inside the frame in the upper right corner.
    nahe(kreis[0].zahlen, {524.4094, 779.5276, 22.6772, 0.5});
    const auto linien = m.alle("linieStrich");
    // The first line is the one the recorder drew as content; the other three form the arrow,
    // shaft first. The shaft reaches 4.8 mm below the centre and 4.4 mm above it.
    ASSERT_EQ(linien.size(), 4u);
    nahe(linien[1].zahlen, {524.4094, 779.5276 - 4.8 * mm, 524.4094, 779.5276 + 4.4 * mm, 0.5});

    // Turned to 90° the tip points right and the letter stands 6 mm right, 1.8 mm up.
    e.nordpfeilWinkelGrad = 90;
    GeometrieMaler q;
    Z::zeichneInnen(CADDocument::neu("Unbenannt"), e, q, w, h, {});
    // Index 0 is the shaft here, since an empty content callback is passed and no content line
    // comes before it.
    const auto schaft = q.alle("linieStrich")[0];
    nahe(schaft.zahlen, {524.4094 - 4.8 * mm, 779.5276, 524.4094 + 4.4 * mm, 779.5276});
    nahe(q.alle("text").back().zahlen, {524.4094 + 6 * mm, 779.5276 + 1.8 * mm});

    // Without the arrow nothing else changes.
    e.nordpfeilAnzeigen = false;
    GeometrieMaler ohne;
    Z::zeichneInnen(CADDocument::neu("Unbenannt"), e, ohne, w, h, {});
    EXPECT_TRUE(ohne.alle("kreisStrich").empty());
    EXPECT_TRUE(ohne.alle("linieStrich").empty());
    // The arrow accounts for five calls: the circle, three lines and the letter.
    EXPECT_EQ(ohne.aufrufe.size(), q.aufrufe.size() - 5);
}

TEST(CADPlanZeichnung, EingepassterMassstabOhneZahl) {
    Sprache en(ui::AppLanguage::en);
    CADDocument d = testhilfen::leeresDokument();
    CADLinie l(UUID(), UUID(), CADPoint{}, {10000, 5000}, 0);
    d.linien = CADListe<CADLinie>({l});
    auto e = blatt(Blattformat::a4, Ausrichtung::quer, Massstab::m1_100);
    e.einpassen = true;
    const auto [w, h] = e.blattGroessePt();
    GeometrieMaler m;
    Z::zeichneInnen(d, e, m, w, h, {});
    const auto t = m.texte();
    EXPECT_EQ(t[2], "Scale: fitted");
    // One bar segment is 10 mm of paper, or 28.3465 points. Divided by 0.0662276 that is 428 model
    // millimetres, printed as 0.43 m. The labels therefore follow the fitted factor and not the
    // 1:100 still stored in the settings.
    EXPECT_EQ(t[6], "0.43 m"); // one paper centimetre at 0.0662276 pt/mm
}

TEST(CADPlanZeichnung, SchnittUndAnsichtBekommenKeinenGrundriss) {
    const UUID eg = UUID::generate();
    CADDocument d = testhilfen::leeresDokument();
    d.waende = CADListe<Wand>({wand(eg, {0, 0}, {5000, 0})});
    // The list is present but empty, so treppenDa can tell a list that was removed from one that
    // merely holds nothing.
    d.treppen = CADListe<CADTreppe>{};
    d.schnitte = CADListe<CADSchnitt>(
        {CADSchnitt{UUID::generate(), UUID::generate(), "A", {0, -1000}, {0, 1000}, true}});
    const auto basis = blatt(Blattformat::a4, Ausrichtung::quer, Massstab::m1_100);
    const auto [w, h] = basis.blattGroessePt();
    struct Fall {
        PlanInhaltArt art;
        std::optional<UUID> schnitt;
        bool grundriss;
    };
    // The floor plan is withheld for a view, or when schnittId names an existing section line. An
    // id that matches no line falls back to the floor plan, so a sheet whose section was deleted
    // does not turn blank.
    for (const auto& f : std::vector<Fall>{{PlanInhaltArt::grundriss, std::nullopt, true},
                                           {PlanInhaltArt::grundriss, d.schnitte->front().id, false},
                                           {PlanInhaltArt::grundriss, UUID::generate(), true},
                                           {PlanInhaltArt::ansicht, std::nullopt, false}}) {
        auto e = basis;
        e.planArt = f.art;
        e.schnittId = f.schnitt;
        GeometrieMaler m;
        InhaltProtokoll p;
        Z::zeichneInnen(d, e, m, w, h, p.zeichner());
        ASSERT_EQ(p.rufe.size(), 1u);
        EXPECT_EQ(p.rufe[0].waende, f.grundriss ? 1u : 0u);
        EXPECT_EQ(p.rufe[0].treppenDa, f.grundriss);
    }
}

TEST(CADPlanZeichnung, PlanFensterRahmenTitelUndInhalt) {
    const UUID eg = UUID::generate();
    CADDocument d = testhilfen::leeresDokument();
    d.waende = CADListe<Wand>({wand(eg, {0, 0}, {5000, 0})});
    auto e = blatt(Blattformat::a4, Ausrichtung::quer, Massstab::m1_100);
    e.einpassen = true;
    e.schnittId = UUID::generate(); // names no line, but a plan viewport still gets an emptied document
    using A = CADPlanFenster::Art;
    // The three kinds behave differently. dreiD gets only frame and title, with no content call.
    // grundriss draws the walls at its own scale, and plan calls the drawing with an emptied
    // document. An empty title is replaced by the kind and the scale, such as "grundriss 1:50".
    e.fenster = std::vector<CADPlanFenster>{
        CADPlanFenster(UUID::generate(), A::dreiD, 20, 60, 100, 75, Massstab::m1_100, ""),
        CADPlanFenster(UUID::generate(), A::grundriss, 150, 60, 100, 75, Massstab::m1_50, ""),
        CADPlanFenster(UUID::generate(), A::plan, 150, 150, 40, 30, Massstab::m1_200, "Lageplan")};
    GeometrieMaler m;
    EbenenStiftMaler stift(m);
    // A red, dashed pen of width 2 is already set when drawing starts. It must not leak into the
    // viewports: the frames still come out black and 0.7 wide, and no dash pattern is recorded.
    stift.stift = EbenenStiftMaler::Stift{PlanFarbe::rgb(1, 0, 0), 2.0, {1, 1}};
    InhaltProtokoll p;
    Z::zeichnePlanFenster(d, e, stift, p.zeichner());

    const auto rahmen = m.alle("rechteckStrich");
    ASSERT_EQ(rahmen.size(), 3u);
    nahe(rahmen[0].zahlen,
         {56.69291338582678, 170.07874015748033, 283.46456692913387, 212.59842519685043, 0.7}, 1e-9);
    EXPECT_EQ(rahmen[0].farbe, PlanFarbe::schwarz());
    EXPECT_EQ(m.texte(), (std::vector<std::string>{"dreiD 1:100", "grundriss 1:50", "Lageplan"}));
    // The title sits 1.5 mm below the frame's lower edge and is 2.5 mm high.
    nahe(m.alle("text")[0].zahlen, {20 * mm, 60 * mm - 4.251968503937008, 7.086614173228347}, 1e-9);

    ASSERT_EQ(p.rufe.size(), 2u);
    EXPECT_EQ(p.rufe[0].waende, 1u);
    EXPECT_EQ(p.rufe[0].massstab, Massstab::m1_50);
    // The viewport replaces the sheet's settings with its own: its scale applies, and the sheet's
    // einpassen is switched off for it.
    EXPECT_FALSE(p.rufe[0].einpassen);
    EXPECT_DOUBLE_EQ(p.rufe[0].t.faktor, mm / 50);
    // Centred on the frame: the wall's middle (2500, 0) lands on the frame's middle.
    nahe({p.rufe[0].t.ursprung.x + 2500 * mm / 50, p.rufe[0].t.ursprung.y}, {200 * mm, 97.5 * mm}, 1e-9);
    EXPECT_EQ(p.rufe[1].waende, 0u);
    // An empty content is anchored at the frame's corner.
    nahe({p.rufe[1].t.ursprung.x, p.rufe[1].t.ursprung.y}, {150 * mm, 150 * mm}, 1e-9);

    // The content is clipped to its frame, and the pen is none after every viewport.
    const auto clips = m.alle("clipBeginn");
    // Two clips for three viewports, as the dreiD one has no content to cut.
    ASSERT_EQ(clips.size(), 2u);
    nahe(clips[0].zahlen, {150 * mm, 60 * mm, 100 * mm, 75 * mm}, 1e-9);
    EXPECT_FALSE(stift.stift);
    EXPECT_TRUE(m.alle("strichmuster").empty());
}

TEST(CADPlanZeichnung, ZahlenUndBalkenbeschriftungen) {
    {
        // The decimal sign follows the active language. The block ends this object's lifetime
        // before the English one is created below.
        Sprache de(ui::AppLanguage::de);
        EXPECT_EQ(Z::formatiere(12.5, 2), "12,50");
        // A negative value that rounds to zero keeps its sign.
        EXPECT_EQ(Z::formatiere(-0.004, 2), "-0,00");
        EXPECT_EQ(Z::balkenBeschriftungen(0.02834645669291339),
                  (std::vector<std::string>{"0,00", "1,00", "2,00", "3,00", "4,00"}));
        // Labels give the metres per paper centimetre, so 1:200 advances by 2,00 and 1:20 by 0,20.
        EXPECT_EQ(Z::balkenBeschriftungen(mm / 200)[1], "2,00");
        EXPECT_EQ(Z::balkenBeschriftungen(mm / 20)[1], "0,20");
        // 25 is a drop in millimetres; 0.025 m rounded to two places gives 0,03.
        EXPECT_EQ(Z::gefaelleText(CADGefaelle({0, 1}, 25)), "Gefälle 0,03 m");
    }
    Sprache en(ui::AppLanguage::en);
    EXPECT_EQ(Z::formatiere(12.5, 2), "12.50");
    // 1e20 is beyond the range of a 64-bit integer, so formatting must not pass through one.
    EXPECT_EQ(Z::formatiere(1e20, 0), "100000000000000000000");
    // A factor of zero, below zero or NaN has no usable length per centimetre, so there are no
    // labels at all instead of infinite or negative ones.
    EXPECT_TRUE(Z::balkenBeschriftungen(0).empty());
    EXPECT_TRUE(Z::balkenBeschriftungen(-1).empty());
    EXPECT_TRUE(Z::balkenBeschriftungen(std::nan("")).empty());
}

TEST(CADPlanZeichnung, BlattVorschlag) {
    using B = Blattformat;
    using A = Ausrichtung;
    // Picks the smallest larger sheet that holds the wanted width and height in the given
    // orientation. A3 upright is 297 by 420 mm, so a width of 300 already needs A2.
    EXPECT_EQ(Z::blattVorschlag(A::hoch, 300, 400, B::a4), B::a2);
    // 0.04 mm too much is still accepted, so rounding in the measured size does not force the next
    // format.
    EXPECT_EQ(Z::blattVorschlag(A::hoch, 297.04, 420.04, B::a4), B::a3);
    EXPECT_EQ(Z::blattVorschlag(A::quer, 420.04, 297.04, B::a4), B::a3);
    // The orientation is kept: 420 by 297 would fit A3 only if it were turned, so the upright
    // sheet has to be A2.
    EXPECT_EQ(Z::blattVorschlag(A::hoch, 420, 297, B::a4), B::a2);
    EXPECT_EQ(Z::blattVorschlag(A::hoch, 100, 100, B::a3), B::a2); // never the current size or smaller
    // Nothing larger than A1 is offered, so from A1 there is no suggestion. 600 by 900 exceeds its
    // 594 by 841 and gets none either.
    EXPECT_FALSE(Z::blattVorschlag(A::hoch, 10, 10, B::a1));
    EXPECT_FALSE(Z::blattVorschlag(A::hoch, 600, 900, B::a4));
}

// Corners run anticlockwise from (x, y), in sheet points; b is the width and h the height.
std::vector<PlanPunkt> rechteck(double x, double y, double b, double h) {
    return {{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}};
}

// raumEtikett tries the one-line text, then the stacked lines, then the short text. Positions are
// the left end of each line, so the checks add half the text width to get back to the anchor.
TEST(CADPlanZeichnung, RaumEtikett) {
    const double h = 10;
    // 5 m square at 1:100 is 141.7 pt: one centred line, lowered by 0.35 h.
    const auto quadrat = rechteck(0, 0, 5000 * mm / 100, 5000 * mm / 100);
    const double mitte = 2500 * mm / 100;
    const auto eins = Z::raumEtikett("Bad 4,00 m²", {"Bad", "4,00 m²"}, "B", quadrat, {}, h);
    ASSERT_EQ(eins.size(), 1u);
    EXPECT_EQ(eins[0].text, "Bad 4,00 m²");
    const double breite = Z::textBreite("Bad 4,00 m²", h);
    EXPECT_GT(breite, 20);
    nahe({eins[0].bei.x, eins[0].bei.y, eins[0].hoehePt}, {mitte - breite / 2, mitte - 0.35 * h, h}, 1e-9);

    // Two points enclose no area, so there is nowhere to put a label and the result is empty.
    EXPECT_TRUE(Z::raumEtikett("a", {"a"}, "a", {{0, 0}, {10, 10}}, {}, h).empty());

    // Too narrow for any variant: the short text at exactly 1.6 mm, also for a tiny wanted size.
    const auto schmal = rechteck(0, 0, 3, 400);
    for (const double wunsch : {h, 1.0}) {
        const auto k = Z::raumEtikett("Abstellraum", {"Abstell", "raum"}, "A", schmal, {}, wunsch);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0].text, "A");
        EXPECT_EQ(k[0].hoehePt, 4.535433070866143);
    }

    // Fits stacked but not on one line: two lines, top first, centred on the anchor.
    const auto hoch = rechteck(0, 0, 60, 200);
    const auto zwei = Z::raumEtikett("Schlafzimmer 14,20 m²", {"Schlafzimmer", "14,20 m²"}, "S", hoch, {}, h);
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei[0].hoehePt, zwei[1].hoehePt);
    // Lines stand 1.25 text heights apart. The check uses the returned height and not h, as the
    // text may have been shrunk to fit the 60 point width.
    EXPECT_NEAR(zwei[0].bei.y - zwei[1].bei.y, 1.25 * zwei[0].hoehePt, 1e-9);
    EXPECT_NEAR(zwei[0].bei.x + Z::textBreite("Schlafzimmer", zwei[0].hoehePt) / 2, 30, 1e-9);

    // An empty stacked list whose bare box fits gives no lines at all.
    EXPECT_TRUE(Z::raumEtikett(std::string(200, 'W'), {}, "k", hoch, {}, h).empty());

    // L shape whose centroid falls in the notch: the anchor moves to the widest run on its line.
    const std::vector<PlanPunkt> el{{0, 0}, {300, 0}, {300, 40}, {40, 40}, {40, 300}, {0, 300}};
    // The outline is a 300 by 40 bar around (150, 20) plus a 40 by 260 bar around (20, 170). The
    // centroid is (12000 * 150 + 10400 * 20) / 22400 = 89.6, the same on both axes.
    const auto l = Z::raumEtikett("x", {"x"}, "x", el, {}, 4.6);
    ASSERT_EQ(l.size(), 1u);
    // The centroid (89.6, 89.6) lies in the notch; on its line only 0…40 is inside.
    EXPECT_NEAR(l[0].bei.x + Z::textBreite("x", 4.6) / 2, 20, 1e-9);

    // A pillar under the centroid: sample points in the hole fail, the anchor stays in the hole.
    const auto saeule = Z::raumEtikett("Wohnen 30,00 m²", {"Wohnen", "30,00 m²"}, "W",
                                       rechteck(0, 0, 200, 200), {rechteck(90, 90, 20, 20)}, h);
    ASSERT_EQ(saeule.size(), 1u);
    // The room is 200 points wide, so it is the hole that rules out the longer variants. The short
    // text is the last resort and appears even where it does not fit.
    EXPECT_EQ(saeule[0].text, "W");
    EXPECT_NEAR(saeule[0].bei.x + Z::textBreite("W", saeule[0].hoehePt) / 2, 100, 1e-9);
}

// A small house: 10 × 8 m outer walls, one inner wall, two rooms, a free line sticking far out.
CADDocument musterhaus() {
    CADDocument d = CADDocument::neu("Musterhaus");
    // The walls and rooms must carry the id of a storey the document really has, so it is taken
    // from the first one.
    const UUID eg = d.geschosse.front().id;
    d.waende = CADListe<Wand>({wand(eg, {0, 0}, {10000, 0}), wand(eg, {10000, 0}, {10000, 8000}),
                               wand(eg, {10000, 8000}, {0, 8000}), wand(eg, {0, 8000}, {0, 0}),
                               wand(eg, {6000, 0}, {6000, 8000})});
    // The outlines keep 120 away from the wall axes, half of the 240 that wand() passes. The inner
    // wall on x = 6000 thus separates 5880 from 6120.
    d.raeume = CADListe<Raum>({raum(eg, {{120, 120}, {5880, 120}, {5880, 7880}, {120, 7880}}, "Wohnen"),
                               raum(eg, {{6120, 120}, {9880, 120}, {9880, 7880}, {6120, 7880}}, "Küche")});
    return d;
}

// A plain floor-plan drawing for the sample: filled walls, room outlines and labels.
void musterInhalt(const CADDocument&, const CADDocument& inhalt, const PlanEinstellungen&,
                  EbenenStiftMaler& m, const Z::Transform& t, double schrift) {
    // Scales a model point and shifts it by the origin. Neither axis is flipped, so y grows
    // upwards on the sheet as in the model.
    const auto blatt = [&](const CADPoint& p) {
        return PlanPunkt{t.ursprung.x + t.faktor * p.x, t.ursprung.y + t.faktor * p.y};
    };
    for (const auto& w : inhalt.waende) {
        std::vector<PlanPunkt> umriss;
        for (const auto& p : CADWandGeometrie::grundrissUmriss(w))
            umriss.push_back(blatt(p));
        // Filling comes before the outline, so the black stroke stays fully visible on top of the
        // grey.
        m.flaecheFuellen(umriss, PlanFarbe::dunkelgrau());
        m.pfadStrich(umriss, true, PlanFarbe::schwarz(), 0.7);
    }
    for (const auto& r : inhalt.raeume) {
        std::vector<PlanPunkt> umriss;
        for (const auto& p : r.umriss)
            umriss.push_back(blatt(p));
        m.pfadStrich(umriss, true, PlanFarbe::grau(), 0.25);
        // The short label is the first byte of the name, which is a whole character here because
        // both names begin with an ASCII letter. The outline passed is already in sheet points, as
        // the label's fit is judged on paper.
        for (const auto& z : Z::raumEtikett(r.name, {r.name}, r.name.substr(0, 1), umriss, {}, 9 * schrift))
            m.text(z.text, z.bei, z.hoehePt, PlanFarbe::schwarz());
    }
    // The line ends 900 m up, far beyond any sheet, and only the clip can stop it. It is not part
    // of the document, so it does not enlarge the bounds or shift the house.
    m.linieStrich(blatt({5000, 4000}), blatt({5000, 900000}), PlanFarbe::rgb(1, 0, 0), 2);
}

TEST(CADPlanZeichnung, MusterhausAlsPdfUndPng) {
    using namespace testhilfen;
    brauche("pdftotext");
    brauche("pdfinfo");
    Sprache de(ui::AppLanguage::de);
    const CADDocument d = musterhaus();
    auto a3 = blatt(Blattformat::a3, Ausrichtung::quer, Massstab::m1_100);
    a3.projekt = "Musterhaus";
    a3.titel = "Erdgeschoss";
    a3.zeichner = "Planer";
    a3.nordpfeilWinkelGrad = 30;
    a3.fenster = std::vector<CADPlanFenster>{CADPlanFenster(UUID::generate(), CADPlanFenster::Art::grundriss,
                                                            20, 40, 80, 60, Massstab::m1_200, "")};
    auto a4 = blatt(Blattformat::a4, Ausrichtung::hoch, Massstab::m1_50);
    // The second page is fitted, so its stamp must read "Maßstab: eingepasst" while the first page
    // shows 1:100.
    a4.einpassen = true;
    a4.titel = "Eingepasst";
    std::vector<PlanAusgabe::Seite> seiten;
    for (const auto& e : {a3, a4}) {
        const auto groesse = e.blattGroessePt();
        const double w = groesse.first, h = groesse.second;
        // The page is drawn later, when pdf() or png() runs. e refers into the loop's temporary
        // list, which is gone by then, so it is copied into the callback. d is held by reference
        // and must outlive seiten.
        seiten.push_back(
            {w, h, [&d, e, w, h](PlanMaler& m) { Z::zeichneInnen(d, e, m, w, h, musterInhalt); }});
    }
    const std::string pdf = temporaer("musterhaus.pdf");
    schreibeDatei(pdf, PlanAusgabe::pdf(seiten));
    const auto info = fuehreAus("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.ausgabe.find("Pages:           2"), std::string::npos) << info.ausgabe;
    EXPECT_NE(info.ausgabe.find("1190.55 x 841.89 pts"), std::string::npos) << info.ausgabe;
    const auto text = fuehreAus("pdftotext -layout '" + pdf + "' -");
    ASSERT_EQ(text.status, 0);
    for (const char* t :
         {"Projekt: Musterhaus", "Plan: Erdgeschoss", "Maßstab: 1:100", "Datum: 05.03.2025",
          "Gezeichnet: Planer", "Maßstab: eingepasst", "Wohnen", "Küche", "grundriss 1:200", "4,00 m"})
        EXPECT_NE(text.ausgabe.find(t), std::string::npos) << t << "\n" << text.ausgabe;

    const std::string png = temporaer("musterhaus-a3.png");
    // At 72 dots per inch one pixel equals one point, so sheet coordinates serve as pixel
    // positions below. The width of 1190.55 points becomes 1191 pixels.
    schreibeDatei(png, PlanAusgabe::png(seiten[0], 72));
    const Bild b = liesPng(png);
    ASSERT_EQ(b.breite, 1191);
    // The red line running up past the drawing area stops at its edge: red below, paper above the frame.
    const auto [w, h] = a3.blattGroessePt();
    const auto t = Z::transform(a3, w, h, Z::inhaltGrenzen(d, a3));
    // x = 5000 is the middle of the house's bounds and therefore of the centred drawing, about
    // pixel 595. The inner wall at 6000 is well clear of it.
    const int x = static_cast<int>(std::lround(t.ursprung.x + t.faktor * 5000));
    // Pixel rows count from the top, while sheet y counts from the bottom. 60 rows above the
    // middle lies beyond the line's start at y = 4000 and still inside the drawing area, so red
    // must show there.
    const auto rot = b.pixel(x, static_cast<int>(h / 2) - 60);
    EXPECT_GT(rot[0], 200);
    EXPECT_LT(rot[1], 80);
    EXPECT_TRUE(b.weiss(x, 5));                                   // above the frame
    EXPECT_FALSE(b.weiss(x, static_cast<int>(h - t.ursprung.y))); // the wall at y = 0

    // The SVG painter gets the same sheet as well-formed XML with the same texts.
    brauche("xmllint");
    // The SVG is drawn directly through zeichneInnen with the same settings and content drawing as
    // the first page, without going through PlanAusgabe.
    SVGPlanMaler svg(h);
    Z::zeichneInnen(d, a3, svg, w, h, musterInhalt);
    const std::string datei = temporaer("musterhaus.svg");
    schreibeDatei(datei, svg.svg(w, h));
    // With --noout xmllint only parses the file, and its exit status is zero only if the XML is
    // well-formed.
    EXPECT_EQ(fuehreAus("xmllint --noout '" + datei + "'").status, 0);
    const std::string inhalt = liesDatei(datei);
    for (const char* t : {"Projekt: Musterhaus", "Gezeichnet: Planer", "grundriss 1:200", "Küche"})
        EXPECT_NE(inhalt.find(t), std::string::npos) << t;
}

// A section or view sheet keeps what the cut shows (bodies, meshes, storeys) and none of the floor plan.
TEST(CADPlanZeichnung, OhneGrundrissLeertJedeGrundrissListe) {
    // Every list starts with one element, because an empty list would pass the check below even if
    // ohneGrundriss forgot to clear it.
    CADDocument d = CADDocument::neu("Unbenannt");
    // Adds one element with default values and a new id to whichever list is passed. The list
    // arrives as a reference, so the reference has to be stripped from its type before value_type
    // can be named.
    const auto mit = [](auto& liste) {
        auto e = elementart::Grundwerte<typename std::remove_cvref_t<decltype(liste)>::value_type>::leer();
        e.id = UUID::generate();
        liste.push_back(e);
    };
    d.waende.push_back(
        Wand(UUID::generate(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand"));
    d.oeffnungen.push_back(Oeffnung(UUID::generate(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer,
                                    AnschlagSeite::links, false, std::nullopt, std::nullopt));
    mit(d.raeume);
    mit(d.symbole);
    mit(d.bemassungen);
    d.linien.push_back(CADLinie(UUID::generate(), UUID(), {}, {}, 0));
    d.boegen.push_back(CADBogen(UUID::generate(), UUID(), {}, 0, 0, 0, 0));
    d.polylinien.push_back(CADPolylinie(UUID::generate(), UUID(), {}, 0, false));
    d.beschriftungen.push_back(CADBeschriftung(UUID::generate(), UUID(), {}, 0, "", 0));
    d.koerper.push_back(CADKoerper(UUID::generate(), UUID::generate(), UUID::generate(), "Körper",
                                   CADKoerper::Art::quader, {}, 0, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // Stairs, roofs and sections are optional lists. Each must be created before it is
    // dereferenced to add an element.
    d.treppen.emplace();
    mit(*d.treppen);
    d.daecher.emplace();
    mit(*d.daecher);
    d.schnitte.emplace();
    d.schnitte->push_back(CADSchnitt(UUID::generate(), UUID(), "", {}, {}, true));
    const CADDocument o = Z::ohneGrundriss(d);
    EXPECT_TRUE(o.waende.empty() && o.oeffnungen.empty() && o.raeume.empty() && o.symbole.empty() &&
                o.bemassungen.empty() && o.linien.empty() && o.boegen.empty() && o.polylinien.empty() &&
                o.beschriftungen.empty());
    EXPECT_FALSE(o.treppen || o.daecher || o.schnitte || o.patFuellungen);
    // Bodies and storeys have to survive, as a section or view is drawn from them.
    EXPECT_EQ(o.koerper.size(), 1u);
    EXPECT_EQ(o.geschosse, d.geschosse);
}

} // namespace
} // namespace cad_plan_zeichnung_tests

} // namespace kelvo::cad
