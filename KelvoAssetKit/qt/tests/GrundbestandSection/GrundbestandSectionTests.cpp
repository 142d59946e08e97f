// The stock-library section over a small catalogue of the test's own: grid columns by width, tree or
// search results, category counts as stored, favourites, a failed load, name fallback and the drag.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <fstream>

#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandRaster.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandSection.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandZelle.hpp"
#include "KelvoAssetKit/qt/tests/support/ViewsTestHilfen.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::views_test;
namespace fs = std::filesystem;

namespace grundbestand_section_tests {

// Two categories whose stored counts (7 and 1) differ from their entries; one entry named only in Italian.
struct Bestand {
    // Declared before bundle, whose initialiser already uses the folder's path.
    testwerkzeuge::TempOrdner ordner{"kelvo-grundbestand-section"};
    fs::path bundle = ordner.path / "Test.bundle";

    // With mitKatalog false the folder is there but holds no index.json, so a load over this
    // bundle fails.
    explicit Bestand(bool mitKatalog = true) {
        fs::create_directories(bundle / "Grundbestand");
        if (!mitKatalog) return;
        // These have to be the ids of the elements below, and erwarteteAnzahl their number. An
        // element added to the catalogue has to be added here as well, or the checksum no longer
        // fits the contents.
        const std::vector<std::string> kennungen{"wand-a", "wand-b", "tuer-a", "nur-it"};
        const std::string summe = GrundbestandBibliothek::pruefsumme(kennungen).front();
        // The checksum is spliced into the raw text between two literals. The stream closes at the
        // end of the statement, so the file is complete before a library opens the bundle.
        std::ofstream(bundle / "Grundbestand" / "index.json") << R"({"version": 1, "auswahlStand": "t",
          "erwarteteAnzahl": 4, "gutKennungenSHA256": [")" + summe + R"("],
          "kategorien": [{"slug": "waende", "name": "Wände", "anzahl": 7},
                         {"slug": "tueren", "name": "Türen", "anzahl": 1}],
          "elemente": [
            {"kennung": "wand-a", "kategorie": "waende", "kategorieName": "Wände",
             "namen": {"de": "Wand A", "en": "Wall A"}, "schlagworte": {"de": ["mauer"]}},
            {"kennung": "wand-b", "kategorie": "waende", "kategorieName": "Wände",
             "namen": {"de": "Wand B"}, "schlagworte": {}},
            {"kennung": "tuer-a", "kategorie": "tueren", "kategorieName": "Türen",
             "namen": {"de": "Tür"}, "schlagworte": {}},
            {"kennung": "nur-it", "kategorie": "tueren", "kategorieName": "Türen",
             "namen": {"it": "Solo"}, "schlagworte": {}}]})";
    }
    // A new library over the same bundle and state file at each call. The section takes it by
    // reference, so a test has to keep the pointer for as long as the section lives.
    std::unique_ptr<GrundbestandBibliothek> bibliothek() const {
        return std::make_unique<GrundbestandBibliothek>(ui::ResourceBundle::open(bundle),
                                                        ordner.path / "zustand.json", nullptr);
    }
};

// The expected count goes through the same text lookup as the section, so the tests do not depend
// on the wording.
QString zahlText(std::int64_t n) {
    return QString::fromStdString(ui::L10n::string("assetLibrary.count", n));
}

// The cells that can be seen within the given widget. The call runs events, so cells may be made
// or removed by it, and pointers from earlier calls can go stale.
std::vector<GrundbestandZelle*> zellen(QWidget* in) {
    // Cells are made after the paint that shows their rows.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Closed rows and replaced content go later; only what shows counts.
    std::vector<GrundbestandZelle*> sichtbar;
    // isVisibleTo asks whether a cell would show if the given widget did, so a cell inside a
    // closed row is left out.
    for (auto* z : in->findChildren<GrundbestandZelle*>())
        if (z->isVisibleTo(in)) sichtbar.push_back(z);
    return sichtbar;
}

// Null if no visible cell has this id, even when the catalogue does. An element can have several
// cells, so the widget passed in decides which group is searched.
GrundbestandZelle* zelle(QWidget* in, const std::string& kennung) {
    for (auto* z : zellen(in))
        if (z->kennung() == kennung) return z;
    return nullptr;
}

