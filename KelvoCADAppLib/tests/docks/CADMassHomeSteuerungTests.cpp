// The measure palette's drawing settings row, the snap-target list, the coordinate-system register
// and the status bar, all as views of the controller; the palette's line length field.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/CADFangZielListe.hpp"
#include "KelvoCADAppLib/docks/CADMassHome.hpp"
#include "KelvoCADAppLib/docks/CADMassHomeSteuerung.hpp"
#include "KelvoCADAppLib/docks/CADMassKSAktionen.hpp"
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"
#include "KelvoCADAppLib/docks/CADStatusleisteView.hpp"
#include "KelvoCADAppLib/docks/RasterFeld.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/panels/StatusItem.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <string>

namespace masshome_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using Einheiten = CADVorlagenWerte::Einheiten;

// Drives a real controller and the real dock widgets together: a test changes one side by a
// setter, a click, an emitted signal or typed keys, runs the event loop and reads the other side.
// The event loop gets three passes, because handling one event may queue the next and a label is
// read only after both. Typed input and the status bar's cursor texts have helpers that run the
// loop themselves. Every test builds its own controller, so undo counts and snap targets do not
// carry over, and declares the widgets after it, so they are destroyed before the controller they
// refer to.
void mhDrehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

UUID mhWand(CADWerkzeugController& c, CADPoint a, CADPoint b) {
    return kelvo::app::test::testWand(c, a, b);
}

// Appends the line straight to the document, without a drawing tool, on the first layer, which
// must exist. The order of calls is the order in linien, and the line length test indexes by it.
UUID mhLinie(CADWerkzeugController& c, CADPoint a, CADPoint b) {
    const UUID id = UUID::generate();
    aendereDokument(c, [&](CADDocument& d) {
        CADLinie l(id, d.ebenen[0].id, a, b, 0);
        d.linien.bearbeiten().push_back(l);
    });
    return id;
}

// Selects the old text first, so the first key replaces it; otherwise the new digits would be
// mixed into the old number. Return then commits, and the events run before the caller checks.
void mhTippe(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    mhDrehe();
}

// Runs the events before reading, so a caller can change the controller and compare on the next
// line.
QStringList mhCursor(CADStatusleisteView& s) {
    mhDrehe();
    return s.cursorTexte();
}

TEST(CADStatusleiste, CursorInTheDisplayUnitAndUserSystemStoreyAndCounts) {
    CADWerkzeugController c;
    c.einheitSetzen(Einheiten::mm);
    CADStatusleisteView s(c);
    // Without a cursor position there is one dash instead of the three coordinates.
    EXPECT_EQ(mhCursor(s), QStringList{QStringLiteral("\u2014")});
    EXPECT_EQ(s.waende()->valueText()->text(), "0");

    c.cursorWelt.setze(CADPoint{1500, 250});
    // In millimetres a long measure switches to metres with two decimals: 1500 gives 1,50 m, while
    // 250 stays 250 mm.
    EXPECT_EQ(mhCursor(s), (QStringList{"X 1,50 m", "Y 250 mm", "Z 0 mm"}));
    EXPECT_EQ(s.einheit()->valueText()->text(), "mm");
    c.einheitSetzen(Einheiten::cm);
    // Centimetres keep one decimal and do not switch to metres: 1500 / 10 gives 150,0.
    EXPECT_EQ(mhCursor(s), (QStringList{"X 150,0 cm", "Y 25,0 cm", "Z 0,0 cm"}));
    EXPECT_EQ(s.einheit()->valueText()->text(), "cm");
    c.einheitSetzen(Einheiten::m);
    EXPECT_EQ(mhCursor(s)[1], "Y 0,25 m");
    c.einheitSetzen(Einheiten::mm);
    c.cursorWelt.setze(CADPoint{-2500, 0});
    // A negative value stays in millimetres even at this size, unlike the 1500 above.
    EXPECT_EQ(mhCursor(s)[0], "X -2500 mm");

    // Z is the active storey's elevation.
    const UUID oben = UUID::generate();
    aendereDokument(c, [&](CADDocument& d) {
        Geschoss g(oben, "OG", 2800, 0);
        d.geschosse.bearbeiten().push_back(g);
    });
    // The storey must be in the document before it becomes the active one, since its name and
    // elevation are read from there.
    c.aktivesGeschossId.setze(oben);
    EXPECT_EQ(mhCursor(s)[2], "Z 2,80 m");
    EXPECT_EQ(s.geschoss()->valueText()->text(), "OG");

    // The origin at the cursor makes X and Y zero; world coordinates show the world values again.
    c.cursorWelt.setze(CADPoint{1500, 250});
    CADMassHomeSteuerung ks(c, true, true, true);
    // The cursor point (1500, 250) becomes the origin, so X is 1500 - 1500 = 0 and Y is 250 - 250
    // = 0. Z is not shifted.
    ks.ursprungHier()->click();
    EXPECT_EQ(mhCursor(s), (QStringList{"X 0 mm", "Y 0 mm", "Z 2,80 m"}));
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself. Entry 0 is the world system.
    emit ks.ksWahl()->activated(0);
    EXPECT_EQ(mhCursor(s)[0], "X 1,50 m");

    mhWand(c, {0, 0}, {3000, 0});
    // The counts are read directly and not through mhCursor, so the events have to run here.
    mhDrehe();
    EXPECT_EQ(s.waende()->valueText()->text(), "1");
    EXPECT_EQ(s.raeume()->valueText()->text(), "0");
}

