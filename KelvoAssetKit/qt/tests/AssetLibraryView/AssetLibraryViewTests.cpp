// The browser's frame: collapsing when embedded, commands, toolbar menus, sheets, import and export
// failures, and pictures of both arrangements in both themes.
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/grundbestand/GrundbestandBibliothek.hpp"
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorSheet.hpp"
#include "KelvoAssetKit/qt/AssetInspector/AssetInspector.hpp"
#include "KelvoAssetKit/qt/AssetInspector/InspectorRow.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetFilterChipViews.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetGridView.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibrarySheets.hpp"
#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandSection.hpp"
#include "KelvoAssetKit/qt/tests/AssetLibraryView/AssetLibraryViewTestHilfen.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/FileManagerReveal.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTestDateimanager.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <fstream>
#include <thread>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
namespace anzeige = kelvo::assets::asset_library_anzeige;

namespace {

// Drives real browser views with simulated clicks, keys and command JSON, then checks widgets,
// view model, store and the recorded service calls. Most tests save assets, fill a view model with
// lade, build a view on it and act. Results that arrive through queues or other threads need
// pumpe, warte or runUntil before they are checked. Menus and chips are found by object name or
// type, so these names are part of what the tests rely on. Some tests also write pictures below
// the build directory, and two depend on external tools.
QStringList eintraege(QToolButton* knopf) {
    QStringList titel;
    for (QAction* a : knopf->menu()->actions())
        titel << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return titel;
}

// Looks an entry up by object name rather than by its text, so the lookup does not depend on the
// language. It returns nullptr when nothing matches, while the tests call trigger on the result
// directly, so a renamed entry has to be renamed in the tests as well.
QAction* eintrag(QToolButton* knopf, const QString& name) {
    for (QAction* a : knopf->menu()->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

using AssetLibraryViewTest = BrowserFixture;

} // namespace

// Each view gets its own view model, so the only thing the two embedded ones have in common here
// is the fixture's services and defaults. That makes the defaults flag the path by which a click
// in one opens the other.
TEST_F(AssetLibraryViewTest, EmbeddedBrowserCollapsesAndExpandsEveryEmbeddedOneThroughTheSharedFlag) {
    auto eingebettet = ansicht(browser(), false);
    auto zweites = ansicht(browser(), false);
    auto alleine = ansicht(browser(), true);
    // isVisible is false for children of a window that was not shown, so the views must be shown
    // before the checks below mean anything.
    for (auto* v : {eingebettet.get(), zweites.get(), alleine.get()})
        v->show();

    // The defaults are fresh and hold no flag yet, and an embedded browser then starts collapsed:
    // the link offers to show the assets, while count and import button stay in view.
    EXPECT_EQ(eingebettet->umschalter()->text(), "Show assets");
    EXPECT_EQ(eingebettet->umschalter()->objectName(), "assetLibrary.inspektorUmschalter");
    EXPECT_TRUE(eingebettet->anzahl()->isVisible());
    EXPECT_TRUE(eingebettet->importKnopf()->isVisible());
    EXPECT_FALSE(eingebettet->koerper()->isVisible());
    EXPECT_EQ(eingebettet->titel(), nullptr);
    // A stand-alone browser is always open and has its title instead of the link.
    EXPECT_TRUE(alleine->koerper()->isVisible());
    EXPECT_EQ(alleine->umschalter(), nullptr);
    EXPECT_EQ(alleine->titel()->text(), "Asset library");

    // No event loop turn follows the click, so the second view has to hear of the changed flag
    // directly and not through queued work.
    QTest::mouseClick(eingebettet->umschalter(), Qt::LeftButton);
    EXPECT_TRUE(eingebettet->koerper()->isVisible());
    EXPECT_TRUE(zweites->koerper()->isVisible());
    EXPECT_EQ(zweites->umschalter()->text(), "Hide assets");
    // A fresh reader of the defaults file (as the next start) finds the flag.
    platform::UserDefaults neu("browser-test");
    EXPECT_EQ(neu.boolean(anzeige::inspektorOffenSchluessel), true);
}

// The two views have separate models over one store, so a rating written by either would show up
// in gelesen.
TEST_F(AssetLibraryViewTest, CommandsReachOnlyTitledBrowsersAndIgnoreWhatDoesNotParse) {
    const Asset a = gespeichert("a.png");
    auto vmTitel = browser();
    auto vmOhne = browser();
    lade(*vmTitel);
    lade(*vmOhne);
    auto titel = ansicht(vmTitel, true);
    auto ohne = ansicht(vmOhne, false);
    vmOhne->waehle(vmOhne->assets.value().front(), false);

    // Only the untitled browser has a selection: the command must not touch the asset.
    AssetLibraryBefehl::bewerten(3).senden();
    // Without these turns the next check could pass merely because the command had not been
    // delivered yet.
    pumpe();
    EXPECT_FALSE(gelesen(a.id)->metadata.rating.has_value());

    vmTitel->waehle(vmTitel->assets.value().front(), false);
    // Hands the payload straight to the view, in the form a notification carries it. The part
    // after the colon is the command's argument, so "bewerten:3" sets a rating of 3.
    titel->empfange(json::JSONValue::parse(R"({"befehl": "bewerten:3"})"));
    pumpe();
    // pumpe gives a fixed number of turns and does not wait for a result. Waiting for a full
    // reload to report back leaves the rating time to reach the store before it is read.
    warte([&](auto fertig) { vmTitel->loadAssets(std::move(fertig)); });
    EXPECT_EQ(gelesen(a.id)->metadata.rating, 3);

    std::vector<std::string> geoeffnet;
    // Replaces the launching of another application with a recorder that reports success, so a
    // command that slipped through would leave its bundle name in the list.
    vmTitel->oeffner = [&](const auto&, const std::string& bundle) {
        geoeffnet.push_back(bundle);
        return true;
    };
    // Three ways of not being a command: an opening command with an unknown target, a number where
    // text is expected, and a valid command under the wrong key. Each must be dropped without an
    // exception or a side effect.
    titel->empfange(json::JSONValue::parse(R"({"befehl": "oeffnen:Unbekannt"})"));
    titel->empfange(json::JSONValue::parse(R"({"befehl": 3})"));
    titel->empfange(json::JSONValue::parse(R"({"andere": "exportieren"})"));
    pumpe();
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(dienste->ordnerAufrufe, 0);

    // The selected IDs and the focused asset are separate values, so both are emptied to reach a
    // state in which the batch sheet has nothing to work on and stays closed.
    vmTitel->selectedIDs.set({});
    vmTitel->selectedAsset.set(std::nullopt);
    titel->empfange(json::JSONValue::parse(R"({"befehl": "stapelMetadaten"})"));
    EXPECT_FALSE(titel->zeigtStapelSheet());
    vmTitel->waehle(vmTitel->assets.value().front(), false);
    titel->empfange(json::JSONValue::parse(R"({"befehl": "stapelMetadaten"})"));
    EXPECT_TRUE(titel->zeigtStapelSheet());
    // This model was given a selection at the start, so it is the missing title and not an empty
    // selection that keeps the sheet closed. Calling empfange directly also shows that the refusal
    // does not depend on how the command was delivered.
    ohne->empfange(json::JSONValue::parse(R"({"befehl": "stapelMetadaten"})"));
    EXPECT_FALSE(ohne->zeigtStapelSheet());
}

// The project "Eigenes" belongs to the client and "Frei" belongs to none, which is what the chip
// check at the end relies on.
TEST_F(AssetLibraryViewTest, ToolbarMenusFollowTheFilter) {
    KontextEntwurf kontext;
    const Client k = kunde("Kunde");
    kontext.clients = {k};
    kontext.projects = {projekt("Eigenes", k.id), projekt("Frei", std::nullopt)};
    auto vm = browser(std::nullopt, kontext);
    auto view = ansicht(vm, true);

    EXPECT_EQ(view->bewertungsMenue()->text(), "Rating");
    // The rating entries carry their number as object name. Choosing "4" sets a minimum, so the
    // button shows four stars and a plus sign, and the entry for all ratings brings the plain word
    // back.
    eintrag(view->bewertungsMenue(), "4")->trigger();
    EXPECT_EQ(view->bewertungsMenue()->text(), QString::fromUtf8("★★★★+"));
    eintrag(view->bewertungsMenue(), "assetLibrary.bewertung.alle")->trigger();
    EXPECT_EQ(view->bewertungsMenue()->text(), "Rating");
    // A minimum outside the offered range is treated like no minimum in the button's text, so no
    // empty or broken row of stars appears.
    vm->minRating.set(-1);
    EXPECT_EQ(view->bewertungsMenue()->text(), "Rating");
    // One entry for all ratings plus five minimums makes six, which is why index 2 is the minimum
    // of two stars.
    EXPECT_EQ(eintraege(view->bewertungsMenue()).size(), 6);
    EXPECT_EQ(eintraege(view->bewertungsMenue())[2], "At least 2 stars");

    eintrag(view->farbMenue(), "green")->trigger();
    EXPECT_EQ(view->farbMenue()->text(), "Green");
    EXPECT_EQ(vm->selectedColorLabel.value(), AssetColorLabel::green);

    EXPECT_EQ(eintraege(view->dublettenMenue()), QStringList{"Find duplicates"});
    // A single group of two is enough to make the second entry appear. The menu is read right
    // after the value is set, so its entries must follow the model without an event loop turn.
    vm->dublettenGruppen.set({{bibliotheksAsset("x"), bibliotheksAsset("y")}});
    EXPECT_EQ(eintraege(view->dublettenMenue()), (QStringList{"Find duplicates", "Show duplicates only"}));
    eintrag(view->dublettenMenue(), "assetLibrary.dubletten.nurZeigen")->trigger();
    EXPECT_TRUE(vm->nurDubletten.value());

    EXPECT_EQ(eintraege(view->suchMenue()), QStringList{"Save search"});
    // Separators are listed as dashes by eintraege, so the expected list also fixes where the
    // saved searches are set apart from saving and deleting.
    AssetCollection suche({}, "Rot", {}, std::nullopt, {}, {});
    vm->gespeicherteSuchen.set({suche});
    EXPECT_EQ(eintraege(view->suchMenue()), (QStringList{"Save search", "—", "Rot", "—", "Delete search"}));

    // Collects the chip texts of the project row as a user would see them. Rows that are hidden or
    // have no parent are passed over, because a row that was replaced can still exist for a while.
    const auto projektTitel = [&] {
        QStringList titel;
        for (auto* zeile : view->findChildren<AssetChipZeile*>())
            if (zeile->objectName() == "assetLibrary.projects" && !zeile->isHidden() && zeile->parent())
                for (auto* chip : zeile->findChildren<AssetFilterChipButton*>())
                    titel << chip->text();
        return titel;
    };
    // Widgets released with deleteLater remain children until their deferred delete event is
    // handled. Handling those events here keeps chips of an earlier state out of findChildren,
    // which would otherwise list them next to the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(projektTitel(), (QStringList{"All", "Eigenes", "Frei"}));
    vm->selectedClient.set(k);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // "Frei" has no client, so it drops out once a client is chosen, while "Eigenes" stays.
    EXPECT_EQ(projektTitel(), (QStringList{"All", "Eigenes"}));
}

TEST(AssetStapelEingabeTest, TagsAreCutAtCommasAndSemicolonsAndKeptAsTyped) {
    // The first case splits into "a", " b", "" and "c". The empty piece between the two semicolons
    // is dropped, but the blank before b stays, because nothing is trimmed at this stage. Text
    // made of separators alone gives no tags at all.
    const std::vector<std::pair<std::string, std::vector<std::string>>> faelle{
        {"a, b;;c", {"a", " b", "c"}},
        {",;", {}},
        {"", {}},
        {" x ", {" x "}},
    };
    for (const auto& [text, tags] : faelle) {
        anzeige::AssetStapelEingabe eingabe;
        eingabe.tags = text;
        // The note is set in each case to show that it passes through unchanged, whatever the tags
        // look like.
        eingabe.notiz = "n";
        EXPECT_EQ(eingabe.aenderung().tags, tags) << text;
        EXPECT_EQ(eingabe.aenderung().notiz, "n");
    }
}

TEST_F(AssetLibraryViewTest, SheetsKeepTheirTextsOnCancelAndSaveOnlyANameWithContent) {
    gespeichert("a.png");
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    view->show();
    vm->waehle(vm->assets.value().front(), false);

    // The sheet's heading counts the selection made just before. The text has no singular form, so
    // one asset reads "1 assets".
    view->setZeigtStapelSheet(true);
    ASSERT_NE(view->stapelSheet(), nullptr);
    EXPECT_EQ(view->stapelSheet()->titel()->text(), "Metadata for 1 assets");
    QTest::keyClicks(view->stapelSheet()->tags(), "a, b");
    QTest::keyClicks(view->stapelSheet()->urheber(), "Ich");
    // Cancelling closes the sheet but keeps what was typed, because the view holds the input
    // outside the sheet. The sheet is asked for again after reopening, since the pointer from
    // before need not be valid any more.
    QTest::mouseClick(view->stapelSheet()->abbrechen(), Qt::LeftButton);
    EXPECT_FALSE(view->zeigtStapelSheet());
    view->setZeigtStapelSheet(true);
    EXPECT_EQ(view->stapelSheet()->tags()->text(), "a, b");
    EXPECT_EQ(view->stapelSheet()->urheber()->text(), "Ich");
    QTest::mouseClick(view->stapelSheet()->anwenden(), Qt::LeftButton);
    EXPECT_FALSE(view->zeigtStapelSheet());
    // Applying, unlike cancelling, resets the kept input to its defaults, so the next batch does
    // not start with the values of the last one.
    EXPECT_EQ(view->stapel(), anzeige::AssetStapelEingabe{});
    pumpe();
    // The creator is checked on the list the browser shows, so the assets are reloaded after the
    // batch was written.
    warte([&](auto fertig) { vm->loadAssets(std::move(fertig)); });
    EXPECT_EQ(vm->assets.value().front().metadata.creator, "Ich");

    view->setZeigtSucheSpeichern(true);
    auto* sheet = view->sucheSpeichernSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->speichern()->isEnabled());
    // Return in the name field must not get around the disabled button: with an empty name the
    // sheet stays open.
    QTest::keyClick(sheet->name(), Qt::Key_Return);
    EXPECT_TRUE(view->zeigtSucheSpeichern());
    // Three blanks count as no name, so the button stays disabled, yet they are kept as typed and
    // are back after cancelling and reopening.
    QTest::keyClicks(sheet->name(), "   ");
    EXPECT_FALSE(sheet->speichern()->isEnabled());
    QTest::mouseClick(sheet->abbrechen(), Qt::LeftButton);
    EXPECT_EQ(view->neuerSuchname(), "   ");
    view->setZeigtSucheSpeichern(true);
    sheet = view->sucheSpeichernSheet();
    EXPECT_EQ(sheet->name()->text(), "   ");
    // One visible character is enough to enable saving. The view receives the text with its
    // surrounding blanks, so trimming does not happen on the way from the field to the view.
    sheet->name()->setText("  x ");
    EXPECT_EQ(view->neuerSuchname(), "  x ");
    EXPECT_TRUE(sheet->speichern()->isEnabled());
    QTest::mouseClick(sheet->speichern(), Qt::LeftButton);
    EXPECT_FALSE(view->zeigtSucheSpeichern());
    // Only the way out differs from cancelling: a saved name is cleared, so the next search starts
    // with an empty field.
    EXPECT_EQ(view->neuerSuchname(), "");
    // The saved search arrives in the list later, so the condition itself pumps Qt's events on
    // each check. The return value is not used, because the assertion that follows reports a
    // timeout.
    reactive::MainExecutor::main().runUntil(
        [&] {
            pumpe();
            return !vm->gespeicherteSuchen.value().empty();
        },
        std::chrono::seconds(60));
    ASSERT_EQ(vm->gespeicherteSuchen.value().size(), 1u);
}

// The notice names a saved search as it was typed, also when the name looks like markup.
TEST_F(AssetLibraryViewTest, TheNoticeShowsASearchNameAsTyped) {
    // The notice is set on the model, which is where the view takes it from, so no search has to
    // be saved for this.
    auto vm = browser();
    auto view = ansicht(vm, true);
    view->show();
    const std::string text = "Suche <b>Logos</b> gespeichert";
    vm->hinweis.set(text);
    pumpe();
    QLabel* hinweis = view->hinweis();
    ASSERT_TRUE(hinweis->isVisibleTo(view.get()));
    EXPECT_EQ(hinweis->text().toStdString(), text);
    // text() returns the stored string in either format, so the comparison above says nothing
    // about what is drawn. Only the format does: plain text, or automatic detection that does not
    // take the string for markup.
    EXPECT_TRUE(hinweis->textFormat() == Qt::PlainText ||
                (hinweis->textFormat() == Qt::AutoText && !Qt::mightBeRichText(hinweis->text())));
}

// The search field's magnifier is a small, quiet sign in either theme, not the colour of the text.
TEST_F(AssetLibraryViewTest, TheSearchMagnifierIsStatusSizedInTheSecondaryTextColour) {
    auto vm = browser();
    auto view = ansicht(vm, true);
    // Both themes go through the same view, so the second pass also checks that the colour follows
    // a change and is not fixed when the view is built.
    for (const bool hell : {true, false}) {
        const auto& theme = hell ? ui::DesignTokens::Themes::light() : ui::DesignTokens::Themes::dark();
        ui::setKelvoTheme(view.get(), theme);
        view->show();
        pumpe();
        ui::KelvoGlyphView* lupe = nullptr;
        // The magnifier has no accessor of its own, so it is found by its glyph among the children
        // of the frame around the search field.
        for (auto* g : view->suchfeld()->parentWidget()->findChildren<ui::KelvoGlyphView*>())
            if (g->glyph() == ui::KelvoGlyph::magnifyingGlass) lupe = g;
        ASSERT_NE(lupe, nullptr);
        EXPECT_FALSE(lupe->aktiv());
        EXPECT_EQ(lupe->groesse(), ui::DesignTokens::Layout::GlyphSize::status);
        // The colour is read from the palette instead of from pixels, which keeps smoothing at the
        // glyph's edges out of the comparison.
        EXPECT_EQ(lupe->palette().color(QPalette::WindowText), ui::qColor(theme.textSecondary)) << hell;
    }
}

TEST_F(AssetLibraryViewTest, TheSearchFieldSitsOnATertiaryRectangleRoundedBySix) {
    auto vm = browser();
    auto view = ansicht(vm, true);
    const auto& theme = ui::DesignTokens::Themes::light();
    ui::setKelvoTheme(view.get(), theme);
    view->show();
    pumpe();
    QWidget* rahmen = view->suchfeld()->parentWidget();
    // Drawn over magenta without the window background, so that only what the frame paints shows.
    QImage bild(rahmen->size(), QImage::Format_ARGB32);
    bild.fill(Qt::magenta);
    rahmen->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor tertiaer = ui::qColor(theme.backgroundTertiary);
    // Compares the colour channels without alpha. A pixel blended at a rounded edge differs from
    // the pure colour and so does not count.
    const auto istTertiaer = [&](int x, int y) { return bild.pixelColor(x, y).rgb() == tertiaer.rgb(); };
    // The image has a pixel ratio of 1, so its coordinates are those of the widget and the last
    // column and row are one less than the size. With a radius of 6, the middle of pixel 0,0 lies
    // about 7.8 from the arc's centre at 6,6, so it must stay unpainted.
    const int w = bild.width() - 1;
    const int h = bild.height() - 1;
    // Where the edges meet lies outside a radius of 6; along the edges, between the corners, inside.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {w, 0}, {0, h}, {w, h}})
        EXPECT_FALSE(istTertiaer(x, y)) << x << "," << y;
    // The middles of the four sides show that the rectangle reaches the frame's edges, so the bare
    // corners come from the rounding and not from a margin.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, h / 2}, {w, h / 2}, {w / 2, 0}, {w / 2, h}})
        EXPECT_TRUE(istTertiaer(x, y)) << x << "," << y;
}

TEST_F(AssetLibraryViewTest, ExportAndImportFailuresReachTheAlert) {
    const Asset a = gespeichert("a.png");
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    view->show();
    // The export command, as a notification carries it.
    const auto exportBefehl = json::JSONValue::parse(R"({"befehl": "exportieren"})");

    view->empfange(exportBefehl);
    // With nothing selected the command ends before the user is asked for a folder.
    EXPECT_EQ(dienste->ordnerAufrufe, 0) << "nothing to export";
    vm->waehle(vm->assets.value().front(), false);
    view->empfange(exportBefehl);
    // The folder answer is still unset and comes back as nullopt, as if the user had cancelled.
    // The question was asked once, and cancelling must not raise an alert.
    EXPECT_EQ(dienste->ordnerAufrufe, 1);
    EXPECT_EQ(dienste->ordnerKnopf, "Export here");
    pumpe();
    EXPECT_TRUE(dienste->fehler.empty());

    // The file goes while the store keeps its asset, and the target folder is created for real.
    // The missing source is therefore the one thing that can make this export fail.
    std::filesystem::remove(a.url);
    dienste->ordnerAntwort = ordner / "ziel";
    std::filesystem::create_directories(*dienste->ordnerAntwort);
    view->empfange(exportBefehl);
    pumpe();
    ASSERT_EQ(dienste->fehler.size(), 1u);
    EXPECT_EQ(dienste->fehler.back(), "The files could not be exported.");
    // The message is taken off the model once it was shown, so it cannot be shown a second time
    // for the same failure.
    EXPECT_FALSE(vm->errorMessage.value().has_value());

    std::vector<std::pair<std::string, AssetLogDetails>> zeilen;
    // The sink writes into a local vector by reference, so it has to be removed again before the
    // test ends. That is done right after the import, with no assertion in between that could
    // return early.
    setAssetLogSink([&](AssetLogLevel, const std::string& text, const AssetLogDetails& details) {
        zeilen.emplace_back(text, details);
    });
    // The chooser answers with an error instead of files, made up of a domain and a code. Both
    // must reach the log as they are, the number 4 as the text "4".
    dienste->importAntwort = AssetLibraryDienste::ImportAuswahl(AssetWahlFehler{"QFileDialog", 4});
    QTest::mouseClick(view->importKnopf(), Qt::LeftButton);
    pumpe();
    setAssetLogSink({});
    EXPECT_EQ(dienste->importAufrufe, 1);
    // A failed import has to end the importing state too, or the browser would go on showing an
    // import in progress.
    EXPECT_FALSE(vm->isImporting.value());
    // The list is not emptied between the two steps, so the failed export is the first entry and
    // the failed import the second.
    ASSERT_EQ(dienste->fehler.size(), 2u);
    EXPECT_EQ(dienste->fehler.back(), "Assets konnten nicht importiert werden.");
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].first, "Asset-Import fehlgeschlagen");
    EXPECT_EQ(zeilen[0].second, (AssetLogDetails{{"errorDomain", "QFileDialog"}, {"errorCode", "4"}}));
}

