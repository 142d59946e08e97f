/*
 * Runs the cleanup service on real files and a real SQLite store in temporary folders and compares
 * its report with what is left on disk, in the store and in the log. The fixture tests lay out
 * files and rows so that they agree or differ in chosen ways, then start a pass for the whole
 * library or for one document. The last test drives the background loop and follows it through its
 * count of finished passes. The log sink, the default thumbnail invalidator and the folder
 * override are process-wide, so tests that set them also put them back.
 */
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/store/AssetCleanupService.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <thread>
#include <type_traits>

namespace asset_cleanup_service_tests {

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;
using kelvo::assets::testing::writeFile;

// A report is made with its four fields.
static_assert(!std::is_default_constructible_v<AssetCleanupReport>);

namespace {

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor detaches it before the members go; the mutex allows lines to arrive from other
// threads.
struct LogCapture {
    std::mutex mutex;
    std::vector<std::pair<std::string, AssetLogDetails>> lines;
    LogCapture() {
        setAssetLogSink([this](AssetLogLevel, const std::string& m, const AssetLogDetails& d) {
            std::lock_guard lock(mutex);
            lines.emplace_back(m, d);
        });
    }
    ~LogCapture() { setAssetLogSink({}); }
};

// The store and the service are built from the members above them, so the declaration order
// matters. The pause of 3600 seconds plays no part unless a test starts the loop; the other tests
// call a pass directly.
struct CleanupFixture : ::testing::Test {
    TestFolder folder;
    std::filesystem::path assetDir = folder / "assets";
    std::filesystem::path thumbDir = folder / "thumbs";
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(folder / "KelvoAssetKit.sqlite");
    std::shared_ptr<AssetCleanupService> service =
        AssetCleanupService::create(store, assetDir, thumbDir, 3600);