TEST(CADMassHomeSteuerung, UnitIsOneUndoStepAndCoordinateControlsFollowTheDocument) {
    CADWerkzeugController c;
    c.einheitSetzen(Einheiten::mm);
    // Counted after the setup has set its unit, so the difference below comes from the row alone.
    const int vorher = c.anzahlUndoSchritte();
    CADMassHomeSteuerung row(c, true, true, true);
    EXPECT_EQ(row.einheitWahl()->currentText(), "mm");
    // Emitting the signal does not move the box's own index. That it shows cm afterwards proves
    // that the row was refreshed from the controller.
    emit row.einheitWahl()->activated(1);
    mhDrehe();
    EXPECT_EQ(c.effektiveEinheit(), Einheiten::cm);
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 1);
    EXPECT_EQ(row.einheitWahl()->currentText(), "cm");
    c.rueckgaengig();
    mhDrehe();
    EXPECT_EQ(row.einheitWahl()->currentText(), "mm");

    // Without a user system: choice and reset disabled, origin only with a cursor.
    EXPECT_FALSE(row.ksWahl()->isEnabled());
    EXPECT_FALSE(row.ksZuruecksetzen()->isEnabled());
    EXPECT_FALSE(row.ursprungHier()->isEnabled());
    c.cursorWelt.setze(CADPoint{100, 200});
    mhDrehe();
    // A click on a disabled button does nothing, so the test stops here rather than fail later in
    // a misleading place.
    ASSERT_TRUE(row.ursprungHier()->isEnabled());
    row.ursprungHier()->click();
    mhDrehe();
    EXPECT_TRUE(row.ksWahl()->isEnabled());
    EXPECT_TRUE(row.ksZuruecksetzen()->isEnabled());
    // Setting the origin both creates the user system and makes it the active one, which is entry
    // 1.
    EXPECT_EQ(row.ksWahl()->currentIndex(), 1);
    emit row.ksWahl()->activated(0);
    mhDrehe();
    // Choosing the world system only deactivates the user system. It stays in the document, so
    // entry 1 can bring it back without a new origin.
    EXPECT_TRUE(c.dokument().benutzerKS.has_value());
    EXPECT_FALSE(c.ksAktiv());
    emit row.ksWahl()->activated(1);
    mhDrehe();
    EXPECT_TRUE(c.ksAktiv());

    // Align to a wall only while a wall is the primary selection.
    EXPECT_FALSE(row.achseAnWand()->isEnabled());
    const UUID w = mhWand(c, {0, 0}, {0, 3000});
    const UUID l = mhLinie(c, {0, 0}, {1000, 0});
    c.waehle(CADAuswahl::wand(w));
    mhDrehe();
    EXPECT_TRUE(row.achseAnWand()->isEnabled());
    // The added line becomes the primary selection, which is enough to disable the action although
    // a wall was chosen first.
    c.waehleHinzu(CADAuswahl::linie(l));
    mhDrehe();
    EXPECT_FALSE(row.achseAnWand()->isEnabled());
    c.waehle(CADAuswahl::linie(l));
    mhDrehe();
    EXPECT_FALSE(row.achseAnWand()->isEnabled());

    // Unlike the world choice, the reset removes the user system from the document, and with it
    // the choice between the two.
    row.ksZuruecksetzen()->click();
    mhDrehe();
    EXPECT_FALSE(c.dokument().benutzerKS.has_value());
    EXPECT_FALSE(row.ksWahl()->isEnabled());

    // Entry 0 turns snapping on and entry 1 turns it off. There is no event run before the checks,
    // so the row must pass the choice on at once.
    emit row.fangWahl()->activated(1);
    EXPECT_FALSE(c.fangAktiv());
    emit row.fangWahl()->activated(0);
    EXPECT_TRUE(c.fangAktiv());
}

