/*
 * Checks the asset browser from its text commands to the launch of another program. The command,
 * chip and target tests need no database. The loading tests save assets into a temporary store,
 * load a browser from it and read its observable values after each change of a filter or
 * selection. Opening is tested across two processes: the parent writes an order file and a desktop
 * entry and starts this same program again for one test, and that child leaves its answer in files
 * which the parent reads back.
 */
#include "KelvoAssetKit/AssetLibrary/AssetFilterChip.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryBefehl.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetOeffnen.hpp"
#include "KelvoAssetKit/tests/AssetLibrary/AssetLibraryTestHilfen.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>

namespace asset_library_view_model_tests {

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
using Art = AssetLibraryBefehl::Art;

// A command is always one of its cases: made by its functions, never empty.
static_assert(!std::is_default_constructible_v<AssetLibraryBefehl>);

// Opens a second connection to the store's database file, so a test can change tables behind the
// store's back.
void sql(const std::filesystem::path& db, const std::string& text) {
    sqlite3* verbindung = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &verbindung), SQLITE_OK);
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(verbindung, text.c_str(), nullptr, nullptr, &fehler), SQLITE_OK)
        << (fehler ? fehler : "");
    // SQLite allocates the message, so it has to be released with sqlite3_free, and only after the
    // expectation above has printed it. On success the pointer is still null, which sqlite3_free
    // ignores.
    sqlite3_free(fehler);
    sqlite3_close(verbindung);
}

// Keeps the order of the assets, so comparing the result with a list checks the sorting as well as
// the content.
std::vector<std::string> namen(const std::vector<Asset>& assets) {
    std::vector<std::string> liste;
    for (const auto& a : assets)
        liste.push_back(a.name);
    return liste;
}

