// The body and polyhedron inspectors on the offscreen platform, in German: the number rows with the
// user coordinate system, typed expressions, refusals and step buttons; push/pull; the polyhedron's
// statistics, topology modes and edits; both reached through the inspector dispatch.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/CADKoerperInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/CADPolyederInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>
#include <cmath>
#include <string>

namespace koerper_inspektor_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Real widgets get synthetic focus, key and mouse events, and the tests then compare what the rows
// show with what the controller's document stores. Aufbau owns the controller, a window and two
// bodies; PolyederAufbau adds a cube with its own inspector. Body rows are mostly committed by
// moving the focus to a neighbouring field, and the polyhedron's by Return, a click or a direct
// call. Undo counts taken before an action tell whether it became a step. A view standing alone is
// often refreshed by hand, while the dispatch test relies on the event loop alone.
void drehe(int runden = 3) {
    // Several passes, so that work queued while one pass runs can still be done before a test
    // reads the widgets.
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// Types over the whole text as a user would (an empty text by deleting it).
void tippe(QLineEdit* e, const QString& text) {
    // The field must really hold the focus: eingeben commits by moving it away, and a field that
    // never had it would lose nothing.
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    // keyClicks sends no event for an empty string, so the old text would stay; Backspace removes
    // the selection instead.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// The random name keeps section states of earlier runs out. Being static, the store outlives every
// Aufbau that hands it on, and repeated calls return the same one.
kelvo::platform::UserDefaults& leereVorgaben() {
    static kelvo::platform::UserDefaults vorgaben("kelvo-koerper-tests-" + UUID::generate().uuidString());
    return vorgaben;
}

// The controller is declared before the window on purpose: members are destroyed in reverse order,
// so the window and the views it owns go first, while the controller they were built on still
// exists.
struct Aufbau {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    QVBoxLayout* spalte;
    // Takes the focus away from a row, which is what commits the row's text.
    QLineEdit* anderes;
    UUID quader, zylinder;

    Aufbau() {
        kelvo::ui::InspectorSectionZustand::setDefaults(leereVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        spalte = new QVBoxLayout(&fenster);
        anderes = new QLineEdit;
        // The layout belongs to the window, so added widgets become the window's children and are
        // deleted with it; nothing here needs a delete.
        spalte->addWidget(anderes);
        fenster.resize(340, 1400);
        const auto& d = controller.dokument();
        auto q = CADKoerper::vorlage(CADKoerper::Art::quader, d.geschosse.front().id, d.ebenen.front().id,
                                     "Box", {0, 0, 0});
        // The push/pull numbers start from these 500 mm: 500 + 10 gives 510, and 510 − 600 would
        // fall below zero.
        q.breite = q.tiefe = q.hoehe = 500;
        quader = *controller.koerperAnlegen(q);
        auto z = CADKoerper::vorlage(CADKoerper::Art::zylinder, d.geschosse.front().id, d.ebenen.front().id,
                                     "Säule", {3000, 0, 0});
        // Width and depth are left without a value, not set to 0. KindsShapeTheRows needs this to
        // show that a row reading "0" can stand for a missing value and that typing into it writes
        // nothing.
        z.breite.reset();
        z.tiefe.reset();
        zylinder = *controller.koerperAnlegen(z);
    }
    // The caller gets a pointer the window owns. Waiting for activation matters because Qt gives
    // widgets the keyboard focus only in the active window; without it the commit by focus change
    // would not happen. The check is an EXPECT, since ASSERT cannot be used in a function that
    // returns a value.
    CADKoerperInspektorView* zeige(const UUID& id) {
        auto* v = new CADKoerperInspektorView(controller, id);
        spalte->addWidget(v);
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehe();
        return v;
    }
    // Returns a copy, so every check reads the document as it is at that moment. The body must
    // exist, as the result of the search is dereferenced unchecked.
    CADKoerper koerper(const UUID& id) const {
        return *CADElementArt<CADAuswahl::Art::koerper>::finde(controller.dokument(), id);
    }
    // Types into a row and leaves it (the commit), then lets the view follow.
    void eingeben(CADKoerperInspektorView* v, std::string_view f, const QString& text) {
        tippe(v->feld(f)->textFeld(), text);
        anderes->setFocus(Qt::TabFocusReason);
        drehe();
        // A refused text has to survive this refresh too, which is what the refusal checks on the
        // row's text rely on.
        v->aktualisiere();
    }
};

// Shows that one typed coordinate can change the other one in the plan. The body lies at (0, 500)
// from the system's origin; turned back by 90 degrees that reads X 500, Y 0. Typing X 800 turns
// (800, 0) into (0, 800) and adds the origin, so the plan gets (1000, 800): its y changes, its x
// stays.
TEST(KoerperInspektor, UserSystemShowsAndWritesXYInOneStep) {
    Aufbau a;
    aendereDokument(a.controller, [&](CADDocument& d) {
        d.benutzerKS = CADBenutzerKS{{1000, 0, 0}, 90};
        for (auto& k : d.koerper.bearbeiten())
            if (k.id == a.quader) k.position = {1000, 500, 0};
    });
    // Switched on before the view is built, so its first fill already goes through the user
    // system.
    a.controller.ksAktiv.setze(true);
    auto* v = a.zeige(a.quader);
    EXPECT_EQ(v->feld("positionX")->textFeld()->text(), "500");
    EXPECT_EQ(v->feld("positionY")->textFeld()->text(), "0");
    const int schritte = a.controller.anzahlUndoSchritte();
    a.eingeben(v, "positionX", "800");
    // Compared with a tolerance because a rotation by 90 degrees in floating point can leave a
    // tiny remainder.
    EXPECT_NEAR(a.koerper(a.quader).position.x, 1000, 1e-9);
    EXPECT_NEAR(a.koerper(a.quader).position.y, 800, 1e-9);
    // X and Y are written together; two separate writes would take the user two undos to take
    // back.
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte + 1);
    EXPECT_EQ(v->feld("positionX")->textFeld()->text(), "800");
    // Switched off, the rows show the plan.
    a.controller.ksAktiv.setze(false);
    v->aktualisiere();
    EXPECT_EQ(v->feld("positionX")->textFeld()->text(), "1000");
    // A negative typed X is refused by the parser; the minus button reaches it.
    a.eingeben(v, "positionX", "-100");
    EXPECT_TRUE(v->feld("positionX")->ungueltig());
    EXPECT_EQ(a.koerper(a.quader).position.x, 1000);
}

// A row takes a sum, a decimal comma or a leading equals sign with a unit. What it cannot accept
// leaves document and undo history alone and stays in the row, outlined, for the user to correct.
TEST(KoerperInspektor, TypedExpressionsAndRefusals) {
    Aufbau a;
    auto* v = a.zeige(a.quader);
    // The same row pointer is used through all commits, so the test also depends on refreshes
    // keeping the row widgets instead of rebuilding them.
    auto* hoehe = v->feld("hoehe");
    a.eingeben(v, "hoehe", "1000/4");
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 250);
    EXPECT_EQ(hoehe->textFeld()->text(), "250");
    a.eingeben(v, "hoehe", "1200,5");
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 1200.5);
    // The typed comma stays, although values filled in from the document print with a point, as
    // 2499.6 does in the centimetre test.
    EXPECT_EQ(hoehe->textFeld()->text(), "1200,5");
    a.eingeben(v, "hoehe", "=2 m");
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 2000);

    // Counted after the three accepted heights, so that the refused texts below must add nothing
    // to it.
    const int schritte = a.controller.anzahlUndoSchritte();
    // Zero, nothing, no number, a number too large for a double, and a negative: each is refused
    // for a different cause but has to behave alike.
    for (const QString& text : {QString("0"), QString(""), QString("abc"), QString("1e999"), QString("-5")}) {
        a.eingeben(v, "hoehe", text);
        EXPECT_TRUE(hoehe->ungueltig()) << text.toStdString();
        EXPECT_EQ(hoehe->textFeld()->text(), text);
        EXPECT_EQ(*a.koerper(a.quader).hoehe, 2000) << text.toStdString();
    }
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
    // A good value clears the outline.
    a.eingeben(v, "hoehe", "300");
    EXPECT_FALSE(hoehe->ungueltig());
}