// Checks what a screen reader gets: the name says what is chosen, the value which entry is shown.
// The fresh controller has no user system and snapping on, hence the world and on entries.
TEST(CADMassHomeSteuerung, ChoicesAreNamedByTheirKeysWithTheShownEntryAsValue) {
    CADWerkzeugController c;
    c.einheitSetzen(Einheiten::cm);
    CADMassHomeSteuerung row(c, true, true, true);
    mhDrehe();
    struct Fall {
        QComboBox* wahl;
        const char* name;
        QString wert;
    };
    for (const Fall& f : {Fall{row.einheitWahl(), "cad.status.einheit", QStringLiteral("cm")},
                          Fall{row.ksWahl(), "cad.status.ks", werkzeugText("cad.status.ks.welt")},
                          Fall{row.fangWahl(), "cad.status.fang", werkzeugText("cad.status.fang.an")}}) {
        SCOPED_TRACE(f.name);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(f.wahl);
        ASSERT_NE(zugang, nullptr);
        EXPECT_EQ(zugang->role(), QAccessible::ComboBox);
        EXPECT_EQ(zugang->text(QAccessible::Name), werkzeugText(f.name));
        EXPECT_EQ(zugang->text(QAccessible::Value), f.wert);
    }
}

// Settings switches the language and tells every window; the labels follow without a controller change.
TEST(CADStatusleiste, LabelsAndMeasureRowFollowALanguageChange) {
    using kelvo::ui::AppLanguage;
    kelvo::app::test::SprachWechsel sprache;
    CADWerkzeugController c;
    CADStatusleisteView leiste(c);
    CADMassHomeSteuerung row(c, true, true, true);
    // Kept so that the check after the switch proves that the texts really differ; with equal
    // texts a label that never updated would pass too.
    const QString deutsch = werkzeugText("cad.status.geschoss");
    sprache.zu(AppLanguage::en);
    ASSERT_NE(werkzeugText("cad.status.geschoss"), deutsch);
    mhDrehe();
    for (const auto& [item, key] :
         {std::pair{leiste.geschoss(), "cad.status.geschoss"},
          std::pair{leiste.einheit(), "cad.status.einheit"}, std::pair{leiste.waende(), "cad.status.waende"},
          std::pair{leiste.raeume(), "cad.status.raeume"}})
        EXPECT_EQ(item->labelText()->text(), werkzeugText(key)) << key;
    EXPECT_EQ(leiste.cursorZeile()->accessibleName(), werkzeugText("cad.status.cursor"));
    // front() on an empty list is undefined, so the labels are checked first. The first one is the
    // row's caption.
    ASSERT_FALSE(leiste.cursorZeile()->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(leiste.cursorZeile()->findChildren<QLabel*>().front()->text(),
              werkzeugText("cad.status.cursor"));
    EXPECT_EQ(row.ksBeschriftung()->text(), werkzeugText("cad.mass.ks.kurz"));
    EXPECT_EQ(row.ksWahl()->itemText(1), werkzeugText("cad.status.ks.benutzer"));
    EXPECT_EQ(row.fangWahl()->itemText(0), werkzeugText("cad.status.fang.an"));
    EXPECT_EQ(row.fangWahl()->accessibleName(), werkzeugText("cad.status.fang"));
    EXPECT_EQ(row.ursprungHier()->text(), werkzeugText("cad.status.ursprungHier"));
    EXPECT_EQ(row.ksZuruecksetzen()->accessibleName(), werkzeugText("cad.status.ksZuruecksetzen"));
    EXPECT_EQ(row.fangZielKnopf()->accessibleName(), werkzeugText("cad.status.fangziele"));
    EXPECT_EQ(row.rasterFeld()->placeholderText(), werkzeugText("cad.status.raster"));
}

// With these constructor flags the row has no coordinate controls and their getters return null,
// while the snap button remains. Its text counts the active targets out of all nine.
TEST(CADMassHomeSteuerung, SnapTargetCountAndListBelowItsButton) {
    CADWerkzeugController c;
    CADMassHomeSteuerung row(c, false, false, true);
    EXPECT_EQ(row.ksWahl(), nullptr);
    EXPECT_EQ(row.ursprungHier(), nullptr);
    EXPECT_EQ(row.fangZielKnopf()->text(), "4/9");
    c.fangZielSchalten(CADFang::Regel::naechster, true);
    mhDrehe();
    EXPECT_EQ(row.fangZielKnopf()->text(), "5/9");

    // Shown first, so the button has a screen position with which the list's window can be
    // compared.
    row.show();
    EXPECT_FALSE(row.fangZielePopover());
    row.fangZielKnopf()->click();
    ASSERT_TRUE(row.fangZielePopover());
    auto* liste = row.fangZielListe();
    ASSERT_EQ(liste->zeilen().size(), 9u);
    EXPECT_EQ(liste->zeilen()[0]->beschriftung()->text(), werkzeugText("cad.fang.ziel.bogenzentrum"));
    EXPECT_EQ(liste->zeilen()[8]->beschriftung()->text(), werkzeugText("cad.fang.ziel.naechster"));
    EXPECT_GE(liste->width(), 220);
    EXPECT_GE(liste->window()->y(), row.fangZielKnopf()->mapToGlobal(QPoint(0, 0)).y());
    // Row 8 is the target switched on above; row 4 is one that was not on by default.
    EXPECT_TRUE(liste->zeilen()[8]->isOn());
    EXPECT_FALSE(liste->zeilen()[4]->isOn());
    // Five of nine are on, so four rows send the signal. It is emitted directly, which shows that
    // the row's signal alone reaches the controller.
    for (auto* z : liste->zeilen())
        if (!z->isOn()) emit z->toggled(true);
    mhDrehe();
    EXPECT_EQ(row.fangZielKnopf()->text(), "9/9");
    EXPECT_EQ(c.fangZiele(), CADFang::erweiterteZiele());

    // Dismissed (as a click elsewhere does): the flag goes back.
    liste->window()->close();
    mhDrehe();
    EXPECT_FALSE(row.fangZielePopover());
    // The button toggles, so this click opens the list only because the flag was cleared when the
    // window closed.
    row.fangZielKnopf()->click();
    EXPECT_TRUE(row.fangZielePopover());
    row.fangZielKnopf()->click();
    mhDrehe();
    EXPECT_FALSE(row.fangZielePopover());
}

// The field's own format writes a dot and no trailing zeros, while typed text may use a comma.
// Refused input changes neither the step nor the undo history.
TEST(RasterFeld, CommitsPositiveNumbersAndShowsTheStepAfterUndo) {
    EXPECT_EQ(RasterFeld::format(1000.0), "1000");
    EXPECT_EQ(RasterFeld::format(0.5), "0.5");
    EXPECT_EQ(RasterFeld::format(12.5), "12.5");

    CADWerkzeugController c;
    // Set before the row exists, so the field has to read it on construction. It is also the value
    // that the two undos below return to.
    c.rasterSchrittSetzen(1000);
    CADMassHomeSteuerung row(c, false, false, true);
    row.show();
    auto* feld = row.rasterFeld();
    EXPECT_EQ(feld->text(), "1000");
    mhTippe(feld, "250");
    EXPECT_EQ(c.rasterSchrittMm(), 250);
    EXPECT_EQ(feld->text(), "250");
    mhTippe(feld, "12,5");
    EXPECT_EQ(c.rasterSchrittMm(), 12.5);
    // A committed text stays as typed; it is not rewritten to 12.5, because it already stands for
    // the stored step.
    EXPECT_EQ(feld->text(), "12,5");

    const int schritte = c.anzahlUndoSchritte();
    // Zero, negative, non-finite and oversized numbers are refused, and so are a leading space and
    // hex notation. The text stays in the field, so the user can correct it.
    for (const char* falsch : {"0", "-5", " 250", "abc", "inf", "nan", "0x10", "1e30"}) {
        mhTippe(feld, falsch);
        EXPECT_EQ(c.rasterSchrittMm(), 12.5) << falsch;
        EXPECT_EQ(feld->text(), QString::fromLatin1(falsch)) << falsch;
    }
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    // The undo goes from 12.5 back to 250 and also replaces the refused text left in the field.
    c.rueckgaengig();
    mhDrehe();
    EXPECT_EQ(feld->text(), "250");
    c.rueckgaengig();
    mhDrehe();
    EXPECT_EQ(feld->text(), "1000");
    c.rasterSchrittSetzen(0.5);
    mhDrehe();
    EXPECT_EQ(feld->text(), "0.5");

    // Leaving the field commits like Return.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, "75");
    // The unit box only serves as another place for the focus; no Return is pressed here.
    row.einheitWahl()->setFocus();
    mhDrehe();
    EXPECT_EQ(c.rasterSchrittMm(), 75);
}

TEST(CADMassKSAktionen, ShowsOnlyTheCoordinateChoiceAndItsActions) {
    CADWerkzeugController c;
    CADMassKSAktionen ks(c);
    // isVisible is true only when the parents are shown too, so the checks need this.
    ks.show();
    mhDrehe();
    auto* s = ks.steuerung();
    EXPECT_TRUE(s->ksWahl()->isVisible());
    EXPECT_TRUE(s->ursprungHier()->isVisible());
    // These controls exist but are hidden, so their getters can be used here without a null check.
    EXPECT_FALSE(s->einheitWahl()->isVisible());
    EXPECT_FALSE(s->rasterFeld()->isVisible());

    // The palette's home register goes the other way: its row has the snap button but leaves out
    // the coordinate choice, so that getter returns null.
    CADMasspaletteView palette(c, std::nullopt);
    ASSERT_NE(palette.home()->steuerung(), nullptr);
    EXPECT_EQ(palette.home()->steuerung()->ksWahl(), nullptr);
    EXPECT_NE(palette.home()->steuerung()->fangZielKnopf(), nullptr);
}

// The new end is the start plus the old direction scaled by new length over old length.
TEST(CADMassHome, LineLengthKeepsTheStartAndDirection) {
    CADWerkzeugController c;
    const UUID schraeg = mhLinie(c, {0, 0}, {300, 400});
    const UUID senkrecht = mhLinie(c, {100, 100}, {100, 400});
    const UUID punkt = mhLinie(c, {50, 50}, {50, 50});
    CADMassHome home(c);
    // Selects first and runs the events, so the field belongs to this line when it is fetched. A
    // failed ASSERT leaves only the lambda, not the test.
    const auto laenge = [&](const UUID& id, const QString& text) {
        c.waehle(CADAuswahl::linie(id));
        mhDrehe();
        ASSERT_NE(home.laengeFeld(), nullptr);
        mhTippe(home.laengeFeld()->eingabe(), text);
    };
    // The line (300, 400) is 500 long, so 1000 doubles it to (600, 800).
    laenge(schraeg, "1000");
    EXPECT_EQ(c.dokument().linien[0].ende, (CADPoint{600, 800}));
    laenge(senkrecht, "150");
    EXPECT_EQ(c.dokument().linien[1].ende, (CADPoint{100, 250}));

    // The length the line already has, zero and a negative length must not add an undo step.
    const int schritte = c.anzahlUndoSchritte();
    for (const char* ohne : {"150", "0", "-20"})
        laenge(senkrecht, ohne);
    // A line whose start and end coincide has no direction to keep, so it stays a point whatever
    // is typed.
    laenge(punkt, "500");
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.dokument().linien[2].start, (CADPoint{50, 50}));
    EXPECT_EQ(c.dokument().linien[2].ende, (CADPoint{50, 50}));
}

