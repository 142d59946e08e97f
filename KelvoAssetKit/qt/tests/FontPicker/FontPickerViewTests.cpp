// The font picker over a library in a temporary folder and the private fontconfig set-up of this
// program (DejaVu and Cantarell only): import feedback, search and filters, row taps, favourites and
// collections, and the variable badge checked against fc-query.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <fstream>
#include <tuple>

#include "KelvoAssetKit/fonts/ManagedFontLibrary.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerRow.hpp"
#include "KelvoAssetKit/qt/FontPicker/FontPickerView.hpp"
#include "KelvoAssetKit/qt/tests/support/ViewsTestHilfen.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/text/QtFontRegistry.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::views_test;
namespace fs = std::filesystem;

namespace font_picker_view_tests {

using Kind = FontCatalog::SectionKind;

// A real font file from the test machine. Importing it must give a family listed as "DejaVu Sans",
// the name the import test looks up.
const fs::path dejaVuSans = fs::path(dejaVuOrdner) / "DejaVuSans.ttf";

// Answers the view's question for files from a prepared queue, so a click on the import button
// runs through without a file dialog. Each call uses up one answer, in the order they were queued.
class AntwortPanel : public FontImportPanel {
public:
    std::deque<FontImportAuswahl> antworten;
    FontImportAuswahl waehle(QWidget*) override {
        // With nothing queued a default answer goes back, since front() on an empty deque is
        // undefined.
        if (antworten.empty()) return {};
        // Copied before pop_front(), which destroys the element at the front.
        auto a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

// Builds a font record under a fresh UUID, so two calls with one family name give two separate
// fonts. The styles are fixed to Regular and Bold, which the tap test expects back as the row's
// style text. Nothing is stored until a test passes the record to addOrUpdate.
ManagedFont schrift(const std::string& familie, std::vector<std::string> sammlungen = {},
                    bool favorit = false) {
    return ManagedFont(UUID::generate(), familie, {"Regular", "Bold"}, {}, {}, {}, favorit,
                       std::move(sammlungen), AssetTime{}, AssetTime{}, {});
}

// One picker with its own library, shown and ready for clicks. The order of the members matters:
// the library's paths need the folder, and the view refers to the library and to gemeldet, so it
// is declared last and destroyed first. The view's callback captures this, so an Aufbau has to
// stay where it was built.
struct Aufbau {
    testwerkzeuge::TempOrdner ordner{"kelvo-font-picker"};
    ManagedFontLibrary library{ordner.path / "managed-fonts.json", ordner.path / "Fonts",
                               std::make_shared<ui::QtFontRegistry>()};
    // Not owned: the panel goes to the view in the constructor, and this pointer is good for as
    // long as the view keeps it.
    AntwortPanel* panel = nullptr;
    // Selections in the order the view reported them; std::nullopt stands for a tap on the none
    // row.
    std::vector<FontPickerView::Selection> gemeldet;
    std::unique_ptr<FontPickerView> view;

    // noneTitle is the visible title of the none row, and marke lists the families of the brandkit
    // section, which need be neither installed nor managed.
    explicit Aufbau(std::optional<std::string> noneTitle = std::nullopt,
                    std::vector<std::string> marke = {}) {
        auto p = std::make_unique<AntwortPanel>();
        // Taken before p is moved into the view, because p is null afterwards.
        panel = p.get();
        view = std::make_unique<FontPickerView>(
            std::nullopt, std::move(noneTitle), std::move(marke), library,
            [this](const FontPickerView::Selection& s) { gemeldet.push_back(s); }, std::move(p));
        view->resize(420, 600);
        view->show();
        // Lets the show and layout events run, so that a test finds rows as soon as the
        // constructor is done.
        QApplication::processEvents();
    }
    // The answer has to be queued before the click, because the click makes the view ask the
    // panel. The events after it let the feedback and the list settle before a test reads them.
    void importiere(FontImportAuswahl auswahl) {
        panel->antworten.push_back(std::move(auswahl));
        QTest::mouseClick(view->importKnopf(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Texts of the feedback labels with this object name that are not hidden themselves.
    // isHidden() does not look at the parents, so a label counts even while the whole feedback
    // block is hidden; tests check the block on its own.
    QStringList zeilen(const QString& name) const {
        QStringList texte;
        for (auto* label : view->rueckmeldung()->findChildren<QLabel*>(name))
            if (!label->isHidden()) texte << label->text();
        return texte;
    }
    // Page 0 of the view's stacked widget is the empty state. The check goes by position, so a
    // page inserted before it would change the meaning.
    bool leer() const { return view->findChild<QStackedWidget*>()->currentIndex() == 0; }
    // Chooses a filter by its visible title, as a user would in the menu, but without opening a
    // popup.
    void filter(const QString& titel) {
        // QMenu emits this just before it opens. Emitting it by hand brings the items up to date
        // with the library's present collections.
        view->filterMenue()->aboutToShow();
        for (QAction* a : view->filterMenue()->actions())
            if (a->text() == titel) {
                // Return at once after the trigger: choosing a filter may rebuild the menu, and
                // the remaining action pointers of the loop could then be stale.
                a->trigger();
                return;
            }
        // Marks the test as failed but lets it run on, still under the earlier filter.
        ADD_FAILURE() << "no filter " << titel.toStdString();
    }
};

// The answer of a panel closed with a choice. The list may be empty, which is a case of its own
// beside a failed panel.
FontImportAuswahl gewaehlt(std::vector<fs::path> dateien) {
    return {FontImportAuswahl::Ausgang::gewaehlt, std::move(dateien)};
}

// Writes separators as a dash, so that one comparison checks the items, their order and where the
// groups are divided.
QStringList menueTexte(QMenu* menue) {
    QStringList texte;
    for (QAction* a : menue->actions())
        texte << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return texte;
}

// The first item with exactly this text, or null. The action belongs to the menu, so it should be
// used at once and not kept over a change in the library.
QAction* menuePunkt(QMenu* menue, const QString& text) {
    for (QAction* a : menue->actions())
        if (a->text() == text) return a;
    return nullptr;
}

} // namespace font_picker_view_tests

using namespace font_picker_view_tests;

TEST(FontPickerViewTest, ImportReportsFamiliesAndRefusedFiles) {
    Aufbau a;
    // A user's own file of that name in the fonts folder stays as it is.
    fs::create_directories(a.library.fontsDirectoryURL());
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the import starts.
    std::ofstream(a.library.fontsDirectoryURL() / "DejaVuSans.ttf") << "mine";
    EXPECT_TRUE(a.view->rueckmeldung()->isHidden());

    // The name is taken in the fonts folder, yet the import has to succeed: one family counted,
    // the licence hint shown, no problem line.
    a.importiere(gewaehlt({dejaVuSans}));
    EXPECT_FALSE(a.view->rueckmeldung()->isHidden());
    EXPECT_EQ(a.zeilen("picker.rueckmeldung.anzahl"),
              QStringList{QString::fromStdString(ui::L10n::string("fontPicker.imported", std::int64_t{1}))});
    EXPECT_EQ(a.zeilen("picker.rueckmeldung.lizenz"), QStringList{tr("fontPicker.importLicenseHint")});
    EXPECT_TRUE(a.zeilen("picker.rueckmeldung.problem").isEmpty());
    std::ifstream eigene(a.library.fontsDirectoryURL() / "DejaVuSans.ttf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(eigene), {}), "mine");
    ASSERT_NE(a.view->row(Kind::managed, "DejaVu Sans"), nullptr) << "the imported family is listed";

    // The same file again adds nothing, so the count line goes and a single problem line gives the
    // reason.
    a.importiere(gewaehlt({dejaVuSans}));
    EXPECT_TRUE(a.zeilen("picker.rueckmeldung.anzahl").isEmpty());
    EXPECT_EQ(a.zeilen("picker.rueckmeldung.problem"),
              QStringList{FontPickerView::issueText(
                  {"DejaVuSans.ttf", ManagedFontLibrary::FontImportIssueReason::duplicate})});
    // The comparison above has issueText on both sides and would hold even if the text left out
    // the file. This check makes sure that the name is in it.
    EXPECT_TRUE(a.zeilen("picker.rueckmeldung.problem").front().contains("DejaVuSans.ttf"));

    // Not a font: by its extension, and by its content under a font's extension.
    std::ofstream(a.ordner.path / "notes.txt") << "text";
    std::ofstream(a.ordner.path / "fake.ttf") << "not a font";
    // The panel offers Type 1 files; the library takes none.
    std::ofstream(a.ordner.path / "alt.pfb") << "type 1";
    a.importiere(
        gewaehlt({a.ordner.path / "notes.txt", a.ordner.path / "fake.ttf", a.ordner.path / "alt.pfb"}));
    EXPECT_TRUE(a.zeilen("picker.rueckmeldung.anzahl").isEmpty());
    EXPECT_TRUE(a.zeilen("picker.rueckmeldung.lizenz").isEmpty());
    // One line for each refused file, in the order of the choice. fake.ttf gets past the extension
    // and fails on its content, hence the different reason.
    EXPECT_EQ(a.zeilen("picker.rueckmeldung.problem"),
              (QStringList{FontPickerView::issueText(
                               {"notes.txt", ManagedFontLibrary::FontImportIssueReason::unsupportedFormat}),
                           FontPickerView::issueText(
                               {"fake.ttf", ManagedFontLibrary::FontImportIssueReason::unreadable}),
                           FontPickerView::issueText(
                               {"alt.pfb", ManagedFontLibrary::FontImportIssueReason::unsupportedFormat})}));
    // Still the one font of the first import; neither the duplicate nor the three refused files
    // left an entry.
    EXPECT_EQ(a.library.fonts().size(), 1u);

    a.importiere({FontImportAuswahl::Ausgang::fehlgeschlagen, {}});
    EXPECT_FALSE(a.view->importFehler()->isHidden());
    EXPECT_EQ(a.view->importFehler()->text(), tr("fontPicker.importFailed"));
    EXPECT_TRUE(a.view->rueckmeldung()->isHidden()) << "a failed panel hides the last summary";

    // A choice without files also clears the error of the panel before it, so neither kind of
    // feedback is left standing.
    a.importiere(gewaehlt({}));
    EXPECT_TRUE(a.view->importFehler()->isHidden());
    EXPECT_TRUE(a.view->rueckmeldung()->isHidden()) << "an empty choice leaves no feedback";
}

TEST(FontPickerViewTest, SearchAndFiltersNarrowTheSections) {
    Aufbau a(std::string("Ohne Schrift"));
    // This program runs in the C locale, whose collation tells case apart; the search ignores it all the
    // same.
    QTest::keyClicks(a.view->suchFeld(), "DEJAVU SANS");
    ASSERT_NE(a.view->row(Kind::installed, "DejaVu Sans"), nullptr);
    EXPECT_EQ(a.view->row(Kind::installed, "Cantarell"), nullptr);
    // setText replaces the whole query. No family name contains a space followed by "DejaVu", so
    // nothing is found; a trimmed query would have found the DejaVu families.
    a.view->suchFeld()->setText(" DejaVu");
    EXPECT_TRUE(a.leer()) << "a leading space is searched for as typed";
    EXPECT_FALSE(a.view->leerText()->isHidden());
    EXPECT_EQ(a.view->noneRow(), nullptr) << "no none row over an empty list";
    a.view->suchFeld()->clear();
    // The none row comes back with the list, so it depends on there being something to show and
    // not on the search having been used.
    ASSERT_NE(a.view->noneRow(), nullptr);

    a.filter(tr("fontPicker.filter.favorites"));
    EXPECT_EQ(a.view->filterKnopf()->text(), tr("fontPicker.filter.favorites"));
    EXPECT_TRUE(a.leer()) << "no favourites";
    EXPECT_EQ(a.view->leerText()->text(), tr("fontPicker.empty"));
    EXPECT_EQ(a.view->noneRow(), nullptr);

    // Three fonts for the filter "Serif": Sample Sans carries it and is no favourite, Other Sans
    // is a favourite but carries "serif", Third Sans is a favourite and carries it. That leaves
    // Third Sans under the favourites and Sample Sans under the managed fonts.
    a.library.addOrUpdate(schrift("Sample Sans", {"Serif"}));
    a.library.addOrUpdate(schrift("Other Sans", {"serif"}, true));
    a.library.addOrUpdate(schrift("Third Sans", {"Serif"}, true));
    a.filter(QStringLiteral("Serif"));
    EXPECT_EQ(a.view->filterKnopf()->text(), QStringLiteral("Serif"));
    // Fatal on a mismatch, because the next lines index into the sections.
    ASSERT_EQ(a.view->sections().size(), 2u);
    EXPECT_EQ(a.view->sections()[0].kind, Kind::favorites);
    EXPECT_EQ(a.view->sections()[0].entries.size(), 1u);
    EXPECT_EQ(a.view->row(Kind::favorites, "Other Sans"), nullptr) << "serif is not Serif";
    EXPECT_NE(a.view->row(Kind::favorites, "Third Sans"), nullptr);
    EXPECT_NE(a.view->row(Kind::managed, "Sample Sans"), nullptr);
}

TEST(FontPickerViewTest, TapsSelectFamilyNamesAndMarkEqualRows) {
    // Two brand families, one that is installed and one that exists nowhere. With the managed
    // record added below, DejaVu Sans qualifies for three sections and has to show up in two.
    Aufbau a(std::string("Ohne"), {"DejaVu Sans", "Nowhere Grotesk"});
    a.library.addOrUpdate(schrift("DejaVu Sans"));
    FontPickerRow* keine = a.view->noneRow();
    ASSERT_NE(keine, nullptr);
    // The view starts without a selection, which is the same state as a tap on the none row.
    EXPECT_TRUE(keine->isSelected());
    EXPECT_EQ(keine->accessibleName(), tr("fontPicker.none")) << "whatever the visible title";

    // These pointers are used again after the clicks, so a tap has to restyle the rows in place
    // and must not build them anew.
    FontPickerRow* marke = a.view->row(Kind::brandkit, "DejaVu Sans");
    FontPickerRow* verwaltet = a.view->row(Kind::managed, "DejaVu Sans");
    ASSERT_NE(marke, nullptr);
    ASSERT_NE(verwaltet, nullptr);
    EXPECT_EQ(a.view->row(Kind::installed, "DejaVu Sans"), nullptr) << "listed as the managed font only";
    EXPECT_TRUE(verwaltet->badges().empty()) << "a managed font that is installed shows no badges";
    EXPECT_NE(verwaltet->favoriteButton(), nullptr);
    EXPECT_EQ(verwaltet->stylesText(), QStringLiteral("Regular \u00B7 Bold"));

    // mouseClick without a position hits the middle of the widget, here the row itself and not one
    // of its buttons.
    QTest::mouseClick(marke, Qt::LeftButton);
    EXPECT_EQ(a.view->selection(), std::optional<std::string>("DejaVu Sans"));
    ASSERT_EQ(a.gemeldet.size(), 1u);
    EXPECT_EQ(a.gemeldet[0], a.view->selection());
    EXPECT_TRUE(marke->isSelected());
    EXPECT_TRUE(verwaltet->isSelected()) << "the same name in two sections";
    EXPECT_FALSE(keine->isSelected());

    FontPickerRow* nirgends = a.view->row(Kind::brandkit, "Nowhere Grotesk");
    ASSERT_NE(nirgends, nullptr);
    EXPECT_TRUE(nirgends->badges().empty());
    EXPECT_EQ(nirgends->favoriteButton(), nullptr);
    // A family that is neither installed nor managed can still be chosen, and is reported by its
    // name alone.
    QTest::mouseClick(nirgends, Qt::LeftButton);
    EXPECT_EQ(a.gemeldet.back(), std::optional<std::string>("Nowhere Grotesk"));
    QTest::mouseClick(keine, Qt::LeftButton);
    // The none row does report a selection, an empty one; the callback is not skipped.
    EXPECT_EQ(a.gemeldet.back(), std::nullopt);
    EXPECT_TRUE(keine->isSelected());
}

TEST(FontPickerViewTest, StarAndCollectionsChangeTheStoredFont) {
    Aufbau a;
    // The id is what the test follows from here on, because the row moves between sections and is
    // replaced on the way.
    const ManagedFont probe = schrift("Probe Sans");
    a.library.addOrUpdate(probe);
    FontPickerRow* zeile = a.view->row(Kind::managed, "Probe Sans");
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(menueTexte(zeile->collectionsMenu()), QStringList{tr("fontPicker.collectionNew")})
        << "without collections only the new item";
    // The accessible name says what the button is, and the description says what the next click
    // will do. After the click below, the description changes.
    EXPECT_EQ(zeile->favoriteButton()->accessibleName(), tr("fontPicker.favorite"));
    EXPECT_EQ(zeile->favoriteButton()->accessibleDescription(), tr("fontPicker.favoriteAdd"));

    // The star writes to the library, and the change there moves the row to another section. The
    // old row pointer is no longer to be used after that, so the row is looked up again by section
    // and name.
    QTest::mouseClick(zeile->favoriteButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(a.library.font(probe.id)->isFavorite);
    EXPECT_EQ(a.view->row(Kind::managed, "Probe Sans"), nullptr);
    zeile = a.view->row(Kind::favorites, "Probe Sans");
    ASSERT_NE(zeile, nullptr) << "moved to the favourites";
    EXPECT_EQ(zeile->favoriteButton()->accessibleDescription(), tr("fontPicker.favoriteRemove"));
    EXPECT_TRUE(a.view->selection() == std::nullopt) << "the star is no row tap";
    // The second click undoes the first, and the row returns to the managed section.
    QTest::mouseClick(zeile->favoriteButton(), Qt::LeftButton);
    QApplication::processEvents();
    zeile = a.view->row(Kind::managed, "Probe Sans");
    ASSERT_NE(zeile, nullptr);

    // A new collection, trimmed of spaces only; the alert closes and empties its field.
    a.view->sammlungsFeld()->setText(QStringLiteral("alt"));
    // trigger() returns while the alert is open, so the alert is shown without a nested event loop
    // and the test can type into it. The target is the view's note of which font the new name is
    // meant for.
    menuePunkt(zeile->collectionsMenu(), tr("fontPicker.collectionNew"))->trigger();
    ASSERT_TRUE(a.view->collectionTarget().has_value());
    EXPECT_TRUE(a.view->sammlungsDialog()->isVisible());
    EXPECT_TRUE(a.view->sammlungsFeld()->text().isEmpty()) << "a half-typed name is cleared";
    QTest::keyClicks(a.view->sammlungsFeld(), "  Serif  ");
    // Found by object name, so the test does not depend on the button's translated text.
    a.view->sammlungsDialog()
        ->findChild<QPushButton*>(QStringLiteral("picker.sammlung.hinzufuegen"))
        ->click();
    QApplication::processEvents();
    EXPECT_EQ(a.library.font(probe.id)->collections, std::vector<std::string>{"Serif"});
    EXPECT_FALSE(a.view->collectionTarget().has_value());
    EXPECT_FALSE(a.view->sammlungsDialog()->isVisible());
    // The filter menu is refreshed by hand again, because the collection was stored after it was
    // last filled.
    a.view->filterMenue()->aboutToShow();
    EXPECT_NE(menuePunkt(a.view->filterMenue(), QStringLiteral("Serif")), nullptr)
        << "offered in the filter menu";

    // A name the font has already, and a cancelled alert: nothing stored, the alert closed and emptied.
    zeile = a.view->row(Kind::managed, "Probe Sans");
    ASSERT_NE(zeile, nullptr);
    menuePunkt(zeile->collectionsMenu(), tr("fontPicker.collectionNew"))->trigger();
    // The tab at the end is dropped like the spaces before, which leaves "Serif", a name the font
    // has. If the tab were kept, a second entry would be stored and the check below would fail.
    a.view->sammlungsFeld()->setText(QStringLiteral("Serif\t"));
    a.view->sammlungsDialog()
        ->findChild<QPushButton*>(QStringLiteral("picker.sammlung.hinzufuegen"))
        ->click();
    EXPECT_EQ(a.library.font(probe.id)->collections, std::vector<std::string>{"Serif"});
    EXPECT_FALSE(a.view->collectionTarget().has_value());
    // The row from before is used again: the last attempt stored nothing, so the list was not
    // rebuilt.
    menuePunkt(zeile->collectionsMenu(), tr("fontPicker.collectionNew"))->trigger();
    QTest::keyClicks(a.view->sammlungsFeld(), "Neu");
    a.view->sammlungsDialog()->findChild<QPushButton*>(QStringLiteral("picker.sammlung.abbrechen"))->click();
    EXPECT_EQ(a.library.font(probe.id)->collections, std::vector<std::string>{"Serif"});
    EXPECT_FALSE(a.view->collectionTarget().has_value());
    EXPECT_TRUE(a.view->sammlungsFeld()->text().isEmpty());
    EXPECT_FALSE(a.view->sammlungsDialog()->isVisible());

    // Membership toggles; a name held twice goes twice, a new one is appended.
    auto doppelt = *a.library.font(probe.id);
    // A doubled name cannot come from the alert, which refuses a name the font has, so the record
    // is written directly.
    doppelt.collections = {"A", "Serif", "A"};
    // The copy kept its id, so this replaces the stored font and adds no second one.
    a.library.addOrUpdate(doppelt);
    zeile = a.view->row(Kind::managed, "Probe Sans");
    // "A" is listed once although the font holds it twice. The separator divides the collections
    // from the item for a new one.
    EXPECT_EQ(menueTexte(zeile->collectionsMenu()),
              (QStringList{"A", "Serif", QStringLiteral("—"), tr("fontPicker.collectionNew")}));
    EXPECT_FALSE(menuePunkt(zeile->collectionsMenu(), "A")->icon().isNull()) << "members are checked";
    // Removing goes by name and takes out both entries: {"A", "Serif", "A"} becomes {"Serif"}.
    menuePunkt(zeile->collectionsMenu(), "A")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(a.library.font(probe.id)->collections, std::vector<std::string>{"Serif"});

    // A collection of one font is offered in the menu of every other managed font; Probe Sans is
    // not in it yet, so the item has no check icon.
    a.library.addOrUpdate(schrift("Andere", {"Zeta"}));
    zeile = a.view->row(Kind::managed, "Probe Sans");
    EXPECT_TRUE(menuePunkt(zeile->collectionsMenu(), "Zeta")->icon().isNull());
    menuePunkt(zeile->collectionsMenu(), "Zeta")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(a.library.font(probe.id)->collections, (std::vector<std::string>{"Serif", "Zeta"}));

    // The filter keeps a collection no font carries any more.
    a.filter(QStringLiteral("Zeta"));
    zeile = a.view->row(Kind::managed, "Probe Sans");
    ASSERT_NE(zeile, nullptr);
    // Takes the font out of the very collection that the list is filtered by, so its row has to
    // go.
    menuePunkt(zeile->collectionsMenu(), "Zeta")->trigger();
    QApplication::processEvents();
    // Looked up by family name this time, since the id of this record was not kept.
    auto andere = *a.library.font(std::string_view("Andere"));
    andere.collections.clear();
    a.library.addOrUpdate(andere);
    // Probe Sans left Zeta by the menu and Andere by the cleared list, so no font matches. The
    // filter stays on Zeta and shows an empty list; it does not fall back to all fonts.
    EXPECT_TRUE(a.leer());
    EXPECT_EQ(a.view->filterKnopf()->text(), QStringLiteral("Zeta"));
}

TEST(FontPickerViewTest, InstalledBadgesFollowTheFamily) {
    // The expected variable badge comes from fc-query, so without that program there is nothing to
    // compare with.
    if (!testwerkzeuge::programmVorhanden("fc-query")) KELVO_WERKZEUG_FEHLT("fc-query missing");
    Aufbau a;
    FontPickerRow* zeile = a.view->row(Kind::installed, "Cantarell");
    ASSERT_NE(zeile, nullptr) << "fonts-cantarell is installed";
    // One variable file in the folder is enough for the family. The || stops further calls of
    // fc-query after the first hit, and the single quotes keep a path with spaces in one piece for
    // the shell.
    bool variabel = false;
    for (const auto& datei : fs::directory_iterator(cantarellOrdner))
        variabel = variabel || testwerkzeuge::befehlsAusgabe("fc-query -f '%{variable}\\n' '" +
                                                             datei.path().string() + "'")
                                       .find("True") != std::string::npos;
    const auto badges = zeile->badges();
    // At least three, so that the first, the last but one and the last badge are three different
    // ones. Others may stand between the format and the last two.
    ASSERT_GE(badges.size(), 3u);
    EXPECT_EQ(badges.front(), (FontPickerRow::Badge{"OTF", false, true}));
    EXPECT_EQ(badges[badges.size() - 2].title, tr("fontPicker.opentype"));
    // The last value of the badge has to agree with what fc-query says about the files, so the
    // test holds for a static and for a variable Cantarell.
    EXPECT_EQ(badges.back(), (FontPickerRow::Badge{tr("fontPicker.variable"), true, variabel}));
    EXPECT_EQ(zeile->favoriteButton(), nullptr);
    // pixelSize() is -1 for a font set in points, so this also checks that the sample is sized in
    // pixels.
    EXPECT_EQ(zeile->sampleFont().pixelSize(), 20);
    EXPECT_EQ(zeile->sampleFont().family(), QStringLiteral("Cantarell"));
}

TEST(FontPickerViewTest, LongFamilyNamesWrapAndTheRowGrows) {
    const std::string kurz = "Nowhere Sans";
    const std::string lang = "Nowhere Grotesk Compressed Hairline Oblique Display Extra";
    // A single word of 67 letters without a space: it can go on to a second line only if the row
    // breaks inside words.
    const std::string einWort = "Nowhere" + std::string(60, 'x');
    const std::string nurMarke = "Nowhere Mono"; // neither managed nor installed: no details line
    Aufbau a(std::nullopt, {kurz, lang, einWort, nurMarke});
    a.library.addOrUpdate(schrift(kurz));
    a.library.addOrUpdate(schrift(lang));
    // Each pair compares rows with the same parts: kurz and lang are both managed, nurMarke and
    // einWort are both known to the brand list alone. A difference in height then comes from the
    // name and not from a details line.
    const std::tuple<Kind, std::string, std::string> faelle[] = {
        {Kind::brandkit, kurz, lang}, {Kind::brandkit, nurMarke, einWort}, {Kind::managed, kurz, lang}};
    for (const auto& [kind, klein, gross] : faelle)
        for (const auto& name : {klein, gross})
            ASSERT_NE(a.view->row(kind, name), nullptr) << name;
    const auto& theme = ui::DesignTokens::Themes::light();
    // Taken at the view's minimum size, where names have the least room. The measurements below
    // read pixels from this one picture, so the rows must not move after it.
    const QImage bild =
        grabTheme(*a.view, theme, QSize(FontPickerView::mindestBreite, FontPickerView::mindestHoehe),
                  QStringLiteral("font-picker-long-names"));
    const int zeile = QFontMetrics(ui::kelvoFont(ui::DesignTokens::Typography::body)).height();
    // The height of the ink in the name block: right of the sample, left of the buttons.
    const auto tinte = [&](FontPickerRow* row) {
        // The picture is of the whole view, while the loops count within the row, so the row's
        // corner is translated first.
        const QPoint ecke = row->mapTo(a.view.get(), QPoint(0, 0));
        int oben = -1;
        int unten = -1;
        // Goes down the row line by line. The columns run from 54 up to width - 67, so a row 400
        // wide is read from 54 to 332. A pixel counts as ink when it differs from the background
        // by more than the tolerance of 40.
        for (int y = 0; y < row->height(); ++y)
            for (int x = 9 + 36 + 9; x < row->width() - 9 - 58; ++x)
                if (!farbNah(bild.pixel(ecke + QPoint(x, y)), ui::qColor(theme.backgroundPrimary), 40)) {
                    // The first line with ink is fixed once, while the last one moves down with
                    // each hit. One pixel is enough for a line, so the break ends the search
                    // across it.
                    if (oben < 0) oben = y;
                    unten = y;
                    break;
                }
        return oben < 0 ? 0 : unten - oben + 1;
    };
    for (const auto& [kind, kurzName, langName] : faelle) {
        FontPickerRow* klein = a.view->row(kind, kurzName);
        FontPickerRow* gross = a.view->row(kind, langName);
        EXPECT_GT(gross->height(), klein->height()) << langName;
        // Half a line and not a whole one, because the height of the ink depends on the letters.
        // With a line of 18 and a short name of 14, the long one needs at least 23.
        EXPECT_GE(tinte(gross), tinte(klein) + zeile / 2) << langName << ": the name goes on over more lines";
    }
    // Without this, a name that was not drawn at all would pass the next check with a height of 0.
    EXPECT_GT(tinte(a.view->row(Kind::brandkit, nurMarke)), 0);
    EXPECT_LE(tinte(a.view->row(Kind::brandkit, nurMarke)), zeile) << "a short name keeps to one line";
    // findChildren follows the object tree and not the screen, so the rows are sorted by position
    // before neighbours are compared.
    QList<FontPickerRow*> zeilen = a.view->liste()->widget()->findChildren<FontPickerRow*>();
    std::sort(zeilen.begin(), zeilen.end(), [](auto* l, auto* r) { return l->y() < r->y(); });
    // Rows may touch: one from 0 with height 50 and the next at 50 pass, while a next row at 49
    // would fail.
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        EXPECT_LE(zeilen[i - 1]->y() + zeilen[i - 1]->height(), zeilen[i]->y())
            << zeilen[i - 1]->accessibleName().toStdString() << " overlaps the next row";
}

TEST(FontPickerViewTest, RowsAreBuiltNearTheViewportUnderPinnedHeaders) {
    Aufbau a;
    // Names from "Probe 100" to "Probe 159". With three digits throughout, their alphabetical
    // order is also their numerical one.
    for (int i = 0; i < 60; ++i)
        a.library.addOrUpdate(schrift("Probe " + std::to_string(100 + i)));
    a.view->resize(FontPickerView::mindestBreite, FontPickerView::mindestHoehe);
    QApplication::processEvents();
    auto* inhalt = a.view->liste()->widget();
    ASSERT_NE(inhalt, nullptr);
    const int alle = 60 + 5;
    // Counts afresh at each call, since rows are made while the view scrolls.
    const auto gebaut = [&] { return static_cast<int>(inhalt->findChildren<FontPickerRow*>().size()); };
    // alle / 2 is 32 in whole numbers, so at most 31 rows may exist at this point.
    EXPECT_LT(gebaut(), alle / 2) << "only rows near the viewport exist";

    auto* balken = a.view->liste()->verticalScrollBar();
    auto* verwaltet = inhalt->findChild<QWidget*>(QStringLiteral("picker.kopf.managed"));
    auto* installiert = inhalt->findChild<QWidget*>(QStringLiteral("picker.kopf.installed"));
    ASSERT_NE(verwaltet, nullptr);
    ASSERT_NE(installiert, nullptr);
    // The header's natural place, measured before any scrolling; the end of the test expects it
    // back there.
    const int anfang = verwaltet->y();
    const int mitte = balken->maximum() / 2;
    // The pinning shows only once the view has scrolled past the natural place. In a shorter list
    // the next checks would prove nothing.
    ASSERT_GT(mitte, anfang);
    balken->setValue(mitte);
    QApplication::processEvents();
    // The scroll value is also the position in the content that lies at the top of the viewport,
    // so a pinned header has exactly this y.
    EXPECT_EQ(verwaltet->y(), mitte) << "the header stays at the top while its rows scroll";
    EXPECT_GT(installiert->y(), mitte + verwaltet->height());
    const int spaeter = gebaut();
    EXPECT_GT(spaeter, 0);
    FontPickerRow* oben = nullptr;
    for (auto* z : inhalt->findChildren<FontPickerRow*>())
        if (z->y() <= mitte + verwaltet->height() && z->y() + z->height() > mitte + verwaltet->height())
            oben = z;
    ASSERT_NE(oben, nullptr) << "the rows under the header are there";
    balken->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(verwaltet->y(), anfang);
}

TEST(FontPickerViewTest, PanelOffersEveryFontTypeInOneFilter) {
    const QStringList& typen = FontImportPanel::importableTypes();
    ASSERT_GE(typen.size(), 2);
    // WOFF and WOFF2 have to be the last two entries; the size check above keeps mid() from
    // starting before the list.
    EXPECT_EQ(typen.mid(typen.size() - 2), (QStringList{"font/woff", "font/woff2"}));
    for (const char* typ : {"font/ttf", "font/otf", "font/collection", "application/x-font-type1"})
        EXPECT_TRUE(typen.contains(QString::fromLatin1(typ))) << typ;
    // Split into whole patterns, because "*.woff" would also be found as a part of "*.woff2".
    const QStringList muster = FontImportPanel::namensFilter().split(QLatin1Char(' '));
    for (const char* m : {"*.dfont", "*.ttf", "*.otf", "*.ttc", "*.woff", "*.woff2"})
        EXPECT_TRUE(muster.contains(QString::fromLatin1(m))) << m;
    // Qt's file dialogs separate several filters by ";;", so a semicolon would mean a list of
    // them.
    EXPECT_FALSE(FontImportPanel::namensFilter().contains(QLatin1Char(';')))
        << "one filter, not one per type";
}

TEST(FontPickerViewTest, FeedbackRedFollowsTheTheme) {
    Aufbau a;
    a.library.addOrUpdate(schrift("Probe Sans"));
    a.importiere({FontImportAuswahl::Ausgang::fehlgeschlagen, {}});
    // The error label exists before either theme is set, so its colour has to be updated on a
    // change of theme and not only when it is made.
    for (const auto* theme : {&ui::DesignTokens::Themes::dark(), &ui::DesignTokens::Themes::light()}) {
        ui::setKelvoTheme(a.view.get(), *theme);
        QApplication::processEvents();
        const QColor rot = ui::qColor(ui::PlattformFarben::fuer(*theme).rot);
        EXPECT_EQ(a.view->importFehler()->palette().color(QPalette::WindowText), rot) << theme->name;
    }
    std::ofstream(a.ordner.path / "notes.txt") << "text";
    // The loop ended in the light theme. The problem line is made under it and then has to take on
    // the red of the dark one.
    a.importiere(gewaehlt({a.ordner.path / "notes.txt"}));
    ui::setKelvoTheme(a.view.get(), ui::DesignTokens::Themes::dark());
    QApplication::processEvents();
    // Counted so that the test cannot pass by finding no visible problem line at all.
    int gezeigt = 0;
    for (auto* label :
         a.view->rueckmeldung()->findChildren<QLabel*>(QStringLiteral("picker.rueckmeldung.problem")))
        if (!label->isHidden()) {
            ++gezeigt;
            EXPECT_EQ(label->palette().color(QPalette::WindowText),
                      ui::qColor(ui::PlattformFarben::fuer(ui::DesignTokens::Themes::dark()).rot));
        }
    EXPECT_EQ(gezeigt, 1);
}

TEST(FontPickerViewTest, PicturesInBothThemes) {
    for (const auto* theme : {&ui::DesignTokens::Themes::light(), &ui::DesignTokens::Themes::dark()}) {
        // A new view for each theme, so the second picture carries nothing over from the first.
        Aufbau a(std::string("Ohne Schrift"), {"DejaVu Serif", "Nowhere Grotesk"});
        auto lizenz = schrift("DejaVu Sans Mono", {"Code"}, true);
        lizenz.licenseInfo = "Bitstream Vera";
        a.library.addOrUpdate(lizenz);
        a.library.addOrUpdate(schrift("Probe Sans"));
        a.view->setSelection(std::string("DejaVu Serif"));
        const QImage bild = grabTheme(*a.view, *theme, QSize(420, 600), QStringLiteral("font-picker"));
        // From here on the local name hides the helper function gewaehlt().
        FontPickerRow* gewaehlt = a.view->row(Kind::brandkit, "DejaVu Serif");
        ASSERT_NE(gewaehlt, nullptr);
        // Three pixels in from the right edge and two from the top, where the row shows its plain
        // background and no text or button.
        const QPoint ecke = gewaehlt->mapTo(a.view.get(), QPoint(gewaehlt->width() - 3, 2));
        EXPECT_TRUE(farbNah(bild.pixel(ecke), ueberGrund(theme->surfaceOverlay, *theme), 6))
            << "the selected row";
    }
}