TEST_F(AssetLibraryViewTest, PicturesOfBothArrangementsInBothThemes) {
    // Three assets are saved because the pictures of the open arrangements must show exactly three
    // drawn tiles.
    for (const char* n : {"a.png", "b.svg", "c.pdf"})
        gespeichert(n);
    const QDir ziel(QStringLiteral(KELVO_BINARY_DIR "/pictures/assetlibrary"));
    ASSERT_TRUE(QDir().mkpath(ziel.path()));
    for (const bool hell : {true, false}) {
        const auto& theme = hell ? ui::DesignTokens::Themes::light() : ui::DesignTokens::Themes::dark();
        for (const char* art : {"alleine", "zu", "offen"}) {
            // The flag has to be in the defaults before the view is built. The stand-alone
            // arrangement is given false on purpose and must still show its tiles, since a titled
            // browser does not follow the flag.
            defaults->setBoolean(anzeige::inspektorOffenSchluessel, std::string(art) == "offen");
            auto vm = browser();
            lade(*vm);
            auto view = ansicht(vm, std::string(art) == "alleine");
            ui::setKelvoTheme(view.get(), theme);
            // The collapsed browser is given a height of 40, which leaves room for little more
            // than its header.
            view->resize(360, std::string(art) == "zu" ? 40 : 560);
            view->show();
            pumpe();
            const QImage bild = view->grab().toImage();
            const QString name = QString("%1-%2.png").arg(art, hell ? "hell" : "dunkel");
            ASSERT_TRUE(bild.save(ziel.filePath(name)));
            // The picture is measured in device pixels: at a ratio of 2, a view 360 wide gives an
            // image 720 wide.
            EXPECT_EQ(bild.width(), 360 * bild.devicePixelRatio());
            // The header's background is the secondary background of the theme.
            EXPECT_EQ(bild.pixelColor(2, 2).rgb(), ui::qColor(theme.backgroundSecondary).rgb())
                << name.toStdString();
            if (std::string(art) != "zu") {
                EXPECT_EQ(view->grid()->gezeichneteKacheln(), 3u) << name.toStdString();
            }
        }
    }
}

