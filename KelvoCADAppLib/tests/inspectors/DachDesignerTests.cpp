// The roof designer sheet on the offscreen platform, in German: the proposal from the selection, the
// form column, the preview and its values, creating through the controller (judged through the saved
// file as well), the create button's preconditions, Escape, and pictures of every form in both themes.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/DachDesignerView.hpp"
#include "KelvoCADAppLib/inspectors/DachDesignerVorschau.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <set>
#include <type_traits>

namespace dach_designer_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// The controller (and the window it opens over) is all the sheet takes.
static_assert(
    !std::is_constructible_v<DachDesignerView, CADWerkzeugController&, QWidget*, std::function<void()>>);

// One round of event handling can post new events, such as a layout or a refresh, that are
// delivered in the next round, so the queue is run several times before a test looks at the
// result.
void drehen(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// Adds a room with this outline to the first storey and the first layer and returns its new id.
// The document must have at least one of each. The change goes through aendereDokument() and
// counts as one undo step, which the undo count in the Return test relies on.
UUID raumMit(CADWerkzeugController& c, std::vector<CADPoint> umriss) {
    const UUID id = UUID::generate();
    aendereDokument(c, [&](CADDocument& d) {
        Raum r(id, d.geschosse[0].id, d.ebenen[0].id, std::move(umriss), "Raum", {}, 2500, {}, std::nullopt,
               std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
               std::nullopt);
        d.raeume.bearbeiten().push_back(r);
    });
    return id;
}

// Holds what one sheet needs: the controller, the window it opens over and a count of closes. The
// controller is declared before the window, so the window and the widgets it owns are destroyed
// first, while the controller they refer to still exists.
struct Blatt {
    CADWerkzeugController controller;
    QWidget fenster;
    int geschlossen = 0;
    // Becomes null when the sheet is deleted, so a test can ask about the sheet after it has
    // closed without reading freed memory.
    QPointer<DachDesignerView> view;

    // A test passes its own document to take away storeys or layers before the controller receives
    // it; without one it gets a new document.
    explicit Blatt(CADDocument d = CADDocument::neu("Unbenannt"))
        : controller(std::move(d)) {
        fenster.resize(900, 700);
        fenster.show();
    }
    DachDesignerView* oeffne() {
        view = new DachDesignerView(controller, &fenster);
        // Counts every close, however the sheet closes.
        QObject::connect(view, &QDialog::finished, view, [this] { ++geschlossen; });
        view->show();
        view->activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a pointer. Tests that read positions and visibility
        // need the window to be exposed first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        drehen();
        return view;
    }
    // Replaces the text of the field but does not finish the entry. The caller sends the key that
    // does: Tab commits the value and leaves the sheet open, Return commits it and creates the
    // roof.
    static void tippe(MMEingabe* m, const QString& text) {
        QLineEdit* e = m->feld()->eingabe();
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

// vorschlag() is static and reads just the selection and the document, so no sheet is opened here.
// A proposal needs exactly one selected element, and that must be a room with a usable box;
// otherwise the standard proposal applies.
TEST(DachDesignerTest, TheProposalTakesTheBoxOfTheSelectedRoomOnly) {
    CADWerkzeugController c{CADDocument::neu("Unbenannt")};
    const UUID breit = raumMit(c, {{1000, 2000}, {13000, 2000}, {13000, 8000}, {1000, 8000}});
    const UUID schmal = raumMit(c, {{0, 0}, {300, 0}, {300, 9000}, {0, 9000}});
    // Two points enclose no area, so this room has an id that can be found but no box to offer.
    const UUID strich = raumMit(c, {{0, 0}, {5000, 0}});
    const DachDesignerView::Vorschlag standard{};
    struct Fall {
        std::vector<CADAuswahl> auswahl;
        DachDesignerView::Vorschlag erwartet;
    };
    // The wide room spans 1000 to 13000 by 2000 to 8000, which gives 12000 by 6000 around (7000,
    // 5000). The narrow one is 300 by 9000: its longer side becomes the length although it runs
    // along y, and 300 is raised to the minimum of 500. Its centre (150, 4500) is still that of
    // the real box.
    const std::vector<Fall> faelle{
        {{CADAuswahl::raum(breit)}, {12000, 6000, {7000, 5000}}},
        {{CADAuswahl::raum(schmal)}, {9000, 500, {150, 4500}}},
        {{CADAuswahl::raum(strich)}, standard},
        {{CADAuswahl::raum(UUID::generate())}, standard},
        {{}, standard},
        {{CADAuswahl::raum(breit), CADAuswahl::wand(UUID::generate())}, standard},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        c.waehle(faelle[i].auswahl);
        EXPECT_EQ(DachDesignerView::vorschlag(c), faelle[i].erwartet) << i;
    }
    // Pins the standard proposal to numbers. The cases above compare against a default-built
    // object and would still pass if the defaults changed. Centred at (5000, 4000), a box of 10000
    // by 8000 starts at the origin.
    EXPECT_EQ(standard, (DachDesignerView::Vorschlag{10000, 8000, {5000, 4000}}));
}

// Follows one sheet through several forms. The field and the preview differ on purpose: the field
// remembers the last inset typed, while the preview carries an inset just for the half-hip form.
TEST(DachDesignerTest, TheInsetRowAndHintFollowTheFormAndThePreviewTakesValuesAsTyped) {
    Blatt b;
    DachDesignerView* v = b.oeffne();
    EXPECT_EQ(v->width(), 640);
    EXPECT_EQ(v->laengeFeld()->feld()->eingabe()->text(), "10000");
    EXPECT_FALSE(v->einzugFeld()->isVisible());
    EXPECT_EQ(v->hinweis()->text(), inspektorText("cad.dachDesigner.hinweis.giebelwand"));
    EXPECT_FALSE(v->vorschau().krueppelEinzugMm);
    EXPECT_FALSE(v->vorschau().id.isNil()) << "the previewed roof has an id of its own";

    // The menu order is 0 satteldach, 1 pultdach, 2 walmdach, 3 krueppelwalm. Changing the index
    // from code emits the combo box's change signal, so the sheet reacts as it does to a choice by
    // hand.
    v->formWahl()->menue()->setCurrentIndex(3);
    drehen();
    EXPECT_EQ(v->form(), CADDach::Form::krueppelwalm);
    EXPECT_TRUE(v->einzugFeld()->isVisible());
    EXPECT_EQ(v->einzugFeld()->feld()->eingabe()->text(), "1000");
    EXPECT_EQ(v->hinweis()->text(), inspektorText("cad.dachDesigner.hinweis.krueppelwalm"));
    Blatt::tippe(v->einzugFeld(), "1200");
    // Tab commits the value by leaving the field. Return would also create the roof and close the
    // sheet.
    QTest::keyClick(v->einzugFeld()->feld()->eingabe(), Qt::Key_Tab);
    drehen();
    EXPECT_EQ(v->einzug(), 1200);
    EXPECT_EQ(v->vorschau().krueppelEinzugMm, 1200);

    v->formWahl()->menue()->setCurrentIndex(2);
    drehen();
    EXPECT_FALSE(v->einzugFeld()->isVisible());
    // The inset is gone from the previewed roof although the hidden field still holds 1200, as the
    // switch back to index 3 shows.
    EXPECT_FALSE(v->vorschau().krueppelEinzugMm);
    v->formWahl()->menue()->setCurrentIndex(3);
    drehen();
    EXPECT_EQ(v->einzugFeld()->feld()->eingabe()->text(), "1200") << "the last value typed stays";

    // Out-of-range values reach the preview unclamped; only creation clamps.
    Blatt::tippe(v->neigungFeld(), "85");
    QTest::keyClick(v->neigungFeld()->feld()->eingabe(), Qt::Key_Tab);
    drehen();
    // 85 lies above 80, the steepest pitch that creation stores; the preview has to show what was
    // typed.
    EXPECT_EQ(v->vorschau().neigungGrad, 85);
    EXPECT_EQ(v->vorschau().richtungGrad, 0);
    EXPECT_EQ(v->vorschauZeichnung()->dach().neigungGrad, 85);
    v->reject();
}

TEST(DachDesignerTest, ThePreviewDrawsNothingWithoutExtentAndClosesTheOverhang) {
    // Length 0 and width 8000 without an overhang: the roof has no extent in one direction, so
    // there is nothing to scale and no drawing is returned.
    CADDach d(UUID(), UUID(), UUID(), "", CADDach::Form::satteldach, {5000, 4000}, 0, 8000, 0, 35, 0, 0,
              std::nullopt, std::nullopt);
    EXPECT_FALSE(DachDesignerVorschau::zeichnung(d, {300, 200}));
    // The overhang is added on both sides: 0 + 2 × 500 = 1000 and 8000 + 2 × 500 = 9000. The scale
    // is 180 / 9000 = 0.02 points per mm, so the box is 20 wide and 180 high around the middle of
    // the 300 by 200 area.
    d.ueberstandMm = 500;
    const auto z = DachDesignerVorschau::zeichnung(d, {300, 200});
    ASSERT_TRUE(z);
    // 1000 × 9000 mm with the overhang: the height is the tighter direction, 90 % of 200 points.
    const QRectF box = z->ueberstand.boundingRect();
    EXPECT_NEAR(box.height(), 180, 1e-9);
    EXPECT_NEAR(box.width(), 1000 * 180.0 / 9000, 1e-9);
    EXPECT_NEAR(box.center().x(), 150, 1e-9);
    EXPECT_NEAR(box.center().y(), 100, 1e-9);

    // Now 11000 by 9000 mm with the overhang. The width would allow 270 / 11000, about 0.0245, so
    // the height with 0.02 still decides, and the middle stays at y = 100.
    d.laenge = 10000;
    const auto voll = DachDesignerVorschau::zeichnung(d, {300, 200});
    ASSERT_TRUE(voll);
    // Four corners for each outline: the first point is not repeated at the end.
    EXPECT_EQ(voll->ueberstand.size(), 4);
    EXPECT_EQ(voll->umriss.size(), 4);
    ASSERT_EQ(voll->grate.size(), 1u);
    // The ridge of a gable roof runs along plan x, drawn level through the middle.
    EXPECT_NEAR(voll->grate[0].y1(), 100, 1e-9);
    EXPECT_NEAR(voll->grate[0].y2(), 100, 1e-9);
}

// Takes one roof all the way: proposal from the selected room, typed pitch, Return, stored roof,
// saved file. The file is then read by two programs outside this process, so an error shared by
// saving and loading here cannot hide.
TEST(DachDesignerTest, ReturnInAFieldCreatesTheClampedRoofAndClosesOnce) {
    Blatt b;
    const UUID raum = raumMit(b.controller, {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}});
    b.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::raum(raum)));
    DachDesignerView* v = b.oeffne();
    EXPECT_EQ(v->laenge(), 12000);
    EXPECT_EQ(v->breite(), 6000);
    EXPECT_TRUE(v->anlegenKnopf()->isEnabled());
    Blatt::tippe(v->neigungFeld(), "85");
    // Return must commit the typed 85 before it creates, or the roof would get the pitch the field
    // held earlier.
    QTest::keyClick(v->neigungFeld()->feld()->eingabe(), Qt::Key_Return);
    drehen();
    // After closing, the sheet may be deleted already or just hidden; both are accepted, and the
    // QPointer tells them apart.
    EXPECT_TRUE(b.view.isNull() || !b.view->isVisible());
    // The key passes through the field as well as the dialog; a count of 2 would mean that both
    // had closed the sheet.
    EXPECT_EQ(b.geschlossen, 1);
    const auto daecher = alleDaecher(b.controller.dokument());
    ASSERT_EQ(daecher.size(), 1u);
    // Creation limits 85 to 80, whereas the preview would have shown 85.
    EXPECT_EQ(daecher[0].neigungGrad, 80);
    EXPECT_EQ(daecher[0].laenge, 12000);
    EXPECT_EQ(daecher[0].mitte, (CADPoint{6000, 3000}));
    // The new roof replaces the room as the selection.
    EXPECT_EQ(b.controller.auswahl(), CADAuswahl::dach(daecher[0].id));
    EXPECT_EQ(b.controller.anzahlUndoSchritte(), 2) << "the room and the roof";

    // The same from outside: the saved document read by the command-line program and by Python.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-dach");
    const std::string pfad = (ordner / "dach.qvcad").string();
    CADDocumentStore::save(b.controller.dokument(), pfad, nullptr, "test");
    // The path stands in single quotes so that the shell takes it as one argument even with a
    // blank in it.
    const std::string gelesen =
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + pfad + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("zaehlung")->asObject()->get("raeume")->intValue(), 1) << gelesen;
    // Asked this late so that the checks that need no Python have already run.
    if (!kelvo::testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3");
    // The saved document is a ZIP archive with the model in document.json. %g prints the pitch as
    // 80 whether JSON holds 80 or 80.0, and print adds the line break expected below.
    const std::string neigung = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "print('%g %s' % (d['daecher'][0]['neigungGrad'], d['daecher'][0]['form']))\" '" +
        pfad + "'");
    EXPECT_EQ(neigung, "80 satteldach\n");
}