// One click moves by the grid step and Shift by ten of them: 0 − 100 gives −100, then −100 + 1000
// gives 900. The buttons reach negative positions, which typing does not.
TEST(KoerperInspektor, StepButtonsUseTheGrid) {
    Aufbau a;
    a.controller.rasterSchrittSetzen(100);
    auto* v = a.zeige(a.quader);
    auto* x = v->feld("positionX");
    EXPECT_EQ(x->minus()->accessibleName(), inspektorText("cad.koerper.minus"));
    EXPECT_EQ(x->plus()->accessibleName(), inspektorText("cad.koerper.plus"));
    // The button names go to assistive tools alone; no tooltip repeats them.
    EXPECT_TRUE(x->minus()->toolTip().isEmpty() && x->plus()->toolTip().isEmpty());
    QTest::mouseClick(x->minus(), Qt::LeftButton);
    drehe();
    v->aktualisiere();
    EXPECT_EQ(a.koerper(a.quader).position.x, -100);
    EXPECT_EQ(x->textFeld()->text(), "-100");
    QTest::mouseClick(x->plus(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(a.koerper(a.quader).position.x, 900);
    QTest::mouseClick(v->feld("drehung")->plus(), Qt::LeftButton);
    // The rotation row uses the same grid number, taken as degrees: a grid of 100 turns the body
    // by 100.
    EXPECT_EQ(a.koerper(a.quader).drehungGrad, 100);
}

// Guards against a row that rewrites its value merely because the focus passed through it. The
// height has a fraction, so rounding or a conversion to centimetres and back would show up as a
// changed value or an extra undo step.
TEST(KoerperInspektor, UntouchedRowInCentimetresChangesNothing) {
    Aufbau a;
    aendereDokument(a.controller, [&](CADDocument& d) {
        for (auto& k : d.koerper.bearbeiten())
            if (k.id == a.quader) k.hoehe = 2499.6;
    });
    a.controller.einheitSetzen(CADVorlagenWerte::Einheiten::cm);
    auto* v = a.zeige(a.quader);
    // Taken after the height was planted and the unit switched, so neither can count as a step of
    // the row.
    const int schritte = a.controller.anzahlUndoSchritte();
    auto* hoehe = v->feld("hoehe");
    EXPECT_EQ(hoehe->textFeld()->text(), "2499.6");
    // Focus in and out without typing is one way to commit; the direct commit that follows is the
    // other, and both must leave the history unchanged.
    hoehe->textFeld()->setFocus(Qt::TabFocusReason);
    a.anderes->setFocus(Qt::TabFocusReason);
    drehe();
    // Committing the shown text is the same value: a bare number is millimetres in every unit.
    hoehe->commit();
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 2499.6);
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
    // A unit word still counts.
    a.eingeben(v, "hoehe", "30 cm");
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 300);
}

