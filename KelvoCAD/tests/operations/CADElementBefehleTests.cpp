// Move, rotate, mirror and copy of one element through the controller, and the deletes per kind with
// their cascades.
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"
#include "KelvoCAD/tests/operations/OperationenTestHilfen.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::cad::test {
namespace {

namespace lz = listenzugriff;

// Gives the tests a controller and one way to put prepared records into its document. The usual
// pattern is to copy d(), fill the copy with helper functions and write it back through bearbeite
// in a single change. That write is an undo step of its own, so a test that counts steps reads the
// counter with this in mind.
class Element : public ::testing::Test {
protected:
    CADWerkzeugController c;
    // Returns a reference to the controller's document, so reading through d() again after a
    // command shows the new state, while a CADDocument copied from it keeps the old one.
    const CADDocument& d() const { return c.dokument(); }
    void bearbeite(const std::function<void(CADDocument&)>& f) { aendereDokument(c, f); }
    // Stores a symbol at (1000, 0, 450) on the active storey and layer and returns a copy, which
    // later serves both as the id to act on and as the expected state after undo.
    CADSymbol symbol(double winkel) {
        CADSymbol s(UUID::generate(), "tisch", c.aktivesGeschoss()->id, c.aktiveEbene()->id, {1000, 0, 450},
                    winkel, 1, std::nullopt, CADAbmessung{1, 2, 3}, std::nullopt);
        bearbeite([&](CADDocument& doc) { doc.symbole.push_back(s); });
        return s;
    }
};

TEST_F(Element, OpeningSlidesAlongItsWallByTheWorkedValues) {
    CADDocument doc = d();
    const auto w = wand(doc, {0, 0}, {4000, 0});
    const auto o = oeffnung(doc, w.id, 1000);
    bearbeite([&](CADDocument& x) { x = doc; });
    // The shifts add up, since the opening is not put back between cases. Only the part along the
    // wall counts: {0, 500} is at right angles and leaves 1000, then 300 gives 1300, 3200 gives
    // 4500 and -5700 gives -1200. Both last values lie off the 4000 long wall, so moving does not
    // clamp.
    const std::vector<std::pair<CADPoint, double>> faelle{
        {{0, 500}, 1000}, {{300, 0}, 1300}, {{3200, 0}, 4500}, {{-5700, 0}, -1200}};
    for (const auto& [um, soll] : faelle) {
        c.verschiebe(CADAuswahl::oeffnung(o.id), um);
        EXPECT_DOUBLE_EQ(d().oeffnungen[0].abstandAufAchse, soll);
    }
    // Dragging an opening must leave its wall where it is.
    erwarte(d().waende[0].achseEnde, {4000, 0});
}

TEST_F(Element, RotatingASymbolTurnsPointAndAngleInOneStep) {
    const auto s = symbol(30);
    // Read after the symbol was inserted, so that the difference below is the rotation alone.
    const int schritte = c.anzahlUndoSchritte();
    c.drehe(CADAuswahl::symbol(s.id), 90, {0, 0}, false);
    // A quarter turn about the origin takes (1000, 0) to (0, 1000) and the angle from 30 to 120,
    // while the height of 450 is untouched. Point and angle must share one step, or the single
    // undo below would restore only half of the symbol.
    erwarte(CADPoint{d().symbole[0].einfuegepunkt.x, d().symbole[0].einfuegepunkt.y}, {0, 1000});
    EXPECT_EQ(d().symbole[0].einfuegepunkt.z, 450);
    EXPECT_EQ(d().symbole[0].drehungGrad, 120);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.rueckgaengig();
    EXPECT_EQ(d().symbole[0], s);
}

TEST_F(Element, BodyAnglesAddUpWithoutWrapping) {
    CADDocument doc = d();
    auto k = quader(doc);
    bearbeite([&](CADDocument& x) { x = doc; });
    // Starting at 350, three turns of 30 give 440, not 80: the angle is a running sum and is not
    // reduced to one full turn.
    c.aktualisiereKoerper(k.id, [](CADKoerper& b) { b.drehungGrad = 350; });
    for (int i = 0; i < 3; ++i)
        c.drehe(CADAuswahl::koerper(k.id), 30, {0, 0}, false);
    EXPECT_DOUBLE_EQ(koerperIn(d(), k.id).drehungGrad, 440);

    // With the last argument true the source stays at 440 and a new body receives 450. The copy
    // also becomes the selection.
    c.drehe(CADAuswahl::koerper(k.id), 10, {0, 0}, true);
    ASSERT_EQ(d().koerper.size(), 2u);
    // The list element is converted to a typed body before its fields can be read, as the list can
    // hold raw entries too.
    const auto kopie = lz::typisiert<CADKoerper>(d().koerper[1]);
    EXPECT_DOUBLE_EQ(koerperIn(d(), k.id).drehungGrad, 440);
    EXPECT_DOUBLE_EQ(kopie->drehungGrad, 450);
    EXPECT_EQ(c.auswahl(), CADAuswahl::koerper(kopie->id));
    EXPECT_FALSE(kopie->materialId);
}

TEST_F(Element, MirroringASymbolReflectsItsAngleAboutTheAxis) {
    const auto s = symbol(30);
    c.spiegle(CADAuswahl::symbol(s.id), {0, 0}, {1000, 0}, false);
    // Mirroring turns an angle into twice the axis angle minus itself. The axis lies at 0 degrees
    // here, so 30 becomes -30, and the insertion point stays because it is on the axis.
    EXPECT_DOUBLE_EQ(d().symbole[0].drehungGrad, -30);
    c.spiegle(CADAuswahl::symbol(s.id), {0, 0}, {0, -1000}, false); // vertical axis, either direction
    // The axis points down but counts as 90 degrees, so the result is 180 + 30 = 210. Taking its
    // direction as -90 would give -150 instead, and the angle would depend on the order in which
    // the two axis points were picked.
    EXPECT_DOUBLE_EQ(d().symbole[0].drehungGrad, 210);
    erwarte(CADPoint{d().symbole[0].einfuegepunkt.x, d().symbole[0].einfuegepunkt.y}, {-1000, 0});
    c.spiegle(CADAuswahl::symbol(s.id), {0, 0}, {1, 1}, true); // 45°: 90 − 210
    EXPECT_DOUBLE_EQ(d().symbole[1].drehungGrad, -120);
    EXPECT_DOUBLE_EQ(d().symbole[0].drehungGrad, 210);
    // symbol() gave the source an abmessung; the mirrored copy is expected without one.
    EXPECT_FALSE(d().symbole[1].abmessung);

    const int schritte = c.anzahlUndoSchritte();
    // Two equal points define no axis, so the command must do nothing, neither adding a copy nor
    // recording a step.
    c.spiegle(CADAuswahl::symbol(s.id), {5, 5}, {5, 5}, true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

TEST_F(Element, MirroredPolyhedronStaysOutwardFacing) {
    CADDocument doc = d();
    auto p = *CADPolyederGeometrie::ausKoerper(quader(doc));
    p.id = UUID::generate();
    lz::haengeAn(doc.polyeder, p);
    bearbeite([&](CADDocument& x) { x = doc; });
    const double volumen = CADPolyederGeometrie::volumen(p);
    // The signed volume is positive when the faces point outward. This has to hold for the source,
    // or the comparisons below would say nothing about orientation.
    ASSERT_GT(volumen, 0);
    // A reflection reverses the winding of the faces, so copying the mirrored points alone would
    // turn the body inside out and make its volume negative. The same volume with the same sign
    // shows that the winding was turned back.
    c.spiegle(CADAuswahl::polyeder(p.id), {1000, 0}, {1000, 1}, true);
    const auto kopie = lz::typisiert<CADPolyeder>(d().polyeder.back());
    ASSERT_TRUE(kopie);
    EXPECT_NE(kopie->id, p.id);
    EXPECT_NEAR(CADPolyederGeometrie::volumen(*kopie), volumen, 1e-6);
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(*kopie));
    // The axis is the vertical line at x = 1000, so a centre at x = 0 lands at 2000.
    EXPECT_NEAR(kopie->schwerpunkt().x, 2000, 1e-9);
    // Mirroring in place takes the same care as mirroring to a copy, so the stored source is
    // checked as well.
    c.spiegle(CADAuswahl::polyeder(p.id), {0, 0}, {0, 1}, false);
    EXPECT_NEAR(CADPolyederGeometrie::volumen(polyederIn(d(), p.id)), volumen, 1e-6);
}

// A polygon roof is its outline: every way of moving, turning, mirroring or copying it takes the
// outline along point by point, and the ridge direction with it, so its eaves stay the same edges.
class PolygonDach : public Element {
protected:
    using T = CADWerkzeugController::PunktTransform;
    // Serves as the reference through the whole test: SetUp fills it in and stores it, and the
    // expected shape is later computed from this member, not from the document.
    CADDach dach{UUID(), UUID(), UUID(),       "",          CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 0,
                 0,      0,      std::nullopt, std::nullopt};
    void SetUp() override {
        dach.id = UUID::generate();
        dach.geschossId = c.aktivesGeschoss()->id;
        dach.ebeneId = c.aktiveEbene()->id;
        dach.form = CADDach::Form::satteldach;
        dach.mitte = {4000, 4000};
        dach.laenge = 8000;
        dach.breite = 8000;
        dach.neigungGrad = 40;
        // An L: the 8000 square without its upper right quarter. Its inner corner is (4000, 4000),
        // the same point as mitte. The shape has no rotational symmetry, so a wrongly turned
        // outline cannot pass by accident.
        dach.polygonUmriss =
            std::vector<CADPoint>{{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}};
        bearbeite([&](CADDocument& doc) { lz::haengeAn(doc.daecher, dach); });
    }
    // The midpoints of the eaves edges, rounded and sorted: the roof's shape in the plan.
    static std::vector<std::pair<double, double>> traufen(const CADDach& r, const T& t) {
        // The edges are compared as a sorted set, since a transformed roof may list them in
        // another order. Rounding to a thousandth removes the noise of sine and cosine, which
        // would otherwise make the exact comparison of the vectors fail.
        std::vector<std::pair<double, double>> m;
        const auto kanten = CADDachGeometrie::polygonKanten(r);
        // The function returns a value, so a fatal ASSERT is not possible here. EXPECT records the
        // failure, and the loop then runs over an empty list.
        EXPECT_TRUE(kanten);
        for (const auto& k : kanten.value_or(std::vector<CADDachGeometrie::PolygonKante>{})) {
            // Edges that are not sloped carry a gable and not eaves. Leaving them out is what
            // makes the result depend on the ridge direction.
            if (!k.geneigt) continue;
            const CADPoint q = t({(k.a.x + k.b.x) / 2, (k.a.y + k.b.y) / 2});
            m.emplace_back(std::round(q.x * 1000) / 1000, std::round(q.y * 1000) / 1000);
        }
        std::sort(m.begin(), m.end());
        return m;
    }
    // Checks a roof against the source roof put through t. Corner i must be the image of corner i,
    // so the order of the outline is kept even when mirroring. The ASSERTs leave only this helper,
    // not the test that called it.
    void erwarteAbgebildet(const CADDach& ist, const T& t) const {
        erwarte(ist.mitte, t(dach.mitte));
        ASSERT_TRUE(ist.polygonUmriss);
        ASSERT_EQ(ist.polygonUmriss->size(), dach.polygonUmriss->size());
        for (std::size_t i = 0; i < ist.polygonUmriss->size(); ++i)
            erwarte((*ist.polygonUmriss)[i], t((*dach.polygonUmriss)[i]));
        const T gleich = [](const CADPoint& p) { return p; };
        // The result already carries the transformation, so its eaves are taken as they are, while
        // those of the source are moved by t first.
        EXPECT_EQ(traufen(ist, gleich), traufen(dach, t));
    }
};

TEST_F(PolygonDach, FolgtJederTransformationUndJederKopie) {
    const auto a = CADAuswahl::dach(dach.id);
    const CADPoint um{-100, 250};
    const T schub = [=](const CADPoint& p) { return CADPoint{p.x + um.x, p.y + um.y}; };
    // Builds a counterclockwise turn about z. For 90 degrees about (1000, 2000) the corner (0, 0)
    // goes to (3000, 1000).
    const auto dreh = [](double grad, CADPoint z) -> T {
        const double r = grad * std::numbers::pi / 180, k = std::cos(r), s = std::sin(r);
        return [=](const CADPoint& p) {
            return CADPoint{z.x + (p.x - z.x) * k - (p.y - z.y) * s, z.y + (p.x - z.x) * s + (p.y - z.y) * k};
        };
    };
    const T spiegel45 = [](const CADPoint& p) { return CADPoint{p.y, p.x}; };
    // Reflection in the line x = 1000: a point at 0 goes to 2000. Both cases that use it draw
    // their axis along that line.
    const T spiegelY = [](const CADPoint& p) { return CADPoint{2000 - p.x, p.y}; };
    // tue runs the command and erwartet states independently where a point should end up. kopie
    // tells whether the source must stay in the list next to the result.
    struct Fall {
        std::string name;
        std::function<void()> tue;
        T erwartet;
        bool kopie;
    };
    // The same few movements go through the direct command, the preview that is finished with
    // true, and the set commands. All of these ways must give the same roof. Selecting or opening
    // a preview comes first in some entries and must not add an undo step, because the loop allows
    // exactly one.
    const std::vector<Fall> faelle{
        {"verschieben", [&] { c.verschiebe(a, um); }, schub, false},
        {"Massfeld", [&] { c.beginneVorschau(a), c.endeVorschau(true, schub); }, schub, false},
        {"Menge", [&] { c.waehle(std::vector{a}), c.verschiebeAuswahlMenge(um); }, schub, false},
        {"Alt-Zug", [&] { c.kopiere(a, schub); }, schub, true},
        {"duplizieren", [&] { c.waehle(std::vector{a}), c.dupliziereAuswahlMenge(um); }, schub, true},
        {"drehen",
         [&] {
             c.drehe(a, 90, {1000, 2000}, false);
         },
         dreh(90, {1000, 2000}), false},
        {"drehen Kopie",
         [&] {
             c.drehe(a, 30, {0, 0}, true);
         },
         dreh(30, {0, 0}), true},
        {"Drehzug",
         [&] {
             c.beginneVorschau(a), c.endeVorschau(true, dreh(-60, {5, 5}));
         },
         dreh(-60, {5, 5}), false},
        {"Menge drehen",
         [&] {
             c.waehle(std::vector{a}), c.dreheAuswahlMenge(45, {0, 0}, true);
         },
         dreh(45, {0, 0}), true},
        {"spiegeln",
         [&] {
             c.spiegle(a, {0, 0}, {1, 1}, false);
         },
         spiegel45, false},
        {"spiegeln Kopie",
         [&] {
             c.spiegle(a, {1000, 0}, {1000, -1}, true);
         },
         spiegelY, true},
        {"Menge spiegeln",
         [&] {
             c.waehle(std::vector{a}), c.spiegleAuswahlMenge({1000, 5}, {1000, 9}, false);
         },
         spiegelY, false},
        {"Spiegelzug", [&] { c.beginneVorschau(a), c.endeVorschau(true, spiegel45); }, spiegel45, false},
    };
    const CADDocument vorher = d();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const int schritte = c.anzahlUndoSchritte();
        f.tue();
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
        // A copy is appended behind its source, so the last roof is the one to check in either
        // case. The ASSERT keeps back() from running on a list of the wrong size.
        ASSERT_EQ(d().daecher->size(), f.kopie ? 2u : 1u);
        if (f.kopie) {
            EXPECT_EQ((*d().daecher)[0], dach) << "the source stays";
        }
        erwarteAbgebildet(d().daecher->back(), f.erwartet);
        // Undoing brings the document back to the single untouched roof, which the next case needs
        // as its start.
        c.rueckgaengig();
        EXPECT_TRUE(d() == vorher);
    }
}

TEST_F(Element, WallsUseTheSmartDragInPlaceButNeverForCopies) {
    CADDocument doc = d();
    const auto w = wand(doc, {0, 0}, {4000, 0});
    oeffnung(doc, w.id, 1000);
    oeffnung(doc, w.id, 3000);
    bearbeite([&](CADDocument& x) { x = doc; });
    // The callback stands in for the smart drag and only counts, so a wall that stays at {0, 0}
    // shows that the controller handed over the move instead of also doing it itself.
    int smartAufrufe = 0;
    c.smartWandZugAusfuehren = [&](const UUID&, const CADWerkzeugController::PunktTransform&) {
        ++smartAufrufe;
    };
    c.verschiebe(CADAuswahl::wand(w.id), {0, 100});
    EXPECT_EQ(smartAufrufe, 1);
    erwarte(d().waende[0].achseStart, {0, 0});

    // A copy is a plain transformation with no call to the smart drag. It brings along both
    // openings, attached to the new wall at their old distances, so the document ends up with
    // four.
    const auto kopie = c.kopiere(CADAuswahl::wand(w.id), [](const CADPoint& p) {
        return CADPoint{p.x, p.y + 1000};
    });
    EXPECT_EQ(smartAufrufe, 1);
    ASSERT_TRUE(kopie);
    ASSERT_EQ(d().waende.size(), 2u);
    ASSERT_EQ(d().oeffnungen.size(), 4u);
    EXPECT_EQ(d().oeffnungen[2].wandId, kopie->id);
    EXPECT_EQ(d().oeffnungen[3].abstandAufAchse, 3000);
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{*kopie}));

    // With the setting off the controller moves the wall itself, even though the callback is still
    // installed.
    bearbeite([](CADDocument& x) { x.smartWand = false; });
    c.verschiebe(CADAuswahl::wand(w.id), {0, 100});
    EXPECT_EQ(smartAufrufe, 1);
    erwarte(d().waende[0].achseStart, {0, 100});
}