TEST_F(AssetLibraryViewTest, ASearchOpensTheStockSectionAndTheInspectorNeedsAnOpenBrowserAndAFocus) {
    // A long name must not widen the inspector's ideal width.
    gespeichert("ein-sehr-langer-dateiname-der-das-inspektorfeld-breiter-machen-wuerde-als-vorgesehen.png");
    KontextEntwurf kontext;
    // The inspector appears when three things come together: the context allows it, the embedded
    // browser is open, and an asset has the focus. This sets the first, and the steps below add
    // and remove the others one at a time.
    kontext.showInspector = true;
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    auto view = ansicht(vm, false);
    view->show();
    EXPECT_EQ(view->grundbestandKnopf()->text(), "Show stock library");

    // The selection comes before the opening, so the check shows that a focused asset alone does
    // not bring up the inspector in a collapsed browser.
    vm->waehle(vm->assets.value().front(), false);
    EXPECT_FALSE(view->inspektorBereich()->isVisible()) << "collapsed";
    QTest::mouseClick(view->umschalter(), Qt::LeftButton);
    EXPECT_TRUE(view->inspektorBereich()->isVisible());
    // The pane's frame: minimum 180, ideal 260, unbounded.
    EXPECT_EQ(view->inspektorBereich()->minimumWidth(), 180);
    EXPECT_EQ(view->inspektorBereich()->sizeHint().width(), 260);
    EXPECT_EQ(view->inspektorBereich()->maximumWidth(), QWIDGETSIZE_MAX);
    // The browser stays open here, so it is the lost focus alone that hides the inspector.
    vm->selectedAsset.set(std::nullopt);
    EXPECT_FALSE(view->inspektorBereich()->isVisible());

    // The model receives the blanks as typed, but they do not count as a search, so the stock
    // section stays shut. The next key makes the text "   a", which does count.
    QTest::keyClicks(view->suchfeld(), "   ");
    EXPECT_EQ(vm->searchText.value(), "   ");
    EXPECT_FALSE(view->grundbestandBereich()->isVisible());
    QTest::keyClicks(view->suchfeld(), "a");
    EXPECT_TRUE(view->grundbestandBereich()->isVisible());
    EXPECT_EQ(view->grundbestandKnopf()->text(), "Hide stock library");
    // The click while a search holds it open sets the flag and leaves the section open.
    QTest::mouseClick(view->grundbestandKnopf(), Qt::LeftButton);
    // Until now the section was open because of the search alone. The click stores the flag, which
    // is why the section is still open once the search text is emptied below.
    EXPECT_EQ(defaults->boolean(anzeige::grundbestandOffenSchluessel), true);
    EXPECT_TRUE(view->grundbestandBereich()->isVisible());
    view->suchfeld()->clear();
    vm->searchText.set("");
    EXPECT_TRUE(view->grundbestandBereich()->isVisible());
}

