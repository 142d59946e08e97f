// The settings form and the print sheet on the offscreen screen: typed ranges and factors, the
// stepper, confirm and cancel, the paper appearance inside a dark sheet, and pictures in both themes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <memory>

#include "KelvoUI/qt/controls/KelvoFormRow.hpp"
#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/print/KelvoPrintSheet.hpp"
#include "KelvoUI/qt/print/PrintPreviewToolbar.hpp"
#include "KelvoUI/qt/print/PrintPreviewView.hpp"
#include "KelvoUI/qt/print/PrintSettingsView.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tests/print/PrintTestInhalt.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_print_sheet_tests {

using namespace kelvo::ui;
using kelvo::ui::test::PrintTestInhalt;
namespace DT = kelvo::ui::DesignTokens;

namespace {

// Types into a field as a person does and leaves it with Return (in a sheet Return also confirms, so
// sheets are left with Tab).
void pstTippe(QLineEdit* feld, const QString& text, Qt::Key taste = Qt::Key_Return) {
    // Selecting the old text first makes the typed keys replace it. The closing key matters:
    // Return or Tab makes the line edit report that editing has finished, and without that the
    // number is still pending.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, taste);
}

// Shows the form as a window of its own, because isVisible() stays false for children of a window
// that isn't shown, and the row checks rely on it. Handling the pending events settles the layout
// before a click is aimed.
struct PstForm {
    explicit PstForm(const KelvoPrintSettings& s, std::int64_t seiten = 12)
        : form(s, seiten) {
        form.resize(420, 320);
        form.show();
        QApplication::processEvents();
    }
    PrintSettingsView form;
};

// Gives pages of one size, 595 by 842. The count has to be zero or more, since the cast would turn
// a negative number into a huge size; zero gives a document without pages.
std::shared_ptr<PrintTestInhalt> pstSeiten(int anzahl) {
    return std::make_shared<PrintTestInhalt>(
        std::vector<QSizeF>(static_cast<size_t>(anzahl), QSizeF(595, 842)));
}

} // namespace

TEST(PrintSettingsView, TypedRangesAreOrderedAndCutToThePages) {
    PstForm f(KelvoPrintSettings::standard());
    EXPECT_FALSE(f.form.bereichSchalter()->isChecked());
    EXPECT_FALSE(f.form.bereichZeile()->isVisible());
    QTest::mouseClick(f.form.bereichSchalter(), Qt::LeftButton);
    EXPECT_TRUE(f.form.bereichZeile()->isVisible());
    // With no stored range, switching on starts from the whole document, pages 1 to 12.
    EXPECT_EQ(f.form.settings().pageRange, (KelvoPageRange{1, 12}));
    EXPECT_EQ(f.form.seitenAnzahl()->text().toStdString(), "of 12 pages");

    // The numbers are put in order and cut to the 12 pages: 8 and 2 give 2 to 8, 0 and 20 give 1
    // to 12.
    const std::array<std::tuple<const char*, const char*, KelvoPageRange>, 4> faelle{{
        {"8", "2", {2, 8}},
        {"0", "20", {1, 12}},
        // Nothing left after ordering and cutting: stored ordered as typed, so nothing prints.
        {"15", "13", {13, 15}},
        {"0", "0", {0, 0}},
    }};
    for (const auto& [von, bis, bereich] : faelle) {
        pstTippe(f.form.vonFeld(), QString::fromLatin1(von));
        pstTippe(f.form.bisFeld(), QString::fromLatin1(bis));
        EXPECT_EQ(f.form.settings().pageRange, bereich) << von << " and " << bis;
        // The fields keep what was typed.
        EXPECT_EQ(f.form.vonFeld()->text().toStdString(), von);
    }
    // A number being typed survives a click on the stepper, which takes no focus.
    f.form.bisFeld()->setFocus();
    f.form.bisFeld()->selectAll();
    QTest::keyClicks(f.form.bisFeld(), QStringLiteral("7"));
    f.form.mehrKopien()->click();
    EXPECT_EQ(f.form.bisFeld()->text().toStdString(), "7");
    QTest::keyClick(f.form.bisFeld(), Qt::Key_Return);
    // The start is still 0 from the last row, so 0 and 7 are cut to 1 to 7.
    EXPECT_EQ(f.form.settings().pageRange, (KelvoPageRange{1, 7}));
    pstTippe(f.form.bisFeld(), QStringLiteral("0"));
    // Text that is no whole number changes nothing and goes back.
    pstTippe(f.form.vonFeld(), QStringLiteral("3,5"));
    EXPECT_EQ(f.form.vonFeld()->text().toStdString(), "0");
    EXPECT_EQ(f.form.settings().pageRange, (KelvoPageRange{0, 0}));

    pstTippe(f.form.vonFeld(), QStringLiteral("4"));
    pstTippe(f.form.bisFeld(), QStringLiteral("6"));
    QTest::mouseClick(f.form.bereichSchalter(), Qt::LeftButton);
    // Switching off removes the range from the settings, while the form keeps 4 and 6 as its own
    // numbers.
    EXPECT_FALSE(f.form.settings().pageRange.has_value());
    EXPECT_EQ(f.form.rangeFrom(), 4);
    EXPECT_EQ(f.form.rangeTo(), 6);

    KelvoPrintSettings mitBereich = KelvoPrintSettings::standard();
    mitBereich.pageRange = KelvoPageRange{3, 5};
    PstForm g(mitBereich);
    EXPECT_TRUE(g.form.bereichSchalter()->isChecked());
    EXPECT_EQ(g.form.vonFeld()->text().toStdString(), "3");
    EXPECT_EQ(g.form.bisFeld()->text().toStdString(), "5");
}