// Covers Return, the button and the direct call, which must all end in the same push. A refusal
// stays readable until a later push succeeds or the choice of face is narrowed.
TEST(KoerperInspektor, PushPullAppliesOrExplains) {
    Aufbau a;
    auto* v = a.zeige(a.quader);
    EXPECT_EQ(v->richtung(), CADKoerper::Flaeche::plusZ);
    EXPECT_EQ(v->flaechenWahl()->menue()->count(), 6);
    tippe(v->tippwert(), "10");
    QTest::keyClick(v->tippwert(), Qt::Key_Return);
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 510);
    EXPECT_FALSE(v->ablehnungsGrund());
    // 510 − 600 would leave a height of −90, so the push is refused for its measure and the height
    // stays 510.
    tippe(v->tippwert(), "-600");
    QTest::mouseClick(v->anwendenKnopf(), Qt::LeftButton);
    EXPECT_EQ(*a.koerper(a.quader).hoehe, 510);
    EXPECT_EQ(v->ablehnungsGrund(), "cad.koerper.pushPull.abgelehnt.mass");
    EXPECT_EQ(v->ablehnung()->text(), inspektorText("cad.koerper.pushPull.abgelehnt.mass"));
    EXPECT_EQ(v->ablehnung()->font().pixelSize(),
              kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption).pixelSize());
    EXPECT_FALSE(v->ablehnung()->isHidden());
    // Unreadable or zero distances change nothing and keep the message.
    const int schritte = a.controller.anzahlUndoSchritte();
    // "5 mm" is refused here although the number rows accept units: this field reads plain
    // numbers.
    for (const QString& t : {QString("0"), QString("5 mm"), QString("1e999"), QString("abc")}) {
        tippe(v->tippwert(), t);
        v->anwenden();
    }
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(v->ablehnungsGrund(), "cad.koerper.pushPull.abgelehnt.mass");
    // A decimal comma reads; the side face of a box moves.
    v->flaechenWahl()->menue()->setCurrentIndex(0);
    EXPECT_EQ(v->richtung(), CADKoerper::Flaeche::plusX);
    tippe(v->tippwert(), "2,5");
    v->anwenden();
    // The face towards plus X changes the width: 500 + 2.5 = 502.5. The successful push also
    // clears the old refusal.
    EXPECT_EQ(*a.koerper(a.quader).breite, 502.5);
    EXPECT_FALSE(v->ablehnungsGrund());
}

