// Drawing walls: live snapping, typed lengths, the commit with its end snap, chaining and rooms.
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::test {

// The chain mode is passed with every commit; none is assumed.
template <typename C>
concept WandOhneKettenzug = requires(C& c) {
    // A call with two arguments, which would compile if the chain mode had a default. It sits in a
    // template because there a call that does not fit makes the concept false instead of stopping
    // the build.
    c.beendeWand(200.0, 2800.0);
};
static_assert(!WandOhneKettenzug<CADWerkzeugController>);

TEST(CADWand, LiveFangAnWandpunkten) {
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {3000, 0})});
    c.beginneLinie({0, 1000});
    // {2990, 40} lies about 41 mm from the wall's end and {1510, 30} below about 32 mm from its
    // middle; both are near enough to be taken. The last argument switches the snap, and false
    // keeps the raw point.
    const auto e1 = c.aktualisiereEnde({2990, 40}, true);
    EXPECT_EQ(e1.punkt, (CADPoint{3000, 0}));
    EXPECT_EQ(e1.regel, CADFang::Regel::endpunkt);
    EXPECT_EQ(c.zeichneBis(), (CADPoint{3000, 0}));
    const auto e2 = c.aktualisiereEnde({1510, 30}, true);
    EXPECT_EQ(e2.punkt, (CADPoint{1500, 0}));
    EXPECT_EQ(e2.regel, CADFang::Regel::mitte);
    const auto roh = c.aktualisiereEnde({1510, 30}, false);
    EXPECT_EQ(roh.punkt, (CADPoint{1510, 30}));
    EXPECT_EQ(roh.regel, CADFang::Regel::keine);
}

TEST(CADWand, WinkelFangOhneObjekt) {
    CADWerkzeugController c;
    c.beginneLinie({0, 0});
    // The angle snap changes the direction and keeps the length. {1000, 80} is 1003.19 long at
    // about 4.6° and falls on the x axis; {1000, 600} is 1166.19 long at about 31° and turns to
    // 30°, which gives 1166.19 * 0.866 = 1009.95 and 1166.19 * 0.5 = 583.10.
    const auto o = c.aktualisiereEnde({1000, 80}, true);
    EXPECT_EQ(o.regel, CADFang::Regel::orthogonal);
    erwartePunkt(o.punkt, {1003.19, 0}, 0.005);
    const auto w = c.aktualisiereEnde({1000, 600}, true);
    EXPECT_EQ(w.regel, CADFang::Regel::winkel);
    erwartePunkt(w.punkt, {1009.95, 583.10}, 0.005);
}

// The live end knows no origin: 36 mm from (0, 0) with no element there, the direction decides.
TEST(CADWand, LiveEndeOhneUrsprungsfang) {
    CADWerkzeugController c;
    c.beginneLinie({0, 3000});
    // The pointer is 20 beside and 2970 below the start, so the stroke turns straight down at its
    // length of about 2970.07 and ends near y = 29.93, not at 0.
    const auto e = c.aktualisiereEnde({20, 30}, true);
    EXPECT_EQ(e.regel, CADFang::Regel::orthogonal);
    erwartePunkt(e.punkt, {0, 3000 - std::hypot(20.0, 2970.0)}, 1e-9);
    EXPECT_EQ(c.zeichneBis(), e.punkt);
}

TEST(CADWand, RasterNurAufStrahlUndOhneStart) {
    CADWerkzeugController c;
    // Without a start the grid (100 mm) decides; with fangAktiv off the point stays.
    c.aktualisiereEnde({1234, 1260}, true);
    EXPECT_EQ(c.zeichneBis(), (CADPoint{1200, 1300}));
    c.fangAktiv.setze(false);
    EXPECT_EQ(c.aktualisiereEnde({1234, 1260}, true).regel, CADFang::Regel::keine);
    // punkteProMM 0 does not divide by zero.
    c.punkteProMM.setze(0);
    EXPECT_EQ(c.aktualisiereEnde({5, 5}, true).regel, CADFang::Regel::keine);
}