namespace {

// A stock catalogue of two walls in one category, in a bundle of the test's own.
std::unique_ptr<GrundbestandBibliothek> kleinerBestand(const std::filesystem::path& ordner) {
    const auto bundle = ordner / "Bestand.bundle";
    std::filesystem::create_directories(bundle / "Grundbestand");
    // The checksum in the index is computed from the same two identifiers that the elements use.
    // Whoever adds or renames an element has to keep this list, the elements and both counts of 2
    // in step.
    const std::string summe = GrundbestandBibliothek::pruefsumme({"wand-a", "wand-b"}).front();
    std::ofstream(bundle / "Grundbestand" / "index.json") << R"({"version": 1, "auswahlStand": "t",
      "erwarteteAnzahl": 2, "gutKennungenSHA256": [")" + summe + R"("],
      "kategorien": [{"slug": "waende", "name": "Wände", "anzahl": 2}],
      "elemente": [
        {"kennung": "wand-a", "kategorie": "waende", "kategorieName": "Wände",
         "namen": {"de": "Wand A", "en": "Wall A"}, "schlagworte": {}},
        {"kennung": "wand-b", "kategorie": "waende", "kategorieName": "Wände",
         "namen": {"de": "Wand B", "en": "Wall B"}, "schlagworte": {}}]})";
    // The state file lies in the test's own folder next to the bundle, so nothing carries over
    // from one test to another.
    return std::make_unique<GrundbestandBibliothek>(ui::ResourceBundle::open(bundle), ordner / "zustand.json",
                                                    nullptr);
}

