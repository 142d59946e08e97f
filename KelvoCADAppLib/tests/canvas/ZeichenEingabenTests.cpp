// Typed values on the canvas and its keys, driven by real key and mouse events on the offscreen
// platform: the measure field at the pointer, the handle value and calibration entries, the window's
// keys and the shift-click.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/canvas/CADEreignisMonitor.hpp"
#include "KelvoCADAppLib/canvas/CADMassFeldView.hpp"
#include "KelvoCADAppLib/canvas/CADTippEingabe.hpp"
#include "KelvoCADAppLib/canvas/ZeichenKalibrierung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/canvas/CanvasZoomModel.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <string>

namespace zeichen_eingaben_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Expected texts are looked up under the same keys as the interface's own, so most checks here
// survive a change of wording. Only the language test spells its labels out.
QString text(const char* schluessel) {
    return QString::fromStdString(CADModellTexte::text(schluessel));
}

// A window holding a 1080 × 880 canvas (the empty plan's origin at (220, 760), 0.16 points per mm)
// above a line edit of the window's own.
struct Fenster {
    // The members are destroyed in reverse order. The window, which owns the canvas, goes first,
    // while the controller and zoom model that the canvas was built with still exist. Keep both
    // declared above it.
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    kelvo::ui::CanvasZoomModel zoom{100, 20, 800, 25};
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    // Both raw pointers belong to the window through Qt's parent ownership and are never deleted
    // here. The canvas is built without a parent and gets one when the layout takes it in.
    ZeichenflaecheView* view;
    QLineEdit* zeile;

    Fenster() {
        auto* spalte = new QVBoxLayout(fenster.get());
        spalte->setContentsMargins(0, 0, 0, 0);
        view = new ZeichenflaecheView(controller, "", &zoom, false, nullptr, nullptr);
        // The fixed size keeps the pixel positions used throughout valid: 1080 gives the centre at
        // x = 540, 880 the bottom edge.
        view->setFixedSize(1080, 880);
        spalte->addWidget(view);
        zeile = new QLineEdit(fenster.get());
        spalte->addWidget(zeile);
        fenster->show();
        aktivieren();
    }
    // Keyboard focus exists only in the active window, so a test with two windows must call this
    // again for the one it wants to type in. The wait comes before the event round, so that the
    // activation has arrived when pending work is handled.
    void aktivieren() {
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QCoreApplication::processEvents();
    }
    // Adds a wall straight to the document, past the drawing tools, on the first storey and first
    // layer. The events are processed before returning, so a click that follows meets a canvas
    // that has had its turn to react. The returned id is what the selection is compared with.
    UUID wand(CADPoint a, CADPoint b) {
        const UUID id = UUID::generate();
        aendereDokument(controller, [&](CADDocument& d) {
            Wand w(id, d.geschosse[0].id, d.ebenen[0].id, a, b, 200, 2800, WandAusrichtung::mittig, "",
                   "vollwand");
            d.waende.bearbeiten().push_back(w);
        });
        QCoreApplication::processEvents();
        return id;
    }
    // Plan millimetres to canvas pixels, with y turned upwards: (1000, 0) becomes (220 + 160, 760)
    // = (380, 760). Rounding can shift a point by half a pixel, about 3 mm. Tests that check
    // lengths exactly click points that fall on whole pixels, such as 3000 mm = 480 pixels.
    QPoint ansicht(CADPoint p) {
        const CADPoint v = view->transform().zuAnsicht(p);
        return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
    }
    void klick(CADPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(view, Qt::LeftButton, m, ansicht(p));
        QCoreApplication::processEvents();
    }
    // Keys go where the keyboard is, as a person's typing does.
    QWidget* fokus() const {
        // No widget has the focus while the application has no active window; the canvas then
        // stands in, so that a key is never sent to a null widget.
        QWidget* f = QApplication::focusWidget();
        return f ? f : view;
    }
    // The focus is looked up once per call, so the whole string goes to one widget even if a key
    // moves the focus on the way.
    void tippe(const QString& s) { QTest::keyClicks(fokus(), s); }
    // Looks the focus up anew for each key and then lets events run, so a check right after it
    // sees the closed field or the changed document.
    void taste(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(fokus(), k, m);
        QCoreApplication::processEvents();
    }
    // Needs at least one wall in the document. The reference points into the wall list, so it is
    // fetched afresh after each edit and not kept across one.
    const Wand& ersteWand() const { return controller.dokument().waende[0]; }
};