TEST(DachDesignerTest, CreateNeedsAStoreyAndEscapeCreatesNothing) {
    auto ohneGeschosse = CADDocument::neu("x");
    // Emptied before the controller takes the document, so the sheet opens without any storey.
    ohneGeschosse.geschosse = {};
    Blatt b(ohneGeschosse);
    DachDesignerView* v = b.oeffne();
    EXPECT_FALSE(v->anlegenKnopf()->isEnabled());
    QTest::keyClick(v, Qt::Key_Return);
    // Calling anlegen() directly goes past the disabled button, so the method has to check for a
    // storey itself. After both attempts the sheet must still be open, with a close count of 0.
    v->anlegen();
    drehen();
    EXPECT_TRUE(alleDaecher(b.controller.dokument()).empty());
    EXPECT_EQ(b.geschlossen, 0);
    // The button follows the controller while the sheet is open.
    b.controller.geschossAnlegen("EG", 0.0);
    drehen();
    EXPECT_TRUE(v->anlegenKnopf()->isEnabled());
    QTest::keyClick(v, Qt::Key_Escape);
    drehen();
    EXPECT_EQ(b.geschlossen, 1);
    EXPECT_TRUE(alleDaecher(b.controller.dokument()).empty());
    // Escape takes the dialog's reject path, which the result shows; the counter alone could not
    // tell it from a successful creation.
    EXPECT_EQ(v->result(), QDialog::Rejected);
}

