// Roof commands: the four ways of making a roof with their defaults and limits, limited changes and
// roof windows.
#include "KelvoCAD/operations/CADStandardName.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

#include <cmath>

namespace kelvo::cad {
namespace {

using baubefehltest::erwartePunkt;
using baubefehltest::LogMitschnitt;

// Makes roofs in four ways, from a drag, a room, an outline and given measures, and checks the
// sizes, defaults and limits they end up with; later tests change a roof and place windows on it.
// Refused calls return nothing and leave the undo count alone. The helper builds a room on the
// active storey and layer from an outline, and the tests insert it directly with aendereDokument,
// which takes an undo step of its own.
Raum raumMit(const CADWerkzeugController& c, std::vector<CADPoint> umriss) {
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, std::move(umriss), "Raum", {},
           2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    return r;
}

TEST(CADDachBefehle, ZugLegtRechteckdachMitVorgabenAn) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    ASSERT_TRUE(dach);
    // The centre lies halfway between the two drag points, and the longer side becomes the length:
    // 8000 along x and 5000 along y give a roof at 0 degrees.
    erwartePunkt(dach->mitte, {4000, 2500});
    EXPECT_EQ(dach->laenge, 8000);
    EXPECT_EQ(dach->breite, 5000);
    EXPECT_EQ(dach->richtungGrad, 0);
    EXPECT_EQ(dach->neigungGrad, 35);
    EXPECT_EQ(dach->traufhoeheMm, 500);
    EXPECT_EQ(dach->ueberstandMm, 500);
    EXPECT_FALSE(dach->polygonUmriss);
    EXPECT_FALSE(dach->krueppelEinzugMm);
    EXPECT_EQ(dach->geschossId, c.aktivesGeschoss()->id);
    EXPECT_EQ(dach->ebeneId, c.aktiveEbene()->id);
    EXPECT_EQ(dach->name, CADStandardName::text("cad.dach.standardName", 1));
    // The local variable dach hides the function of the same name, hence the full qualification.
    EXPECT_EQ(::kelvo::cad::dach(c.dokument(), dach->id), *dach);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::dach(dach->id)});
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);

    // Here the longer side runs along y, so it still becomes the length and the direction turns to
    // 90.
    const auto hoch = c.dachAnlegen({0, 0}, {5000, 8000}, CADDach::Form::pultdach);
    ASSERT_TRUE(hoch);
    EXPECT_EQ(hoch->laenge, 8000);
    EXPECT_EQ(hoch->breite, 5000);
    EXPECT_EQ(hoch->richtungGrad, 90);
    // A drag towards negative coordinates counts by its absolute spans, and equal sides keep the
    // direction at 0.
    const auto quadrat = c.dachAnlegen({0, 0}, {-3000, -3000}, CADDach::Form::walmdach);
    ASSERT_TRUE(quadrat);
    EXPECT_EQ(quadrat->richtungGrad, 0);
    EXPECT_EQ(quadrat->name, CADStandardName::text("cad.dach.standardName", 3));
    // The comparison above would also pass if the text dropped its number, so the digit is checked
    // on its own.
    EXPECT_NE(quadrat->name.find('3'), std::string::npos);
}

TEST(CADDachBefehle, ZugVonHundertMillimeternLegtNichtsAn) {
    CADWerkzeugController c;
    // A span of exactly 100 is refused, so a side must be longer than that; the second call shows
    // that the sign of the drag does not matter.
    EXPECT_FALSE(c.dachAnlegen({0, 0}, {100, 5000}, CADDach::Form::satteldach));
    EXPECT_FALSE(c.dachAnlegen({0, 0}, {5000, -100}, CADDach::Form::satteldach));
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    // The list of roofs itself stays absent, not merely empty.
    EXPECT_FALSE(c.dokument().daecher);
}