// Takes one view through three states of the same body: a cylinder, a sweep and gone. After the
// kind changes or the body disappears, the view has to drop controls that no longer apply.
TEST(KoerperInspektor, KindsShapeTheRows) {
    Aufbau a;
    auto* v = a.zeige(a.zylinder);
    EXPECT_TRUE(v->feld("durchmesser"));
    // A missing width shows as "0"; the document itself holds no value.
    EXPECT_EQ(v->feld("breite")->textFeld()->text(), "0");
    // A width the cylinder does not carry: nothing written, the text kept, no outline.
    a.eingeben(v, "breite", "700");
    EXPECT_FALSE(a.koerper(a.zylinder).breite);
    EXPECT_EQ(v->feld("breite")->textFeld()->text(), "700");
    EXPECT_FALSE(v->feld("breite")->ungueltig());
    // Only top and bottom; a side face the kind refuses is explained, the choice narrowed.
    EXPECT_EQ(v->flaechenWahl()->menue()->count(), 2);
    // Sets the direction past the menu, which offers just top and bottom for a cylinder. This is
    // how a direction left over from another kind would look to the view.
    v->richtungSetzen(CADKoerper::Flaeche::minusX);
    tippe(v->tippwert(), "10");
    v->anwenden();
    EXPECT_EQ(v->ablehnungsGrund(), "cad.koerper.pushPull.abgelehnt.seite");
    v->richtungEinschraenken();
    EXPECT_EQ(v->richtung(), CADKoerper::Flaeche::plusZ);
    EXPECT_FALSE(v->ablehnungsGrund());

    // Sweeps have no faces to push and no translated name.
    aendereDokument(a.controller, [&](CADDocument& d) {
        for (auto& k : d.koerper.bearbeiten())
            if (k.id == a.zylinder) k.art = CADKoerper::Art::sweep;
    });
    v->aktualisiere();
    EXPECT_TRUE(v->nichtVerfuegbar());
    // The face menu is gone, so code that uses it has to check for null once the kind can change.
    EXPECT_FALSE(v->flaechenWahl());
    EXPECT_TRUE(v->positionsSektion()->kopf());
    // A kind without a translation falls back to its raw name, while the box gets its German one.
    EXPECT_EQ(CADKoerperInspektorView::artName(CADKoerper::Art::sweep), "sweep");
    EXPECT_EQ(CADKoerperInspektorView::artName(CADKoerper::Art::quader), "Quader");
    // The body gone: only the dash.
    aendereDokument(a.controller, [&](CADDocument& d) {
        d.koerper.entferneWenn([&](const auto& k) { return k.id == a.zylinder; });
    });
    v->aktualisiere();
    ASSERT_TRUE(v->leer());
    EXPECT_EQ(v->leer()->text(), "—");
    // With the body gone there is nothing to check afterwards; the call only has to return without
    // touching a missing body or input field.
    v->anwenden();
}