TEST_F(Element, MissingElementsReferencesAndBadNumbersLeaveNoUndoStep) {
    const int schritte = c.anzahlUndoSchritte();
    const auto id = UUID::generate();
    // The id is freshly made and belongs to nothing, so there is no record to copy and the result
    // is empty.
    EXPECT_FALSE(c.kopiere(CADAuswahl::linie(id), [](const CADPoint& p) { return p; }));
    EXPECT_FALSE(c.kopiere(CADAuswahl::referenz(id), [](const CADPoint& p) { return p; }));
    const auto s = symbol(0);
    // Such numbers have to be turned away before the change is made. NaN is not equal even to
    // itself, so comparing the old state with the new one would see a change and store it.
    c.verschiebe(CADAuswahl::symbol(s.id), {NAN, 0});
    c.drehe(CADAuswahl::symbol(s.id), INFINITY, {0, 0}, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1); // the symbol's own insertion only
    // Moved by nothing, turned by nothing: no change, so no step.
    c.verschiebe(CADAuswahl::symbol(s.id), {0, 0});
    c.drehe(CADAuswahl::symbol(s.id), 0, {0, 0}, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // The first real movement. It shows that the counter stood still above because nothing had
    // changed, and not because steps are not recorded.
    c.verschiebe(CADAuswahl::symbol(s.id), {10, 0});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    // The same for a set.
    c.setzeAuswahl(CADAuswahl::symbol(s.id));
    c.verschiebeAuswahlMenge({0, 0});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    // A shift of the whole selection counts as one step, and only if something moves.
    c.verschiebeAuswahlMenge({0, 10});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 3);
}