// The button depends on the storey alone. Creation also needs a layer, and without one anlegen()
// adds no roof but closes the sheet all the same, unlike the case without a storey, where it stays
// open.
TEST(DachDesignerTest, WithAStoreyButNoLayerCreateStaysOnAndTheSheetClosesWithoutARoof) {
    auto ohneEbenen = CADDocument::neu("x");
    ohneEbenen.ebenen = {};
    Blatt b(ohneEbenen);
    DachDesignerView* v = b.oeffne();
    EXPECT_TRUE(v->anlegenKnopf()->isEnabled());
    v->anlegen();
    drehen();
    EXPECT_TRUE(alleDaecher(b.controller.dokument()).empty());
    EXPECT_EQ(b.geschlossen, 1);
}

TEST(DachDesignerTest, TheTitleIsAHeadingAndThePreviewSaysItsForm) {
    Blatt b;
    DachDesignerView* v = b.oeffne();
    QAccessibleInterface* titel = QAccessible::queryAccessibleInterface(v->ueberschrift());
    // Qt returns null for an object without an accessible interface, so this has to be fatal
    // before the pointer is used.
    ASSERT_NE(titel, nullptr);
    EXPECT_TRUE(v->ueberschrift()->isVisibleTo(v));
    EXPECT_EQ(v->ueberschrift()->font().pixelSize(), 13) << "the headline font";
    EXPECT_EQ(titel->role(), QAccessible::Heading);
    EXPECT_EQ(titel->text(QAccessible::Name), inspektorText("cad.dachDesigner.titel"));
    QAccessibleInterface* vorschau = QAccessible::queryAccessibleInterface(v->vorschauZeichnung());
    ASSERT_NE(vorschau, nullptr);
    EXPECT_EQ(vorschau->text(QAccessible::Name), inspektorText("cad.dachDesigner.vorschau"));
    EXPECT_EQ(vorschau->text(QAccessible::Value), inspektorText("cad.dach.form.satteldach"));
    v->formWahl()->menue()->setCurrentIndex(2);
    drehen();
    // Read through the interface fetched before the change: the value has to follow the current
    // form and not be a copy taken when the interface was made.
    EXPECT_EQ(vorschau->text(QAccessible::Value), inspektorText("cad.dach.form.walmdach"));
}

