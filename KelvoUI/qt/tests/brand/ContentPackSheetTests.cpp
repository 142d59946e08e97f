/*
 * Runs the content pack sheet against a small folder tree on disk and checks what it lists, when
 * it reads the disk again, and how its rows react to mouse, keyboard and accessibility. The
 * fixture writes two packs for one app, and each test opens its own sheet on that root with the
 * identity whose packs it wants. Whether an open callback is passed decides if rows act as
 * buttons. Rows are fetched anew through dateizeilen() after each change, because a redraw can
 * alter their number.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <fstream>
#include <unistd.h>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/ContentPackSheet.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::ui;
namespace fs = std::filesystem;

namespace {

// Its packs cover the awkward cases: one lists three files, two sharing a file name in different
// folders and a third not on disk; the other lists a single file that does not exist either.
class ContentPackSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pack = wurzel_ / "KelvoDesign" / "moebel";
        schreibe(
            pack / "pack.json",
            R"({"id":"moebel","name":"Möbel","packDescription":"Tische und Stühle","ziel":"KelvoDesign",)"
            R"("version":"1","dateien":["a/Tisch.svg","b/Tisch.svg","fehlt.svg"]})");
        schreibe(pack / "a" / "Tisch.svg", "<svg/>");
        schreibe(pack / "b" / "Tisch.svg", "<svg/>");
        schreibe(
            wurzel_ / "KelvoDesign" / "leer" / "pack.json",
            R"({"id":"leer","name":"Leer","packDescription":"","ziel":"KelvoDesign","version":"1","dateien":["x"]})");
    }
    // Creates the parent folders first, since a stream cannot do that. The temporary stream is
    // closed at the end of its statement, so the file is complete when the call returns. Write
    // errors are not reported here.
    static void schreibe(const fs::path& datei, const std::string& text) {
        fs::create_directories(datei.parent_path());
        std::ofstream(datei, std::ios::binary) << text;
    }
    // Must stay declared before wurzel_, which is initialised from it; members are built in the
    // order of their declaration.
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-sheet"};
    fs::path wurzel_ = temp_ / "wurzel";
};

} // namespace

TEST_F(ContentPackSheetTest, NoPacksShowsTheEmptyText) {
    // The fixture writes only below KelvoDesign, so the photo identity finds nothing under the
    // same root. The empty text and the list exclude each other: one accessor is null whenever the
    // other is tested as set.
    ContentPackSheet sheet(AppIdentity::photo(), wurzel_);
    EXPECT_EQ(sheet.titel()->text().toStdString(), L10n::resolve("packs.title"));
    ASSERT_NE(sheet.leerText(), nullptr);
    EXPECT_EQ(sheet.leerText()->text().toStdString(), L10n::resolve("packs.empty"));
    EXPECT_EQ(sheet.liste(), nullptr);
    EXPECT_EQ(sheet.schliessen()->text().toStdString(), L10n::resolve("common.close"));
    EXPECT_TRUE(sheet.dateizeilen().empty());
    // The three parts stay 12 apart, the column centred in the least height.
    sheet.show();
    QApplication::processEvents();
    const QRect titel = sheet.titel()->geometry(), leer = sheet.leerText()->geometry(),
                knopf = sheet.schliessen()->geometry();
    // QRect::bottom() is the last row inside, so the + 1 makes this the true gap.
    EXPECT_EQ(leer.top() - (titel.bottom() + 1), 12);
    EXPECT_EQ(knopf.top() - (leer.bottom() + 1), 12);
    // Compares the free height above the title with that below the button; 1 is allowed for an odd
    // remainder.
    EXPECT_NEAR(titel.top() - 12, sheet.height() - 12 - (knopf.bottom() + 1), 1);
}

TEST_F(ContentPackSheetTest, SectionsAndRowsKeptApartByPath) {
    ContentPackSheet sheet(AppIdentity::design(), wurzel_);
    EXPECT_EQ(sheet.leerText(), nullptr);
    ASSERT_NE(sheet.liste(), nullptr);
    ASSERT_EQ(sheet.pakete().size(), 2u);
    // The fixture writes this pack second, so coming first shows that the order is by name and not
    // by creation.
    EXPECT_EQ(sheet.pakete()[0].pack.name, "Leer"); // sorted by name
    // The pack without existing files keeps its section, without rows.
    QWidget* leer = sheet.findChild<QWidget*>(QStringLiteral("leer"));
    ASSERT_NE(leer, nullptr);
    // Two labels stay although the pack's description is empty and none of its files exist.
    EXPECT_EQ(leer->findChildren<QLabel*>().size(), 2);
    const auto zeilen = sheet.dateizeilen();
    // Three files are listed but only two exist, and the absent one gets no row.
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0]->accessibleName(), QStringLiteral("Tisch.svg"));
    EXPECT_EQ(zeilen[1]->accessibleName(), QStringLiteral("Tisch.svg"));
    // Both rows read the same to a user; the object name, which contains the path, is what tells
    // them apart.
    EXPECT_NE(zeilen[0]->objectName(), zeilen[1]->objectName());
}

TEST_F(ContentPackSheetTest, AFileThatWentDropsOutAtTheNextRedraw) {
    ContentPackSheet sheet(AppIdentity::design(), wurzel_);
    sheet.show();
    QApplication::processEvents();
    ASSERT_EQ(sheet.dateizeilen().size(), 2u);
    fs::remove(wurzel_ / "KelvoDesign" / "moebel" / "a" / "Tisch.svg");
    // A theme change redraws the sheet, as showing it again does.
    QEvent wechsel(QEvent::PaletteChange);
    // sendEvent delivers at once and leaves ownership with the caller, so an event on the stack is
    // fine and the rows can be checked on the next line.
    QApplication::sendEvent(&sheet, &wechsel);
    ASSERT_EQ(sheet.dateizeilen().size(), 1u);
    EXPECT_NE(sheet.dateizeilen()[0]->objectName().indexOf(QStringLiteral("/b/")), -1);
    // This file was listed in pack.json from the start, so it needs only to appear on disk. The
    // count returns to 2, not 3, because a/Tisch.svg is still gone.
    schreibe(wurzel_ / "KelvoDesign" / "moebel" / "fehlt.svg", "<svg/>");
    sheet.hide();
    sheet.show();
    QApplication::processEvents();
    EXPECT_EQ(sheet.dateizeilen().size(), 2u);
}

TEST_F(ContentPackSheetTest, ClickOpensOnceAndClosesOnlyWithAnAction) {
    std::vector<fs::path> geoeffnet;
    ContentPackSheet mit(AppIdentity::design(), wurzel_, [&](const fs::path& p) { geoeffnet.push_back(p); });
    mit.show();
    QApplication::processEvents();
    QTest::mouseClick(mit.dateizeilen()[1], Qt::LeftButton);
    // The second row stands for b/Tisch.svg, following the order in pack.json, and the callback
    // gets the full path. Comparing the whole vector also rules out a second call.
    EXPECT_EQ(geoeffnet, (std::vector<fs::path>{wurzel_ / "KelvoDesign" / "moebel" / "b" / "Tisch.svg"}));
    EXPECT_FALSE(mit.isVisible());

    ContentPackSheet ohne(AppIdentity::design(), wurzel_);
    ohne.show();
    QApplication::processEvents();
    QTest::mouseClick(ohne.dateizeilen()[0], Qt::LeftButton);
    // Without a callback the click has nothing to open, so the sheet must stay; Escape still
    // closes it.
    EXPECT_TRUE(ohne.isVisible());
    QTest::keyClick(&ohne, Qt::Key_Escape);
    EXPECT_FALSE(ohne.isVisible());

    ContentPackSheet knopf(AppIdentity::design(), wurzel_);
    knopf.show();
    QTest::mouseClick(knopf.schliessen(), Qt::LeftButton);
    EXPECT_FALSE(knopf.isVisible());
    // Only the first sheet was given the callback, and its count must still be 1 after the other
    // two were used.
    EXPECT_EQ(geoeffnet.size(), 1u);
}

// A row with an open action is a button named by the file; without one it is no button. Its icon
// is hidden from accessibility either way.
TEST_F(ContentPackSheetTest, RowsReportButtonOnlyWithAnActionAndHideTheirIcon) {
    int geoeffnet = 0;
    ContentPackSheet mit(AppIdentity::design(), wurzel_, [&](const fs::path&) { ++geoeffnet; });
    ContentPackSheet ohne(AppIdentity::design(), wurzel_);
    for (ContentPackSheet* sheet : {&mit, &ohne}) {
        const bool knopf = sheet == &mit;
        for (QWidget* zeile : sheet->dateizeilen()) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(zeile);
            ASSERT_NE(zugang, nullptr);
            EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Tisch.svg"));
            // Compares two truth values, so a row that reports the button role without an action
            // fails just like one with an action that does not.
            EXPECT_EQ(zugang->role() == QAccessible::Button, knopf);
            // A row that offers no actions may return no action interface at all; the empty list
            // then stands in for it and avoids a null access.
            const QStringList aktionen =
                zugang->actionInterface() ? zugang->actionInterface()->actionNames() : QStringList{};
            EXPECT_EQ(aktionen.contains(QAccessibleActionInterface::pressAction()), knopf);
            auto* icon = zeile->findChild<KelvoGlyphView*>();
            ASSERT_NE(icon, nullptr);
            // An index of -1 means the row does not list its icon as a child, so a screen reader
            // going through the row meets only the file name.
            EXPECT_EQ(zugang->indexOfChild(QAccessible::queryAccessibleInterface(icon)), -1);
            // A plain-styled button: no cursor of its own.
            EXPECT_EQ(zeile->cursor().shape(), Qt::ArrowCursor);
        }
    }
    // Shown first because a sheet that was never visible would pass the last check without having
    // closed.
    mit.show();
    QAccessibleInterface* erste = QAccessible::queryAccessibleInterface(mit.dateizeilen()[0]);
    erste->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // No events are processed in between, so the press must open the file and close the sheet
    // before doAction returns.
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_FALSE(mit.isVisible());
}

TEST_F(ContentPackSheetTest, WritesPicturesInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/brand"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        // The callback does nothing, but passing one puts the rows in their clickable form for the
        // picture.
        ContentPackSheet sheet(AppIdentity::design(), wurzel_, [](const fs::path&) {});
        setKelvoTheme(&sheet, *theme);
        // Taken at the least size the sheet allows, where crowding would show first; that size
        // must not fall below 484 by 344.
        sheet.resize(sheet.minimumSize());
        EXPECT_GE(sheet.width(), 484);
        EXPECT_GE(sheet.height(), 344);
        const QImage bild = sheet.grab().toImage();
        ASSERT_TRUE(bild.save(
            ordner.filePath(QStringLiteral("packs-sheet-%1.png").arg(QString::fromStdString(theme->name)))));
        // A point close to the corner lies outside the content, so it shows the bare background of
        // the theme.
        EXPECT_EQ(bild.pixelColor(2, 2), qColor(theme->backgroundPrimary));
        EXPECT_EQ(sheet.titel()->palette().color(QPalette::WindowText), qColor(theme->textPrimary));
    }
}