// Runs the sqlite3 command on the database file and returns its output, with error messages mixed
// in, so a failed query shows up in the comparison. The path stands in single quotes and the query
// in double quotes, so neither may contain its own kind of quote.
std::string sqlite(const std::filesystem::path& datei, const std::string& anfrage) {
    return testwerkzeuge::befehlsAusgabe("sqlite3 -batch '" + datei.string() + "' \"" + anfrage + "\" 2>&1");
}

} // namespace

TEST_F(AssetLibraryViewTest, TheStockSectionInspectorAndEditorAreTheRealOnesAndASaveReachesTheStore) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 is missing");
    const Asset plan = gespeichert("plan.png");
    auto bestand = kleinerBestand(ordner.path);
    KontextEntwurf kontext;
    kontext.showInspector = true;
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    // The parts are put together by hand because ansicht does not pass a stock library. The view
    // borrows the library through a plain pointer, and since bestand is declared earlier it
    // outlives the view.
    AssetLibraryViewTeile teile;
    teile.dienste = dienste;
    teile.defaults = defaults.get();
    teile.bibliothek = bestand.get();
    AssetLibraryView view(vm, true, std::move(teile));
    view.resize(640, 720);
    view.show();
    pumpe();

    QTest::mouseClick(view.grundbestandKnopf(), Qt::LeftButton);
    pumpe();
    ASSERT_NE(view.grundbestand(), nullptr);
    EXPECT_TRUE(view.grundbestand()->isVisible());
    EXPECT_EQ(view.grundbestand()->titel()->text(),
              QString::fromStdString(ui::L10n::string("grundbestand.title")));
    // The object name of the content tells which form the section shows: the tree while there is
    // no search, the result list as soon as there is one.
    EXPECT_EQ(view.grundbestand()->inhalt()->objectName(), "stock.baum") << "the catalogue is loaded";
    QTest::keyClicks(view.suchfeld(), "wand");
    EXPECT_EQ(view.grundbestand()->suchText(), "wand") << "the section follows the search";
    EXPECT_EQ(view.grundbestand()->inhalt()->objectName(), "stock.ergebnisse");

    // Goes through the model's selection, as the tests above do, and expects the inspector to be
    // built for exactly this asset.
    vm->waehle(vm->assets.value().front(), false);
    pumpe();
    ASSERT_NE(view.inspektor(), nullptr);
    EXPECT_EQ(view.inspektor()->asset().id, plan.id);
    EXPECT_TRUE(view.inspektor()->isVisible());
    EXPECT_FALSE(view.inspektor()->rows().empty());

    const QDir ziel(QStringLiteral(KELVO_BINARY_DIR "/pictures/assetlibrary"));
    ASSERT_TRUE(QDir().mkpath(ziel.path()));
    for (const bool hell : {true, false}) {
        const auto& theme = hell ? ui::DesignTokens::Themes::light() : ui::DesignTokens::Themes::dark();
        ui::setKelvoTheme(&view, theme);
        pumpe();
        const QImage bild = view.grab().toImage();
        ASSERT_TRUE(bild.save(ziel.filePath(QString("zusammen-%1.png").arg(hell ? "hell" : "dunkel"))));
        // The stock section's title and the inspector's name draw in the primary text colour.
        const auto enthaeltText = [&](QWidget* w) {
            // The label's position is translated into the view's coordinates, because the picture
            // shows the whole view.
            const QRect r(w->mapTo(&view, QPoint(0, 0)), w->size());
            const QColor text = ui::qColor(theme.textPrimary);
            // QRect's bottom and right are the last row and column inside, hence the comparison
            // with <=. Positions are multiplied by the pixel ratio: at 2, column 10 is looked up
            // at pixel 20. One pixel in the exact text colour is enough.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (bild.pixelColor(x * bild.devicePixelRatio(), y * bild.devicePixelRatio()).rgb() ==
                        text.rgb())
                        return true;
            return false;
        };
        EXPECT_TRUE(enthaeltText(view.grundbestand()->titel())) << hell;
        EXPECT_TRUE(enthaeltText(view.inspektor())) << hell;
    }

    // The tile's double click opens the editor over the browser's store; Save writes the row.
    vm->searchText.set("");
    // The search held "wand", which does not occur in "plan.png". After it is emptied, the grid
    // needs these turns to settle before tile 0 is clicked.
    pumpe();
    QTest::mouseDClick(view.grid()->viewport(), Qt::LeftButton, {}, view.grid()->kachelRahmen(0)->center());
    pumpe();
    AssetEditorSheet* sheet = view.editorSheet();
    ASSERT_NE(sheet, nullptr);
    // The editor loads its asset asynchronously, and the name field is filled by that. Typing
    // earlier could be overwritten by the loaded values.
    ASSERT_TRUE(
        reactive::MainExecutor::main().runUntil([&] { return sheet->isLoaded(); }, std::chrono::seconds(60)));
    EXPECT_EQ(sheet->nameField()->text(), "plan.png");
    pumpe();
    for (const bool hell : {true, false}) {
        ui::setKelvoTheme(sheet, hell ? ui::DesignTokens::Themes::light() : ui::DesignTokens::Themes::dark());
        const QImage bild = sheet->grab().toImage();
        ASSERT_TRUE(bild.save(ziel.filePath(QString("editor-%1.png").arg(hell ? "hell" : "dunkel"))));
        EXPECT_GE(bild.width(), AssetEditorSheet::minimumWidth * bild.devicePixelRatio());
    }
    // Everything is selected first so that typing replaces the old name and is not added to it.
    sheet->nameField()->selectAll();
    QTest::keyClicks(sheet->nameField(), "Grundriss");
    // Closing may delete the sheet while the loop below is still checking it. QPointer turns null
    // in that case, so the condition does not touch a deleted object.
    QPointer<AssetEditorSheet> offen(sheet);
    sheet->save();
    ASSERT_TRUE(reactive::MainExecutor::main().runUntil(
        [&] {
            QCoreApplication::processEvents();
            return !offen || !offen->isVisible();
        },
        std::chrono::seconds(60)));
    // A separate process reads the database file, so the new name must have been written and not
    // just be held in memory. The line break at the end comes from sqlite3's output.
    EXPECT_EQ(sqlite(ordner / "KelvoAssetKit.sqlite", "SELECT name FROM assets"), "Grundriss\n");
    // The browser reloads after the sheet has closed, so this waits once more. A timeout shows up
    // in the comparison that follows.
    reactive::MainExecutor::main().runUntil([&] { return vm->assets.value().front().name == "Grundriss"; },
                                            std::chrono::seconds(60));
    EXPECT_EQ(vm->assets.value().front().name, "Grundriss") << "the browser reloads the saved asset";
    // Both the sheet and the model's edited asset must be cleared, so that a later double click
    // can open the editor again.
    EXPECT_EQ(view.editorSheet(), nullptr);
    EXPECT_FALSE(vm->editingAsset.value().has_value());
}