// Plan coordinates in millimetres. The tolerance absorbs floating-point error only; a point off by
// a pixel would miss it by far.
void erwartePunkt(const CADPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

// ---- The measure field ---------------------------------------------------------------------------

// The field is one element holding its children; the unit text and the cancel button are hidden
// from accessibility, the field's own label names the unit.
TEST(ZeichenEingabenTest, TheFieldHidesItsUnitAndCancelKeyFromAccessibility) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    // The first click sets the stroke's start at the plan's origin; the field belongs to a running
    // stroke, so it is needed before any check on the field.
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    QTest::mouseMove(f.view, QPoint(380, 760));
    CADMassFeldView* feld = f.view->massFeldView();
    ASSERT_TRUE(feld->isVisible());
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Grouping);
    QStringList namen;
    // Walks what a screen reader would be offered. The unit label must not be among the children,
    // and no child may be a button, which covers the cancel key whatever its class derives from.
    for (int i = 0; i < zugang->childCount(); ++i) {
        QObject* kind = zugang->child(i)->object();
        EXPECT_NE(kind, feld->einheit());
        EXPECT_EQ(qobject_cast<QAbstractButton*>(kind), nullptr);
        namen << zugang->child(i)->text(QAccessible::Name);
    }
    // With the unit label hidden, the unit has to be part of the field's spoken name.
    EXPECT_TRUE(namen.contains(text("cad.massfeld.laenge") + QStringLiteral(" (mm)")))
        << namen.join("|").toStdString();
}

// One wall stroke from start to end: the pointer gives the direction, the typed number the length.
// The stroke must then go on from the new end point, survive a refused text and end in two steps
// of Escape.
TEST(ZeichenEingabenTest, TypedLengthEndsTheWallAndKeepsTheChainOpen) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    QTest::mouseMove(f.view, QPoint(300, 700)); // a move even where the pointer rests at the target
    QTest::mouseMove(f.view, QPoint(380, 760));
    CADMassFeldView* feld = f.view->massFeldView();
    ASSERT_TRUE(feld->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), feld->feld()); // the armed field took the keyboard
    EXPECT_EQ(feld->titel()->text(), text("cad.massfeld.laenge"));
    EXPECT_EQ(feld->einheit()->text(), QStringLiteral("mm"));
    // 160 pixels at 0.16 per mm are 1000 mm, straight to the right. The read-out is in metres
    // although the typed unit is mm.
    EXPECT_EQ(feld->hinweis()->text(), QString::fromUtf8("1,00 m \u00b7 0°"));

    // The typed 2500 replaces the pointer's distance of 1000 mm, while its direction of 0° stays,
    // so the wall ends at (2500, 0).
    f.tippe(QStringLiteral("2500"));
    f.taste(Qt::Key_Return);
    ASSERT_EQ(f.controller.dokument().waende.size(), 1u);
    erwartePunkt(f.ersteWand().achseStart, 0, 0);
    erwartePunkt(f.ersteWand().achseEnde, 2500, 0);
    // The next wall starts where this one ended, so the field stays up, but emptied: a leftover
    // 2500 would run into the next number typed.
    ASSERT_TRUE(f.controller.zeichneVon());
    erwartePunkt(*f.controller.zeichneVon(), 2500, 0);
    EXPECT_TRUE(feld->isVisible());
    EXPECT_EQ(feld->feld()->text(), QString());

    // A refused text stays with a red frame until the next key.
    f.tippe(QStringLiteral("abc"));
    f.taste(Qt::Key_Return);
    EXPECT_TRUE(feld->zeigtFehler());
    EXPECT_EQ(feld->hinweis()->text(), text("cad.massfeld.ungueltig"));
    // The accessibility label names the refusal.
    EXPECT_EQ(feld->hinweis()->accessibleName(),
              text("cad.massfeld.ungueltig") + QStringLiteral(": unbekannteEinheit"));
    EXPECT_EQ(feld->feld()->text(), QStringLiteral("abc"));
    // A refusal must not add a wall, and the text stays as typed so that it can be corrected.
    EXPECT_EQ(f.controller.dokument().waende.size(), 1u);
    // The key is appended to the refused text; any edit takes the error mark away, even if the
    // text is still no valid length.
    f.tippe(QStringLiteral("d"));
    EXPECT_FALSE(feld->zeigtFehler());

    // Escape cancels the stroke, a second one leaves the tool.
    f.taste(Qt::Key_Escape);
    EXPECT_FALSE(f.controller.zeichnetGerade());
    EXPECT_FALSE(feld->isVisible());
    // Cancelling the stroke also drops the typed "abcd", so it cannot turn up in the next stroke.
    // The tool stays chosen until the second Escape.
    EXPECT_EQ(f.controller.eingabe(), "");
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::wand);
    f.taste(Qt::Key_Escape);
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::auswahl);
    EXPECT_EQ(f.controller.dokument().waende.size(), 1u);
}