TEST(CADWand, GetippteLaenge) {
    CADWerkzeugController c;
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({1000, 17}, false);
    // The typed length runs along the live direction. {1000, 17} is about 1° off the x axis and is
    // straightened, giving {2500, 0}; {1000, 100} is about 5.7° off and keeps its direction, so x
    // becomes 2500 * 1000 / 1004.99 = 2487.59.
    c.wandLaengeSetzen(2500);
    EXPECT_EQ(c.zeichneBis(), (CADPoint{2500, 0}));
    c.aktualisiereEnde({1000, 100}, false);
    c.wandLaengeSetzen(2500);
    erwartePunkt(*c.zeichneBis(), {2487.59, 248.76}, 0.005);
    // Ignored for non-positive values and without a stroke; a stroke without live end goes along x.
    c.wandLaengeSetzen(0);
    c.wandLaengeSetzen(std::nan(""));
    erwartePunkt(*c.zeichneBis(), {2487.59, 248.76}, 0.005);
    // A new stroke drops the old live end; were it kept, the length 100 would run towards
    // {2487.59, 248.76} instead of along x.
    c.beginneLinie({10, 10});
    c.wandLaengeSetzen(100);
    EXPECT_EQ(c.zeichneBis(), (CADPoint{110, 10}));
    c.abbrucheZeichnen();
    c.wandLaengeSetzen(100);
    EXPECT_FALSE(c.zeichneBis().has_value());
}

TEST(CADWand, CommitBautWandUndKette) {
    CADWerkzeugController c;
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({3000, 0}, false);
    const auto w = c.beendeWand(240, 2600, std::nullopt);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->geschossId, c.aktivesGeschoss()->id);
    EXPECT_EQ(w->ebeneId, c.aktiveEbene()->id);
    EXPECT_EQ(w->dicke, 240);
    EXPECT_EQ(w->hoehe, 2600);
    EXPECT_EQ(w->ausrichtung, WandAusrichtung::mittig);
    EXPECT_EQ(w->schnittstil, "vollwand");
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(w->id));
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    // Chain mode: the next stroke starts at the end.
    EXPECT_EQ(c.zeichneVon(), (CADPoint{3000, 0}));
    EXPECT_EQ(c.zeichneBis(), (CADPoint{3000, 0}));
    // A zero-length stroke commits nothing and ends.
    EXPECT_FALSE(c.beendeWand(240, 2600, std::nullopt).has_value());
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);

    c.beginneLinie({0, 0});
    c.aktualisiereEnde({0, 1000}, false);
    // beendeLinie commits the stroke too, but does not go on to a next one, so no drawing state is
    // left.
    ASSERT_TRUE(c.beendeLinie(200, 2800).has_value());
    EXPECT_FALSE(c.zeichnetGerade());
}

TEST(CADWand, EndfangNurAufDemAktivenGeschoss) {
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {3000, 0}, {3000, 3000})});
    c.beginneLinie({0, 0});
    // The live snap is off, so the stored end is 40 mm beside the wall's end; the move to {3000,
    // 0} comes from the snap that beendeWand makes itself.
    c.aktualisiereEnde({3000, 40}, false);
    EXPECT_EQ(c.beendeWand(200, 2800, false)->achseEnde, (CADPoint{3000, 0}));

    // The same on another storey: no snap.
    CADWerkzeugController d;
    Wand fremd = wandAuf(d, {3000, 0}, {3000, 3000});
    fremd.geschossId = UUID::generate();
    fuegeWaendeHinzu(d, {fremd});
    d.beginneLinie({0, 0});
    d.aktualisiereEnde({3000, 40}, false);
    EXPECT_EQ(d.beendeWand(200, 2800, false)->achseEnde, (CADPoint{3000, 40}));

    // A wall end within 1 mm of the start is never taken.
    CADWerkzeugController e;
    // The end {0, 0.5} is 29.5 mm from the drawn end and would be in reach, yet taking it would
    // leave a wall of 0.5 mm.
    fuegeWaendeHinzu(e, {wandAuf(e, {0, 0.5}, {-3000, 0})});
    e.beginneLinie({0, 0});
    e.aktualisiereEnde({0, 30}, false);
    EXPECT_EQ(e.beendeWand(200, 2800, false)->achseEnde, (CADPoint{0, 30}));
}