    // Saves only the row. Whether a file exists at `url` is up to the test, which is how missing
    // files and files without a row are set up.
    Asset add(const std::string& name, const std::filesystem::path& url,
              AssetSyncStatus status = AssetSyncStatus::local) {
        const AssetTime jetzt = assetNow();
        Asset a(UUID::generate(), name, url, AssetType::other, AssetSource::local, {}, {}, jetzt, jetzt,
                status);
        store->save(a);
        return a;
    }
};

} // namespace

TEST(AssetCleanupService, WithoutStoreReportsOneError) {
    LogCapture log;
    // The paths lead nowhere on purpose: without a store both kinds of cleanup end with the one
    // error and zero counts, and nothing is logged.
    auto service = AssetCleanupService::create(nullptr, "/nirgends", "/nirgends", 1);
    AssetCleanupReport expected{0, 0, 0, {"Kein AssetStore verfügbar."}};
    EXPECT_EQ(service->runCleanup(), expected);
    EXPECT_EQ(service->bereinigeDokument(UUID::generate()), expected);
    EXPECT_TRUE(log.lines.empty());
}

TEST(AssetCleanupService, PauseIsWholeSeconds) {
    // The fraction is cut off, not rounded: 90.7 becomes 90 and 0.4 becomes 0. Negative values and
    // NaN also give 0; NaN has no integer value, so it cannot simply be converted.
    EXPECT_EQ(AssetCleanupService::pauseFor(90.7), std::chrono::seconds(90));
    EXPECT_EQ(AssetCleanupService::pauseFor(0.4), std::chrono::seconds(0));
    EXPECT_EQ(AssetCleanupService::pauseFor(-3), std::chrono::seconds(0));
    EXPECT_EQ(AssetCleanupService::pauseFor(std::nan("")), std::chrono::seconds(0));
}

// A caches folder that could not be moved to its new name keeps serving under its old one; the
// thumbnails found there are the ones to clean.
TEST(AssetCleanupService, DefaultThumbnailFolderUsesTheSuiteCachesFolderName) {
    TestFolder folder;
    platform::PlatformFolders::setOverrideRoot(folder.path);
    ui::SuiteNamespace::resetForTesting();
    const auto caches = folder / "cache";
    std::filesystem::create_directories(caches / ui::SuiteNamespace::legacyDataFolderName);
    // A dangling link at the new name makes the move fail.
    std::filesystem::create_symlink(folder / "nirgends", caches / ui::SuiteNamespace::targetDataFolderName);
    EXPECT_EQ(AssetCleanupService::defaultThumbnailDirectory(),
              caches / ui::SuiteNamespace::legacyDataFolderName / "Thumbnails" / "Assets");
    // Both settings outlast the test, so they are put back for the tests that run after it.
    ui::SuiteNamespace::resetForTesting();
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

TEST_F(CleanupFixture, ConsistentLibraryChangesNothing) {
    LogCapture log;
    writeFile(assetDir / "a.png", "a");
    auto a = add("a", assetDir / "a.png");
    writeFile(thumbDir / "ab" / "t.jpg", "t");
    // The record naming this file is what keeps it; in the full pass below, .jpg files without a
    // record are removed.
    store->saveThumbnailRecord({a.id,
                                64,
                                64,
                                1,
                                (thumbDir / "ab" / "t.jpg").string(),
                                {},
                                ThumbnailStatus::ready,
                                assetNow(),
                                assetNow()});
    EXPECT_EQ(service->runCleanup(), AssetCleanupReport(0, 0, 0, {}));
    // A pass that finds nothing to do stays silent.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(std::filesystem::exists(thumbDir / "ab" / "t.jpg"));
}

TEST_F(CleanupFixture, FullPass) {
    LogCapture log;
    TestFolder outside;
    // Marked for deletion: inside the folder the file goes, outside only the row.
    writeFile(assetDir / "weg.png", "x");
    add("weg", assetDir / "weg.png", AssetSyncStatus::pendingDelete);
    writeFile(outside / "fremd.png", "user file");
    add("fremd", outside / "fremd.png", AssetSyncStatus::pendingDelete);
    // Kept: a plain file, a file in a sub-folder, an import path below a file, a file reached by a link.
    writeFile(assetDir / "bleibt.png", "x");
    add("bleibt", assetDir / "bleibt.png");
    // Known files are matched below sub-folders too, so "sub" is not taken for a stray folder.
    writeFile(assetDir / "sub" / "tief.png", "x");
    add("tief", assetDir / "sub" / "tief.png");
    writeFile(assetDir / "samm.afassets", "x");
    // The row points to a place inside a container that is a plain file. The row protects the
    // container from removal, although its own path cannot exist and counts as missing.
    add("import", assetDir / "samm.afassets" / "0A.afasset");
    writeFile(outside / "ziel.png", "x");
    // No row names the link itself. It is kept because its target is the path of the row "ziel".
    std::filesystem::create_symlink(outside / "ziel.png", assetDir / "link.png");
    add("ziel", outside / "ziel.png");
    add("fehlt", outside / "fehlt.png");
    // Strays.
    writeFile(assetDir / "stray.png", "x");
    writeFile(assetDir / ".versteckt", "x");
    // No row points below this folder, so it goes as a whole and counts once, not once per file in
    // it.
    writeFile(assetDir / "leer" / "x.txt", "x");
    // Thumbnails.
    writeFile(thumbDir / "aa" / "frei.jpg", "x");
    // The extension is compared without regard to case, so this file goes as well, while the .png
    // beside it is left alone.
    writeFile(thumbDir / "aa" / "FREI2.JPG", "x");
    writeFile(thumbDir / "aa" / "notiz.png", "x");

    auto report = service->runCleanup();
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // Two rows marked for deletion plus three strays: stray.png, .versteckt and the folder leer.
    // The row "fremd" counts although its file outside the asset folder stays.
    EXPECT_EQ(report.removedAssetFiles, 2 + 3);
    EXPECT_EQ(report.removedThumbnailFiles, 2);
    // fehlt, and the import path (a file, not a folder, holds it)
    EXPECT_EQ(report.missingAssetFiles, 2);
    EXPECT_TRUE(std::filesystem::exists(outside / "fremd.png"));
    for (const char* kept : {"bleibt.png", "sub/tief.png", "samm.afassets", "link.png"})
        EXPECT_TRUE(std::filesystem::exists(assetDir / kept)) << kept;
    for (const char* gone : {"weg.png", "stray.png", ".versteckt", "leer"})
        EXPECT_FALSE(std::filesystem::exists(assetDir / gone)) << gone;
    EXPECT_TRUE(std::filesystem::exists(thumbDir / "aa" / "notiz.png"));
    // Stops the test here if the number is wrong, since the next checks index into the vector.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "asset_cleanup");
    EXPECT_EQ(log.lines[0].second,
              (AssetLogDetails{
                  {"removedAssetFiles", "5"}, {"removedThumbnailFiles", "2"}, {"missingAssetFiles", "2"}}));
}

TEST_F(CleanupFixture, FailedListingDeletesNothing) {
    LogCapture log;
    writeFile(assetDir / "a.png", "x");
    add("a", assetDir / "a.png");
    writeFile(thumbDir / "t.jpg", "x");
    // Without its table every asset listing fails.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "KelvoAssetKit.sqlite").c_str(), &raw), SQLITE_OK);
    // With foreign keys enabled, SQLite deletes the table's rows before dropping it, which could
    // fail on or change tables that refer to it. Switching them off removes just this table.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA foreign_keys=OFF; DROP TABLE assets;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    auto report = service->runCleanup();
    // The pass goes on after the first failure, and the later steps add errors of their own.
    EXPECT_GE(report.errors.size(), 3u);
    EXPECT_EQ(report.totalRemoved(), 0);
    // A failed listing must not be read as an empty library: then a.png would look like a stray
    // and be deleted. The thumbnail has no record and would go in a working pass, yet it stays
    // too.
    EXPECT_TRUE(std::filesystem::exists(assetDir / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(thumbDir / "t.jpg"));
    // The first line shows that assets marked for deletion are handled before the other steps.
    EXPECT_EQ(log.lines.front().first, "Asset-Cleanup für pendingDelete fehlgeschlagen");
    EXPECT_EQ(log.lines.front().second.at(0).first, "error");
}

TEST_F(CleanupFixture, DocumentCleanup) {
    LogCapture log;
    auto doc = UUID::generate();
    std::vector<UUID> invalidated;
    service->setThumbnailInvalidator([&](const UUID& id) { invalidated.push_back(id); });
    writeFile(assetDir / "d.png", "x");
    auto mine = add("mine", assetDir / "d.png");
    mine.metadata.importDocumentID = doc;
    // Saving again under the same id updates the row, now tied to the document; "other" gets no
    // document and must survive.
    store->save(mine);
    add("other", assetDir / "o.png");

    // A document without assets gives an empty report and no log line; the single line checked at
    // the end belongs to the next call.
    EXPECT_EQ(service->bereinigeDokument(UUID::generate()), AssetCleanupReport(0, 0, 0, {}));
    EXPECT_EQ(service->bereinigeDokument(doc), (AssetCleanupReport{1, 0, 0, {}}));
    EXPECT_EQ(invalidated, std::vector<UUID>{mine.id});
    EXPECT_FALSE(std::filesystem::exists(assetDir / "d.png"));
    EXPECT_EQ(store->allAssets().size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "asset_cleanup_document");
}

// A service told nothing drops the removed assets' thumbnails through the process-wide repository's
// invalidate, as the default service does.
TEST_F(CleanupFixture, DocumentCleanupInvalidatesThroughTheSharedRepository) {
    std::vector<UUID> invalidated;
    AssetCleanupService::setDefaultThumbnailInvalidator([&](const UUID& id) { invalidated.push_back(id); });
    auto doc = UUID::generate();
    // No file is written here, yet the report expects 1: the first number counts the removed
    // asset, not a file deleted from disk.
    auto mine = add("mine", assetDir / "d.png");
    mine.metadata.importDocumentID = doc;
    store->save(mine);
    EXPECT_EQ(service->bereinigeDokument(doc), (AssetCleanupReport{1, 0, 0, {}}));
    // The callback refers to a local vector, so it is taken out before the test ends.
    AssetCleanupService::setDefaultThumbnailInvalidator({});
    EXPECT_EQ(invalidated, std::vector<UUID>{mine.id});
}

TEST_F(CleanupFixture, LoopRunsOnceAtStartAndRestarts) {
    auto fast = AssetCleanupService::create(store, assetDir, thumbDir, 3600);
    fast->start();
    // A second start while the loop runs must not add another loop.
    fast->start();
    // Polls every 10 ms for up to about a minute and goes on as soon as the pass is done, so a
    // slow machine does not fail the test.
    for (int i = 0; i < 6000 && fast->completedPasses() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Gives a wrongly started second loop time to finish its pass, which would raise the count to
    // 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(fast->completedPasses(), 1); // one loop, waiting out its hour
    // The loop is in its one-hour pause here, so stopping has to interrupt the wait rather than
    // sit it out.
    fast->stop();
    EXPECT_FALSE(fast->isRunning());
    fast->start();
    for (int i = 0; i < 6000 && fast->completedPasses() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The count carries on across a restart: one pass before the stop and one after.
    EXPECT_EQ(fast->completedPasses(), 2);

    // Half a second is cut to a pause of 0, so the passes follow each other without waiting.
    auto busy = AssetCleanupService::create(store, assetDir, thumbDir, 0.5);
    busy->start();
    for (int i = 0; i < 6000 && busy->completedPasses() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop is still running while the count is read, so only a lower bound can be checked.
    EXPECT_GE(busy->completedPasses(), 3); // back to back
    // Drops the test's only reference without calling stop first.
    busy.reset();                          // ending the service ends its loop
}

} // namespace asset_cleanup_service_tests