// Title, unit and read-out in the caption with digits of equal advance, title and unit secondary;
// the refusal in the smaller caption.
TEST(ZeichenEingabenTest, FieldTextsTakeTheirFontsAndColours) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    QTest::mouseMove(f.view, QPoint(380, 760));
    CADMassFeldView* feld = f.view->massFeldView();
    ASSERT_TRUE(feld->isVisible());
    kelvo::ui::DesignTokens::FontToken ziffern = kelvo::ui::DesignTokens::Typography::caption;
    // Digits of equal width keep the read-out from jittering as the pointer moves. The flag is
    // part of the font compared below, so the plain caption font would not match.
    ziffern.gleicheZiffern = true;
    const QFont zifferSchrift = kelvo::ui::kelvoFont(ziffern);
    const QColor sekundaer =
        kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(kelvo::ui::kelvoTheme(feld)).sekundaerText);
    // Read before anything is refused, because a refusal puts the hint label into the smaller font
    // checked at the end.
    for (QLabel* l : {feld->titel(), feld->einheit(), feld->hinweis()})
        EXPECT_EQ(l->font(), zifferSchrift) << l->objectName().toStdString();
    EXPECT_EQ(feld->titel()->palette().color(QPalette::WindowText), sekundaer);
    EXPECT_EQ(feld->einheit()->palette().color(QPalette::WindowText), sekundaer);
    f.tippe(QStringLiteral("abc"));
    f.taste(Qt::Key_Return);
    ASSERT_TRUE(feld->zeigtFehler());
    EXPECT_DOUBLE_EQ(feld->hinweis()->font().pixelSize(),
                     kelvo::ui::DesignTokens::Typography::caption.pixelSize - 1);
}

// The field takes the keyboard whenever it appears: back from the command palette, too.
TEST(ZeichenEingabenTest, TheFieldTakesTheKeyboardWhenItReappears) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
    QCoreApplication::processEvents();
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    CADMassFeldView* feld = f.view->massFeldView();
    ASSERT_TRUE(feld->isVisible());
    // The stroke goes on running under the palette; only the field is hidden. Closing the palette
    // must therefore bring it back without another click.
    f.view->paletteOeffnen();
    QCoreApplication::processEvents();
    f.view->aktualisiereEingaben();
    EXPECT_FALSE(feld->isVisible());
    f.view->paletteSchliessen();
    QCoreApplication::processEvents();
    f.view->aktualisiereEingaben();
    ASSERT_TRUE(feld->isVisible());
    // Being visible is not enough: the palette may have taken the focus, and typed digits would
    // then miss the field.
    EXPECT_EQ(QApplication::focusWidget(), feld->feld());
}

// Ctrl+Escape cancels the running stroke also while the canvas, not the field, has the keyboard.
TEST(ZeichenEingabenTest, CtrlEscapeCancelsFromTheCanvas) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::linie);
    QCoreApplication::processEvents();
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    // Takes the focus away from the field that appeared with the click. The 5 typed on the canvas
    // leaves something for the cancel to clear.
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_5);
    ASSERT_TRUE(f.view->massFeldView()->isVisible());
    QTest::keyClick(f.view, Qt::Key_Escape, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.controller.zeichnetGerade());
    EXPECT_EQ(f.controller.eingabe(), "");
    // Unlike a second plain Escape, the one Ctrl+Escape ends the stroke and leaves the line tool
    // active.
    EXPECT_EQ(f.controller.aktivesWerkzeug(), Werkzeug::linie);
}

// The canvas passes on only the characters a measure can hold: digits, the comma and the ½ sign
// arrive, x and Ctrl+M do not. The text is held by the controller, which is where it is checked.
TEST(ZeichenEingabenTest, KeysReachTheFieldWhileTheCanvasHoldsTheKeyboard) {
    Fenster f;
    f.controller.aktivesWerkzeug.setze(Werkzeug::linie);
    QCoreApplication::processEvents();
    QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_5);
    QTest::keyClick(f.view, Qt::Key_Comma);
    // The ½ sign is sent with its text because it has no place among the plain keys. It takes two
    // bytes in UTF-8, so the Backspace below would leave half a character if it cut bytes.
    QTest::sendKeyEvent(QTest::Click, f.view, Qt::Key_onehalf, QString::fromUtf8("½"), {});
    QTest::keyClick(f.view, Qt::Key_X);
    QTest::keyClick(f.view, Qt::Key_M, Qt::ControlModifier); // never with Ctrl
    EXPECT_EQ(f.controller.eingabe(), "5,½");
    QTest::keyClick(f.view, Qt::Key_Backspace); // one character, not one byte
    EXPECT_EQ(f.controller.eingabe(), "5,");
    // With nothing typed the key is consumed and changes nothing.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.view, Qt::Key_Backspace);
    EXPECT_EQ(f.controller.eingabe(), "");
    EXPECT_TRUE(f.controller.zeichnetGerade());
    // A unit in the text overrides the display unit: 2m is 2000 mm although the field is set to
    // mm. The pointer has not left the start point, so the line runs along +x.
    f.controller.eingabe.setze("2m");
    QTest::keyClick(f.view, Qt::Key_Enter);
    ASSERT_EQ(f.controller.dokument().linien.size(), 1u);
    EXPECT_NEAR(f.controller.dokument().linien[0].ende.x, 2000, 1e-6);
}