TEST(AssetLibraryBefehlTest, ParsesOnlyWhatItWrites) {
    struct Fall {
        std::string text;
        std::optional<AssetLibraryBefehl> erwartet;
    };
    // Words and colour names are case-sensitive, and an unknown word gives nullopt. Only the first
    // colon separates, so "oeffnen:a:b" carries the argument "a:b". An empty argument is refused
    // for oeffnen and bewerten but accepted after importieren, and a rating may have a leading
    // plus.
    const std::vector<Fall> faelle{
        {"bewerten:7", std::nullopt},
        {"bewerten:-1", std::nullopt},
        {"bewerten:", std::nullopt},
        {"bewerten:3a", std::nullopt},
        {"bewerten:+5", AssetLibraryBefehl::bewerten(5)},
        {"bewerten:0", AssetLibraryBefehl::bewerten(0)},
        {"farbe:Purple", std::nullopt},
        {"farbe:purple", AssetLibraryBefehl::farbmarke(AssetColorLabel::purple)},
        {"oeffnen:", std::nullopt},
        {"oeffnen:a:b", AssetLibraryBefehl::oeffnen("a:b")},
        {"importieren:", AssetLibraryBefehl::einfach(Art::importieren)},
        {"Importieren", std::nullopt},
        {"loeschen", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(AssetLibraryBefehl::ausKennung(fall.text), fall.erwartet) << fall.text;

    std::vector<AssetLibraryBefehl> befehle{AssetLibraryBefehl::oeffnen("KelvoPhoto"),
                                            AssetLibraryBefehl::bewerten(5)};
    // Colour labels come from allCases, so a new label joins the round trip by itself. The plain
    // commands below are listed by hand and a new one has to be added there.
    for (const auto marke : allCases<AssetColorLabel>())
        befehle.push_back(AssetLibraryBefehl::farbmarke(marke));
    for (const auto art :
         {Art::importieren, Art::exportieren, Art::dubletten, Art::sucheSpeichern, Art::stapelMetadaten})
        befehle.push_back(AssetLibraryBefehl::einfach(art));
    for (const auto& befehl : befehle)
        EXPECT_EQ(AssetLibraryBefehl::ausKennung(befehl.kennung()), befehl) << befehl.kennung();
    // The range is enforced on reading, not on making: a command can hold -3 and write it, while
    // the table above shows a negative rating being refused when read.
    EXPECT_EQ(AssetLibraryBefehl::bewerten(-3).kennung(), "bewerten:-3");
}

TEST(AssetLibraryBefehlTest, RatingReadsDigitRunsOfAnyLength) {
    // Forty zeros are more digits than a 64-bit number can have, so a reader that limits the
    // length of the text instead of its value fails here. Leading zeros must not count: eighty of
    // them before a 3 still mean 3, and a minus before zeros alone means 0.
    const std::string nullen(40, '0');
    const std::pair<std::string, std::optional<AssetLibraryBefehl>> faelle[] = {
        {"bewerten:0000000000000000005", AssetLibraryBefehl::bewerten(5)},
        {"bewerten:" + nullen + nullen + "3", AssetLibraryBefehl::bewerten(3)},
        {"bewerten:+" + nullen + "4", AssetLibraryBefehl::bewerten(4)},
        {"bewerten:-" + nullen, AssetLibraryBefehl::bewerten(0)},
        {"bewerten:" + nullen + "1" + std::string(18, '0'), std::nullopt},
        {"bewerten:9223372036854775808", std::nullopt},
        {"bewerten:18446744073709551621", std::nullopt}, // 2^64 + 5
        {"bewerten:" + std::string(40, '9'), std::nullopt},
        {"bewerten:-" + nullen + "1", std::nullopt},
        {"bewerten:" + nullen + "5x", std::nullopt},
        {"bewerten:+", std::nullopt},
        {"bewerten:+-5", std::nullopt},
    };
    // The large values guard against overflow. 9223372036854775808 is one more than the largest
    // signed 64-bit number, and 2^64 + 5 would wrap round to 5 in unsigned 64-bit arithmetic and
    // pass for a good rating.
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(AssetLibraryBefehl::ausKennung(text), erwartet) << text;
}

TEST(AssetLibraryBefehlTest, ObserversReceiveTheTextFormOnTheMainThread) {
    std::vector<std::string> empfangen;
    auto abo =
        AssetLibraryBefehl::beobachte([&](const std::string& kennung) { empfangen.push_back(kennung); });
    // Sent from another thread, which has ended before the wait begins. The observer runs while
    // this thread turns the main executor, so the list needs no lock.
    std::thread([] { AssetLibraryBefehl::farbmarke(AssetColorLabel::blue).senden(); }).join();
    ASSERT_TRUE(reactive::MainExecutor::main().runUntil([&] { return !empfangen.empty(); },
                                                        std::chrono::seconds(60)));
    EXPECT_EQ(empfangen, std::vector<std::string>{"farbe:blue"});
    abo.cancel();
    AssetLibraryBefehl::einfach(Art::dubletten).senden();
    // One turn gives a delivery that might still be queued the chance to arrive. Without it the
    // count below could hold merely because nothing had run yet.
    reactive::MainExecutor::main().runOneTurn();
    EXPECT_EQ(empfangen.size(), 1u);
}

TEST(AssetFilterChipTest, RawValuesAndAdmittedTypes) {
    // The number is fixed on purpose: adding or removing a chip has to be followed here.
    ASSERT_EQ(alleFilterChips().size(), 11u);
    for (const auto chip : alleFilterChips())
        EXPECT_EQ(filterChipFromRaw(rawValue(chip)), chip);
    // These differ from a raw value in case, name asset types that have no chip, or use the
    // enumerator's spelling "template_" where the raw value is "template".
    for (const char* fremd : {"Image", "brush", "other", "template_", ""})
        EXPECT_FALSE(filterChipFromRaw(fremd)) << fremd;
    EXPECT_EQ(rawValue(AssetFilterChip::template_), "template");
    // The chip for everything yields no list at all, which is different from a list without types:
    // it means no restriction by type.
    EXPECT_FALSE(assetTypes(AssetFilterChip::all));
    EXPECT_EQ(assetTypes(AssetFilterChip::model3D), std::vector<AssetType>{AssetType::model3D});
    EXPECT_NE(title(AssetFilterChip::model3D), "assetLibrary.filter.model3D") << "the text is in the bundle";
}

TEST(AssetOeffnenTest, TargetsByType) {
    // Returns the target ids in the order offered, so the expectations below fix the order too.
    const auto ids = [](AssetType typ) {
        std::vector<std::string> liste;
        for (const auto& app : AssetOeffnen::ziele(typ))
            liste.push_back(app.id);
        return liste;
    };
    EXPECT_EQ(ids(AssetType::image),
              (std::vector<std::string>{"KelvoPhoto", "KelvoDesign", "KelvoPublish", "KelvoMotion"}));
    EXPECT_EQ(ids(AssetType::document),
              (std::vector<std::string>{"KelvoPublish", "KelvoText", "KelvoOffice"}));
    EXPECT_EQ(ids(AssetType::model3D), std::vector<std::string>{"KelvoCAD"});
    // Types without a target give an empty list rather than an error.
    for (const auto typ :
         {AssetType::font, AssetType::color, AssetType::archive, AssetType::brush, AssetType::other})
        EXPECT_TRUE(ids(typ).empty());
}

struct AssetLibraryLadenTest : BibliothekFixture {};

TEST_F(AssetLibraryLadenTest, VisibilityFollowsTheDocumentAndEveryAssetGetsThumbnails) {
    const UUID d = UUID::generate();
    const UUID anderes = UUID::generate();
    // An imported asset belongs to the document named in its metadata. The id is set before the
    // loop below, whose list holds copies.
    auto importD = bibliotheksAsset("importD", AssetType::image, AssetSource::import, 900);
    importD.metadata.importDocumentID = d;
    auto importAnders = bibliotheksAsset("importAnders", AssetType::image, AssetSource::import, 800);
    importAnders.metadata.importDocumentID = anderes;
    const auto stock = bibliotheksAsset("stock", AssetType::image, AssetSource::bundle, 700);
    for (const auto& a : {bibliotheksAsset("lokal", AssetType::image, AssetSource::local, 1000),
                          bibliotheksAsset("server", AssetType::image, AssetSource::server, 990),
                          bibliotheksAsset("geteilt", AssetType::image, AssetSource::shared, 980), importD,
                          importAnders, stock})
        store->save(a);

    // Without a document the browser shows local, server and shared assets. Both imports and the
    // bundled asset stay hidden.
    auto ohne = browser();
    lade(*ohne);
    EXPECT_EQ(namen(ohne->assets.value()), (std::vector<std::string>{"lokal", "server", "geteilt"}));
    EXPECT_EQ(namen(ohne->filteredAssets.value()), namen(ohne->assets.value()));
    // Jobs are waiting for all six saved assets, including the three this browser does not show.
    EXPECT_EQ(store->dequeueThumbnailJobs(-1).size(), 6u);

    // Opening the browser for document d adds the import of that document alone. The import of the
    // other document and the bundled asset remain hidden.
    auto mitD = browser(d);
    lade(*mitD);
    EXPECT_EQ(namen(mitD->assets.value()),
              (std::vector<std::string>{"lokal", "server", "geteilt", "importD"}));
}

TEST_F(AssetLibraryLadenTest, OnlyCollectionsWithAFilterAreSavedSearches) {
    AssetCollection manuell{UUID::generate(), "Manuell", {}, std::nullopt, assetNow(), assetNow()};
    // The filter is present although it holds no condition. Its presence, not its content, makes
    // the collection a saved search.
    AssetCollection suche{UUID::generate(), "Suche", {}, AssetFilter{}, assetNow(), assetNow()};
    store->save(manuell);
    store->save(suche);
    auto vm = browser();
    lade(*vm);
    ASSERT_EQ(vm->gespeicherteSuchen.value().size(), 1u);
    EXPECT_EQ(vm->gespeicherteSuchen.value()[0].name, "Suche");
}

TEST_F(AssetLibraryLadenTest, AFailedLoadKeepsTheStateAndAFailedCollectionQueryOnlyTheSearches) {
    store->save(bibliotheksAsset("A"));
    store->save(AssetCollection{UUID::generate(), "Suche", {}, AssetFilter{}, assetNow(), assetNow()});
    // The first load has to succeed and fill both lists, otherwise the checks below could not tell
    // kept values from values that were never there.
    auto vm = browser();
    lade(*vm);
    ASSERT_EQ(vm->assets.value().size(), 1u);
    ASSERT_EQ(vm->gespeicherteSuchen.value().size(), 1u);

    // Renaming the table makes the collection query fail while the asset query still works. The
    // browser then keeps the grid, empties the saved searches and reports no error.
    sql(store->dbURL(), "ALTER TABLE collections RENAME TO collections_weg");
    lade(*vm);
    EXPECT_EQ(vm->assets.value().size(), 1u);
    EXPECT_TRUE(vm->gespeicherteSuchen.value().empty());
    EXPECT_FALSE(vm->errorMessage.value());

    // Now the asset query fails too, and this one sets the error message. The collections table is
    // still renamed and the searches are already empty, so only the grid can show that the earlier
    // state survives.
    sql(store->dbURL(), "ALTER TABLE assets RENAME TO assets_weg");
    lade(*vm);
    EXPECT_EQ(vm->errorMessage.value(), "Assets konnten nicht geladen werden.");
    EXPECT_EQ(vm->assets.value().size(), 1u) << "the previous state stays";
}

TEST_F(AssetLibraryLadenTest, FilterInputsNarrowTheGrid) {
    const Client bauherr = kunde("Bauherr");
    const Client anderer = kunde("Anderer");
    const Project rohbau = projekt("Rohbau", bauherr.id);

    // This one asset carries a rating, client, project, tag and colour; the other three have none
    // of them. A filter that works therefore leaves exactly "xabcx", and a filter that is ignored
    // leaves four.
    auto bewertet = bibliotheksAsset("xabcx", AssetType::image, AssetSource::local, 1000);
    bewertet.metadata.rating = 4;
    bewertet.clientID = bauherr.id;
    bewertet.projectID = rohbau.id;
    bewertet.tags = {"Rohbau"};
    bewertet.metadata.colorLabel = AssetColorLabel::green;
    const auto unbewertet = bibliotheksAsset("Plan", AssetType::document, AssetSource::local, 990);
    const auto pinsel = bibliotheksAsset("Pinsel", AssetType::brush, AssetSource::local, 980);
    const auto sonstiges = bibliotheksAsset("Etwas", AssetType::other, AssetSource::local, 970);
    for (const auto& a : {bewertet, unbewertet, pinsel, sonstiges})
        store->save(a);
    auto vm = browser();
    lade(*vm);
    const auto sichtbar = [&] { return namen(vm->filteredAssets.value()); };
    EXPECT_EQ(sichtbar().size(), 4u);

    vm->minRating.set(3);
    EXPECT_EQ(sichtbar(), std::vector<std::string>{"xabcx"});
    // With 0 unrated assets pass again. The chip loop relies on it, since "Pinsel" and "Etwas"
    // have no rating and must appear under the chip for everything.
    vm->minRating.set(0);

    // Brushes and assets of type other have no chip of their own, so they may show up only while
    // no type is chosen.
    for (const auto chip : alleFilterChips()) {
        vm->selectedChip.set(chip);
        const auto liste = sichtbar();
        const bool mitPinsel = std::find(liste.begin(), liste.end(), "Pinsel") != liste.end();
        const bool mitEtwas = std::find(liste.begin(), liste.end(), "Etwas") != liste.end();
        EXPECT_EQ(mitPinsel, chip == AssetFilterChip::all) << rawValue(chip);
        EXPECT_EQ(mitEtwas, chip == AssetFilterChip::all) << rawValue(chip);
    }
    // The loop leaves its last chip selected; the checks after it need the whole grid again.
    vm->selectedChip.set(AssetFilterChip::all);

    // The search ignores case and matches inside a name: "ABC" finds "xabcx".
    vm->searchText.set("ABC");
    EXPECT_EQ(sichtbar(), std::vector<std::string>{"xabcx"});
    // A blank is searched for like any other character and is not trimmed away. No name here
    // contains one, so nothing is left, whereas the empty text below lifts the filter.
    vm->searchText.set(" ");
    EXPECT_TRUE(sichtbar().empty());
    vm->searchText.set("");

    // Tags are compared exactly, unlike the search text: "rohbau" does not match the stored
    // "Rohbau".
    vm->selectedTag.set("rohbau");
    EXPECT_TRUE(sichtbar().empty());
    vm->selectedTag.set(std::nullopt);
    vm->selectedColorLabel.set(AssetColorLabel::green);
    EXPECT_EQ(sichtbar(), std::vector<std::string>{"xabcx"});
    vm->selectedColorLabel.set(std::nullopt);

    vm->selectedClient.set(bauherr);
    vm->selectedProject.set(rohbau);
    EXPECT_EQ(sichtbar(), std::vector<std::string>{"xabcx"});
    // Setting the same client again must keep the project. Only a change of client drops it, as
    // the next step shows.
    vm->selectedClient.set(bauherr);
    EXPECT_EQ(vm->selectedProject.value(), rohbau);
    // The project belongs to the first client and is cleared with the change. The grid is empty
    // because no asset belongs to this second client.
    vm->selectedClient.set(anderer);
    EXPECT_FALSE(vm->selectedProject.value());
    EXPECT_TRUE(sichtbar().empty());
    // Client and project are both set again because the step before cleared the project. Removing
    // the client must then clear it once more, and all four assets return.
    vm->selectedClient.set(bauherr);
    vm->selectedProject.set(rohbau);
    vm->selectedClient.set(std::nullopt);
    EXPECT_FALSE(vm->selectedProject.value());
    EXPECT_EQ(sichtbar().size(), 4u);

    // None of the four assets is a duplicate of another, so this filter leaves nothing.
    vm->nurDubletten.set(true);
    EXPECT_TRUE(sichtbar().empty());
}

// The host hands every field in; the browser can read but never write them.
static_assert(!std::is_default_constructible_v<AssetLibraryFilterContext>);
static_assert(!std::is_copy_assignable_v<AssetLibraryFilterContext>);

TEST_F(AssetLibraryLadenTest, TheFilterBarOffersTheHostsListsAndTheChosenClientsProjects) {
    // Without a context from the host the lists are empty, the inspector is off and no update
    // callback is set.
    auto leer = browser();
    EXPECT_TRUE(leer->availableTags().empty());
    EXPECT_TRUE(leer->availableClients().empty());
    EXPECT_TRUE(leer->availableProjects().empty());
    EXPECT_FALSE(leer->filterContext().showInspector);
    EXPECT_FALSE(leer->filterContext().onUpdate);

    const Client a = kunde("A");
    const Client b = kunde("B");
    const Client ohneProjekte = kunde("C");
    const Project a2 = projekt("A2", a.id);
    const Project frei = projekt("Frei", std::nullopt);
    const Project b1 = projekt("B1", b.id);
    const Project a1 = projekt("A1", a.id);
    KontextEntwurf kontext;
    kontext.tags = {Tag(UUID::generate(), "z", "", AssetTime{}), Tag(UUID::generate(), "a", "", AssetTime{})};
    kontext.clients = {b, a, ohneProjekte};
    // The projects of A stand first and last, around one without a client and one of B. The
    // expected result can only come from filtering that keeps the host's order.
    kontext.projects = {a2, frei, b1, a1};
    auto vm = browser(std::nullopt, kontext);
    // Generic because tags, clients and projects are different types that each have a name.
    const auto namenVon = [](const auto& liste) {
        std::vector<std::string> namen;
        for (const auto& eintrag : liste)
            namen.push_back(eintrag.name);
        return namen;
    };
    // Unsorted, in the host's order.
    EXPECT_EQ(namenVon(vm->availableTags()), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(namenVon(vm->availableClients()), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(namenVon(vm->availableProjects()), (std::vector<std::string>{"A2", "Frei", "B1", "A1"}));
    // A project without a client is left out as soon as a client is chosen, so "Frei" disappears
    // along with "B1".
    vm->selectedClient.set(a);
    EXPECT_EQ(namenVon(vm->availableProjects()), (std::vector<std::string>{"A2", "A1"}));
    // A client without projects gets an empty list, not the full one that is offered when no
    // client is chosen.
    vm->selectedClient.set(ohneProjekte);
    EXPECT_TRUE(vm->availableProjects().empty());
    vm->selectedClient.set(std::nullopt);
    EXPECT_EQ(vm->availableProjects().size(), 4u);
}

TEST_F(AssetLibraryLadenTest, SettingTheSameSearchTextFiltersAgain) {
    auto vm = browser();
    int laeufe = 0;
    auto abo = vm->filteredAssets.subscribe([&](const auto&) { ++laeufe; });
    vm->searchText.set("");
    vm->searchText.set("");
    // Both calls set the value the text already has, and each must still publish a filtered list.
    // Subscribing itself must not count as a run, or there would be three.
    EXPECT_EQ(laeufe, 2);
}

TEST_F(AssetLibraryLadenTest, ClicksSelectAndTargetsFollowTheListOrder) {
    auto vm = browser();
    const auto a = bibliotheksAsset("A");
    const auto b = bibliotheksAsset("B");
    const auto c = bibliotheksAsset("C");
    // The list is set directly and nothing is loaded, so the store plays no part in this test.
    vm->assets.set({a, b, c});

    // The second argument tells whether a click adds to the selection. A plain click on A selects
    // it alone, B and C are added and each takes the focus, and the second click on C removes it
    // again.
    vm->waehle(a, false);
    vm->waehle(b, true);
    vm->waehle(c, true);
    vm->waehle(c, true);
    EXPECT_EQ(vm->selectedIDs.value(), (std::unordered_set<UUID>{a.id, b.id}));
    ASSERT_TRUE(vm->selectedAsset.value());
    EXPECT_EQ(vm->selectedAsset.value()->id, a.id) << "C was focused: the first remaining one in list order";

    // C comes back and takes the focus, then A is removed while C keeps it. Removing C next leaves
    // B as the only selected asset, so the focus moves there.
    vm->waehle(c, true);
    vm->waehle(a, true);
    EXPECT_EQ(vm->selectedAsset.value()->id, c.id) << "removing an unfocused asset keeps the focus";
    vm->waehle(c, true);
    EXPECT_EQ(vm->selectedAsset.value()->id, b.id);
    // Clicked in the order B, C, A, yet the targets come out as A, B, C: they follow the list, not
    // the clicks.
    vm->waehle(b, false);
    vm->waehle(c, true);
    vm->waehle(a, true);
    EXPECT_EQ(namen(vm->zielAssets()), (std::vector<std::string>{"A", "B", "C"}));

    // A plain click replaces all three selected assets by the one clicked.
    vm->waehle(b, false);
    EXPECT_EQ(vm->selectedIDs.value(), std::unordered_set<UUID>{b.id});
    vm->waehle(b, true);
    EXPECT_TRUE(vm->selectedIDs.value().empty());
    EXPECT_FALSE(vm->selectedAsset.value());
    EXPECT_TRUE(vm->zielAssets().empty());

    // With nothing selected the focused asset alone is the target.
    vm->selectedAsset.set(c);
    EXPECT_EQ(namen(vm->zielAssets()), std::vector<std::string>{"C"});
}

// Opening runs in a fresh process (this program started again for the one test below): GIO reads the
// XDG folders once per process.
constexpr const char* kindOrdnerVariable = "KELVO_TEST_OEFFNEN_ORDNER";

// Reads the whole file. A missing file gives an empty text, so a caller that must tell the two
// apart has to check for the file first.
std::string lies(const std::filesystem::path& datei) {
    std::ifstream in(datei);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AssetOeffnenKind, OeffnetImFrischenProzess) {
    const char* ordner = std::getenv(kindOrdnerVariable);
    // In an ordinary run the variable is not set and the test is skipped. oeffneImKind sets it for
    // the child.
    if (!ordner) GTEST_SKIP() << "only run by the opening tests";
    const std::filesystem::path daten = ordner;
    // The order file holds the program's id on its first line and then one path per line, so a
    // path must not contain a line break.
    std::istringstream auftrag(lies(daten / "auftrag.txt"));
    std::string appID;
    std::getline(auftrag, appID);
    auto vm = AssetLibraryViewModel::erstelle(std::make_shared<AssetStore>(daten / "KelvoAssetKit.sqlite"),
                                              std::nullopt, std::nullopt, {});
    std::vector<Asset> liste;
    for (std::string zeile; std::getline(auftrag, zeile);) {
        auto a = bibliotheksAsset(std::filesystem::path(zeile).filename().string());
        a.url = zeile;
        liste.push_back(a);
    }
    // The assets have to be in the list before they are clicked, because the targets are taken
    // from it. Each line made an asset with its own id, so every added click selects one more.
    vm->assets.set(liste);
    for (const auto& a : liste)
        vm->waehle(a, true);
    const bool ok = vm->oeffneAuswahl(*ui::AppIdentity::identity(appID));
    // The stream is a temporary and closes at the end of the statement, so the answer is complete
    // before the process ends.
    std::ofstream(daten / "ergebnis.txt") << (ok ? "1" : "0");
    if (vm->errorMessage.value()) std::ofstream(daten / "fehlertext.txt") << *vm->errorMessage.value();
}

struct OeffnenErgebnis {
    // Stays -1 when the child left no answer, for instance because it could not be started. 0
    // means that the program was opened, 1 that opening was refused.
    int rueckgabe = -1;
    std::string argumente;
    std::optional<std::string> fehlerText;
};

// Prepares a folder for the child, runs it to its end and collects what it left. Use a fresh
// folder for each call: an answer or argument file from an earlier run would be read as the result
// of this one.
OeffnenErgebnis oeffneImKind(const std::filesystem::path& daten, const std::string& eintrag,
                             const ui::AppIdentity& app, const std::vector<std::filesystem::path>& dateien) {
    const auto protokoll = daten / "argumente.txt";
    const auto skript = daten / "aufzeichnen.sh";
    // The script records its arguments in a temporary file and renames it at the end. The parent
    // waits for the final name, so it cannot read a half-written list.
    writeFile(skript, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + protokoll.string() +
                          ".tmp\"\nmv \"" + protokoll.string() + ".tmp\" \"" + protokoll.string() + "\"\n");
    ::chmod(skript.c_str(), 0755);
    // An empty name means that no desktop entry is written, which is how a test presents a program
    // that is not installed.
    if (!eintrag.empty())
        writeFile(daten / "applications" / eintrag,
                  "[Desktop Entry]\nType=Application\nName=Dummy\nExec=" + skript.string() + " %U\n");
    std::string auftrag = app.id + "\n";
    for (const auto& datei : dateien)
        auftrag += datei.string() + "\n";
    writeFile(daten / "auftrag.txt", auftrag);

    // Everything the child needs is prepared before the fork; it only calls execve.
    std::vector<std::string> umgebung;
    for (char** eintragZeiger = environ; *eintragZeiger; ++eintragZeiger) {
        const std::string_view zeile = *eintragZeiger;
        // The child runs one test of its own, whatever shard of the suite its parent is.
        if (!zeile.starts_with("XDG_DATA_HOME=") && !zeile.starts_with("XDG_DATA_DIRS=") &&
            !zeile.starts_with("GTEST_TOTAL_SHARDS=") && !zeile.starts_with("GTEST_SHARD_INDEX=") &&
            !zeile.starts_with("GTEST_SHARD_STATUS_FILE=") && !zeile.starts_with("GTEST_OUTPUT="))
            umgebung.emplace_back(zeile);
    }
    umgebung.push_back("XDG_DATA_HOME=" + daten.string());
    // Nothing is put into this folder, so programs installed on the machine cannot answer in place
    // of the test's own entry.
    umgebung.push_back("XDG_DATA_DIRS=" + (daten / "leer").string());
    umgebung.push_back(std::string(kindOrdnerVariable) + "=" + daten.string());
    // The pointers lead into the strings of umgebung. No string may be added there from here on,
    // since growing the vector could move them.
    std::vector<char*> envp;
    for (auto& zeile : umgebung)
        envp.push_back(zeile.data());
    // execve finds the end of both lists by a null pointer.
    envp.push_back(nullptr);
    // On Linux this link leads to the running program, so the child is the same test binary
    // wherever it was built.
    std::string programm = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=AssetOeffnenKind.OeffnetImFrischenProzess";
    std::string leise = "--gtest_brief=1";
    char* argv[] = {programm.data(), filter.data(), leise.data(), nullptr};
    const pid_t kind = ::fork();
    if (kind == 0) {
        // The child's normal output is discarded so that it does not mix with the parent's report.
        // Its error output stays visible.
        if (const int stumm = ::open("/dev/null", O_WRONLY); stumm >= 0) ::dup2(stumm, STDOUT_FILENO);
        ::execve(programm.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    OeffnenErgebnis ergebnis;
    // The answer file, not the exit status, tells: a sanitizer's report at exit must not hide it.
    if (std::filesystem::exists(daten / "ergebnis.txt"))
        ergebnis.rueckgabe = lies(daten / "ergebnis.txt") == "1" ? 0 : 1;
    if (ergebnis.rueckgabe == 0) {
        // Opening returns once the program is launched, while the script may still be running. The
        // wait is at most 6000 steps of 10 ms, one minute; after that the arguments read as empty
        // and the caller's comparison fails.
        for (int i = 0; i < 6000 && !std::filesystem::exists(protokoll); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ergebnis.argumente = lies(protokoll);
    }
    if (std::filesystem::exists(daten / "fehlertext.txt"))
        ergebnis.fehlerText = lies(daten / "fehlertext.txt");
    return ergebnis;
}

TEST(AssetOeffnenTest, LaunchesTheDesktopEntryWithTheFileURIs) {
    TestFolder ordner;
    // The blank in the name shows that a path arrives as one argument and is not split on its way
    // through the entry and the script.
    const auto erste = ordner / "Bild eins.png";
    const auto zweite = ordner / "b.png";
    writeFile(erste, "1");
    writeFile(zweite, "2");
    const auto ergebnis = oeffneImKind(ordner.path, "com.kelvocreative.kelvophoto.desktop",
                                       ui::AppIdentity::photo(), {erste, zweite});
    EXPECT_EQ(ergebnis.rueckgabe, 0);
    // GIO hands native file URIs to a %U entry as their local paths.
    EXPECT_EQ(ergebnis.argumente, erste.string() + "\n" + zweite.string() + "\n");
    EXPECT_FALSE(ergebnis.fehlerText);
}

TEST(AssetOeffnenTest, TheProgramsOwnEntryNameServesToo) {
    TestFolder ordner;
    const auto datei = ordner / "haus.obj";
    writeFile(datei, "o");
    // The entry here has the program's short name instead of the longer dotted form used in the
    // test above. Either one must lead to the launch.
    const auto ergebnis = oeffneImKind(ordner.path, "kelvocad.desktop", ui::AppIdentity::cad(), {datei});
    EXPECT_EQ(ergebnis.rueckgabe, 0);
    EXPECT_EQ(ergebnis.argumente, datei.string() + "\n");
}

TEST(AssetOeffnenTest, AMissingProgramIsReportedByName) {
    TestFolder ordner;
    const auto datei = ordner / "a.png";
    writeFile(datei, "1");
    const auto ergebnis = oeffneImKind(ordner.path, "", ui::AppIdentity::photo(), {datei});
    // 1, not -1: the child did run and answer, and it was the opening that was refused.
    EXPECT_EQ(ergebnis.rueckgabe, 1);
    ASSERT_TRUE(ergebnis.fehlerText);
    EXPECT_NE(ergebnis.fehlerText->find("KelvoPhoto"), std::string::npos) << *ergebnis.fehlerText;
}

TEST_F(AssetLibraryLadenTest, NothingToOpenIsNoError) {
    auto vm = browser();
    bool gerufen = false;
    // The replacement records any call and returns true, the value of the assignment. A false
    // result below therefore comes from the browser itself, before it tries to open anything.
    vm->oeffner = [&](const auto&, const auto&) { return gerufen = true; };
    EXPECT_FALSE(vm->oeffneAuswahl(ui::AppIdentity::photo()));
    EXPECT_FALSE(gerufen);
    EXPECT_FALSE(vm->errorMessage.value());
}

} // namespace asset_library_view_model_tests