// Finds the row by its slug and then, inside it, the header button, whose object name all rows
// share. The click toggles, so a second call closes the row again. A failed ASSERT leaves this
// helper but not the test that called it.
void oeffneKategorie(GrundbestandSection& section, const QString& slug) {
    auto* zeile = section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.kategorie.") + slug);
    ASSERT_NE(zeile, nullptr);
    auto* kopf = zeile->findChild<QToolButton*>(QStringLiteral("stock.kategorie"));
    ASSERT_NE(kopf, nullptr);
    kopf->click();
    QApplication::processEvents();
}

} // namespace grundbestand_section_tests

using namespace grundbestand_section_tests;

TEST(GrundbestandRasterTest, ColumnsFollowTheWidth) {
    // A column takes 80 and the gap between two takes 8, so two need 80 + 8 + 80 = 168 and three
    // need 256. One less gives a column less, and widths too small for one column, zero and
    // negative ones still give 1.
    const struct {
        double breite;
        int spalten;
    } faelle[] = {{167, 1}, {168, 2}, {0, 1}, {-4, 1}, {80, 1}, {255, 2}, {256, 3}};
    for (const auto& f : faelle)
        EXPECT_EQ(GrundbestandRaster::spalten(f.breite), f.spalten) << f.breite;

    GrundbestandRaster raster;
    std::vector<QWidget*> kaestchen;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        // The size that the expected heights below are worked out from.
        w->setFixedSize(80, 94);
        kaestchen.push_back(w);
    }
    raster.setZellen(kaestchen);
    // 168 is the narrowest width for two columns, so three cells need two rows.
    raster.resize(168, raster.heightForWidth(168));
    raster.show();
    QApplication::processEvents();
    EXPECT_EQ(raster.spalten(), 2);
    EXPECT_EQ(kaestchen[1]->y(), kaestchen[0]->y());
    EXPECT_GT(kaestchen[2]->y(), kaestchen[0]->y()) << "the third cell wraps";
    // One pixel less leaves one column: three cells of 94 and two gaps of 8 make 298.
    EXPECT_EQ(raster.heightForWidth(167), 3 * 94 + 2 * 8);
    // At 400 all three cells fit into one row of 94, and the minimum height applies instead.
    EXPECT_EQ(raster.heightForWidth(400), GrundbestandRaster::mindestHoehe) << "one row still takes 176";
}