TEST(PrintSettingsView, FactorRowCopiesStepperAndPickers) {
    PstForm f(KelvoPrintSettings::standard());
    std::vector<KelvoPrintSettings> gemeldet;
    QObject::connect(&f.form, &PrintSettingsView::settingsChanged,
                     [&](const KelvoPrintSettings& s) { gemeldet.push_back(s); });
    EXPECT_FALSE(f.form.faktorZeile()->isVisible());
    EXPECT_EQ(f.form.skalaWahl()->count(), 3);
    EXPECT_EQ(f.form.papierWahl()->itemText(3).toStdString(), "US Letter");
    f.form.skalaWahl()->setCurrentIndex(2);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test sends
    // it by hand.
    emit f.form.skalaWahl()->activated(2);
    EXPECT_EQ(f.form.settings().scaleMode, KelvoScaleMode::custom);
    EXPECT_TRUE(f.form.faktorZeile()->isVisible());
    EXPECT_EQ(f.form.faktorHinweis()->text().toStdString(), "(0.25× – 4×)");

    pstTippe(f.form.faktorFeld(), QStringLiteral("0.1"));
    EXPECT_EQ(f.form.settings().customScale, 0.25);
    // Unlike the range fields, this one shows the bounded value: 0.1 becomes 0.25 in the settings
    // and in the text.
    EXPECT_EQ(f.form.faktorFeld()->text().toStdString(), "0.25");
    pstTippe(f.form.faktorFeld(), QStringLiteral("10"));
    EXPECT_EQ(f.form.settings().customScale, 4.0);
    // A comma works as the decimal mark here, whereas 3,5 in a page field is refused, because a
    // page must be a whole number.
    pstTippe(f.form.faktorFeld(), QStringLiteral("1,5"));
    EXPECT_EQ(f.form.settings().customScale, 1.5);
    // The project's reader refuses what Qt's would take.
    pstTippe(f.form.faktorFeld(), QStringLiteral("inf"));
    EXPECT_EQ(f.form.settings().customScale, 1.5);
    EXPECT_EQ(f.form.faktorFeld()->text().toStdString(), "1.5");

    // The mode comes from the signal's argument, since the box itself still stands at index 2. The
    // factor row hides, but 1.5 stays stored for a return to the custom mode.
    emit f.form.skalaWahl()->activated(0);
    EXPECT_FALSE(f.form.faktorZeile()->isVisible());
    EXPECT_EQ(f.form.settings().customScale, 1.5);
    EXPECT_EQ(gemeldet.back(), f.form.settings());

    EXPECT_EQ(f.form.kopienZeile()->beschriftung()->text().toStdString(), "Copies: 1");
    EXPECT_FALSE(f.form.wenigerKopien()->isEnabled());
    // 98 clicks lead from 1 to 99. There the button is disabled, and click() on a disabled button
    // does nothing, so the other 22 have no effect.
    for (int i = 0; i < 120; ++i)
        f.form.mehrKopien()->click();
    EXPECT_EQ(f.form.settings().copies, 99);
    EXPECT_FALSE(f.form.mehrKopien()->isEnabled());
    EXPECT_EQ(f.form.kopienZeile()->beschriftung()->text().toStdString(), "Copies: 99");
    f.form.wenigerKopien()->click();
    EXPECT_EQ(f.form.settings().copies, 98);

    // The factor shows in the system's locale, never the process's C locale.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Decimals aren't padded: 1.125 keeps three and 4 has none. The locale is looked up when the
    // text is made, so a change of the variable within the process takes effect at once.
    EXPECT_EQ(PrintSettingsView::faktorText(0.25).toStdString(), "0,25");
    EXPECT_EQ(PrintSettingsView::faktorText(1.125).toStdString(), "1,125");
    EXPECT_EQ(PrintSettingsView::faktorText(4).toStdString(), "4");
    // The variable belongs to the whole process, so it is set to C again for what runs after this
    // test.
    setenv("LC_ALL", "C", 1);
}