// Renders the row, the snap list and the status bar once per theme, each time with a fresh
// controller. Only the first picture's width is checked.
TEST(CADMassHomeBild, BothThemes) {
    namespace DT = kelvo::ui::DesignTokens;
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-docks"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        CADWerkzeugController c;
        c.einheitSetzen(Einheiten::mm);
        // With a cursor the status bar shows coordinates instead of the dash, and the origin
        // button is enabled.
        c.cursorWelt.setze(CADPoint{1500, 250});
        mhWand(c, {0, 0}, {3000, 0});
        CADMassHomeSteuerung row(c, true, true, true);
        // At least 640 by 32, or larger where the size hint asks for more, so nothing is cut off.
        row.resize(row.sizeHint().expandedTo(QSize(640, 32)));
        const QImage a = kelvo::ui::test::themenBild(row, ordner, QStringLiteral("measure-home"), *thema);
        EXPECT_GT(a.width(), 0);

        CADFangZielListe liste(c);
        liste.resize(liste.sizeHint());
        kelvo::ui::test::themenBild(liste, ordner, QStringLiteral("snap-targets"), *thema);

        CADStatusleisteView status(c);
        status.resize(status.sizeHint().expandedTo(QSize(520, 24)));
        mhDrehe();
        kelvo::ui::test::themenBild(status, ordner, QStringLiteral("status-bar"), *thema);
    }
}

} // namespace masshome_tests