// The rows are the inspectors' shared number rows, one per row of the body's table its shape shows, in
// the table's order; a box shows no diameter.
TEST(KoerperInspektor, RowsAreTheTablesRowsInItsOrder) {
    Aufbau a;
    auto* v = a.zeige(a.quader);
    std::vector<std::string> namen;
    // findChildren walks the object tree in the order in which children were added, so the
    // comparison holds just as long as the view creates its rows in table order.
    for (MMEingabe* z : v->findChildren<MMEingabe*>()) {
        ASSERT_TRUE(z->textFeld());
        namen.push_back(z->textFeld()->objectName().toStdString());
    }
    std::vector<std::string> tabelle;
    for (const auto& f : koerperZahlFelder())
        if (f.option != "durchmesser") tabelle.push_back("kelvocad.koerper." + std::string(f.option));
    EXPECT_EQ(namen, tabelle);
    // A row the shape does not show is null, not hidden; callers of feld must expect that.
    EXPECT_FALSE(v->feld("durchmesser"));
    EXPECT_EQ(v->feld("drehung")->textFeld()->accessibleName(), inspektorText("cad.inspektor.winkelGrad"));
}

// The text must read back as exactly the same double. Were 0.30000000000000004 shortened to 0.3,
// committing an untouched row would change the body. Large values are written out without an
// exponent.
TEST(KoerperInspektor, FormatWritesShortestText) {
    EXPECT_EQ(MMEingabe::zahlText(500), "500");
    EXPECT_EQ(MMEingabe::zahlText(-250), "-250");
    EXPECT_EQ(MMEingabe::zahlText(1200.5), "1200.5");
    EXPECT_EQ(MMEingabe::zahlText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(MMEingabe::zahlText(1e20), "100000000000000000000");
}

// ---- Polyhedron ------------------------------------------------------------------------------------

struct PolyederAufbau : Aufbau {
    UUID wuerfel;
    CADPolyederInspektorView* v = nullptr;
    // The base has already created the 500 mm box; this works on a copy enlarged to 1000, so the
    // document's box keeps its size. The cube needs its own id, storey and level before it is
    // pushed. Activation is not awaited, because the polyhedron tests do not commit by losing the
    // focus.
    PolyederAufbau() {
        auto k = koerper(quader);
        k.breite = k.tiefe = k.hoehe = 1000;
        auto p = *CADPolyederGeometrie::ausKoerper(k);
        p.id = UUID::generate();
        p.name = "Würfel";
        p.geschossId = k.geschossId;
        p.ebeneId = k.ebeneId;
        wuerfel = p.id;
        aendereDokument(controller, [&](CADDocument& d) { d.polyeder.push_back(p); });
        controller.waehle(CADAuswahl::polyeder(wuerfel));
        v = new CADPolyederInspektorView(controller, wuerfel);
        spalte->addWidget(v);
        fenster.show();
        drehe();
    }
    // A reference into the document, unlike koerper, which copies. Tests that compare before and
    // after must take their own copy before editing.
    const CADPolyeder& polyeder() const {
        return *CADElementArt<CADAuswahl::Art::polyeder>::finde(controller.dokument(), wuerfel);
    }
};

TEST(PolyederInspektor, StatisticsModesAndHint) {
    PolyederAufbau a;
    const QString s = a.v->statistik()->text();
    // A cube has 8 corners, 6 faces and 12 edges, and 1000³ mm³ make one cubic metre.
    EXPECT_EQ(s, inspektorText("cad.polyeder.statistik", "8", "6", "12", "1,00 m³"));
    // Not a repetition: were the volume missing from the template, both sides of the comparison
    // above would lack it and still agree.
    EXPECT_TRUE(s.contains("1,00 m³")) << s.toStdString();
    EXPECT_TRUE(a.v->auswahlHinweis());
    EXPECT_TRUE(a.v->duplizierenKnopf());
    EXPECT_FALSE(a.v->loeschenKnopf());
    const auto hervor = [&](CADTopoModus m) {
        return a.v->modusKnopf(m)->property("hervorgehoben").toBool();
    };
    for (const auto m : {CADTopoModus::knoten, CADTopoModus::kante, CADTopoModus::flaeche}) {
        EXPECT_FALSE(hervor(m));
        // Plain buttons in the caption font: no checked state for assistive tools.
        auto* b = a.v->modusKnopf(m);
        EXPECT_FALSE(b->isCheckable());
        EXPECT_EQ(b->font().pixelSize(),
                  kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption).pixelSize());
    }
    QTest::mouseClick(a.v->modusKnopf(CADTopoModus::kante), Qt::LeftButton);
    drehe();
    EXPECT_EQ(a.controller.topoModus(), CADTopoModus::kante);
    EXPECT_TRUE(hervor(CADTopoModus::kante));
    // The active capsule takes the theme's accent at a quarter, not a fixed blue, and its ends bend
    // with continuous curvature, not as half circles.
    {
        auto* kante = a.v->modusKnopf(CADTopoModus::kante);
        // Starts transparent, and the render flags leave out the window background, so the alpha
        // read below is what the button itself painted.
        QImage bild(kante->size(), QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        kante->render(&bild, {}, {}, QWidget::DrawChildren);
        const QColor akzent = kelvo::ui::qColor(kelvo::ui::kelvoTheme(a.v).accent);
        const QColor innen = bild.pixelColor(3, kante->height() / 2);
        // A quarter of 255 is about 64. At so low an alpha, colours are stored in steps of about
        // four, hence the tolerance of 3 for the channels.
        EXPECT_NEAR(innen.alpha(), 64, 2);
        EXPECT_NEAR(innen.red(), akzent.red(), 3);
        EXPECT_NEAR(innen.green(), akzent.green(), 3);
        EXPECT_NEAR(innen.blue(), akzent.blue(), 3);
        const QRectF r(kante->rect());
        QPainterPath kreis;
        kreis.addRoundedRect(r, r.height() / 2, r.height() / 2);
        const QPainterPath stetig = kelvo::ui::stetigesRundRechteck(r, r.height() / 2);
        // Near an end, where the two outlines cover a pixel differently, the drawn fill follows the
        // continuous one.
        const auto deckung = [](const QPainterPath& pfad, int x, int y) {
            // Counts how many of 8 × 8 points spread over the pixel lie inside the outline; 16
            // hits mean a coverage of 0.25.
            int drin = 0;
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j)
                    drin += pfad.contains(QPointF(x + (i + 0.5) / 8, y + (j + 0.5) / 8)) ? 1 : 0;
            return drin / 64.0;
        };
        int gefunden = 0;
        for (int y = 0; y < kante->height(); ++y) {
            // The square of side height at the left contains the whole rounded end, whose radius
            // is half the height.
            for (int x = 0; x < kante->height(); ++x) {
                const double s = deckung(stetig, x, y);
                const double k = deckung(kreis, x, y);
                // Where the outlines nearly agree, rounding in the painting could decide the
                // result, so such pixels are not judged.
                if (std::abs(s - k) < 0.25) continue;
                ++gefunden;
                // Full coverage paints alpha 64, so dividing by 64 puts the painted pixel on the
                // same scale from 0 to 1 as the two coverages.
                const double gemalt = bild.pixelColor(x, y).alpha() / 64.0;
                EXPECT_LT(std::abs(gemalt - s), std::abs(gemalt - k)) << x << "," << y;
            }
        }
        // Without a differing pixel the loop would pass without having compared anything.
        EXPECT_GT(gefunden, 0) << "the two outlines differ by whole pixels at this height";
    }
    // A second click on the active mode switches it off again.
    QTest::mouseClick(a.v->modusKnopf(CADTopoModus::kante), Qt::LeftButton);
    drehe();
    EXPECT_FALSE(a.controller.topoModus());

    EXPECT_EQ(CADPolyederInspektorView::volumenText(2.5e9), "2,50 m³");
    EXPECT_EQ(CADPolyederInspektorView::volumenText(-1e9), "-1,00 m³");
    EXPECT_EQ(CADPolyederInspektorView::volumenText(0), "0,00 m³");
    // The process locale's decimal point (here the Arabic one of Pashto) never reaches the text.
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    // Returns null where the system lacks this locale; the check is then skipped and nothing needs
    // restoring. The locale is process-wide, so it is put back for the tests that follow.
    if (std::setlocale(LC_NUMERIC, "ps_AF.UTF-8") != nullptr) {
        EXPECT_EQ(CADPolyederInspektorView::volumenText(2.5e9), "2,50 m³");
        std::setlocale(LC_NUMERIC, vorher.c_str());
    }
}

