/*
 * Exercises the asset browser against real files: importing drops, exporting a selection, deleting
 * rows with their copies and thumbnails, and reloading a single row. A test builds a view model
 * through the fixture, starts an operation and then compares places that have to agree: the
 * model's observable values, the rows in the store and the files on disk. Most operations finish
 * through a callback, so the tests wait for it with warte before they look at a result. The
 * fixture points KELVO_ASSET_DIR at a folder inside the test's own directory, which is why the
 * copies can be listed and counted there.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryFehler.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/tests/AssetLibrary/AssetLibraryTestHilfen.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace asset_library_dateien_tests {

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::testing;
namespace fs = std::filesystem;

// A sorted set makes the comparison independent of the order in which directory_iterator yields
// entries, which is unspecified. Subfolders are not entered, and a dangling link counts as an
// entry. A missing folder throws, so something must have created it before the call.
std::set<std::string> dateinamen(const fs::path& ordner) {
    std::set<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner))
        namen.insert(eintrag.path().filename().string());
    return namen;
}

// The library's data folder lies in the test's folder.
struct AssetLibraryDateienTest : BibliothekFixture {
    // The variable's value before the test. No value means it was not set at all, which the
    // destructor restores differently from a variable that was set to an empty text.
    std::optional<std::string> vorher;
    // Derived from ordner, which is ready here because the base class is constructed before this
    // member.
    fs::path daten = ordner / "daten";

    // The variable is set in the constructor, so it is in place before a test body builds its
    // first view model.
    AssetLibraryDateienTest() {
        // The text is copied at once, because the pointer from getenv may no longer be valid after
        // the setenv below.
        if (const char* wert = std::getenv("KELVO_ASSET_DIR")) vorher = wert;
        fs::create_directories(daten);
        ::setenv("KELVO_ASSET_DIR", daten.c_str(), 1);
    }
    // The environment belongs to the whole process; a value left behind would send later tests of
    // the same run to this test's folder.
    ~AssetLibraryDateienTest() override {
        if (vorher)
            ::setenv("KELVO_ASSET_DIR", vorher->c_str(), 1);
        else
            ::unsetenv("KELVO_ASSET_DIR");
    }

    // Builds a browser that knows a fixed list of brand kits. The kits are asked for later, while
    // an import runs, so the callback holds its own copy of the list instead of a reference to the
    // parameter.
    std::shared_ptr<AssetLibraryViewModel>
    importBrowser(std::vector<UUID> kits, std::optional<AssetLibraryFilterContext> kontext = {}) {
        auto vm = browser(std::nullopt, std::move(kontext));
        vm->brandkitIDs = [kits] { return kits; };
        return vm;
    }
    // Returns once the import has called back, so the model, the store and the folder can be
    // checked on the next line. That wait is also what makes the captures by reference valid.
    void importiere(AssetLibraryViewModel& vm, const std::vector<fs::path>& dateien) {
        warte([&](auto fertig) { vm.importURLs(dateien, fertig); });
    }
    // Sources lie in a folder beside the data folder, so a source can't be mistaken for the
    // library's own copy. The extension in the name matters, as the import derives format and type
    // from it.
    fs::path quelle(const std::string& name, const std::string& inhalt = "inhalt") {
        const auto pfad = ordner / "quellen" / name;
        writeFile(pfad, inhalt);
        return pfad;
    }
};

// Nothing is selected in the browser and the context names no kit, so the client has to come from
// the context's default and the link from the one kit in the list.
TEST_F(AssetLibraryDateienTest, ASingleFileIsCopiedUnderANewIDAndLinkedToTheOnlyBrandKit) {
    const UUID kit = UUID::generate();
    KontextEntwurf kontext;
    kontext.defaultClientID = UUID::generate();
    auto vm = importBrowser({kit}, kontext);
    const auto svg = quelle("Logo.final.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    importiere(*vm, {svg});

    ASSERT_EQ(vm->assets.value().size(), 1u);
    const Asset asset = vm->assets.value()[0];
    // Only the last extension is cut off: "Logo.final.svg" gives the name "Logo.final" and the
    // format "SVG".
    EXPECT_EQ(asset.name, "Logo.final");
    EXPECT_EQ(asset.metadata.format, "SVG");
    EXPECT_EQ(asset.clientID, kontext.defaultClientID);
    EXPECT_EQ(asset.url.parent_path(), daten / "assets");
    EXPECT_EQ(asset.url.extension(), ".svg");
    // The copy is named by a UUID of its own, not by the source's name or the asset's id. Code
    // that looks for the file must therefore go through url and can't build the path from the id.
    const auto dateiID = UUID::parse(asset.url.stem().string());
    ASSERT_TRUE(dateiID);
    EXPECT_NE(*dateiID, asset.id);
    EXPECT_EQ(asset.url.stem().string(), dateiID->uuidString());
    EXPECT_TRUE(fs::exists(svg)) << "the source stays";
    EXPECT_EQ(asset.metadata.fileSize, static_cast<int64_t>(fs::file_size(svg)));
    const auto relationen = store->relations(asset.id, std::nullopt);
    ASSERT_EQ(relationen.size(), 1u);
    EXPECT_EQ(relationen[0].targetID, kit);
    // Reads the table with the external shell, which confirms the written row independently of the
    // store's own reading code. The check is left out where that shell is unavailable.
    if (haveSqliteShell()) {
        EXPECT_EQ(sqliteShell(store->dbURL(), "SELECT asset_id, relation_type FROM asset_relations"),
                  asset.id.uuidString() + "|brandkit\n");
    }
    EXPECT_FALSE(vm->errorMessage.value());
}

TEST_F(AssetLibraryDateienTest, BrandKitLinksOnlyForImagesVectorsAndColoursWithOneKnownKit) {
    // With two kits and no default there is no single candidate, so even an image stays without a
    // link.
    auto zweiKits = importBrowser({UUID::generate(), UUID::generate()});
    importiere(*zweiKits, {quelle("foto.png")});
    ASSERT_EQ(zweiKits->assets.value().size(), 1u);
    EXPECT_TRUE(store->relations(zweiKits->assets.value()[0].id, std::nullopt).empty());

    // A default kit wins whatever the library holds; client and project fall back independently.
    KontextEntwurf kontext;
    kontext.defaultBrandkitID = UUID::generate();
    kontext.defaultProjectID = UUID::generate();
    auto mitVorgabe = importBrowser({UUID::generate(), UUID::generate()}, kontext);
    const Client gewaehlt = kunde("Gewählt");
    mitVorgabe->selectedClient.set(gewaehlt);
    importiere(*mitVorgabe, {quelle("farbe.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>")});
    std::optional<Asset> vektor;
    // The earlier browser filled the same store, so the list may hold its picture too; the new
    // asset is looked up by name, not by position.
    for (const auto& a : mitVorgabe->assets.value())
        if (a.name == "farbe") vektor = a;
    ASSERT_TRUE(vektor);
    // The chosen client is used, while the project, with none chosen, comes from the context.
    EXPECT_EQ(vektor->clientID, gewaehlt.id);
    EXPECT_EQ(vektor->projectID, kontext.defaultProjectID);
    ASSERT_EQ(store->relations(vektor->id, std::nullopt).size(), 1u);
    EXPECT_EQ(store->relations(vektor->id, std::nullopt)[0].targetID, *kontext.defaultBrandkitID);

    // With exactly one kit known, a missing link below can only be due to the kind of file.
    auto einKit = importBrowser({UUID::generate()});
    importiere(*einKit, {quelle("schrift.ttf"), quelle("OhneEndung")});
    std::optional<Asset> schrift, ohne;
    for (const auto& a : einKit->assets.value()) {
        if (a.name == "schrift") schrift = a;
        if (a.name == "OhneEndung") ohne = a;
    }
    ASSERT_TRUE(schrift && ohne);
    EXPECT_EQ(schrift->type, AssetType::font);
    EXPECT_TRUE(store->relations(schrift->id, std::nullopt).empty());
    EXPECT_FALSE(ohne->metadata.format);
    // A UUID's text has 32 hex digits and 4 hyphens, 36 characters in all; a trailing dot would
    // make it 37.
    EXPECT_EQ(ohne->url.filename().string().size(), 36u) << "no extension, no trailing dot";

    // The format is the extension in upper case, letters beyond ASCII too; the copy keeps it as it was.
    importiere(*einKit, {quelle("Plan.jpég")});
    std::optional<Asset> plan;
    for (const auto& a : einKit->assets.value())
        if (a.name == "Plan") plan = a;
    ASSERT_TRUE(plan);
    // The letter é takes more than one byte in UTF-8, so upper-casing the ASCII bytes alone would
    // give "JPéG".
    EXPECT_EQ(plan->metadata.format, "JPÉG");
    EXPECT_EQ(plan->url.extension().string(), ".jpég");
}

// Each file of an import asks for the brand kits and the selection when its turn comes: a kit that
// became the only one, or a client chosen, during the import counts for the files after it.
TEST_F(AssetLibraryDateienTest, EachFileTakesTheBrandKitsAndSelectionOfItsTurn) {
    const UUID einzig = UUID::generate();
    auto vm = browser();
    const Client spaeter = kunde("Später");
    int fragen = 0;
    // The first call, for a, selects the client and answers with two kits; the second, for b,
    // answers with one. Hence a gets neither link nor client, and b gets both. The captured locals
    // outlive the calls because importiere waits for the end of the import.
    vm->brandkitIDs = [&] {
        // A client chosen while the first file is imported counts from the second on.
        if (++fragen == 1) vm->selectedClient.set(spaeter);
        return fragen == 1 ? std::vector<UUID>{UUID::generate(), UUID::generate()}
                           : std::vector<UUID>{einzig};
    };
    importiere(*vm, {quelle("a.png"), quelle("b.png")});
    std::optional<Asset> a, b;
    for (const auto& asset : vm->assets.value()) {
        if (asset.name == "a") a = asset;
        if (asset.name == "b") b = asset;
    }
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(store->relations(a->id, std::nullopt).empty()) << "two kits when a came";
    ASSERT_EQ(store->relations(b->id, std::nullopt).size(), 1u);
    EXPECT_EQ(store->relations(b->id, std::nullopt)[0].targetID, einzig);
    // The client was selected from within a's own kit question and still doesn't reach a, so the
    // selection has to be read before the kits are asked for.
    EXPECT_FALSE(a->clientID);
    EXPECT_EQ(b->clientID, spaeter.id);
}

// A browser let go while its import runs still imports every file.
TEST_F(AssetLibraryDateienTest, AnImportRunsToItsLastFileWhenTheBrowserIsLetGo) {
    auto vm = importBrowser({});
    // Started without a callback and not waited for, so that the browser can be dropped while
    // files are still to come.
    vm->importURLs({quelle("a.png"), quelle("b.png"), quelle("c.png")});
    vm.reset();
    // With the model gone, the store is the one place left to watch. The main executor has to be
    // kept running here, or the import's remaining steps would get no turn; after 20 seconds the
    // wait ends and the check below reports the shortfall.
    reactive::MainExecutor::main().runUntil([&] { return store->allAssets().size() == 3; },
                                            std::chrono::seconds(20));
    EXPECT_EQ(store->allAssets().size(), 3u);
}

TEST_F(AssetLibraryDateienTest, AFileWhereTheStorageFolderBelongsFailsTheImport) {
    // A regular file takes the folder's name, so no copy can be created beneath it. The wide
    // permissions make the kind of the entry the cause of the failure, not its access rights.
    writeFile(daten / "assets", "kein Ordner");
    ::chmod((daten / "assets").c_str(), 0777);
    auto vm = importBrowser({});
    importiere(*vm, {quelle("foto.png")});
    EXPECT_EQ(vm->errorMessage.value(), "Asset konnte nicht importiert werden.");
    // No row may exist for a file whose copy was not made.
    EXPECT_TRUE(store->allAssets().empty());
}

// Where a reader is set, collection files go through it and yield one asset per item; everything
// else is copied as a plain file. The order is read off the store, which lists the latest import
// first here.
TEST_F(AssetLibraryDateienTest, CollectionsFirstThenFilesAndARejectedCollectionOnceAsAFile) {
    const auto bild = quelle("p.png");
    // The extension in capitals shows that collections are recognised whatever the case of the
    // letters.
    const auto sammlung = quelle("X.AFASSETS", "sammlung");
    std::vector<fs::path> gelesen;
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto vm = importBrowser({}, kontext);
    vm->afassetsSammlungLeser = [&](const fs::path& datei) {
        gelesen.push_back(datei);
        // Both items carry the same id, since the second is a copy with a new name. They still
        // become two rows, so an item's id can't serve as the identity of its asset.
        AFImportedAsset a(UUID::generate(), "Teil", "Formen", AFImportedAsset::Kind::plain, {});
        AFImportedCollection c("Sammlung", {a, a}, {0, 0, 0, 0, 0}, {});
        c.assets[1].name = "Teil 2";
        return c;
    };
    importiere(*vm, {bild, sammlung});
    EXPECT_EQ(gelesen, std::vector<fs::path>{sammlung});
    const auto alle = store->allAssets();
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(alle[0].name, "p") << "the picture comes after the collection";
    // An item has no file of its own: its url is a path beneath the collection file, such as
    // X.AFASSETS followed by an item name.
    EXPECT_EQ(alle[1].url.parent_path(), sammlung);
    EXPECT_EQ(alle[2].url.parent_path(), sammlung);
    // The callback comes once for the whole drop, not once per file or item.
    EXPECT_EQ(updates, 1);

    // A reader that rejects the file: imported once, as a file.
    vm->afassetsSammlungLeser = [](const fs::path&) -> AFImportedCollection {
        throw std::runtime_error("kaputt");
    };
    importiere(*vm, {quelle("Y.afassets")});
    // The two items and the picture made three rows; the rejected file adds one and not two.
    EXPECT_EQ(store->allAssets().size(), 4u);
    EXPECT_EQ(store->allAssets()[0].metadata.format, "AFASSETS");

    // Without a reader both are files, in drop order.
    vm->afassetsSammlungLeser = nullptr;
    importiere(*vm, {quelle("q.png"), quelle("Z.AFASSETS")});
    const auto danach = store->allAssets();
    ASSERT_EQ(danach.size(), 6u);
    // Z was dropped last and so stands first, which shows that the collection got no precedence
    // this time.
    EXPECT_EQ(danach[0].name, "Z");
    EXPECT_EQ(danach[1].name, "q");

    importiere(*vm, {});
    // Four drops so far, the empty one included, each with one callback.
    EXPECT_EQ(updates, 4) << "a drop of nothing still reloads and calls back";
    EXPECT_EQ(vm->assets.value().size(), 6u);
}

TEST_F(AssetLibraryDateienTest, FilesThatCannotBeImportedAreReportedAndTheOthersFollow) {
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto vm = importBrowser({}, kontext);
    // Opening a pipe for reading blocks until a writer appears, so the import has to turn it down
    // by its kind instead of trying to copy it.
    ASSERT_EQ(::mkfifo((ordner / "rohr.png").c_str(), 0600), 0);
    // The good file stands last, so it arrives only if the import goes on after both failures.
    importiere(*vm, {ordner / "fehlt.png", ordner / "rohr.png", quelle("da.png")});
    // The message outlasts the success that follows it; otherwise the user would not learn of the
    // two files left out.
    EXPECT_EQ(vm->errorMessage.value(), "Asset konnte nicht importiert werden.");
    ASSERT_EQ(vm->assets.value().size(), 1u);
    EXPECT_EQ(vm->assets.value()[0].name, "da");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dateinamen(daten / "assets").size(), 1u) << "no copy is left of the failed ones";
}

// A copy that fails after its target was made is not rolled back; no record refers to the part written.
TEST_F(AssetLibraryDateienTest, ACopyThatFailsHalfWayLeavesWhatItWrote) {
    auto vm = importBrowser({});
    // A regular file whose reading fails (address 0 is not mapped).
    importiere(*vm, {"/proc/self/mem"});
    EXPECT_EQ(vm->errorMessage.value(), "Asset konnte nicht importiert werden.");
    EXPECT_TRUE(store->allAssets().empty());
    // The copy's name is a new UUID the test can't know, so the folder is listed. The one entry
    // has zero bytes: the target was created, then the first read failed.
    const auto namen = dateinamen(daten / "assets");
    ASSERT_EQ(namen.size(), 1u);
    EXPECT_EQ(fs::file_size(daten / "assets" / *namen.begin()), 0u);
}

TEST_F(AssetLibraryDateienTest, OnlyLocalFileURIsAreTakenFromADrop) {
    // An empty host and localhost both mean this machine, and %20 becomes a space. The other host,
    // the https address, the bare path and the name with an encoded zero byte are dropped without
    // an error; a zero byte would end the path early in system calls.
    EXPECT_EQ(AssetLibraryViewModel::lokaleDateien({"file:///tmp/Bild%20eins.png", "file://localhost/a/b",
                                                    "file://server/c", "https://x/y", "file:///bad%00name",
                                                    "/roh"}),
              (std::vector<fs::path>{"/tmp/Bild eins.png", "/a/b"}));
}

// An exported file is named after the asset plus the extension of its source. If that name is
// taken, a number from 2 upwards is put before the extension.
TEST_F(AssetLibraryDateienTest, ExportNeverOverwritesAndNeverWritesThroughALink) {
    auto vm = browser();
    const auto planEins = bibliotheksAsset("Plan", AssetType::document);
    auto planZwei = bibliotheksAsset("Plan", AssetType::document);
    auto plan1 = planEins;
    plan1.url = quelle("eins.pdf", "1");
    planZwei.url = quelle("zwei.pdf", "2");
    vm->assets.set({plan1, planZwei});
    vm->waehle(plan1, false);
    vm->waehle(planZwei, true);
    // Neither of the two levels exists yet; the export creates them.
    const auto ziel = ordner / "export" / "tief";
    EXPECT_EQ(vm->exportiereAuswahl(ziel), 2);
    EXPECT_EQ(vm->exportiereAuswahl(ziel), 2);
    // The first run writes "Plan.pdf" and "Plan 2.pdf". The second finds both taken and goes on
    // with 3 and 4, although the assets are the same.
    EXPECT_EQ(dateinamen(ziel),
              (std::set<std::string>{"Plan.pdf", "Plan 2.pdf", "Plan 3.pdf", "Plan 4.pdf"}));
    EXPECT_EQ(vm->hinweis.value(), asset_library_texte::text("assetLibrary.export.fertig", int64_t{2}));

    // A slash in a name would point into a subfolder, so it becomes a hyphen: "a/b" is written as
    // "a-b".
    auto ab = bibliotheksAsset("a/b", AssetType::document);
    ab.url = plan1.url;
    // The extension is appended even if the name already ends in it, giving "Plan.pdf.pdf".
    auto mitEndung = bibliotheksAsset("Plan.pdf", AssetType::document);
    mitEndung.url = plan1.url;
    // Without a name the source's file name is used, here one without an extension.
    auto ohneName = bibliotheksAsset("", AssetType::other);
    ohneName.url = quelle("LIESMICH");
    vm->assets.set({ab, mitEndung, ohneName});
    vm->selectedIDs.set({ab.id, mitEndung.id, ohneName.id});
    const auto zweites = ordner / "zweites";
    fs::create_directories(zweites);
    // The link's target does not exist, so a check that follows links would take "a-b.pdf" for a
    // free name, and writing there would create the target. The link has to count as taken, which
    // moves the export to "a-b 2.pdf".
    fs::create_symlink(ordner / "ziel-des-links.pdf", zweites / "a-b.pdf");
    EXPECT_EQ(vm->exportiereAuswahl(zweites), 3);
    // Four entries for three exports, because the link itself is listed too.
    EXPECT_EQ(dateinamen(zweites),
              (std::set<std::string>{"a-b.pdf", "a-b 2.pdf", "Plan.pdf.pdf", "LIESMICH"}));
    EXPECT_FALSE(fs::exists(ordner / "ziel-des-links.pdf")) << "nothing is written through a dangling link";
    EXPECT_TRUE(fs::is_symlink(zweites / "a-b.pdf"));

    // Both the set of ids and the focused asset are cleared, so that nothing is left to count as
    // selected.
    vm->selectedIDs.set({});
    vm->selectedAsset.set(std::nullopt);
    // An empty selection is no error: the folder is created and the notice reports zero.
    EXPECT_EQ(vm->exportiereAuswahl(ordner / "leer"), 0);
    EXPECT_TRUE(fs::is_directory(ordner / "leer"));
    EXPECT_EQ(vm->hinweis.value(), asset_library_texte::text("assetLibrary.export.fertig", int64_t{0}));

    // A source that does not exist makes the export throw; it does not just return a smaller
    // count.
    auto fehlt = bibliotheksAsset("Fehlt", AssetType::document);
    fehlt.url = ordner / "gibtEsNicht.pdf";
    vm->assets.set({plan1, fehlt});
    vm->selectedIDs.set({plan1.id, fehlt.id});
    EXPECT_THROW(vm->exportiereAuswahl(ordner / "dritter"), AssetLibraryFehler);
    EXPECT_EQ(dateinamen(ordner / "dritter"), std::set<std::string>{"Plan.pdf"}) << "copies made so far stay";
    // A regular file stands where the target folder should be, so no folder can be created there.
    writeFile(ordner / "datei", "x");
    EXPECT_THROW(vm->exportiereAuswahl(ordner / "datei"), AssetLibraryFehler);
}

TEST_F(AssetLibraryDateienTest, DeletingRemovesOnlyTheLibrarysOwnCopy) {
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto vm = importBrowser({}, kontext);
    const auto aussen = quelle("aussen.png");
    importiere(*vm, {quelle("foto.png")});
    ASSERT_EQ(vm->assets.value().size(), 1u);
    const Asset importiert = vm->assets.value()[0];
    const AssetTime jetzt = assetNow();
    // A pending record stands for work still queued. The deletion has to take it along, or a later
    // dequeue would hand out a job for an asset that no longer exists.
    store->saveThumbnailRecord(
        ThumbnailRecord(importiert.id, 80, 80, 2, "", std::nullopt, ThumbnailStatus::pending, jetzt, jetzt));
    // The import has already raised the counter; from zero, the check below counts the deletion
    // alone.
    updates = 0;

    warte([&](auto fertig) { vm->deleteAsset(importiert, fertig); });
    EXPECT_FALSE(store->asset(importiert.id));
    EXPECT_TRUE(store->thumbnailRecords(importiert.id).empty());
    EXPECT_TRUE(store->dequeueThumbnailJobs(-1).empty());
    EXPECT_FALSE(fs::exists(importiert.url));
    EXPECT_TRUE(vm->assets.value().empty());
    EXPECT_EQ(updates, 1);

    // A file elsewhere, and a collection file shared by two assets, stay.
    auto fremd = bibliotheksAsset("aussen");
    fremd.url = aussen;
    store->save(fremd);
    const auto sammlung = quelle("S.afassets");
    auto teilEins = bibliotheksAsset("Teil 1");
    // The path leads beneath a regular file, so no such file exists on its own. Deleting the asset
    // may remove its row but must not touch the collection, which the second item still needs.
    teilEins.url = sammlung / "1.afasset";
    auto teilZwei = bibliotheksAsset("Teil 2");
    teilZwei.url = sammlung / "2.afasset";
    store->save(teilEins);
    store->save(teilZwei);
    warte([&](auto fertig) { vm->deleteAsset(fremd, fertig); });
    warte([&](auto fertig) { vm->deleteAsset(teilEins, fertig); });
    EXPECT_TRUE(fs::exists(aussen));
    EXPECT_TRUE(fs::exists(sammlung));
    EXPECT_TRUE(store->asset(teilZwei.id));

    // A row whose file is already gone is still deleted.
    auto weg = bibliotheksAsset("weg");
    // No file is written here, so the removal on disk finds nothing; that must not keep the row
    // alive.
    weg.url = daten / "assets" / "weg.png";
    store->save(weg);
    warte([&](auto fertig) { vm->deleteAsset(weg, fertig); });
    EXPECT_FALSE(store->asset(weg.id));
}

// Deleting an asset drops its thumbnails from the library's repository: the cached bitmaps, the JPEG
// files and the rows; another asset's stay.
TEST_F(AssetLibraryDateienTest, DeletingDropsTheAssetsThumbnailFilesAndCacheEntries) {
    auto vm = importBrowser({});
    const auto ablage = ThumbnailRepository::create({.cacheDirectory = ordner / "vorschauen"});
    // Set before the import, because that is when the repository receives the browser's store.
    vm->vorschauen = ablage;
    importiere(*vm, {quelle("weg.png"), quelle("bleibt.png")});
    ASSERT_EQ(vm->assets.value().size(), 2u);
    // The import handed the browser's store to the repository, so what it files has rows there.
    const platform::RGBAImage bild{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
    // The paths are noted now because the row that holds them is gone after the deletion.
    std::map<std::string, fs::path> dateien;
    for (const auto& asset : vm->assets.value()) {
        ablage->storeThumbnail(asset.id, {4, 4}, 1, bild, std::nullopt, ThumbnailStatus::ready);
        const auto record = store->thumbnailRecord(asset.id, 4, 4, 1);
        ASSERT_TRUE(record) << asset.name;
        ASSERT_TRUE(fs::exists(record->cachePath)) << asset.name;
        dateien[asset.name] = record->cachePath;
    }
    ASSERT_EQ(ablage->memoryCacheCount(), 2u);
    // Copied out of the list, since the deletion changes the list while the asset is still needed
    // for the checks.
    const auto weg = *std::find_if(vm->assets.value().begin(), vm->assets.value().end(),
                                   [](const Asset& a) { return a.name == "weg"; });

    warte([&](auto fertig) { vm->deleteAsset(weg, fertig); });
    EXPECT_FALSE(fs::exists(dateien["weg"]));
    EXPECT_TRUE(store->thumbnailRecords(weg.id).empty());
    EXPECT_EQ(ablage->memoryCacheCount(), 1u);
    EXPECT_TRUE(fs::exists(dateien["bleibt"]));
    // The repository lets go of the store before the fixture is torn down.
    ablage->setStore(nullptr);
}

// An imported collection leaves one ready 256 x 256 preview per item at scale 1, without a content hash,
// in the repository it is given, which takes the browser's store; an item with nothing to draw gets its
// placeholder card.
TEST_F(AssetLibraryDateienTest, ACollectionFilesOnePreviewPerItem) {
    auto vm = importBrowser({});
    const auto ablage = ThumbnailRepository::create({.cacheDirectory = ordner / "vorschauen"});
    vm->vorschauen = ablage;
    vm->afassetsSammlungLeser = [](const fs::path&) {
        // This item has no nodes and so nothing to draw. The next one holds a rectangle of 40 by
        // 20, which is not square but is still filed as 256 by 256.
        const AFImportedAsset leer(UUID::generate(), "Leer", "Formen", AFImportedAsset::Kind::plain, {});
        const AFImportedNode knoten({}, AFImportedNode::Kind::rectangle, AFImportedRect{0, 0, 40, 20}, {},
                                    std::nullopt, std::nullopt, std::nullopt);
        const AFImportedAsset flaeche(UUID::generate(), "Flaeche", "Formen", AFImportedAsset::Kind::plain,
                                      {knoten});
        return AFImportedCollection("Karten", {leer, flaeche}, {0, 0, 0, 0, 0}, {});
    };
    importiere(*vm, {quelle("K.afassets")});
    const auto alle = store->allAssets();
    ASSERT_EQ(alle.size(), 2u);
    for (const auto& asset : alle) {
        const auto record = store->thumbnailRecord(asset.id, 256, 256, 1);
        ASSERT_TRUE(record) << asset.name;
        EXPECT_EQ(record->status, ThumbnailStatus::ready);
        EXPECT_FALSE(record->contentHash);
        EXPECT_TRUE(fs::exists(record->cachePath)) << record->cachePath;
        // One record in total, so the import filed no further sizes or scales.
        EXPECT_EQ(store->thumbnailRecords(asset.id).size(), 1u);
    }
    ablage->setStore(nullptr);
}

TEST_F(AssetLibraryDateienTest, TwoRowsOnOneCopyKeepTheFileUntilTheLastGoes) {
    auto vm = importBrowser({});
    importiere(*vm, {quelle("foto.png")});
    const Asset erstes = vm->assets.value()[0];
    // A second row reaching the same copy through another spelling of its path.
    auto zweites = bibliotheksAsset("zweites");
    // "assets/./name" differs as text from "assets/name" but leads to the same file. Comparing the
    // stored paths letter by letter would miss this row and remove the copy too early.
    zweites.url = daten / "assets" / "." / erstes.url.filename();
    store->save(zweites);
    warte([&](auto fertig) { vm->deleteAsset(erstes, fertig); });
    EXPECT_TRUE(fs::exists(erstes.url));
    warte([&](auto fertig) { vm->deleteAsset(zweites, fertig); });
    EXPECT_FALSE(fs::exists(erstes.url));
}

// A bundled asset belongs to a document, so the browser is opened for that document. The refused
// deletion still calls back and explains itself through errorMessage.
TEST_F(AssetLibraryDateienTest, StockAssetsAreNotDeleted) {
    const UUID dokument = UUID::generate();
    auto stock = bibliotheksAsset("stock", AssetType::image, AssetSource::bundle);
    stock.metadata.importDocumentID = dokument;
    store->save(stock);
    auto vm = browser(dokument);
    lade(*vm);
    warte([&](auto fertig) { vm->deleteAsset(stock, fertig); });
    EXPECT_TRUE(store->asset(stock.id));
    EXPECT_EQ(vm->errorMessage.value(), asset_library_texte::text("grundbestand.loeschGeschuetzt"));
    // If the lookup merely returned its key, the comparison above would hold as well; this one
    // shows that a text exists for it.
    EXPECT_NE(*vm->errorMessage.value(), "grundbestand.loeschGeschuetzt");
}

TEST_F(AssetLibraryDateienTest, ReloadingAnAssetShowsTheStoredValues) {
    int updates = 0;
    KontextEntwurf kontext;
    kontext.onUpdate = [&] { ++updates; };
    auto a = bibliotheksAsset("Alt");
    store->save(a);
    auto vm = browser(std::nullopt, kontext);
    lade(*vm);
    auto geaendert = a;
    geaendert.name = "Neu";
    // Saved past the view model, which still holds the old name in its list until the reload.
    store->save(geaendert);

    // The selection holds its own copy of the asset with the name "Alt", so refreshing the list
    // alone would leave it outdated.
    vm->selectedAsset.set(a);

    warte([&](auto fertig) { vm->reloadAsset(a, fertig); });
    EXPECT_EQ(vm->assets.value()[0].name, "Neu");
    EXPECT_EQ(vm->filteredAssets.value()[0].name, "Neu");
    ASSERT_TRUE(vm->selectedAsset.value());
    EXPECT_EQ(vm->selectedAsset.value()->name, "Neu") << "the inspector follows the saved edit";
    EXPECT_EQ(updates, 1);

    // An asset no longer listed leaves the selection as it is, even with the selected id.
    auto verschwunden = bibliotheksAsset("Weg");
    vm->selectedAsset.set(verschwunden);
    warte([&](auto fertig) { vm->reloadAsset(verschwunden, fertig); });
    EXPECT_EQ(vm->assets.value().size(), 1u);
    EXPECT_EQ(vm->selectedAsset.value()->name, "Weg");
    EXPECT_EQ(updates, 2);

    // Another asset selected: reloading this one does not touch it.
    auto anderes = bibliotheksAsset("Anderes");
    vm->selectedAsset.set(anderes);
    warte([&](auto fertig) { vm->reloadAsset(a, fertig); });
    EXPECT_EQ(vm->selectedAsset.value()->id, anderes.id);
    EXPECT_EQ(updates, 3);
}

} // namespace asset_library_dateien_tests