// The browser's error alert shows the library's error message as it is, also when it looks like
// markup (a file name, a system error).
TEST_F(AssetLibraryViewTest, TheErrorAlertShowsTheMessageAsWritten) {
    // Hides the fixture's recording services of the same name, because this test needs the real
    // alert.
    const auto dienste = AssetLibraryDienste::standard();
    for (const QString& text :
         {QStringLiteral("<b>x</b> & <br>y"), QStringLiteral("open: /tmp/<u>Logo</u>.png")}) {
        QString gezeigt;
        // The alert blocks until it is answered, so the check and the click on its button are
        // handed over to run while the second function has the box open.
        ui::testhilfe::beantworte(
            [&](QMessageBox* box) {
                // This is the object name Qt itself gives to a message box's text label. What the
                // label displays is read, since its stored text would be the same with or without
                // markup being interpreted.
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    gezeigt = ui::test::labelZeigt(l);
                box->buttons().at(0)->click();
            },
            [&] { dienste->fehlerZeigen(nullptr, QStringLiteral("Fehler"), text, QStringLiteral("OK")); });
        EXPECT_EQ(gezeigt.toStdString(), text.toStdString());
    }
}

TEST_F(AssetLibraryViewTest, ShowInFileManagerSelectsTheFileOverTheBusElseOpensTheFolder) {
    if (const auto fehlt = testwerkzeuge::DateimanagerBus::fehlendesWerkzeug()) KELVO_WERKZEUG_FEHLT(*fehlt);
    testwerkzeuge::DateimanagerBus bus;
    ASSERT_FALSE(bus.adresse.empty());
    // The blank and the # are there for the address sent over the bus: encoded, the name reads
    // "Plan%20%231.png". An unencoded # would start a fragment and cut the path short.
    const Asset plan = gespeichert("Plan #1.png");
    std::vector<std::filesystem::path> geoeffnet;
    AssetLibraryViewTeile teile;
    // The real services take the function that reveals files. This one points it at the test's own
    // bus and records the folder it falls back to, so no file manager of the desktop is involved.
    teile.dienste = AssetLibraryDienste::standard([&](const std::vector<std::filesystem::path>& dateien) {
        ui::revealInFileManager(dateien, QString::fromStdString(bus.adresse),
                                [&](const std::filesystem::path& o) { geoeffnet.push_back(o); });
    });
    teile.defaults = defaults.get();
    auto vm = browser();
    lade(*vm);
    AssetLibraryView view(vm, true, std::move(teile));
    view.resize(360, 560);
    view.show();
    pumpe();
    // Builds the context menu of the first tile anew on each call and owns it, then triggers the
    // entry by its object name. The menu is gone when the call returns, so the action must not
    // rely on it afterwards.
    const auto zeige = [&] {
        std::unique_ptr<QMenu> menue(view.grid()->menueFuer(0));
        for (QAction* a : menue->actions())
            if (a->objectName() == "assetLibrary.imFinder") a->trigger();
    };
    // Waits up to 20 seconds while handling events, with a short sleep between turns. It gives up
    // silently, so each call is followed by a check that reports what is missing.
    const auto warteBis = [](const std::function<bool()>& fertig) {
        QElapsedTimer uhr;
        uhr.start();
        while (!fertig() && uhr.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    // No file manager owns the name: the asset's folder opens.
    zeige();
    warteBis([&] { return !geoeffnet.empty(); });
    EXPECT_EQ(geoeffnet, std::vector<std::filesystem::path>{plan.url.parent_path()});

    // From here on a file manager answers on the bus, so the same menu entry must take the other
    // path.
    ASSERT_TRUE(bus.starte());
    zeige();
    warteBis([&] { return bus.zeilen().size() >= 2; });
    ASSERT_EQ(bus.zeilen().size(), 2u);
    EXPECT_EQ(bus.zeilen()[1], QUrl::fromLocalFile(QString::fromStdString(plan.url.string()))
                                       .toString(QUrl::FullyEncoded)
                                       .toStdString() +
                                   "|");
    // Gives a fallback that was still queued the chance to run, so that the count of 1, left from
    // the first call, really means no second folder was opened.
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet.size(), 1u) << "an answering file manager is not followed by the folder";
}

namespace {

// Chooses the interface language as the settings window does: the choice, then the event every
// window hears.
void spracheWaehlen(ui::AppLanguage sprache) {
    // The language is set before the event goes out, because those who hear it fetch their texts
    // at once. The application passes the event on to its windows through the queue, so pumpe is
    // needed for it to arrive.
    ui::L10n::setOverrideLanguage(sprache);
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &wechsel);
    pumpe();
}

// The language applies to the whole process, so it has to be put back for the tests that follow. A
// destructor also does this when an assertion leaves the test early, and being declared first in a
// test makes it run after the views are gone.
struct ZurueckZuEnglisch {
    ~ZurueckZuEnglisch() { spracheWaehlen(ui::AppLanguage::en); }
};

} // namespace