TEST(ZeichenEingabenTest, MoveToolTakesTheTypedDistanceInTheDisplayUnit) {
    Fenster f;
    f.wand({0, 0}, {2000, 0});
    f.controller.einheitSetzen(CADVorlagenWerte::Einheiten::cm);
    f.controller.aktivesWerkzeug.setze(Werkzeug::verschieben);
    QCoreApplication::processEvents();
    const QPoint auf = f.ansicht({1000, 0});
    // The button stays down while the distance is typed, so the value is entered in the middle of
    // a drag. The release afterwards, at the same spot, must not move the wall again.
    QTest::mousePress(f.view, Qt::LeftButton, {}, auf);
    ASSERT_TRUE(f.view->massFeldView()->isVisible());
    EXPECT_EQ(f.view->massFeldView()->einheit()->text(), QStringLiteral("cm"));
    // Read in the display unit: 50 cm are 500 mm, added to both ends of the wall.
    f.tippe(QStringLiteral("50"));
    f.taste(Qt::Key_Return);
    QTest::mouseRelease(f.view, Qt::LeftButton, {}, auf);
    // The pointer rests on the anchor: along +x.
    erwartePunkt(f.ersteWand().achseStart, 500, 0);
    erwartePunkt(f.ersteWand().achseEnde, 2500, 0);
    EXPECT_FALSE(f.view->massFeldView()->isVisible());
}

// Tests the placing alone, without a window. The field's centre lies 16 right of and 24 above the
// pointer, then is held inside the canvas: at 990 of 1000 it would be 1006 and is pulled back to
// 780, which is 220 from the edge.
TEST(ZeichenEingabenTest, FieldSitsRightOfAndAboveThePointerInsideTheCanvas) {
    CADWerkzeugController c;
    ZeichenZustand z;
    ZeichenGesten g(c, z, {});
    ZeichenMassFeld feld(c, z, g);
    const ZeichenTransform t{0.16, {220, 760}};
    struct Fall {
        std::optional<CADPoint> zeiger;
        double breite;
        CADPoint mitte;
    };
    // The narrow canvas of 300 cannot keep 220 on both sides, so the field is centred at 150. The
    // last case has no pointer position at all and still needs a defined place.
    for (const Fall& fall :
         {Fall{CADPoint{10, 10}, 1000, {220, 24}}, Fall{CADPoint{990, 300}, 1000, {780, 276}},
          Fall{CADPoint{10, 10}, 300, {150, 24}}, Fall{std::nullopt, 1000, {220, 36}}}) {
        z.cursorBild = fall.zeiger;
        const CADPoint m = feld.position(t, fall.breite);
        // Compared exactly, as the expected positions are whole numbers reached by adding and
        // limiting.
        EXPECT_EQ(m.x, fall.mitte.x);
        EXPECT_EQ(m.y, fall.mitte.y);
    }
    // Arc and rotate ask for an angle.
    c.aktivesWerkzeug.setze(Werkzeug::drehen);
    EXPECT_EQ(feld.titelSchluessel(), "cad.massfeld.winkel");
}

// ---- Keys and shift-click ------------------------------------------------------------------------

TEST(ZeichenEingabenTest, TopologyKeysToggleTheMode) {
    Fenster f;
    f.view->setFocus();
    f.taste(Qt::Key_2);
    EXPECT_EQ(f.controller.topoModus(), CADTopoModus::kante);
    f.taste(Qt::Key_1);
    EXPECT_EQ(f.controller.topoModus(), CADTopoModus::knoten);
    f.taste(Qt::Key_1);
    EXPECT_FALSE(f.controller.topoModus());
    f.taste(Qt::Key_2, Qt::KeypadModifier); // the keypad's 2 is no topology key
    EXPECT_FALSE(f.controller.topoModus());
}