TEST(GrundbestandSectionTest, BlankSearchShowsTheTreeAndTextShowsTheResults) {
    Bestand bestand;
    auto bibliothek = bestand.bibliothek();
    // Three spaces, so this also covers a search that is blank without being empty.
    GrundbestandSection section(QStringLiteral("   "), *bibliothek);
    EXPECT_FALSE(bibliothek->istGeladen()) << "nothing is read before the section appears";
    section.resize(300, 600);
    section.show();
    QApplication::processEvents();
    // Showing the section is what loads the library; everything below needs the catalogue, hence
    // the fatal check.
    ASSERT_TRUE(bibliothek->istGeladen());
    EXPECT_EQ(section.titel()->text(), tr("grundbestand.title"));
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.baum"));
    // Counted from the elements. The stored category counts would add up to 7 + 1 = 8.
    EXPECT_EQ(section.anzahl()->text(), zahlText(4)) << "a blank search counts every element";
    // No element has been starred or used yet, and an empty group is left out altogether.
    EXPECT_EQ(section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.favoriten")), nullptr);
    EXPECT_EQ(section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.zuletzt")), nullptr);
    ASSERT_NE(section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.kategorien")), nullptr);
    EXPECT_TRUE(zellen(section.inhalt()).empty()) << "rows start collapsed";

    // The stored count, not the two entries found.
    auto* waende = section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.kategorie.waende"));
    ASSERT_NE(waende, nullptr);
    EXPECT_EQ(waende->findChild<ui::KelvoThemaText*>(QStringLiteral("stock.kategorie.anzahl"))->text(), "7");
    oeffneKategorie(section, QStringLiteral("waende"));
    EXPECT_EQ(zellen(section.inhalt()).size(), 2u);

    section.setSuchText(QStringLiteral("a"));
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.ergebnisse"));
    // The expected number comes from the library's own search, so this checks that the section
    // shows all its results and not how the search matches.
    EXPECT_EQ(zellen(section.inhalt()).size(), bibliothek->suche("a").size());
    EXPECT_EQ(section.anzahl()->text(), zahlText(static_cast<std::int64_t>(bibliothek->suche("a").size())));
    // A line break is text, not a blank.
    section.setSuchText(QStringLiteral("\n"));
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.ergebnisse"));
    section.setSuchText(QString());
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.baum"));
    // The results took the tree's place in between, so which rows are open has to be remembered
    // apart from the widgets of the tree.
    EXPECT_EQ(zellen(section.inhalt()).size(), 2u) << "an open row stays open";
}

// A category row is a disclosure group: for accessibility a button that is collapsed or expanded, not a
// check box, and its chevron is decoration.
TEST(GrundbestandSectionTest, ACategoryRowTellsAccessibilityWhetherItIsOpen) {
    Bestand bestand;
    auto bibliothek = bestand.bibliothek();
    GrundbestandSection section(QString(), *bibliothek);
    section.resize(300, 600);
    section.show();
    QApplication::processEvents();
    auto* zeile = section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.kategorie.waende"));
    ASSERT_NE(zeile, nullptr);
    auto* kopf = zeile->findChild<QToolButton*>(QStringLiteral("stock.kategorie"));
    ASSERT_NE(kopf, nullptr);
    // Qt's accessibility cache owns the interface, so the test does not delete it. It is used
    // again after the click, so the header button has to survive the opening of its row.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(kopf);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Button);
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Wände"));
    // state() returns a snapshot, so it is asked again for each check.
    const auto zustand = [&] { return zugang->state(); };
    EXPECT_FALSE(zustand().checkable);
    EXPECT_FALSE(zustand().checked);
    EXPECT_TRUE(zustand().expandable);
    EXPECT_TRUE(zustand().collapsed);
    EXPECT_FALSE(zustand().expanded);
    // -1 means that the chevron is not among the button's accessible children, so a screen reader
    // does not come upon it as an item of its own.
    for (auto* chevron : kopf->findChildren<QWidget*>(QStringLiteral("stock.kategorie.chevron")))
        EXPECT_EQ(zugang->indexOfChild(QAccessible::queryAccessibleInterface(chevron)), -1);
    oeffneKategorie(section, QStringLiteral("waende"));
    EXPECT_TRUE(zustand().expanded);
    EXPECT_FALSE(zustand().collapsed);
    EXPECT_FALSE(zustand().checked);
}

TEST(GrundbestandSectionTest, TheStarTogglesAFavouriteAndItsGroup) {
    Bestand bestand;
    auto bibliothek = bestand.bibliothek();
    GrundbestandSection section(QString(), *bibliothek);
    section.resize(300, 800);
    section.show();
    QApplication::processEvents();
    // The cell is made only for an open row, so the category has to be opened before its star can
    // be clicked.
    oeffneKategorie(section, QStringLiteral("waende"));
    auto* wand = zelle(section.inhalt(), "wand-a");
    ASSERT_NE(wand, nullptr);
    EXPECT_FALSE(wand->stern()->aktiv());
    EXPECT_EQ(wand->stern()->accessibleName(), tr("grundbestand.favoritSetzen"));
    // The name of the star says what a click does, and the description says to which element.
    EXPECT_EQ(wand->stern()->accessibleDescription(), wand->anzeigeName());
    QTest::mouseClick(wand->stern(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(bibliothek->istFavorit("wand-a"));

    auto* favoriten = section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.favoriten"));
    ASSERT_NE(favoriten, nullptr) << "the group appears with the first favourite";
    // Searched within the group, because the open category still shows a cell for the same
    // element.
    auto* favorit = zelle(favoriten, "wand-a");
    ASSERT_NE(favorit, nullptr);
    EXPECT_TRUE(favorit->stern()->aktiv());
    EXPECT_EQ(favorit->stern()->accessibleName(), tr("grundbestand.favoritEntfernen"));
    // The second click goes to the other cell of the element. Both stars act on the one state in
    // the library, so either can undo the other. The cell goes with its group and is not touched
    // afterwards.
    QTest::mouseClick(favorit->stern(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(bibliothek->istFavorit("wand-a"));
    EXPECT_EQ(section.inhalt()->findChild<QWidget*>(QStringLiteral("stock.favoriten")), nullptr)
        << "and goes with the last";
}

TEST(GrundbestandSectionTest, AFailedLoadShowsTheErrorWithCountZeroAndIsTriedAgain) {
    Bestand bestand(false);
    auto bibliothek = bestand.bibliothek();
    GrundbestandSection section(QString(), *bibliothek);
    section.show();
    QApplication::processEvents();
    ASSERT_TRUE(bibliothek->fehler().has_value());
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.fehler"));
    // On an error the content is the text widget itself and not a container around it, so the cast
    // has to succeed.
    auto* text = qobject_cast<ui::KelvoThemaText*>(section.inhalt());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), tr("grundbestand.fehler"));
    EXPECT_EQ(text->accessibleName(), tr("grundbestand.fehler"));
    // The visible text is the general message, while the cause reported by the library goes into
    // the accessible description.
    EXPECT_EQ(text->accessibleDescription(), QString::fromStdString(bibliothek->fehler()->description()));
    EXPECT_EQ(section.anzahl()->text(), zahlText(0));

    // Every new appearance tries again: with the catalogue in place the tree comes.
    fs::remove_all(bestand.bundle / "Grundbestand");
    // A second set-up serves only to write a complete catalogue, which is copied to where the
    // first library looks.
    Bestand voll;
    fs::copy(voll.bundle / "Grundbestand", bestand.bundle / "Grundbestand", fs::copy_options::recursive);
    // Hiding first matters: show() on a widget that is already visible brings no new show event,
    // and so no new attempt.
    section.hide();
    section.show();
    QApplication::processEvents();
    // The same library object recovers, so an earlier error does not block a later load.
    EXPECT_TRUE(bibliothek->istGeladen());
    EXPECT_EQ(section.inhalt()->objectName(), QStringLiteral("stock.baum"));
    EXPECT_EQ(section.anzahl()->text(), zahlText(4));
}

TEST(GrundbestandSectionTest, CellsFallBackToTheIdAndDragOnlyTheId) {
    Bestand bestand;
    auto bibliothek = bestand.bibliothek();
    // Starting with a search brings the cell up at once, without a category to open. The catalogue
    // has "Solo", so the match ignores case.
    GrundbestandSection section(QStringLiteral("solo"), *bibliothek);
    section.resize(300, 400);
    section.show();
    QApplication::processEvents();
    // Found by its Italian name, shown by its id: the locale's language (English in this program's C
    // locale), "de" and "en" have no name for it.
    auto* nurIt = zelle(section.inhalt(), "nur-it");
    ASSERT_NE(nurIt, nullptr);
    EXPECT_EQ(nurIt->anzeigeName(), QStringLiteral("nur-it"));
    EXPECT_EQ(nurIt->accessibleName(), QStringLiteral("nur-it"));
    EXPECT_EQ(nurIt->accessibleDescription(), tr("grundbestand.ziehen.hint"));
    // The bundle holds index.json and no pictures.
    EXPECT_FALSE(nurIt->hatVorschau());

    // Asks the cell for the data of a drag without starting one, which would need a real pointer
    // and block the test.
    const auto daten = nurIt->ziehDaten();
    // The kit's own format and no other, so a text field or a file manager that the drag is
    // dropped on finds nothing it can take.
    EXPECT_EQ(daten->formats(), QStringList{QStringLiteral("com.kelvo.grundbestand-element")});
    EXPECT_EQ(daten->data(QStringLiteral("com.kelvo.grundbestand-element")), QByteArray("nur-it"));
    EXPECT_FALSE(daten->hasText());
    EXPECT_FALSE(daten->hasUrls());
    EXPECT_FALSE(daten->hasImage());
    EXPECT_TRUE(bibliothek->zuletztVerwendet().empty()) << "a drag does not mark the element as used";
}

TEST(GrundbestandSectionTest, PicturesInBothThemes) {
    Bestand bestand;
    auto bibliothek = bestand.bibliothek();
    // Loaded by hand, because the favourite and the used element are set before any section has
    // appeared.
    bibliothek->lade();
    bibliothek->toggleFavorit("wand-a");
    bibliothek->merkeVerwendet("tuer-a");
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        // Each theme gets a new section over the same library, so both pictures show the same
        // favourite and the same recently used element.
        GrundbestandSection section(QString(), *bibliothek);
        const QImage bild =
            grabTheme(section, *theme, QSize(280, 520), QStringLiteral("grundbestand-section"));
        // The category rows are closed in a new section, so the cell found is the one among the
        // favourites.
        auto* favorit = zelle(section.inhalt(), "wand-a");
        ASSERT_NE(favorit, nullptr);
        // The tile's background in the middle of the empty tile.
        const QPoint mitte = favorit->mapTo(&section, QPoint(20, 60));
        EXPECT_TRUE(farbNah(bild.pixel(mitte), ueberGrund(theme->backgroundTertiary, *theme), 4))
            << theme->name;
    }
}

TEST(GrundbestandSectionTest, ALongCategoryMakesOnlyTheCellsInViewAndItsRowShowsAChevron) {
    testwerkzeuge::TempOrdner ordner{"kelvo-grundbestand-lang"};
    const fs::path bundle = ordner.path / "Lang.bundle";
    fs::create_directories(bundle / "Grundbestand");
    // The stored count in the JSON below is written out as 300 and has to be changed together with
    // this.
    constexpr int anzahl = 300;
    std::vector<std::string> kennungen;
    std::string elemente;
    // Gives the ids w0 to w299 in order, with a comma before each element but the first. The
    // checksum is taken over the same ids.
    for (int i = 0; i < anzahl; ++i) {
        kennungen.push_back("w" + std::to_string(i));
        elemente += std::string(i ? "," : "") + R"({"kennung": "w)" + std::to_string(i) +
                    R"(", "kategorie": "waende", "kategorieName": "Wände", "namen": {"de": "W)" +
                    std::to_string(i) + R"("}, "schlagworte": {}})";
    }
    std::ofstream(bundle / "Grundbestand" / "index.json")
        << R"({"version": 1, "auswahlStand": "t", "erwarteteAnzahl": )" << anzahl
        << R"(, "gutKennungenSHA256": [")" << GrundbestandBibliothek::pruefsumme(kennungen).front() << R"("],
          "kategorien": [{"slug": "waende", "name": "Wände", "anzahl": 300}], "elemente": [)"
        << elemente << "]}";
    GrundbestandBibliothek bibliothek(ui::ResourceBundle::open(bundle), ordner.path / "zustand.json",
                                      nullptr);

    // As the browser holds it: in a scroll area of at most 320 points.
    QScrollArea bereich;
    bereich.setWidgetResizable(true);
    // On the heap, because the scroll area takes ownership in setWidget. The library is declared
    // before the area and so outlives the section that refers to it.
    auto* section = new GrundbestandSection(QString(), bibliothek);
    bereich.setWidget(section);
    bereich.resize(300, 320);
    bereich.show();
    QApplication::processEvents();
    auto* zeile = section->inhalt()->findChild<QWidget*>(QStringLiteral("stock.kategorie.waende"));
    ASSERT_NE(zeile, nullptr);
    // The sign now showing in the row. plus is returned if none is visible; it equals neither
    // expected sign, so a missing chevron fails both checks.
    const auto chevron = [&] {
        for (auto* g : zeile->findChildren<ui::KelvoGlyphView*>(QStringLiteral("stock.kategorie.chevron")))
            if (g->isVisibleTo(zeile)) return g->glyph();
        return ui::KelvoGlyph::plus;
    };
    EXPECT_EQ(chevron(), ui::KelvoGlyph::caretRight) << "a closed row points right";
    oeffneKategorie(*section, QStringLiteral("waende"));
    EXPECT_EQ(chevron(), ui::KelvoGlyph::caretDown) << "an open row points down";

    auto* raster = zeile->findChild<GrundbestandRaster*>(QStringLiteral("stock.kategorie.raster"));
    ASSERT_NE(raster, nullptr);
    // The list has a place for each element from the start, and a place stays null until its cell
    // is made. Its size says nothing about how many widgets exist.
    ASSERT_EQ(raster->zellen().size(), std::size_t(anzahl));
    // Cells are made after the paint that shows their rows, so a few rounds of events are needed
    // before counting.
    const auto gebaut = [&] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return raster->gebauteZellen();
    };
    const std::size_t zuerst = gebaut();
    EXPECT_GT(zuerst, 1u) << "the rows in view are made";
    EXPECT_LT(zuerst, 30u) << "a 320-point view holds a few rows of three";
    // 300 cells in three columns are 100 rows of 94 with a gap of 8 between them: 100 * 102 - 8 =
    // 10192. The scroll bar has its full range although few cells exist.
    EXPECT_EQ(raster->heightForWidth(raster->width()), 100 * (94 + 8) - 8) << "the height counts every row";

    // Jumps to the end in one step, so the rows between are never in view.
    bereich.verticalScrollBar()->setValue(bereich.verticalScrollBar()->maximum());
    // Called for the events it runs; the count is not needed here.
    gebaut();
    // Fatal on null, because the next line reads the cell.
    ASSERT_NE(raster->zellen().back(), nullptr) << "scrolling to the end makes the last row";
    EXPECT_EQ(static_cast<GrundbestandZelle*>(raster->zellen().back())->kennung(), "w299");
    // Fewer than 150 cells in all: those of the first view and of the end, but not the ones in
    // between.
    EXPECT_LT(raster->gebauteZellen(), std::size_t(anzahl) / 2) << "the rows scrolled past are not all made";
}