// A language chosen while the browser is open reaches every text it shows: header, search field,
// menus, chip rows, the stock section, the inspector and an open batch sheet.
TEST_F(AssetLibraryViewTest, EveryTextFollowsALanguageChosenWhileTheBrowserIsOpen) {
    ZurueckZuEnglisch danach;
    gespeichert("plan.png");
    auto bestand = kleinerBestand(ordner.path);
    KontextEntwurf kontext;
    kontext.showInspector = true;
    // One tag is needed for the tag row to have something to show, since its label is checked
    // below.
    kontext.tags = {Tag{UUID::generate(), "Druck", "#007AFF", timeFromSeconds(1.7e9)}};
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    AssetLibraryViewTeile teile;
    teile.dienste = dienste;
    teile.defaults = defaults.get();
    teile.bibliothek = bestand.get();
    AssetLibraryView view(vm, true, std::move(teile));
    view.resize(640, 720);
    view.show();
    pumpe();
    QTest::mouseClick(view.grundbestandKnopf(), Qt::LeftButton);
    vm->waehle(vm->assets.value().front(), false);
    // Section, inspector and sheet are all open before the language changes. Texts built
    // afterwards would be in the new language anyway, so only parts that already exist show that
    // they are updated.
    view.setZeigtStapelSheet(true);
    pumpe();
    ASSERT_NE(view.grundbestand(), nullptr);
    ASSERT_NE(view.inspektor(), nullptr);
    ASSERT_NE(view.stapelSheet(), nullptr);
    EXPECT_EQ(view.titel()->text(), "Asset library");

    spracheWaehlen(ui::AppLanguage::de);
    // Looks a key up in the language in force at the time of the call, so it gives German text
    // only after the change above.
    const auto de = [](std::string_view key) { return QString::fromStdString(ui::L10n::string(key)); };
    EXPECT_EQ(view.titel()->text(), "Asset-Bibliothek");
    EXPECT_EQ(view.anzahl()->text(),
              QString::fromStdString(ui::L10n::string("assetLibrary.count", int64_t{1})));
    EXPECT_EQ(view.importKnopf()->accessibleName(), "Dateien importieren");
    EXPECT_EQ(view.suchfeld()->placeholderText(), "Assets durchsuchen");
    EXPECT_EQ(view.bewertungsMenue()->text(), "Bewertung");
    EXPECT_EQ(view.grundbestandKnopf()->text(), "Grundbestand zuklappen");
    auto* tags = view.findChild<AssetChipZeile*>("assetLibrary.tags");
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->label()->text(), de("assetLibrary.tags"));
    EXPECT_EQ(view.grundbestand()->titel()->text(), "Grundbestand");
    // Checked again because the change may have rebuilt the inspector, so the earlier check does
    // not cover the calls below.
    ASSERT_NE(view.inspektor(), nullptr);
    ASSERT_FALSE(view.inspektor()->rows().empty());
    EXPECT_EQ(view.inspektor()->rows().front()->title(), "Typ");
    EXPECT_EQ(view.inspektor()->rows().front()->value(), "Bild");
    EXPECT_EQ(view.stapelSheet()->anwenden()->text(), "Anwenden");
    EXPECT_EQ(view.stapelSheet()->abbrechen()->text(), "Abbrechen");
}