// Starts along x with a distance of 100, and checks that each move touches just the chosen axis.
// The field is fetched anew for every use instead of being held across edits.
TEST(PolyederInspektor, MovesAChosenVertexByTheTypedDistance) {
    PolyederAufbau a;
    a.controller.topoWaehlen(CADTopoAuswahl{CADTopoModus::knoten, 0});
    drehe();
    ASSERT_TRUE(a.v->massFeld());
    EXPECT_EQ(a.v->massFeld()->text(), "100");
    EXPECT_TRUE(a.v->loeschenKnopf());
    EXPECT_FALSE(a.v->teilenKnopf());
    const CADPoint3D vorher = a.polyeder().vertices[0];
    tippe(a.v->massFeld(), "12,5");
    QTest::keyClick(a.v->massFeld(), Qt::Key_Return);
    EXPECT_NEAR(a.polyeder().vertices[0].x - vorher.x, 12.5, 1e-9);
    EXPECT_EQ(a.polyeder().vertices[0].y, vorher.y);
    const int schritte = a.controller.anzahlUndoSchritte();
    // Even a leading space is refused here. The refused text stays in the field and no undo step
    // appears.
    for (const QString& t : {QString("0"), QString("abc"), QString("1e999"), QString(" 5")}) {
        tippe(a.v->massFeld(), t);
        a.v->wendeVerschiebungAn();
        EXPECT_EQ(a.v->massFeld()->text(), t);
    }
    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
    // Along z by the button.
    a.v->achsenWahl()->segment(2)->click();
    tippe(a.v->massFeld(), "-20");
    QTest::mouseClick(a.v->anwendenKnopf(), Qt::LeftButton);
    // Compared with the position before the first move: that one went along x, so z was still
    // unchanged.
    EXPECT_NEAR(a.polyeder().vertices[0].z - vorher.z, -20, 1e-9);
    // Deleting a vertex is refused with its reason.
    QTest::mouseClick(a.v->loeschenKnopf(), Qt::LeftButton);
    drehe();
    ASSERT_TRUE(a.v->grund());
    EXPECT_EQ(a.v->grund()->text(), inspektorText("cad.topo.fehler.elementNichtLoeschbar"));
    EXPECT_EQ(a.v->grund()->font(), kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption));
    // In the platform's red of the theme in force, also after the theme changes under it.
    for (const auto* thema :
         {&kelvo::ui::DesignTokens::Themes::light(), &kelvo::ui::DesignTokens::Themes::dark()}) {
        kelvo::ui::setKelvoTheme(&a.fenster, *thema);
        drehe();
        EXPECT_EQ(a.v->grund()->palette().color(QPalette::WindowText),
                  kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).rot))
            << thema->name;
        // The palette alone does not prove the painted colour, so the label is also drawn and
        // searched for a pixel of exactly this red; edge pixels are blended and would not match.
        const QImage bild = a.v->grund()->grab().toImage();
        bool rotGemalt = false;
        for (int y = 0; y < bild.height() && !rotGemalt; ++y)
            for (int x = 0; x < bild.width() && !rotGemalt; ++x)
                rotGemalt =
                    bild.pixelColor(x, y) == kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).rot);
        EXPECT_TRUE(rotGemalt) << thema->name;
    }
}