TEST(ZeichenEingabenTest, DeleteAndArrowsActOnTheSelectionUnlessATextFieldTypes) {
    Fenster f;
    const UUID id = f.wand({0, 0}, {1000, 0});
    f.controller.waehle(CADAuswahl::wand(id));
    f.zeile->setText(QStringLiteral("ab"));
    f.zeile->setFocus();
    // Each of these keys also has a meaning on the canvas. In the line edit, Backspace turns "ab"
    // into "a", Left puts the cursor in front and 2 gives "2a"; the wall and the mode stay
    // untouched.
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_2})
        f.taste(k);
    EXPECT_EQ(f.zeile->text(), QStringLiteral("2a"));
    EXPECT_EQ(f.controller.dokument().waende.size(), 1u);
    EXPECT_FALSE(f.controller.topoModus());

    f.view->setFocus();
    f.taste(Qt::Key_Right, Qt::ShiftModifier); // ten grid steps
    f.taste(Qt::Key_Up);
    // One grid step is 100 mm here: Shift+Right moves by 1000, Up by 100.
    erwartePunkt(f.ersteWand().achseStart, 1000, 100);
    f.taste(Qt::Key_Delete);
    EXPECT_TRUE(f.controller.dokument().waende.empty());
}

TEST(ZeichenEingabenTest, KeysActOnlyInTheActiveWindow) {
    Fenster a;
    Fenster b;
    for (Fenster* f : {&a, &b}) {
        const UUID id = f->wand({0, 0}, {1000, 0});
        f->controller.waehle(CADAuswahl::wand(id));
    }
    // The second window became active when it was built, so the first must be activated again.
    // Both hold a selected wall, so a key handled for the whole application would delete in both.
    a.aktivieren();
    a.view->setFocus();
    QTest::keyClick(a.view, Qt::Key_Delete);
    EXPECT_TRUE(a.controller.dokument().waende.empty());
    EXPECT_EQ(b.controller.dokument().waende.size(), 1u);
}

TEST(ZeichenEingabenTest, CtrlDDuplicatesUnlessAWindowActionHoldsIt) {
    Fenster f;
    const UUID id = f.wand({0, 0}, {1000, 0});
    f.controller.waehle(CADAuswahl::wand(id));
    f.view->setFocus();
    f.taste(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(f.controller.dokument().waende.size(), 2u);
    // The copy is appended after its original and set off by 100 mm each way, so that it does not
    // lie hidden on top of it.
    erwartePunkt(f.controller.dokument().waende[1].achseStart, 100, 100);

    // The Edit menu's action owns the key where there is one.
    int ausgeloest = 0;
    auto* duplizieren = new QAction(f.fenster.get());
    duplizieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QObject::connect(duplizieren, &QAction::triggered, [&] { ++ausgeloest; });
    // An action's shortcut works only once the action is added to a widget in the window; being a
    // child of it is not enough.
    f.fenster->addAction(duplizieren);
    f.taste(Qt::Key_D, Qt::ControlModifier);
    // The action fires once and the number of walls stays at two, so the key is not handled twice.
    EXPECT_EQ(ausgeloest, 1);
    EXPECT_EQ(f.controller.dokument().waende.size(), 2u);
}

TEST(ZeichenEingabenTest, ShiftClickAddsAndRemovesWithinThreeHundredMillimetres) {
    Fenster f;
    const UUID eins = f.wand({0, 0}, {2000, 0});
    const UUID zwei = f.wand({0, 3000}, {2000, 3000});
    f.klick({1000, 0});
    ASSERT_EQ(f.controller.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(eins)});
    // 150 mm beside the second wall's axis: a near miss that still counts. The next click comes
    // from the other side and takes the same wall out again, leaving the first in place.
    f.klick({1000, 3150}, Qt::ShiftModifier);
    EXPECT_EQ(f.controller.auswahlMenge(),
              (std::vector<CADAuswahl>{CADAuswahl::wand(eins), CADAuswahl::wand(zwei)}));
    f.klick({1000, 2850}, Qt::ShiftModifier);
    EXPECT_EQ(f.controller.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(eins)});
}

// ---- Handle values -------------------------------------------------------------------------------