TEST(KelvoPrintSheet, ConfirmHandsOverTheSettingsOnceCancelNever) {
    QWidget fenster;
    fenster.resize(1000, 800);
    fenster.show();
    int gedruckt = 0;
    KelvoPrintSettings erhalten = KelvoPrintSettings::standard();
    // The lambda holds references to the two locals above, which therefore have to outlive the
    // sheet. Deleting the sheet before its parent window is allowed, as a QObject takes itself off
    // its parent's list.
    auto* sheet = new KelvoPrintSheet(
        pstSeiten(12), KelvoPrintSettings::standard(),
        [&](const KelvoPrintSettings& s) {
            ++gedruckt;
            erhalten = s;
        },
        &fenster);
    // open() returns at once, unlike exec(), so the test can go on and work the sheet.
    sheet->open();
    QApplication::processEvents();
    QTest::mouseClick(sheet->formular()->bereichSchalter(), Qt::LeftButton);
    pstTippe(sheet->formular()->vonFeld(), QStringLiteral("8"), Qt::Key_Tab);
    // Typed but not left: the confirm still takes it.
    sheet->formular()->bisFeld()->setFocus();
    sheet->formular()->bisFeld()->selectAll();
    QTest::keyClicks(sheet->formular()->bisFeld(), QStringLiteral("2"));
    // click() moves no focus, so the field doesn't finish editing by itself. The confirm has to
    // read the pending 2 before it hands over the settings, or the range would be 8 to 12.
    sheet->bestaetigen()->click();
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(erhalten.pageRange, (KelvoPageRange{2, 8}));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    delete sheet;

    auto* abbruch = new KelvoPrintSheet(
        pstSeiten(2), KelvoPrintSettings::standard(), [&](const KelvoPrintSettings&) { ++gedruckt; },
        &fenster);
    abbruch->open();
    QApplication::processEvents();
    QTest::keyClick(abbruch, Qt::Key_Escape);
    EXPECT_FALSE(abbruch->isVisible());
    EXPECT_EQ(gedruckt, 1);
    delete abbruch;

    // Return in a field takes the number and confirms with it.
    auto* eingabe = new KelvoPrintSheet(
        pstSeiten(5), KelvoPrintSettings::standard(),
        [&](const KelvoPrintSettings& s) {
            ++gedruckt;
            erhalten = s;
        },
        &fenster);
    eingabe->open();
    QApplication::processEvents();
    QTest::mouseClick(eingabe->formular()->bereichSchalter(), Qt::LeftButton);
    // One Return has two effects and their order counts: 3 is stored first, giving 3 to 5, and
    // then the sheet confirms with it. The count rises by exactly one, so the key mustn't confirm
    // twice.
    pstTippe(eingabe->formular()->vonFeld(), QStringLiteral("3"));
    EXPECT_EQ(gedruckt, 2);
    EXPECT_EQ(erhalten.pageRange, (KelvoPageRange{3, 5}));
    EXPECT_FALSE(eingabe->isVisible());
    delete eingabe;

    // Without a handler the sheet only closes.
    auto* ohne = new KelvoPrintSheet(pstSeiten(2), KelvoPrintSettings::standard(), nullptr, &fenster);
    ohne->open();
    QApplication::processEvents();
    ohne->bestaetigen()->click();
    EXPECT_FALSE(ohne->isVisible());
    delete ohne;
}