TEST(PolyederInspektor, FaceExtrudesEdgeSplitsDuplicateOffsets) {
    PolyederAufbau a;
    a.controller.topoWaehlen(CADTopoAuswahl{CADTopoModus::flaeche, 0});
    drehe();
    EXPECT_FALSE(a.v->teilenKnopf());
    EXPECT_TRUE(a.v->loeschenKnopf());
    ASSERT_TRUE(a.v->extrudierenKnopf());
    EXPECT_FALSE(a.v->achsenWahl());
    const double vorher = CADPolyederGeometrie::volumen(a.polyeder());
    QTest::mouseClick(a.v->extrudierenKnopf(), Qt::LeftButton);
    // gtest evaluates the streamed part just when the check fails, so the reason is dereferenced
    // only when there is one.
    EXPECT_FALSE(a.controller.topoLetzterGrund()) << *a.controller.topoLetzterGrund();
    // 1 m² moved out by 100 mm.
    EXPECT_NEAR(std::abs(CADPolyederGeometrie::volumen(a.polyeder()) - vorher), 1e8, 1);

    a.controller.topoWaehlen(CADTopoAuswahl{CADTopoModus::kante, 0});
    drehe();
    ASSERT_TRUE(a.v->teilenKnopf());
    EXPECT_TRUE(a.v->loeschenKnopf());
    const auto punkte = a.polyeder().vertices.size();
    QTest::mouseClick(a.v->teilenKnopf(), Qt::LeftButton);
    EXPECT_EQ(a.polyeder().vertices.size(), punkte + 1);

    a.controller.rasterSchrittSetzen(100);
    // A copy, because the edit may move the polyhedra in memory. The duplicate must lie one grid
    // step away in x and y, at the same height.
    const auto alt = a.polyeder();
    QTest::mouseClick(a.v->duplizierenKnopf(), Qt::LeftButton);
    const auto& liste = a.controller.dokument().polyeder;
    // An assertion that ends the test, as the next line reads the second entry; the copy is
    // appended after the original.
    ASSERT_EQ(liste.size(), 2u);
    const auto& kopie = liste[1];
    ASSERT_EQ(kopie.vertices.size(), alt.vertices.size());
    for (std::size_t i = 0; i < alt.vertices.size(); ++i) {
        EXPECT_NEAR(kopie.vertices[i].x - alt.vertices[i].x, 100, 1e-9);
        EXPECT_NEAR(kopie.vertices[i].y - alt.vertices[i].y, 100, 1e-9);
        EXPECT_NEAR(kopie.vertices[i].z, alt.vertices[i].z, 1e-9);
    }
    // The copy becomes the selection, so further edits go to it and not to the original.
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::polyeder(kopie.id));
}

TEST(PolyederInspektor, DispatchShowsBothInspectors) {
    Aufbau a;
    auto* view = new InspektorView(a.controller, nullptr, true);
    a.spalte->addWidget(view);
    a.fenster.show();
    a.controller.waehle(CADAuswahl::koerper(a.quader));
    drehe();
    EXPECT_TRUE(view->auswahlInhalt()->findChild<CADKoerperInspektorView*>());
    // The row follows an edit made elsewhere.
    a.controller.setzeZahlFeld(a.quader, zahlFeldMit(koerperZahlFelder(), "hoehe"), 777);
    drehe();
    // Looked up again instead of reusing an earlier pointer, since the dispatch may replace its
    // content.
    auto* k = view->auswahlInhalt()->findChild<CADKoerperInspektorView*>();
    EXPECT_EQ(k->feld("hoehe")->textFeld()->text(), "777");
    // No new selection is made here: the conversion itself has to move it from the body to the
    // polyhedron for the other inspector to appear.
    a.controller.wandleZuPolyeder(a.quader);
    drehe();
    EXPECT_TRUE(view->auswahlInhalt()->findChild<CADPolyederInspektorView*>());
}

} // namespace koerper_inspektor_tests