TEST(ZeichenEingabenTest, HandleEntryMovesAndTurnsByTypedValues) {
    Fenster f;
    const UUID id = f.wand({0, 0}, {2000, 0});
    f.controller.einheitSetzen(CADVorlagenWerte::Einheiten::cm);
    f.controller.waehle(CADAuswahl::wand(id));
    QCoreApplication::processEvents();
    CADTippEingabe* eingabe = f.view->griffEingabe();

    // The handle lies 800 mm right of the wall's centre (1000, 0). After the move by 500 mm the
    // centre is at 1500, so the same handle is clicked at 2300 below.
    f.klick({1800, 0}); // the x arm's handle
    ASSERT_TRUE(eingabe->isVisible());
    EXPECT_FALSE(f.view->massFeldView()->isVisible());
    EXPECT_EQ(eingabe->beschriftung()->text(), text("cad.gumball.tippen") + QStringLiteral(" (cm):"));
    EXPECT_EQ(eingabe->feld()->placeholderText(), QStringLiteral("500"));
    // The field has no label of its own; it is named by its placeholder.
    QAccessibleInterface* feldZugang = QAccessible::queryAccessibleInterface(eingabe->feld());
    ASSERT_NE(feldZugang, nullptr);
    EXPECT_EQ(feldZugang->text(QAccessible::Name), QStringLiteral("500"));
    EXPECT_EQ(QApplication::focusWidget(), eingabe->feld());
    // Typing replaces a selection, so a text already in the field cannot run into the 50. In cm
    // this moves the wall by 500 mm.
    eingabe->feld()->selectAll();
    f.tippe(QStringLiteral("50"));
    f.taste(Qt::Key_Return);
    EXPECT_FALSE(eingabe->isVisible());
    erwartePunkt(f.ersteWand().achseStart, 500, 0);

    // Bad text with Ctrl+Return keeps the entry; plain Escape leaves it; Ctrl+Escape closes it unchanged.
    f.klick({2300, 0});
    ASSERT_TRUE(eingabe->isVisible());
    f.tippe(QStringLiteral("abc"));
    f.taste(Qt::Key_Return, Qt::ControlModifier);
    f.taste(Qt::Key_Escape);
    EXPECT_TRUE(eingabe->isVisible());
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(eingabe->isVisible());
    erwartePunkt(f.ersteWand().achseStart, 500, 0);
    // Closing the entry must not reach the canvas as an Escape there, which could drop the
    // selection.
    EXPECT_EQ(f.controller.auswahl(), CADAuswahl::wand(id));
    // Ctrl+Escape also closes it while the canvas holds the keyboard.
    f.klick({2300, 0});
    ASSERT_TRUE(eingabe->isVisible());
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_Escape, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(eingabe->isVisible());
    erwartePunkt(f.ersteWand().achseStart, 500, 0);

    // The rotation knob 560 mm right of and above the centre (1500, 0): 45° about the centre.
    f.klick({2060, 560});
    ASSERT_TRUE(eingabe->isVisible());
    EXPECT_EQ(eingabe->beschriftung()->text(), text("cad.gumball.tippen") + QString::fromUtf8(" (°):"));
    EXPECT_EQ(eingabe->feld()->placeholderText(), QStringLiteral("90"));
    eingabe->feld()->clear();
    f.tippe(QStringLiteral("45"));
    f.taste(Qt::Key_Return);
    EXPECT_FALSE(eingabe->isVisible());
    // Half the wall's length is 1000, so at 45° each end lies 707.1 from the centre in x and y:
    // from (792.9, -707.1) to (2207.1, 707.1), counter-clockwise in plan terms.
    const double r = 1000 / std::sqrt(2.0);
    erwartePunkt(f.ersteWand().achseStart, 1500 - r, -r);
    erwartePunkt(f.ersteWand().achseEnde, 1500 + r, r);
}

// ---- Underlay calibration ------------------------------------------------------------------------

// The entries are built with the canvas; a language change later reaches their label, field and buttons.
TEST(ZeichenEingabenTest, TheEntriesFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    Fenster f;
    CADTippEingabe* kalibrierung = f.view->kalibrierungsEingabe();
    ASSERT_EQ(kalibrierung->beschriftung()->text(), QStringLiteral("Strecke (mm)"));

    sprache.zu(kelvo::ui::AppLanguage::en);
    QCoreApplication::processEvents();
    // Collects the visible text and the accessible name of each button in turn, so two buttons
    // give four strings. A name left in the old language shows up as well as a label.
    const auto knoepfe = [](CADTippEingabe* e) {
        QStringList texte;
        for (auto* k : e->findChildren<QPushButton*>())
            texte << k->text() << k->accessibleName();
        return texte;
    };
    EXPECT_EQ(kalibrierung->beschriftung()->text(), QStringLiteral("Distance (mm)"));
    EXPECT_EQ(kalibrierung->feld()->accessibleName(), QStringLiteral("Distance (mm)"));
    EXPECT_EQ(knoepfe(kalibrierung), (QStringList{"Apply", "Apply", "Cancel", "Cancel"}));
    const QStringList griff = knoepfe(f.view->griffEingabe());
    EXPECT_TRUE(griff.contains(QStringLiteral("Set")) && griff.contains(QStringLiteral("Cancel")))
        << griff.join(", ").toStdString();
}