TEST(CADDachBefehle, OhneGeschossOderEbeneWirdProtokolliert) {
    auto& log = LogMitschnitt::shared();
    log.neueEintraege();
    for (bool ohneGeschoss : {true, false}) {
        CADDocument doc = CADDocument::neu("Unbenannt");
        if (ohneGeschoss) {
            doc.geschosse = {};
        } else {
            doc.ebenen = {};
        }
        CADWerkzeugController c(doc);
        EXPECT_FALSE(c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach));
        EXPECT_FALSE(
            c.dachNachMass(CADDach::Form::satteldach, {0, 0}, 8000, 5000, 35, 500, 500, std::nullopt));
        EXPECT_EQ(c.anzahlUndoSchritte(), 0);
        const auto e = log.neueEintraege();
        // One entry for each of the two commands; a missing storey and a missing layer share one
        // message.
        ASSERT_EQ(e.size(), 2u);
        for (const auto& x : e) {
            EXPECT_EQ(x.level, "error");
            EXPECT_EQ(x.message, "cad_dach_ohne_geschoss");
            EXPECT_TRUE(x.details.empty());
        }
    }
}

TEST(CADDachBefehle, RaumMitVierPunktenGibtRechteckUeberDemRahmen) {
    CADWerkzeugController c;
    // Four points give a plain roof even when they form no rectangle: the trapezium's frame from
    // (0, 0) to (6000, 4000) yields the centre (3000, 2000).
    const Raum schief = raumMit(c, {{0, 0}, {6000, 0}, {5000, 4000}, {1000, 4000}});
    const Raum schmal = raumMit(c, {{0, 0}, {6000, 0}, {6000, 100}, {0, 100}});
    aendereDokument(c, [&](CADDocument& d) {
        d.raeume.push_back(schief);
        d.raeume.push_back(schmal);
    });
    const auto dach = c.dachAusRaum(schief.id, CADDach::Form::satteldach);
    ASSERT_TRUE(dach);
    erwartePunkt(dach->mitte, {3000, 2000});
    EXPECT_EQ(dach->laenge, 6000);
    EXPECT_EQ(dach->breite, 4000);
    EXPECT_FALSE(dach->polygonUmriss);
    EXPECT_EQ(c.auswahl(), CADAuswahl::dach(dach->id));

    const int schritte = c.anzahlUndoSchritte();
    // The frame of this room is 100 high, a span that a drag is refused for as well.
    EXPECT_FALSE(c.dachAusRaum(schmal.id, CADDach::Form::satteldach));
    EXPECT_FALSE(c.dachAusRaum(UUID::generate(), CADDach::Form::satteldach));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

TEST(CADDachBefehle, LFoermigerRaumGibtPolygondach) {
    CADWerkzeugController c;
    // Six points, so the outline itself is kept. The centre is still that of the frame, (4000,
    // 4000), which for this shape is its inner corner.
    const std::vector<CADPoint> l{{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}};
    const Raum raum = raumMit(c, l);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(raum); });
    const auto dach = c.dachAusRaum(raum.id, CADDach::Form::satteldach);
    ASSERT_TRUE(dach);
    ASSERT_TRUE(dach->polygonUmriss);
    EXPECT_EQ(*dach->polygonUmriss, l);
    erwartePunkt(dach->mitte, {4000, 4000});
    EXPECT_EQ(dach->laenge, 8000);
    EXPECT_EQ(dach->richtungGrad, 0);
    EXPECT_EQ(dach->form, CADDach::Form::satteldach);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
}

TEST(CADDachBefehle, UmrissHatMindestmass) {
    CADWerkzeugController c;
    const auto dach = c.dachAusUmriss({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, CADDach::Form::walmdach,
                                      std::nullopt, std::nullopt);
    ASSERT_TRUE(dach);
    // A square of 300 is enlarged to 500 by 500 and not refused; an outline without points gives
    // no roof.
    EXPECT_EQ(dach->laenge, 500);
    EXPECT_EQ(dach->breite, 500);
    EXPECT_EQ(dach->geschossId, c.aktivesGeschoss()->id);
    EXPECT_FALSE(c.dachAusUmriss({}, CADDach::Form::walmdach, std::nullopt, std::nullopt));
}

TEST(CADDachBefehle, NachMassBegrenztDieWerte) {
    CADWerkzeugController c;
    // Input values and, after soll, the values expected once limited. The length is raised to at
    // least 500, the pitch is held between 5 and 80, and the eaves height stops at 0. NaN for
    // pitch or eaves height falls to the lower bound, so it does not reach the stored roof.
    struct Fall {
        double laenge, neigung, traufe;
        double sollLaenge, sollNeigung, sollTraufe;
    };
    for (const Fall f : {Fall{8000, 90, 300, 8000, 80, 300}, Fall{200, 2, -100, 500, 5, 0},
                         Fall{8000, NAN, NAN, 8000, 5, 0}}) {
        const auto d = c.dachNachMass(CADDach::Form::satteldach, {1, 2}, f.laenge, 6000, f.neigung, f.traufe,
                                      400, 800.0);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->laenge, f.sollLaenge);
        EXPECT_EQ(d->neigungGrad, f.sollNeigung);
        EXPECT_EQ(d->traufhoeheMm, f.sollTraufe);
        EXPECT_FALSE(d->krueppelEinzugMm) << "only half-hip roofs keep an inset";
        erwartePunkt(d->mitte, {1, 2});
    }
}