TEST(CADWand, EndfangSpaetereGewinntGleichstand) {
    CADWerkzeugController c;
    const Wand a = wandAuf(c, {1000, 20}, {1000, 3000});
    const Wand b = wandAuf(c, {1000, -20}, {1000, -3000});
    // Both ends are 20 mm from {1000, 0}, so their order in this list decides: b comes after a and
    // its end {1000, -20} is taken. Swapping them changes the result.
    fuegeWaendeHinzu(c, {a, b});
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({1000, 0}, false);
    EXPECT_EQ(c.beendeWand(200, 2800, false)->achseEnde, (CADPoint{1000, -20}));
}

TEST(CADWand, OhneGeschossKeineWand) {
    auto& log = LogMitschnitt::shared();
    // Fetches and drops what was logged before in the shared recorder, so that the last check sees
    // the one message of this test.
    log.neueMeldungen();
    CADDocument d = CADWerkzeugController::standardDokument();
    d.geschosse.clear();
    CADWerkzeugController c(d);
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({1000, 0}, false);
    EXPECT_FALSE(c.beendeWand(200, 2800, std::nullopt).has_value());
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_wand_ohne_geschoss"});
}

TEST(CADWand, VierteWandSchliesstRaumEinUndo) {
    CADWerkzeugController c;
    zeichneKette(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    EXPECT_TRUE(c.dokument().raeume.empty());
    const int schritte = c.anzahlUndoSchritte();
    c.beginneLinie({0, 3000});
    // 30 mm from the first corner; the end snap in beendeWand puts the end on {0, 0} and so closes
    // the ring.
    c.aktualisiereEnde({0, 30}, false);
    const auto vierte = c.beendeWand(200, 2800, std::nullopt);
    ASSERT_TRUE(vierte.has_value());
    EXPECT_EQ(vierte->achseEnde, (CADPoint{0, 0}));
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    const Raum& r = c.dokument().raeume[0];
    // The standard name in the current language, numbered from 1.
    EXPECT_EQ(r.name, CADControllerTexte::text("cad.raum.standardName", {1}));
    EXPECT_NE(r.name, "cad.raum.standardName");
    EXPECT_EQ(r.nummer, "");
    EXPECT_EQ(r.lichteHoehe, 2500.0);
    EXPECT_EQ(r.flaechenErmittlung, FlaechenErmittlung::licht);
    EXPECT_EQ(r.quellWandIds.size(), 4u);
    EXPECT_EQ(r.geschossId, c.aktivesGeschoss()->id);
    // The clear outline lies on the inner faces of the 200 mm walls.
    ASSERT_EQ(r.umriss.size(), 4u);
    // Centred walls of 200 mm reach 100 inwards, so the 4000 by 3000 axes leave x from 100 to 3900
    // and y from 100 to 2900. The order of the corners is left open.
    for (const CADPoint& p : r.umriss) {
        EXPECT_TRUE(std::abs(p.x - 100) < 1e-6 || std::abs(p.x - 3900) < 1e-6) << p.x;
        EXPECT_TRUE(std::abs(p.y - 100) < 1e-6 || std::abs(p.y - 2900) < 1e-6) << p.y;
    }
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(vierte->id));
    // Wall and room share one step, so the single undo below takes both away and leaves three
    // walls.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);

    c.rueckgaengig();
    EXPECT_TRUE(c.dokument().raeume.empty());
    EXPECT_EQ(c.dokument().waende.size(), 3u);

    // A further wall touching the ring adds no second room.
    c.wiederholen();
    c.beginneLinie({4000, 0});
    c.aktualisiereEnde({6000, 0}, false);
    c.beendeWand(200, 2800, false);
    EXPECT_EQ(c.dokument().raeume.size(), 1u);
}