// Header counts shrink to 70 % of their size before they are cut, in the browser and in the stock
// section; the browser's title is cut at its tail.
TEST_F(AssetLibraryViewTest, HeaderCountsShrinkToSeventyPercentBeforeTheyAreCut) {
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    view->show();
    pumpe();
    // The accessors return a more general label type, while the font actually painted can be asked
    // only of the theme text class.
    auto* anzahl = dynamic_cast<ui::KelvoThemaText*>(view->anzahl());
    auto* titel = dynamic_cast<ui::KelvoThemaText*>(view->titel());
    ASSERT_NE(anzahl, nullptr);
    ASSERT_NE(titel, nullptr) << "the title is cut at its tail like every one-line theme text";
    auto bestand = kleinerBestand(ordner.path);
    GrundbestandSection section(QString(), *bestand);
    section.show();
    pumpe();
    // The theme's fonts are sized in pixels or in points.
    const auto groesse = [](const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); };
    for (ui::KelvoThemaText* text : {anzahl, section.titel(), section.anzahl()}) {
        const std::string name = text->text().toStdString();
        // font() keeps the full size throughout, and gemalteSchrift gives the size used for
        // drawing. Both measures are taken before the width is changed, so all three steps compare
        // with the same starting point.
        const double voll = groesse(text->font());
        const double breite = QFontMetricsF(text->font()).horizontalAdvance(text->text());
        // Rounded up with two pixels to spare, so rounding alone cannot make the text shrink.
        text->setFixedWidth(static_cast<int>(std::ceil(breite)) + 2);
        EXPECT_EQ(groesse(text->gemalteSchrift()), voll) << name;
        // For a text 100 wide this leaves 85. A scale of about 0.85 lies above the limit of 0.7,
        // so the text can still fit by shrinking.
        text->setFixedWidth(static_cast<int>(breite * 0.85));
        EXPECT_LT(groesse(text->gemalteSchrift()), voll) << name;
        EXPECT_GE(groesse(text->gemalteSchrift()), voll * 0.7) << name;
        // Here only 30 of 100 are left, which would call for a scale of 0.3. The size stops at 0.7
        // instead, with a tolerance of 1 for rounding upwards, and must not fall below it.
        text->setFixedWidth(static_cast<int>(breite * 0.3));
        EXPECT_NEAR(groesse(text->gemalteSchrift()), voll * 0.7, 1) << name << ": no smaller, then cut";
        EXPECT_GE(groesse(text->gemalteSchrift()), voll * 0.7) << name;
    }
}

// The editor keeps the edits through a language change, and a sheet closed while its save runs still
// hands the saved asset back: the browser shows the new name.
TEST_F(AssetLibraryViewTest, TheEditorFollowsALanguageAndACancelDuringASaveStillReloadsTheAsset) {
    ZurueckZuEnglisch danach;
    const Asset plan = gespeichert("plan.png");
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    view->show();
    pumpe();
    // Setting the edited asset on the model opens the editor, without going through a double click
    // on a tile.
    vm->editingAsset.set(vm->assets.value().front());
    pumpe();
    AssetEditorSheet* sheet = view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(
        reactive::MainExecutor::main().runUntil([&] { return sheet->isLoaded(); }, std::chrono::seconds(60)));
    sheet->nameField()->selectAll();
    QTest::keyClicks(sheet->nameField(), "Grundriss");

    spracheWaehlen(ui::AppLanguage::de);
    EXPECT_EQ(sheet->title()->text(), "Asset bearbeiten");
    EXPECT_EQ(sheet->saveButton()->text(), "Sichern");
    EXPECT_EQ(sheet->typePicker()->currentText(), "Bild");
    // The language change must replace labels and list entries without loading the asset's values
    // again, or the typed name would be lost.
    EXPECT_EQ(sheet->nameField()->text(), "Grundriss") << "the edit stays";

    // Saving and closing follow each other without a turn in between, so the save has not yet
    // reported back when the sheet closes. Handling the deferred delete then removes the sheet for
    // good before the result arrives.
    sheet->save();
    sheet->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->editorSheet(), nullptr);
    reactive::MainExecutor::main().runUntil([&] { return vm->assets.value().front().name == "Grundriss"; },
                                            std::chrono::seconds(20));
    // Store and list are checked separately: the first shows that the save went through, the
    // second that the browser heard of it although the sheet was gone.
    EXPECT_EQ(store->asset(plan.id)->name, "Grundriss");
    EXPECT_EQ(vm->assets.value().front().name, "Grundriss") << "the browser reloads the saved asset";
}

// The batch sheet's hint is drawn in the secondary text colour of the theme in force, also of one
// chosen while the sheet is open.
TEST_F(AssetLibraryViewTest, TheBatchSheetsHintFollowsAThemeChosenWhileOpen) {
    gespeichert("a.png");
    auto vm = browser();
    lade(*vm);
    auto view = ansicht(vm, true);
    ui::setKelvoTheme(view.get(), ui::DesignTokens::Themes::light());
    view->show();
    vm->waehle(vm->assets.value().front(), false);
    view->setZeigtStapelSheet(true);
    ASSERT_NE(view->stapelSheet(), nullptr);
    // The hint has no accessor, so it is found by its text, fetched in the current language. The
    // cast yields null if the label is not a theme text, and the assertion below would then stop
    // the test.
    const QString text = QString::fromStdString(ui::L10n::string("assetLibrary.stapel.hinweis"));
    ui::KelvoThemaText* hinweis = nullptr;
    for (auto* label : view->stapelSheet()->findChildren<QLabel*>())
        if (label->text() == text) hinweis = qobject_cast<ui::KelvoThemaText*>(label);
    ASSERT_NE(hinweis, nullptr);
    // The view starts in the light theme, so dark comes first and then light again, which makes
    // both steps a real change. The colour is read right after each one, without an event loop
    // turn.
    for (const auto* theme : {&ui::DesignTokens::Themes::dark(), &ui::DesignTokens::Themes::light()}) {
        ui::setKelvoTheme(view.get(), *theme);
        EXPECT_EQ(hinweis->farbe(), ui::qColor(theme->textSecondary)) << theme->name;
    }
}