TEST(CADDachBefehle, KrueppelwalmEinzugAufWirksameBreiteBegrenzt) {
    auto& log = LogMitschnitt::shared();
    log.neueEintraege();
    CADWerkzeugController c;
    const auto d = c.dachNachMass(CADDach::Form::krueppelwalm, {0, 0}, 10000, 8000, 45, 500, 500, 3000.0);
    ASSERT_TRUE(d);
    // The limit is half the effective width times 0.5857864376269049: 4000 · 0.5857864 ≈ 2343.15,
    // so the requested 3000 is cut back.
    EXPECT_DOUBLE_EQ(*d->krueppelEinzugMm, 2343.1457505076196);
    // With the longer side across, the effective width is still the smaller side.
    const auto quer = c.dachNachMass(CADDach::Form::krueppelwalm, {0, 0}, 8000, 10000, 45, 500, 500, 3000.0);
    EXPECT_DOUBLE_EQ(*quer->krueppelEinzugMm, 2343.1457505076196);
    const auto ohne =
        c.dachNachMass(CADDach::Form::krueppelwalm, {0, 0}, 10000, 8000, 45, 500, 500, std::nullopt);
    // For this form a missing inset is stored as 0, while a satteldach stores none.
    EXPECT_EQ(ohne->krueppelEinzugMm, 0.0);
    EXPECT_EQ(c.auswahl(), CADAuswahl::dach(ohne->id));
    const auto e = log.neueEintraege();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].level, "action");
    EXPECT_EQ(e[0].message, "cad_dach_designer_anlegen");
    EXPECT_EQ(e[0].details.at("form"), "krueppelwalm");
}

TEST(CADDachBefehle, AktualisierenBegrenztUndSpartLeereSchritte) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const int start = c.anzahlUndoSchritte();
    c.aktualisiereDach(dach->id, [](CADDach& d) { d.neigungGrad = 85; });
    EXPECT_EQ(::kelvo::cad::dach(c.dokument(), dach->id)->neigungGrad, 80);
    EXPECT_EQ(c.anzahlUndoSchritte(), start + 1);
    // An empty change, a pitch limited back to the stored 80, and an unknown id: none of the three
    // may add a step.
    c.aktualisiereDach(dach->id, [](CADDach&) {});
    c.aktualisiereDach(dach->id, [](CADDach& d) { d.neigungGrad = 90; });
    c.aktualisiereDach(UUID::generate(), [](CADDach& d) { d.neigungGrad = 40; });
    EXPECT_EQ(c.anzahlUndoSchritte(), start + 1);

    // An inset present on any form is limited; an absent one stays absent.
    c.aktualisiereDach(dach->id, [](CADDach& d) {
        // The inset's limit has to follow from the breadth after its own correction: 500 · 0.5 ·
        // 0.5858 ≈ 146.4, whereas the raw 100 would give about 29.3.
        d.breite = 100;
        d.krueppelEinzugMm = 5000;
    });
    const auto neu = ::kelvo::cad::dach(c.dokument(), dach->id);
    EXPECT_EQ(neu->breite, 500);
    EXPECT_DOUBLE_EQ(*neu->krueppelEinzugMm, 500 * 0.5 * 0.5857864376269049);
    EXPECT_EQ(c.auswahl(), CADAuswahl::dach(dach->id));
}