TEST(KelvoPrintSheet, FormAndToolbarDriveThePreview) {
    QWidget fenster;
    fenster.resize(1000, 800);
    fenster.show();
    auto inhalt = pstSeiten(3);
    // Declared after the window and so destroyed before it; the other way round, the window would
    // delete a child that lives on the stack.
    KelvoPrintSheet sheet(inhalt, KelvoPrintSettings::standard(), nullptr, &fenster);
    sheet.open();
    QApplication::processEvents();
    EXPECT_GE(sheet.vorschau()->width(), 280);
    EXPECT_GE(sheet.vorschau()->height(), 360);
    sheet.leiste()->naechste()->click();
    EXPECT_EQ(sheet.job().currentPageIndex, 1);
    EXPECT_EQ(sheet.vorschau()->pageIndex(), 1);
    emit sheet.formular()->lageWahl()->activated(1);
    EXPECT_EQ(sheet.vorschau()->settings().orientation, KelvoPageOrientation::landscape);
    // Stops the test when there is no picture, since the next line reads through the optional.
    ASSERT_TRUE(sheet.vorschau()->bild().has_value());
    EXPECT_GT(sheet.vorschau()->bild()->width(), sheet.vorschau()->bild()->height());
    sheet.leiste()->groesser()->click();
    EXPECT_EQ(sheet.vorschau()->zoomPercent(), 125);
    EXPECT_TRUE(sheet.vorschau()->rollbereich()->isVisible());
}

TEST(KelvoPrintSheet, NoPagesShowsTheTextAndOnePageEverywhere) {
    QWidget fenster;
    fenster.resize(1000, 800);
    fenster.show();
    KelvoPrintSettings s = KelvoPrintSettings::standard();
    s.pageRange = KelvoPageRange{2, 5};
    KelvoPrintSheet sheet(pstSeiten(0), s, nullptr, &fenster);
    sheet.open();
    QApplication::processEvents();
    EXPECT_TRUE(sheet.vorschau()->hinweis()->isVisible());
    EXPECT_EQ(sheet.leiste()->seitenText()->text().toStdString(), "Page 1 of 1");
    EXPECT_FALSE(sheet.leiste()->vorige()->isEnabled());
    EXPECT_FALSE(sheet.leiste()->naechste()->isEnabled());
    pstTippe(sheet.formular()->vonFeld(), QStringLiteral("1"), Qt::Key_Tab);
    pstTippe(sheet.formular()->bisFeld(), QStringLiteral("9"), Qt::Key_Tab);
    // The form counts an empty document as one page, as the toolbar does, so 1 to 9 is cut to 1 to
    // 1.
    EXPECT_EQ(sheet.job().settings.pageRange, (KelvoPageRange{1, 1}));
}

TEST(KelvoPrintSheet, DrawsOnPaperInTheDarkThemeAndPicturesInBoth) {
    QWidget fenster;
    fenster.resize(1000, 800);
    // The dark theme is set on the window before the sheet is made as its child, and
    // kelvoTheme(sheet) finds it there.
    setKelvoTheme(&fenster, DT::Themes::dark());
    fenster.show();
    auto inhalt = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{100, 100}, {595, 842}});
    KelvoPrintSettings quer = KelvoPrintSettings::standard();
    quer.orientation = KelvoPageOrientation::landscape;
    quer.scaleMode = KelvoScaleMode::custom;
    quer.pageRange = KelvoPageRange{1, 2};
    auto* sheet = new KelvoPrintSheet(inhalt, quer, nullptr, &fenster);
    sheet->open();
    QApplication::processEvents();
    // back() on an empty vector is undefined, so the test stops here if nothing was drawn.
    ASSERT_FALSE(inhalt->textFarben.empty());
    EXPECT_EQ(inhalt->textFarben.back(), PlattformFarben::hell().primaerText);
    EXPECT_TRUE(kelvoTheme(sheet).isDark());

    const QDir bilder(QStringLiteral(KELVO_BINARY_DIR "/pictures/print"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        const QImage bild =
            kelvo::ui::test::themenBild(*sheet, bilder, QStringLiteral("print-sheet"), *thema);
        EXPECT_GE(bild.width(), 760);
        // The sheet of paper is white in both themes.
        const QPoint mitte = sheet->vorschau()->mapTo(sheet, sheet->vorschau()->rect().center());
        EXPECT_EQ(bild.pixelColor(mitte.x(), mitte.y() - 60), QColor(Qt::white)) << thema->name;
        // Around it the preview is the theme's under-page colour, never white.
        const QPoint ecke = sheet->vorschau()->mapTo(sheet, QPoint(8, 8));
        // toRgb() brings the theme colour into the form that pixelColor() returns, as QColor
        // compares the colour model as well as the values.
        EXPECT_EQ(bild.pixelColor(ecke), qColor(thema->backgroundTertiary).toRgb()) << thema->name;
        EXPECT_EQ(inhalt->erscheinungen.back(), AppearanceName::aqua);
    }
    delete sheet;
}

} // namespace kelvo_print_sheet_tests