// The whole text must be the number: no unit, blank, second separator or hex form. 1e999 overflows
// and is refused like inf and nan, since such a length would make the underlay's scale useless.
// Comma and point both mark decimals.
TEST(ZeichenEingabenTest, CalibrationLengthIsOneWholeFiniteNumberAboveZero) {
    for (const char* gut : {"3500", "3500,0", "3500.0"})
        EXPECT_EQ(ZeichenKalibrierung::strecke(gut), 3500.0) << gut;
    EXPECT_EQ(ZeichenKalibrierung::strecke("3500,5"), 3500.5);
    for (const char* schlecht : {"3.5m", " 1", "1 ", "0", "-5", "1e999", "inf", "nan", "", "0x10", "1,5,0"})
        EXPECT_FALSE(ZeichenKalibrierung::strecke(schlecht)) << schlecht;
}

TEST(ZeichenEingabenTest, TwoClicksAndATypedDistanceCalibrateTheUnderlay) {
    Fenster f;
    const UUID id = UUID::generate();
    f.controller.unterlageHinzufuegen(CADUnterlage(id, f.controller.dokument().geschosse[0].id, "plan.png",
                                                   {0, 0}, 0, 1.0, 5000, 5000, 1, false, false));
    // The request arms the canvas: the next two clicks mark a distance and the entry then asks for
    // its true length.
    f.controller.unterlageKalibrierungAngefragt.setze(id);
    QCoreApplication::processEvents();
    f.klick({0, 0});
    f.klick({3000, 0});
    CADTippEingabe* eingabe = f.view->kalibrierungsEingabe();
    ASSERT_TRUE(eingabe->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), eingabe->feld());
    // The entry stays open after each refusal, so the loop can type the next text into the same
    // field. The scale must still be the initial 1.0 each time.
    for (const char* schlecht : {"3.5m", " 1", "0", "1e999"}) {
        eingabe->feld()->clear();
        f.tippe(QString::fromLatin1(schlecht));
        f.taste(Qt::Key_Return);
        EXPECT_TRUE(eingabe->isVisible()) << schlecht;
        EXPECT_EQ(f.controller.dokument().unterlagen[0].massstabMmProPx, 1.0) << schlecht;
    }
    eingabe->feld()->clear();
    f.tippe(QStringLiteral("3500,0"));
    f.taste(Qt::Key_Return);
    EXPECT_FALSE(eingabe->isVisible());
    // The scale is multiplied by typed over clicked length: 3500 / 3000 makes 1.0 into about
    // 1.1667. Success also ends the request, while a refusal leaves it standing.
    EXPECT_NEAR(f.controller.dokument().unterlagen[0].massstabMmProPx, 3500.0 / 3000.0, 1e-12);
    EXPECT_TRUE(f.controller.dokument().unterlagen[0].kalibriert);
    EXPECT_FALSE(f.controller.unterlageKalibrierungAngefragt());

    // A cancelled calibration keeps its text for the next one.
    f.controller.unterlageKalibrierungAngefragt.setze(id);
    f.klick({0, 0});
    f.klick({1000, 0});
    ASSERT_TRUE(eingabe->isVisible());
    f.tippe(QStringLiteral("12"));
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(eingabe->isVisible());
    EXPECT_FALSE(f.controller.unterlageKalibrierungAngefragt());
    f.controller.unterlageKalibrierungAngefragt.setze(id);
    f.klick({0, 0});
    f.klick({1000, 0});
    // Also shows that the applied 3500,0 did not stay behind, as the 12 would then have been
    // joined to it.
    EXPECT_EQ(eingabe->feld()->text(), QStringLiteral("12"));
    // The entry's keys hold while the canvas has the keyboard: 12 mm over 1000 mm clicked.
    f.view->setFocus();
    QTest::keyClick(f.view, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(eingabe->isVisible());
    // Calibrations build on each other: the clicked 1000 mm were measured at the scale of 1.1667,
    // so the new scale is 1.1667 × 12 / 1000 = 0.014.
    EXPECT_NEAR(f.controller.dokument().unterlagen[0].massstabMmProPx, 12 * (3500.0 / 3000.0) / 1000, 1e-12);

    // The same point twice: confirming does nothing, cancelling ends the request.
    const double vorher = f.controller.dokument().unterlagen[0].massstabMmProPx;
    f.controller.unterlageKalibrierungAngefragt.setze(id);
    f.klick({500, 0});
    // A second click on the same spot within the interval could count as a double click; the wait
    // makes it a separate one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    f.klick({500, 0});
    ASSERT_TRUE(eingabe->isVisible());
    f.tippe(QStringLiteral("100"));
    f.taste(Qt::Key_Return);
    // 100 mm over a clicked distance of 0 gives no ratio, so the valid number alone must not
    // change the scale or close the entry.
    EXPECT_TRUE(eingabe->isVisible());
    EXPECT_EQ(f.controller.dokument().unterlagen[0].massstabMmProPx, vorher);
    f.taste(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(eingabe->isVisible());
    EXPECT_FALSE(f.controller.unterlageKalibrierungAngefragt());
}

// ---- Pictures ------------------------------------------------------------------------------------

namespace zeichen_eingaben_bilder {

TEST(ZeichenEingabenBildTest, RefusedMeasureAndCalibrationEntryInBothThemes) {
    namespace DT = kelvo::ui::DesignTokens;
    const QString ordner = QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-canvas");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const DT::Theme* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Fenster f;
        kelvo::ui::setKelvoTheme(f.fenster.get(), *theme);
        const UUID id = UUID::generate();
        f.controller.unterlageHinzufuegen(CADUnterlage(id, f.controller.dokument().geschosse[0].id,
                                                       "plan.png", {0, 0}, 0, 1.0, 100, 100, 1, false,
                                                       false));
        f.controller.unterlageKalibrierungAngefragt.setze(id);
        QCoreApplication::processEvents();
        f.klick({0, 0});
        f.klick({3000, 0});
        // The tool is changed while the request still stands, and the request is cleared after
        // that. The open calibration entry has to outlast both steps, as one picture is to show it
        // together with the refused measure.
        f.controller.aktivesWerkzeug.setze(Werkzeug::wand);
        QCoreApplication::processEvents();
        f.controller.unterlageKalibrierungAngefragt.setze(std::nullopt); // the stroke below draws
        QTest::mouseClick(f.view, Qt::LeftButton, {}, QPoint(220, 760));
        // Through a second point: the pointer may already rest at the target from the last window.
        QTest::mouseMove(f.view, QPoint(400, 650));
        QTest::mouseMove(f.view, QPoint(500, 600));
        // 2,5 alone would be a length; the x after it is no unit, so the text is refused and the
        // red frame appears.
        f.tippe(QStringLiteral("2,5x"));
        f.taste(Qt::Key_Return);
        CADMassFeldView* feld = f.view->massFeldView();
        ASSERT_TRUE(feld->zeigtFehler());
        const QImage bild = f.view->grab().toImage();
        ASSERT_TRUE(bild.save(ordner + "/masseingabe-" + QString::fromStdString(theme->name) + ".png"));

        // The field: right of and above the pointer, on its own panel, framed in red.
        const QRect r = feld->geometry();
        // The pointer at (500, 600) plus 16 to the right and 24 up. A pixel of tolerance covers
        // the rounding of a centre for even sizes.
        EXPECT_NEAR(r.center().x(), 516, 1);
        EXPECT_NEAR(r.center().y(), 576, 1);
        // Twelve pixels in from the left edge lies past the frame. Widget positions are used
        // directly as picture positions, which holds while one point is one pixel.
        const QColor panel(bild.pixel(r.left() + 12, r.center().y()));
        const QColor grund = kelvo::ui::qColor(DT::Color::backgroundPrimary(*theme));
        EXPECT_NE(panel, grund);
        const QColor rahmen(bild.pixel(r.center().x(), r.top()));
        // Red is compared with green and not with a fixed colour, so one check serves both themes.
        EXPECT_GT(rahmen.red(), rahmen.green() + 60) << rahmen.name().toStdString();
        // The calibration entry sits in the bottom slot, 40 points above the edge.
        CADTippEingabe* eingabe = f.view->kalibrierungsEingabe();
        ASSERT_TRUE(eingabe->isVisible());
        // Mapped into the canvas, since an entry's own position counts from its direct parent.
        // QRect's bottom is the last row inside, hence the 1 added below to get the edge at 840.
        const QRect e(eingabe->mapTo(f.view, QPoint(0, 0)), eingabe->size());
        EXPECT_EQ(e.bottom() + 1, 880 - 40);
        EXPECT_NEAR(e.center().x(), 540, 1);
    }
}

} // namespace zeichen_eingaben_bilder

} // namespace zeichen_eingaben_tests
