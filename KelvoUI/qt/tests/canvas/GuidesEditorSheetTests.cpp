// The guides editor sheet on the offscreen platform: adding and removing rows, the column stepper's
// range, texts and numbers written to the host as typed, and its picture in both themes.
#include "KelvoUI/qt/canvas/GuidesEditorSheet.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

namespace guides_editor_sheet_tests {

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;

namespace {

// Plays the owner of the data: the sheet reads and writes guides and margins through the four
// callbacks, and the tests compare what arrives here. The callbacks hold this object's address;
// the QWidget member rules out copies, so the address stays valid while the window lives. The
// sheet is a child of that window and is deleted with it.
struct Host {
    QWidget fenster;
    std::vector<Guide> guides;
    MarginSettings margins = MarginSettings::defaults();
    int guideWrites = 0;
    GuidesEditorSheet* sheet = nullptr;

    explicit Host(std::vector<Guide> anfang = {},
                  const DesignTokens::Theme& theme = DesignTokens::Themes::dark())
        : guides(std::move(anfang)) {
        // The theme is set on the window first, so the sheet is built under it.
        setKelvoTheme(&fenster, theme);
        fenster.resize(900, 700);
        fenster.show();
        sheet = new GuidesEditorSheet({[this] { return guides; },
                                       [this](std::vector<Guide> g) {
                                           guides = std::move(g);
                                           // The count tells no write at all apart from a write of
                                           // an equal value, which the list alone cannot show.
                                           ++guideWrites;
                                       },
                                       [this] { return margins; },
                                       [this](const MarginSettings& m) { margins = m; }},
                                      &fenster);
        // open() does not wait for the sheet to be closed, so the constructor goes on; running the
        // pending events lets the sheet appear before a test reads it.
        sheet->open();
        QApplication::processEvents();
    }
    // Finds a control by its object name at any depth below the row. The result is null if no
    // child has both that name and type T; a base class such as QAbstractButton matches whatever
    // button is used.
    template <typename T> T* in(QWidget* zeile, const char* name) { return zeile->findChild<T*>(name); }
    void klick(QAbstractButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton);
        QApplication::processEvents();
    }
};

Guide guide(double position) {
    auto g = GuidesEditorSheet::neueGuide();
    g.position = position;
    return g;
}

// Selecting everything first makes the typed text replace the old one. The keys arrive one by one,
// so the field passes through partial texts such as "-" before "-3". Without Return the field
// keeps the focus and nothing confirms the entry, which shows whether typing alone writes.
void tippe(QLineEdit* feld, const QString& text, bool mitReturn = true) {
    feld->setFocus(Qt::TabFocusReason);
    feld->selectAll();
    QTest::keyClicks(feld, text);
    if (mitReturn) QTest::keyClick(feld, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

using GuidesEditorSheetTest = SprachTest;

TEST_F(GuidesEditorSheetTest, AddingAndRemovingRows) {
    Host host;
    // isHidden() reads the label's own state, so the answer does not depend on whether its parents
    // are on screen.
    EXPECT_FALSE(host.sheet->leerText()->isHidden());
    EXPECT_TRUE(host.sheet->zeilen().empty());

    host.klick(host.sheet->addKnopf());
    host.klick(host.sheet->addKnopf());
    ASSERT_EQ(host.guides.size(), 2u);
    EXPECT_NE(host.guides[0].id, host.guides[1].id);
    for (const auto& g : host.guides) {
        // The id is taken from the guide itself because it is new for each row; the other seven
        // fields are fixed.
        EXPECT_EQ(g, (Guide{g.id, "", GuideOrientation::horizontal, 100, "#1D4ED8", GuideLineStyle::solid,
                            true, false}));
    }
    EXPECT_TRUE(host.sheet->leerText()->isHidden());
    ASSERT_EQ(host.sheet->zeilen().size(), 2u);
    EXPECT_EQ(host.in<QComboBox>(host.sheet->zeilen()[0], "orientation")->currentText(), "Horizontal");

    // Removing the middle one of three keeps the others in order.
    host.klick(host.sheet->addKnopf());
    // A copy, because the click on remove replaces host.guides.
    const auto vorher = host.guides;
    host.klick(host.in<QToolButton>(host.sheet->zeilen()[1], "remove"));
    ASSERT_EQ(host.guides.size(), 2u);
    EXPECT_EQ(host.guides[0].id, vorher[0].id);
    EXPECT_EQ(host.guides[1].id, vorher[2].id);
    // The rows are asked for anew in each round, since every removal changes the list. The loop
    // ends only because each click takes one row away.
    while (!host.sheet->zeilen().empty())
        host.klick(host.in<QToolButton>(host.sheet->zeilen()[0], "remove"));
    EXPECT_TRUE(host.guides.empty());
    EXPECT_FALSE(host.sheet->leerText()->isHidden());
}

TEST_F(GuidesEditorSheetTest, RowControlsWriteOnlyTheirField) {
    Host host({guide(10), guide(20)});
    // This pointer is used to the end of the test, so writing a field must not rebuild the rows;
    // otherwise it would point to a deleted widget.
    QWidget* zeile = host.sheet->zeilen()[1];
    const Guide erste = host.guides[0];

    // Not hexadecimal: stored as typed, the swatch shows black.
    tippe(host.in<QLineEdit>(zeile, "colorHex"), "zz", false);
    EXPECT_EQ(host.guides[1].colorHex, "zz");

    // The expected guide collects the changes step by step. Comparing whole records shows that a
    // control left the other fields alone.
    Guide erwartet = host.guides[1];
    host.klick(host.in<QAbstractButton>(zeile, "isLocked"));
    erwartet.isLocked = true;
    EXPECT_EQ(host.guides[1], erwartet);
    // The lock is only stored here; it does not disable the row's position field.
    EXPECT_TRUE(host.in<QWidget>(zeile, "position")->isEnabled());

    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is sent by hand. Index 2 is the dotted style.
    host.in<QComboBox>(zeile, "lineStyle")->setCurrentIndex(2);
    emit host.in<QComboBox>(zeile, "lineStyle")->activated(2);
    erwartet.lineStyle = GuideLineStyle::dotted;
    EXPECT_EQ(host.guides[1], erwartet);

    auto* position = host.in<QLineEdit>(zeile, "position");
    tippe(position, "-12.5");
    erwartet.position = -12.5;
    EXPECT_EQ(host.guides[1], erwartet);
    // An unparsable text writes nothing and shows the value again.
    const int schreibVorgaenge = host.guideWrites;
    tippe(position, "abc");
    EXPECT_EQ(host.guideWrites, schreibVorgaenge);
    EXPECT_EQ(position->text(), "-12.5");
    EXPECT_EQ(host.guides[0], erste);

    // The pickers are named by their column, not by the entry they show.
    const auto name = [&](const char* feld) {
        // Asks for the name a screen reader would get, which for a combo box could otherwise be
        // its current entry.
        return QAccessible::queryAccessibleInterface(host.in<QComboBox>(zeile, feld))
            ->text(QAccessible::Name)
            .toStdString();
    };
    EXPECT_EQ(name("orientation"), L10n::resolve("common.orientation"));
    EXPECT_EQ(name("lineStyle"), L10n::resolve("common.guides.columnStyle"));
}

TEST_F(GuidesEditorSheetTest, NumberFieldsShowTheWholeValueAndOnlyTakeTypedText) {
    Host host({guide(12.25)});
    auto* position = host.in<QLineEdit>(host.sheet->zeilen()[0], "position");
    const QString dezimal = QString::fromStdString(Locale::current().decimalSeparator());
    // Two decimals are needed to show 12.25, so a display rounded to one would fail. The separator
    // comes from the current locale.
    EXPECT_EQ(position->text(), QStringLiteral("12") + dezimal + QStringLiteral("25"));
    // A drag across the field selects text; it changes no value.
    QTest::mousePress(position, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(position, QPoint(60, 5));
    QTest::mouseRelease(position, Qt::LeftButton, {}, QPoint(60, 5));
    // Leaving the field is a moment at which an entry may be taken over; with the text untouched,
    // no write may follow.
    position->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(host.guideWrites, 0);
    EXPECT_EQ(host.guides[0].position, 12.25);
}

TEST_F(GuidesEditorSheetTest, MarginsAreTakenAsTypedAndColumnsStayInRange) {
    Host host;
    // The margin fields are looked up by their localisation key, so the test does not depend on
    // the label's wording.
    auto* oben = host.sheet->randFeld("common.guides.marginTop");
    ASSERT_TRUE(oben);
    tippe(oben, "-3");
    // Margins have no lower limit in the sheet: -3 is stored as typed.
    EXPECT_EQ(host.margins.top, -3);
    EXPECT_TRUE(host.sheet->isVisible()); // Return in a field does not close the sheet
    auto* bundsteg = host.sheet->randFeld("common.guides.marginGutter");
    tippe(bundsteg, "7.5");
    EXPECT_EQ(host.margins.gutter, 7.5);

    EXPECT_FALSE(host.sheet->spaltenMinus()->isEnabled());
    // From 1 to 12 takes 11 clicks. The other four meet a disabled button, on which click() does
    // nothing.
    for (int i = 0; i < 15; ++i)
        host.sheet->spaltenPlus()->click();
    EXPECT_EQ(host.margins.columns, 12);
    EXPECT_EQ(host.sheet->spaltenText()->text(), "12");
    EXPECT_FALSE(host.sheet->spaltenPlus()->isEnabled());
    for (int i = 0; i < 15; ++i)
        host.sheet->spaltenMinus()->click();
    EXPECT_EQ(host.margins.columns, 1);

    // A stored 0 steps up into the range.
    host.margins.columns = 0;
    // The host's value was changed without the sheet's knowledge, so it has to be told to read
    // again. It shows the stored 0 and does not correct it until a button is pressed.
    host.sheet->neuLaden();
    EXPECT_EQ(host.sheet->spaltenText()->text(), "0");
    host.sheet->spaltenPlus()->click();
    EXPECT_EQ(host.margins.columns, 1);

    host.klick(host.sheet->doneKnopf());
    EXPECT_FALSE(host.sheet->isVisible());
}

TEST_F(GuidesEditorSheetTest, PictureInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto& [name, theme] : {std::pair{"guides-editor-dark.png", DesignTokens::Themes::dark()},
                                      std::pair{"guides-editor-light.png", DesignTokens::Themes::light()}}) {
        auto zweite = guide(240);
        zweite.orientation = GuideOrientation::vertical;
        zweite.lineStyle = GuideLineStyle::dashed;
        zweite.colorHex = "#E11D48";
        zweite.isLocked = true;
        // The theme is fixed when a Host is made, so each picture gets a window and sheet of its
        // own.
        Host host({guide(100), zweite}, theme);
        const QImage bild = host.sheet->grab().toImage();
        EXPECT_GE(bild.width(), GuidesEditorSheet::mindestBreite);
        EXPECT_GE(bild.height(), GuidesEditorSheet::mindestHoehe);
        ASSERT_TRUE(bild.save(ordner.filePath(QString::fromLatin1(name))));
        // The second row's swatch shows its colour.
        QWidget* zeile = host.sheet->zeilen()[1];
        QWidget* feld = zeile->findChild<QWidget*>("swatch");
        // The point lies 8 pixels inside the swatch, away from its edge, and is converted to the
        // sheet's coordinates. These match the picture's pixels only at a device pixel ratio of 1.
        const QPoint mitte = feld->mapTo(host.sheet, QPoint(8, 8));
        EXPECT_EQ(bild.pixelColor(mitte), QColor(0xE1, 0x1D, 0x48)) << name;
        // Samples every seventh pixel in both directions. A blank or barely painted sheet would
        // not reach more than ten different colours.
        std::set<QRgb> farben;
        for (int y = 0; y < bild.height(); y += 7)
            for (int x = 0; x < bild.width(); x += 7)
                farben.insert(bild.pixel(x, y));
        EXPECT_GT(farben.size(), 10u) << name;
    }
}

} // namespace guides_editor_sheet_tests