class Loeschen : public Element {};

TEST_F(Loeschen, AWallTakesItsOpeningsOnly) {
    CADDocument doc = d();
    const auto w = wand(doc, {0, 0}, {4000, 0});
    const auto andere = wand(doc, {0, 0}, {0, 4000});
    for (double a : {500.0, 1500.0, 2500.0})
        oeffnung(doc, w.id, a);
    const auto fremd = oeffnung(doc, andere.id, 1000);
    // A roof window has no wall id. It must not be mistaken for an opening of the deleted wall and
    // has to survive.
    Oeffnung dachfenster(UUID::generate(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer,
                         AnschlagSeite::links, false, std::nullopt,
                         DachOeffnungsBezug{UUID::generate(), 0, 0});
    doc.oeffnungen.push_back(dachfenster);
    bearbeite([&](CADDocument& x) { x = doc; });
    c.setzeAuswahl(CADAuswahl::wand(andere.id));
    c.waehleHinzu(CADAuswahl::wand(w.id));
    // Of five openings the three on w go, leaving the one on the other wall and the roof window. w
    // also drops out of the selection, which then holds just the other wall again.
    c.loescheWand(w.id);
    ASSERT_EQ(d().oeffnungen.size(), 2u);
    EXPECT_EQ(d().oeffnungen[0].id, fremd.id);
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(andere.id));

    const int schritte = c.anzahlUndoSchritte();
    // The wall is already gone, and the next call passes a wall's id to the delete for rooms.
    // Neither finds anything, so neither records a step, and the remaining wall stays.
    c.loescheWand(w.id);
    c.loescheRaum(andere.id); // an id of another kind
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(d().waende.size(), 1u);
}