TEST(CADWand, OhneRingschalterKeinRaum) {
    CADWerkzeugController c;
    // The switch governs the room made on commit; the explicit call below still finds the closed
    // ring and makes the room. Its nullopt means there is nothing to report.
    c.wandringErzeugtRaum = false;
    zeichneKette(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
    EXPECT_TRUE(c.dokument().raeume.empty());
    EXPECT_EQ(c.raeumeAusWaendenErzeugenMitMeldung(), std::nullopt);
    EXPECT_EQ(c.dokument().raeume.size(), 1u);
}

TEST(CADWand, AbbruchBehaeltDokumentUndAuswahl) {
    CADWerkzeugController c;
    zeichneKette(c, {{0, 0}, {1000, 0}});
    const auto auswahl = c.auswahl();
    c.beginneLinie({0, 0});
    c.eingabe.setze("2,");
    c.bogenWinkelSetzen(45);
    c.abbrucheZeichnen();
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_EQ(c.eingabe(), "");
    EXPECT_FALSE(c.bogenWinkelOverride().has_value());
    // Unlike undo, which empties the selection, cancelling a stroke leaves it as it was.
    EXPECT_EQ(c.auswahl(), auswahl);
    EXPECT_EQ(c.dokument().waende.size(), 1u);
}

// The wall's rows obey the rules the command line words: the top above the lower edge, an axis of at
// least the smallest measure, every value inside the model. A refused value makes no step.
TEST(CADWand, FelderHaltenOberkanteAchseUndModellgrenze) {
    CADWerkzeugController c;
    Wand w = wandAuf(c, {0, 0}, {4000, 0});
    w.hoehe = 2800;
    w.basisVersatz = 500;
    fuegeWaendeHinzu(c, {w});
    const auto& hoehe = *zahlFeld(wandZahlFelder(), "hoehe");
    const auto& dicke = *zahlFeld(wandZahlFelder(), "dicke");
    const auto& laenge = *zahlFeld(wandZahlFelder(), "laenge");
    struct Fall {
        const CADZahlFeld<Wand>* feld;
        double wert;
        bool genommen;
    };
    // The cases run in this order on one wall and build on each other. With the lower edge at 500,
    // a height of 500 leaves nothing and is refused, while 501 is taken. A thickness of 1e9 is
    // still inside the model, 2e9 is not. The last case stretches an axis of 0.002 back to 3000,
    // so even so short a wall must keep a usable direction.
    for (const Fall f : {Fall{&hoehe, 500, false}, Fall{&hoehe, 0, false}, Fall{&hoehe, 501, true},
                         Fall{&dicke, 2e9, false}, Fall{&dicke, 1e9, true}, Fall{&laenge, 0.0005, false},
                         Fall{&laenge, 0.002, true}, Fall{&laenge, 3000, true}}) {
        SCOPED_TRACE(std::string(f.feld->option) + " " + std::to_string(f.wert));
        const Wand vorher = *c.dokument().wand(w.id);
        const int schritte = c.anzahlUndoSchritte();
        c.setzeZahlFeld(w.id, *f.feld, f.wert);
        const Wand& nachher = *c.dokument().wand(w.id);
        if (f.genommen) {
            // The length is measured on the axis itself, the other fields through their own
            // reader.
            EXPECT_NEAR(f.feld == &laenge ? nachher.achsenlaenge() : f.feld->lies(nachher), f.wert, 1e-9);
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
        } else {
            EXPECT_EQ(nachher, vorher);
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
        }
    }
}

} // namespace kelvo::cad::test