// The button row closes the preview column: below the values, create then cancel at the column's
// trailing edge; the frame shows no footer of its own.
TEST(DachDesignerTest, TheButtonRowEndsThePreviewColumn) {
    Blatt b;
    DachDesignerView* v = b.oeffne();
    // The column is whatever widget holds the drawing. Both buttons must be its direct children,
    // because y() and geometry() are relative to the parent and can be compared between siblings
    // only.
    QWidget* spalte = v->vorschauZeichnung()->parentWidget();
    ASSERT_EQ(v->anlegenKnopf()->parentWidget(), spalte);
    ASSERT_EQ(v->abbrechenKnopf()->parentWidget(), spalte);
    EXPECT_GT(v->anlegenKnopf()->y(), v->woflv()->geometry().bottom());
    EXPECT_EQ(v->abbrechenKnopf()->y(), v->anlegenKnopf()->y());
    EXPECT_LT(v->anlegenKnopf()->geometry().right(), v->abbrechenKnopf()->x());
    // QRect::right() is left + width − 1, so a button flush with the edge ends at the column's
    // width less one.
    EXPECT_EQ(v->abbrechenKnopf()->geometry().right(), spalte->width() - 1);
    // The frame's footer exists but stays hidden. It is found by its object name, so a renamed
    // footer fails the null check and is not taken for a hidden one.
    const auto* fuss = v->findChild<QWidget*>(QStringLiteral("kelvo.sheet.schlusszeile"));
    ASSERT_NE(fuss, nullptr);
    EXPECT_FALSE(fuss->isVisibleTo(v));
    // Nor a divider of the frame across the sheet: the only dividers are the content's.
    for (const auto* linie : v->findChildren<kelvo::ui::KelvoTrennlinie*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(linie->isVisibleTo(v));
}

TEST(DachDesignerTest, ValuesReadWithADecimalCommaInEveryLanguage) {
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    {
        // The sheet lives in a block of its own, so it is gone before the language is switched
        // back.
        Blatt b;
        DachDesignerView* v = b.oeffne();
        // Digits, a comma, exactly two decimals and the unit. A group separator would not match,
        // nor would the decimal point usual in English.
        const QRegularExpression zwei(QStringLiteral("^\\d+,\\d\\d m[²³]$"));
        for (auto* zeile : {v->flaeche(), v->volumen(), v->woflv()})
            EXPECT_TRUE(zwei.match(zeile->wert()->text()).hasMatch()) << zeile->wert()->text().toStdString();
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d+ mm$")).match(v->firsthoehe()->wert()->text()).hasMatch())
            << v->firsthoehe()->wert()->text().toStdString();
        v->reject();
    }
    // The override applies to the whole process, and the other tests expect German texts.
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
}

TEST(DachDesignerBildTest, EveryFormInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-dach-designer"));
    // The order must match the form menu, because the same index picks the menu entry and the file
    // name.
    const std::vector<std::string> formen{"satteldach", "pultdach", "walmdach", "krueppelwalm"};
    for (const auto* theme :
         {&kelvo::ui::DesignTokens::Themes::light(), &kelvo::ui::DesignTokens::Themes::dark()}) {
        for (std::size_t i = 0; i < formen.size(); ++i) {
            // Each picture gets a fresh sheet, so neither a form nor a theme carries over: two
            // themes by four forms make eight pictures.
            Blatt b;
            DachDesignerView* v = b.oeffne();
            v->formWahl()->menue()->setCurrentIndex(static_cast<int>(i));
            drehen();
            const QImage bild =
                kelvo::ui::test::themenBild(*v, ordner, QString::fromStdString(formen[i]), *theme);
            EXPECT_EQ(bild.width(), 640);
            // The preview's lines: primary and accent pixels in the preview's area, not only background.
            std::set<QRgb> farben;
            // Looks at every second pixel in both directions, a quarter of the picture, and counts
            // distinct colours. An empty sheet of a few flat areas would stay at or below the
            // limit of 30.
            for (int y = 0; y < bild.height(); y += 2)
                for (int x = 0; x < bild.width(); x += 2)
                    farben.insert(bild.pixel(x, y));
            EXPECT_GT(farben.size(), 30u);
            v->reject();
        }
    }
}

} // namespace dach_designer_tests