TEST(CADDachBefehle, DachfensterMitMindestmassUndAusserhalbAbgelehnt) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    // Emptied here so that the message list further down holds just the three refusals; neither
    // the window made next nor the polygon roof logs a message in between.
    log.neueEintraege();
    const auto f = c.dachfensterAnlegen(dach->id, 1000, 800, 50, 50);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->breite, 100);
    EXPECT_EQ(f->hoehe, 100);
    EXPECT_FALSE(f->wandId);
    EXPECT_EQ(f->ebeneId, dach->ebeneId);
    EXPECT_EQ(f->abstandAufAchse, 1000);
    EXPECT_EQ(f->art, OeffnungsArt::fenster);
    EXPECT_TRUE(f->oeffnetNachInnen);
    // The position is kept twice, in the roof reference and in abstandAufAchse, which repeats its
    // first coordinate.
    EXPECT_EQ(f->dachOeffnung, (DachOeffnungsBezug{dach->id, 1000, 800}));
    EXPECT_EQ(c.auswahl(), CADAuswahl::oeffnung(f->id));
    ASSERT_NE(c.dokument().oeffnung(f->id), nullptr);

    const auto poly =
        c.dachAusUmriss({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}},
                        CADDach::Form::satteldach, std::nullopt, std::nullopt);
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.dachfensterAnlegen(dach->id, 20000, 0, 800, 800));
    // A window at 0, 0 is turned down on the polygon roof with the same message as one beyond the
    // edge or on an unknown roof.
    EXPECT_FALSE(c.dachfensterAnlegen(poly->id, 0, 0, 800, 800));
    EXPECT_FALSE(c.dachfensterAnlegen(UUID::generate(), 0, 0, 800, 800));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>(3, "error cad_dachfenster_ausserhalb"));

    // The window is selected first, so that the deletion has an entry to take out of the
    // selection.
    c.setzeAuswahl(CADAuswahl::oeffnung(f->id));
    c.loescheDachfenster(f->id);
    EXPECT_EQ(c.dokument().oeffnung(f->id), nullptr);
    EXPECT_TRUE(c.auswahlIstLeer());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.loescheDachfenster(f->id);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

// The inspector's distance row moves a roof window on its roof, as the command line does; a distance
// off the roof changes nothing.
TEST(CADDachBefehle, DachfensterAbstandFolgtDerDachposition) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const auto f = c.dachfensterAnlegen(dach->id, 1000, 800, 800, 800);
    ASSERT_TRUE(f);
    const auto& abstand = *zahlFeld(oeffnungZahlFelder(), "abstand");
    c.setzeZahlFeld(f->id, abstand, 2500);
    EXPECT_EQ(c.dokument().oeffnung(f->id)->abstandAufAchse, 2500);
    // The roof reference has to move together with the distance; its second coordinate, 800, is
    // untouched.
    EXPECT_EQ(c.dokument().oeffnung(f->id)->dachOeffnung, (DachOeffnungsBezug{dach->id, 2500, 800}));
    const int schritte = c.anzahlUndoSchritte();
    // 20000 lies beyond the roof and is refused whole, not cut back to the edge, so neither the
    // position nor the count moves.
    c.setzeZahlFeld(f->id, abstand, 20000);
    EXPECT_EQ(c.dokument().oeffnung(f->id)->dachOeffnung, (DachOeffnungsBezug{dach->id, 2500, 800}));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // Left of the roof's centre, as the command line takes it: not raised to the centre.
    c.setzeZahlFeld(f->id, abstand, -3000);
    EXPECT_EQ(c.dokument().oeffnung(f->id)->abstandAufAchse, -3000);
    EXPECT_EQ(c.dokument().oeffnung(f->id)->dachOeffnung, (DachOeffnungsBezug{dach->id, -3000, 800}));
    // A window whose roof is gone has no surface to leave: the distance is taken as the command line
    // takes it.
    aendereDokument(c, [](CADDocument& d) { d.daecher->clear(); });
    // The same 20000 that was refused above now goes through, and the window still names the
    // removed roof's id.
    c.setzeZahlFeld(f->id, abstand, 20000);
    EXPECT_EQ(c.dokument().oeffnung(f->id)->dachOeffnung, (DachOeffnungsBezug{dach->id, 20000, 800}));
}

} // namespace
} // namespace kelvo::cad