TEST_F(Loeschen, DuplicateIdsAndHandlesGoTogether) {
    CADDocument doc = d();
    const auto l = linie(doc, {0, 0}, {1, 0});
    // The same line is stored twice under one id. Deleting by id has to remove both, and both
    // selection entries with them, or a handle would be left that points to nothing.
    doc.linien.push_back(l);
    bearbeite([&](CADDocument& x) { x = doc; });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::linie(l.id), CADAuswahl::linie(l.id)});
    c.loescheLinie(l.id);
    EXPECT_TRUE(d().linien.empty());
    EXPECT_TRUE(c.auswahlMenge().empty());
}

TEST_F(Loeschen, ARoofTakesItsWindowsDormersAndGablesAndUndoRestoresThem) {
    CADDocument doc = d();
    CADDach dach(UUID::generate(), UUID(), UUID(), "Dach", CADDach::Form::satteldach, {0, 0}, 8000, 6000, 0,
                 40, 0, 0, std::nullopt, std::nullopt);
    // Apart from the id the two roofs are identical, so the cascade can tell their dormers apart
    // only by the roof id these carry.
    CADDach anderes = dach;
    anderes.id = UUID::generate();
    // The optional list has to be created first, because the calls below append through a
    // dereference.
    doc.daecher.emplace();
    lz::haengeAn(*doc.daecher, dach);
    lz::haengeAn(*doc.daecher, anderes);
    auto gaube = [](const UUID& dachId) {
        return CADGaube(UUID::generate(), dachId, UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
    };
    doc.gauben.emplace();
    lz::haengeAn(*doc.gauben, gaube(dach.id));
    lz::haengeAn(*doc.gauben, gaube(anderes.id));
    doc.giebel.emplace();
    lz::haengeAn(*doc.giebel,
                 CADGiebel(UUID::generate(), dach.id, UUID::generate(), "G", 1, CADGiebel::Stil::putz, {}));
    // This window belongs to the roof through its roof reference and must go with it, while the
    // wall opening added below must stay.
    Oeffnung fenster(UUID::generate(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer,
                     AnschlagSeite::links, false, std::nullopt, DachOeffnungsBezug{dach.id, 0, 0});
    doc.oeffnungen.push_back(fenster);
    const auto w = wand(doc, {0, 0}, {1000, 0});
    oeffnung(doc, w.id, 500);
    bearbeite([&](CADDocument& x) { x = doc; });
    const CADDocument vorher = d();

    // Two roofs and two dormers become one each, the only gable goes, and of the two openings the
    // one in the wall remains.
    c.loescheDach(dach.id);
    ASSERT_TRUE(d().daecher);
    EXPECT_EQ(d().daecher->size(), 1u);
    EXPECT_EQ(d().gauben->size(), 1u);
    EXPECT_FALSE(d().giebel); // emptied: absent
    EXPECT_EQ(d().oeffnungen.size(), 1u);
    c.rueckgaengig();
    // One undo brings back the roof and everything the cascade took, so the delete has to be a
    // single step.
    EXPECT_EQ(d(), vorher);

    // Once both roofs are deleted, the lists of roofs and dormers are absent, not left behind
    // empty.
    c.loescheDach(dach.id);
    c.loescheDach(anderes.id);
    EXPECT_FALSE(d().daecher);
    EXPECT_FALSE(d().gauben);
}

TEST_F(Loeschen, ASectionTakesThePlansShowingIt) {
    CADDocument doc = d();
    const CADSchnitt a{UUID::generate(), c.aktiveEbene()->id, "A", {0, 0}, {10, 0}, true};
    const CADSchnitt b{UUID::generate(), c.aktiveEbene()->id, "B", {0, 5}, {10, 5}, true};
    doc.schnitte = CADListe<CADSchnitt>{a, b};
    // Builds a plan as raw JSON. The section id sits inside einstellungen, not at the top level,
    // and the key is left out entirely when there is no section.
    auto plan = [](const UUID& id, std::optional<UUID> schnitt, const char* art) {
        json::JSONObject e;
        e.set("planArt", json::JSONValue(std::string(art)));
        if (schnitt) e.set("schnittId", json::JSONValue(schnitt->uuidString()));
        json::JSONObject o;
        o.set("id", json::JSONValue(id.uuidString()));
        o.set("einstellungen", json::JSONValue(std::move(e)));
        return CADRohElement{json::JSONValue(std::move(o))};
    };
    const UUID bleibt = UUID::generate();
    doc.plaene.push_back(plan(UUID::generate(), a.id, "schnitt"));
    // This plan calls itself a grundriss but refers to section a, and it is deleted too: the
    // reference decides, not planArt. Of the four plans, the one for b and the one without a
    // section remain.
    doc.plaene.push_back(plan(UUID::generate(), a.id, "grundriss"));
    doc.plaene.push_back(plan(bleibt, b.id, "schnitt"));
    doc.plaene.push_back(plan(UUID::generate(), std::nullopt, "grundriss"));
    bearbeite([&](CADDocument& x) { x = doc; });
    c.loescheSchnitt(a.id);
    EXPECT_EQ(d().plaene.size(), 2u);
    EXPECT_EQ(d().plaene[0].uuidFeld("id"), bleibt);
    // Deleting the last section makes the list absent.
    c.loescheSchnitt(b.id);
    EXPECT_FALSE(d().schnitte);
}

TEST_F(Loeschen, TheLastStairLeavesNoListAndADormerLeavesTheSelection) {
    CADDocument doc = d();
    CADTreppe t(UUID::generate(), {}, {}, {}, {}, 0, 0, 0, std::nullopt, std::nullopt);
    doc.treppen = CADListe<CADTreppe>{t};
    const CADGaube g(UUID::generate(), UUID(), UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
    doc.gauben.emplace();
    lz::haengeAn(*doc.gauben, g);
    bearbeite([&](CADDocument& x) { x = doc; });
    c.setzeAuswahl(CADAuswahl::treppe(t.id));
    // Deleting the dormer must leave the selected stair selected; deleting the stair itself then
    // empties the selection.
    c.loescheGaube(g.id);
    EXPECT_FALSE(d().gauben);
    EXPECT_EQ(c.auswahl(), CADAuswahl::treppe(t.id));
    c.loescheTreppe(t.id);
    EXPECT_FALSE(d().treppen);
    EXPECT_FALSE(c.auswahl());
    // The saved text must not contain the key at all. An empty list would be written out and make
    // the file differ from one that had no stairs.
    const auto text = CADDocumentJSON::text(d());
    EXPECT_EQ(text.find("\"treppen\""), std::string::npos);
}

} // namespace
} // namespace kelvo::cad::test
