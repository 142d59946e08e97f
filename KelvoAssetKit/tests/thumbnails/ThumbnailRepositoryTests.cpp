// The thumbnail repository: keys, files and rows of one thumbnail, the memory cache's eviction, queue
// priorities, invalidation and the orphan sweep, judged from the database (sqlite3) and the files
// (ImageMagick's identify).
#include "KelvoAssetKit/tests/thumbnails/ThumbnailTestSupport.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <fstream>
#include <limits>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::thumbnail_test;
namespace fs = std::filesystem;

namespace {

// A ready event names its asset, size and scale.
static_assert(!std::is_default_constructible_v<ThumbnailReadyEvent>);

// Takes the generator's place and draws nothing, so queued rows stay in the database for the tests
// to read. The counter is atomic so that it stays right whichever thread reports work.
struct CountingNotifier : ThumbnailWorkNotifier {
    std::atomic<int> calls{0};
    void notifyWorkAvailable() override { ++calls; }
};

class ThumbnailRepositoryTest : public ::testing::Test {
protected:
    // Each call gives a repository with an empty memory cache over the same cache folder,
    // notification centre, log and notifier. A second one therefore shows what can be found from
    // rows and files alone. The store may be null.
    std::shared_ptr<ThumbnailRepository> makeRepository(std::shared_ptr<AssetStore> store) {
        ThumbnailRepository::Options options;
        options.store = std::move(store);
        options.cacheDirectory = folder.cache;
        options.notificationCenter = center;
        options.logger = log.logger();
        auto repository = ThumbnailRepository::create(std::move(options));
        repository->setGenerator(notifier);
        return repository;
    }
    // Reads the queue with the sqlite3 program instead of the store under test. Each entry becomes
    // a line such as "<id>|10", sorted by ID.
    std::string queue() const {
        return sqlite(folder.dbPath, "SELECT asset_id, priority FROM thumbnail_queue ORDER BY asset_id");
    }

    StoreFolder folder;
    CapturedLog log;
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> center =
        std::make_shared<reactive::LinkedObjectNotificationCenter>();
    std::shared_ptr<CountingNotifier> notifier = std::make_shared<CountingNotifier>();
    // Members are initialised in the order they are declared, and makeRepository reads folder,
    // log, center and notifier. This one has to stay below those four.
    std::shared_ptr<ThumbnailRepository> repository = makeRepository(folder.store);
    // Rows and queue entries need the asset's row.
    UUID savedAsset() {
        const Asset a = makeAsset(folder.folder / (UUID::generate().uuidString() + ".png"));
        folder.store->save(a);
        return a.id;
    }
    // Saves its row through folder.store while the fixture is being built, so it too must come
    // after folder.
    UUID asset = savedAsset();
};

TEST_F(ThumbnailRepositoryTest, FractionalSizeGivesWholePointsInKeyAndRowAndWholePixelsInTheFile) {
    if (!testwerkzeuge::programmVorhanden("sqlite3") || !testwerkzeuge::programmVorhanden("identify"))
        KELVO_WERKZEUG_FEHLT("sqlite3 or identify missing");
    std::vector<reactive::LinkedObjectNotification> posted;
    // The observer calls back into the repository while the notification is being delivered. If
    // the repository posted while holding a lock that its lookup needs, the test would hang here.
    center->addObserver(ThumbnailRepository::readyNotificationName,
                        [&](const reactive::LinkedObjectNotification& n) {
                            posted.push_back(n);
                            // Observers ask again; the image is in memory by now.
                            EXPECT_TRUE(repository->thumbnail(asset, {100.7, 50.2}, 1.5));
                        });
    const ThumbnailSize size{100.7, 50.2};
    // Points are cut, not rounded: 100.7 becomes 100 and 50.2 becomes 50. The scale keeps a
    // decimal even when whole, so 2 is written as 2.0.
    EXPECT_EQ(ThumbnailRepository::cacheKey(asset, size, 1.5), asset.uuidString() + "|100x50|1.5");
    EXPECT_EQ(ThumbnailRepository::cacheKey(asset, {128, 96}, 2), asset.uuidString() + "|128x96|2.0");

    // The pixels come from the uncut size: 100.7 x 1.5 = 151.05 gives 151 and 50.2 x 1.5 = 75.3
    // gives 75. Starting from the whole points, the width would be 150.
    repository->storeThumbnail(asset, size, 1.5, solidImage(151, 75), std::string("hash-1"),
                               ThumbnailStatus::ready);

    const std::string id = asset.uuidString();
    const fs::path file = folder.cache / id.substr(0, 2) / (id + "_151x75.jpg");
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(testwerkzeuge::befehlsAusgabe("identify -format '%m %wx%h' '" + file.string() + "'"),
              "JPEG 151x75");
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT width, height, scale, cache_path, content_hash, status "
                                    "FROM asset_thumbnails"),
              "100|50|1.5|" + file.string() + "|hash-1|ready\n");

    ASSERT_EQ(posted.size(), 1u);
    // any_cast throws if the stored type differs, so these lines fix the types observers must cast
    // to as well as the values. The size is compared with the fractional one passed in.
    const auto& info = *posted[0].userInfo;
    EXPECT_EQ(std::any_cast<UUID>(info.at("assetID")), asset);
    EXPECT_EQ(std::any_cast<ThumbnailSize>(info.at("size")), size);
    EXPECT_EQ(std::any_cast<double>(info.at("scale")), 1.5);
    EXPECT_EQ(repository->thumbnailReadyEvents()->tryNext(), (ThumbnailReadyEvent{asset, size, 1.5}));
    EXPECT_FALSE(repository->thumbnailReadyEvents()->tryNext());

    // A second repository (empty memory) finds the file through the row.
    const auto fresh = makeRepository(folder.store);
    // Other fractions, same key: 100.2 and 50.9 are also cut to 100x50. Their own pixels would be
    // 150x76, so a width of 151 proves that the file was found by the path in the row and not by a
    // name worked out from this request.
    const auto loaded = fresh->thumbnail(asset, {100.2, 50.9}, 1.5);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 151u);
    // An answered request must not leave a job behind.
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT count(*) FROM thumbnail_queue"), "0\n");
}

TEST_F(ThumbnailRepositoryTest, SamePixelsAtTwoScalesShareOneFileNamedByBothRows) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    // 128 x 2 and 256 x 1 both come to 256 pixels. The keys differ, so there are two rows, but the
    // file name holds just the asset and the pixels and is therefore the same.
    repository->storeThumbnail(asset, {128, 128}, 2, solidImage(256, 256, 255, 0, 0), std::nullopt,
                               ThumbnailStatus::ready);
    repository->storeThumbnail(asset, {256, 256}, 1, solidImage(256, 256, 0, 0, 255), std::nullopt,
                               ThumbnailStatus::ready);
    const std::string id = asset.uuidString();
    const fs::path file = folder.cache / id.substr(0, 2) / (id + "_256x256.jpg");
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT width, scale, cache_path FROM asset_thumbnails ORDER BY scale"),
              "256|1.0|" + file.string() + "\n128|2.0|" + file.string() + "\n");
    // The second store overwrote the file: blue now.
    const auto image = platform::ImageReader::decodeFile(file);
    // JPEG is lossy, so the first pixel is tested against limits and not against exactly 0 red and
    // 255 blue.
    EXPECT_LT(image.pixels[0], 30);
    EXPECT_GT(image.pixels[2], 220);
}

TEST_F(ThumbnailRepositoryTest, TheHundredAndFirstKeyEvictsTheLeastRecentlyUsedUnlessAHitTouchedIt) {
    // The width makes each key different: i = 7 is stored as 7x1 points at scale 1, with an image
    // of 7x1 pixels.
    const auto storeSize = [&](int i) {
        repository->storeThumbnail(asset, {double(i), 1}, 1, solidImage(i, 1), std::nullopt,
                                   ThumbnailStatus::ready);
    };
    for (int i = 1; i <= 100; ++i)
        storeSize(i);
    // Without the files only memory can answer.
    fs::remove_all(folder.cache);
    // Key 1 is the oldest entry until this hit. Afterwards key 2 is the oldest and has to make
    // room for key 101.
    ASSERT_TRUE(repository->thumbnail(asset, {1, 1}, 1)); // touched: now the most recent
    storeSize(101);
    EXPECT_EQ(repository->memoryCacheCount(), 100u);
    EXPECT_TRUE(repository->thumbnail(asset, {1, 1}, 1));
    // The row of 2x1 still exists, but its file was deleted above, so losing the memory entry
    // makes this a miss.
    EXPECT_FALSE(repository->thumbnail(asset, {2, 1}, 1)); // the least recently used went
    // Still present, so storing one key too many pushed out a single entry and not a batch.
    EXPECT_TRUE(repository->thumbnail(asset, {3, 1}, 1));
    EXPECT_TRUE(repository->thumbnail(asset, {101, 1}, 1));
}

TEST_F(ThumbnailRepositoryTest, QueueKeepsTheHigherPriorityAndWakesTheGeneratorPerAsset) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    const UUID other = savedAsset();
    repository->enqueueBackground({asset, other});
    // Raises the asset from 5 to 10; the other one stays at 5.
    repository->enqueueVisible({asset});
    // A miss queues at normal, below what is queued already.
    EXPECT_FALSE(repository->thumbnail(asset, {80, 80}, 2));
    EXPECT_FALSE(repository->thumbnail(other, {80, 80}, 2));
    // The IDs are random, so the expected lines are put in the order that the query's ORDER BY
    // returns.
    const auto [first, second] =
        asset.uuidString() < other.uuidString() ? std::pair{asset, other} : std::pair{other, asset};
    const auto priority = [&](const UUID& id) { return id == asset ? "10" : "5"; };
    EXPECT_EQ(queue(), first.uuidString() + "|" + priority(first) + "\n" + second.uuidString() + "|" +
                           priority(second) + "\n");
    // Two wake-ups from the background call, one from the visible call and one for each of the two
    // misses: 2 + 1 + 2 = 5. The misses count although they left the priorities unchanged.
    EXPECT_EQ(notifier->calls.load(), 5);

    // A store that fails is logged per asset and wakes nobody.
    sqlite(folder.dbPath, "DROP TABLE thumbnail_queue");
    repository->enqueueVisible({asset, other});
    EXPECT_EQ(log.count("Thumbnail-Enqueue fehlgeschlagen"), 2u);
    // Entry 1 is the second asset: the failure on the first did not stop the loop from trying the
    // next.
    EXPECT_EQ(log.withMessage("Thumbnail-Enqueue fehlgeschlagen")[1].details.at("assetID"),
              other.uuidString());
    EXPECT_EQ(notifier->calls.load(), 5);
}

TEST_F(ThumbnailRepositoryTest, MadeWithStoreGeneratorAndFolderUsesAllThree) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    const auto woken = std::make_shared<CountingNotifier>();
    const fs::path elsewhere = folder.folder / "elsewhere";
    // This overload takes no Options, so store, notifier and folder have to arrive through the
    // three arguments.
    const auto made = ThumbnailRepository::create(folder.store, woken, elsewhere);
    EXPECT_EQ(made->cacheDirectory(), elsewhere);
    // High is stored as 10, the same number that enqueueVisible leaves in the queue.
    made->enqueue(asset, ThumbnailPriority::high);
    EXPECT_EQ(queue(), asset.uuidString() + "|10\n");
    EXPECT_EQ(woken->calls.load(), 1);
    // The fixture's repository has its own notifier, which must not hear of work queued elsewhere.
    EXPECT_EQ(notifier->calls.load(), 0);
}

TEST_F(ThumbnailRepositoryTest, InvalidateRemovesOnlyOwnFilesAndQueuesTheAssetAtHigh) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    const UUID other = savedAsset();
    repository->storeThumbnail(asset, {80, 80}, 2, solidImage(160, 160), std::nullopt,
                               ThumbnailStatus::ready);
    repository->storeThumbnail(asset, {160, 160}, 2, solidImage(320, 320), std::nullopt,
                               ThumbnailStatus::ready);
    repository->storeThumbnail(other, {80, 80}, 2, solidImage(160, 160), std::nullopt,
                               ThumbnailStatus::ready);
    // Rows another program wrote, naming files that are not the repository's.
    const fs::path outside = folder.folder / "keep.jpg";
    const fs::path foreign = folder.cache / "notes.txt";
    std::ofstream(outside) << "x";
    std::ofstream(foreign) << "x";
    // The rows belong to the asset about to be invalidated, so its clean-up will come across their
    // paths. Widths 10, 11 and 12 keep the three rows apart.
    ThumbnailRecord row{asset,      10,        10, 1, outside.string(), std::nullopt, ThumbnailStatus::ready,
                        assetNow(), assetNow()};
    folder.store->saveThumbnailRecord(row);
    row.width = 11;
    row.cachePath = foreign.string();
    folder.store->saveThumbnailRecord(row);
    row.width = 12;
    // The text of this path begins with the cache folder, yet the ".." parts lead out of it.
    // Comparing beginnings alone would take the file for one of the repository's own.
    row.cachePath = (folder.cache / ".." / ".." / "keep.jpg").string();
    folder.store->saveThumbnailRecord(row);
    // Nor is such a row ever read as a thumbnail.
    EXPECT_FALSE(makeRepository(folder.store)->thumbnail(asset, {10, 10}, 1));
    // Lists the .jpg files below the cache folder by name. notes.txt is passed over, and keep.jpg
    // lies outside the folder.
    const auto ownFiles = [&] {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(folder.cache))
            if (e.path().extension() == ".jpg") files.push_back(e.path().filename());
        return files;
    };
    ASSERT_EQ(ownFiles().size(), 3u);
    // Taken after the lookup above, because that miss already woke the shared notifier once.
    const int wakeUps = notifier->calls.load();

    repository->invalidate(asset);

    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_EQ(ownFiles(), std::vector<fs::path>{other.uuidString() + "_160x160.jpg"});
    // All five rows of the asset are gone, including the three with foreign paths: the row is
    // deleted even where the file it names is left alone.
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT asset_id FROM asset_thumbnails"), other.uuidString() + "\n");
    // The earlier miss had queued the asset at normal; invalidating lifts that entry to 10.
    EXPECT_EQ(queue(), asset.uuidString() + "|10\n");
    // One wake-up for the asset, however many rows and files were removed.
    EXPECT_EQ(notifier->calls.load(), wakeUps + 1);
    // Memory entries of the asset went (no file left to reload them), the other asset's stayed.
    EXPECT_FALSE(repository->thumbnail(asset, {160, 160}, 2));
    EXPECT_TRUE(repository->thumbnail(other, {80, 80}, 2));

    // An asset without rows is queued all the same.
    const UUID bare = savedAsset();
    repository->invalidate(bare);
    // Searched for within the text, since the queue also holds the first asset.
    EXPECT_NE(queue().find(bare.uuidString() + "|10"), std::string::npos);
}

TEST_F(ThumbnailRepositoryTest, OrphanSweepKeepsReferencedFilesAndAnythingButJPEGs) {
    repository->storeThumbnail(asset, {80, 80}, 2, solidImage(160, 160), std::nullopt,
                               ThumbnailStatus::ready);
    const std::string id = asset.uuidString();
    const fs::path kept = folder.cache / id.substr(0, 2) / (id + "_160x160.jpg");
    // A file whose row failed later, deep strays in any letter case, and files of other kinds.
    repository->storeThumbnail(asset, {160, 160}, 2, solidImage(320, 320), std::nullopt,
                               ThumbnailStatus::ready);
    // The 320x320 file was written properly, but after the failure the sweep no longer counts it
    // as referenced. It is missing from the expected list below.
    repository->markThumbnailStatus(asset, {160, 160}, 2, ThumbnailStatus::failed);
    fs::create_directories(folder.cache / "AB" / "deeper");
    // stray.JPG and .hidden.jpg must go: the extension is matched in any case, below subfolders
    // and for hidden names too. photo.jpeg stays, because its ending is not .jpg.
    for (const auto* name : {"AB/deeper/stray.JPG", "AB/.hidden.jpg", "AB/readme.txt", "AB/photo.jpeg"})
        std::ofstream(folder.cache / name) << "x";

    repository->cleanupOrphanedFiles();

    std::vector<std::string> left;
    // The iterator returns folders as well as files, so the comparison also shows that "AB/deeper"
    // is kept although the sweep emptied it. Its order is unspecified, hence the sort.
    for (const auto& e : fs::recursive_directory_iterator(folder.cache))
        left.push_back(fs::relative(e.path(), folder.cache).string());
    std::sort(left.begin(), left.end());
    const std::string prefix = id.substr(0, 2);
    std::vector<std::string> expected{"AB",
                                      "AB/deeper",
                                      "AB/photo.jpeg",
                                      "AB/readme.txt",
                                      prefix,
                                      fs::relative(kept, folder.cache).string()};
    std::sort(expected.begin(), expected.end());
    // The random id may itself start with "AB".
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(left, expected);
}

TEST_F(ThumbnailRepositoryTest, BareStatusesAndRefusedSizesAnnounceNothing) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    int posted = 0;
    center->addObserver(ThumbnailRepository::readyNotificationName,
                        [&](const reactive::LinkedObjectNotification&) { ++posted; });
    repository->markThumbnailStatus(asset, {80, 80}, 2, ThumbnailStatus::failed);
    repository->markThumbnailStatus(asset, {90, 90}, 2, ThumbnailStatus::pending);
    repository->markThumbnailStatus(asset, {100, 100}, 2, ThumbnailStatus::ready);
    // One line for three calls: a bare failed is recorded, with no path, while a bare pending or
    // ready leaves no row.
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT width, cache_path, status FROM asset_thumbnails"),
              "80||failed\n");

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        ThumbnailSize size;
        double scale;
    };
    // Covers zero, negative, NaN and infinite values. 1e300 is finite, but doubled it fits no
    // integer pixel count, and converting such a double to an integer is undefined behaviour in
    // C++.
    for (const Case c : {Case{{0, 80}, 2}, Case{{80, -1}, 2}, Case{{nan, 80}, 2}, Case{{80, 80}, inf},
                         Case{{80, 80}, 0}, Case{{1e300, 80}, 2}}) {
        repository->storeThumbnail(asset, c.size, c.scale, solidImage(4, 4), std::nullopt,
                                   ThumbnailStatus::ready);
        EXPECT_FALSE(repository->thumbnail(asset, c.size, c.scale));
    }
    // Six cases, each refused once on storing and once on lookup, make 12 messages.
    EXPECT_EQ(log.count("Thumbnail-Größe ungültig"), 12u);
    // Messages come in pairs per case, so index 2 is the store call of the second case (80 by -1)
    // and index 6 that of the fourth (scale inf).
    EXPECT_EQ(log.withMessage("Thumbnail-Größe ungültig")[2].details.at("size"), "80.0x-1.0");
    EXPECT_EQ(log.withMessage("Thumbnail-Größe ungültig")[6].details.at("scale"), "inf");
    // The one row is the failed status from the start of the test.
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT count(*) FROM asset_thumbnails"), "1\n");
    // An ordinary miss queues the asset; a refused size must not, since no generator could ever
    // draw it.
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT count(*) FROM thumbnail_queue"), "0\n");
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(repository->thumbnailReadyEvents()->tryNext());
}

TEST_F(ThumbnailRepositoryTest, WithoutAStoreOnlyTheFileIsWrittenAndNothingIsQueued) {
    // Detaches the store that the fixture set, so the calls below have no rows or queue to work
    // with.
    repository->setStore(nullptr);
    int posted = 0;
    center->addObserver(ThumbnailRepository::readyNotificationName,
                        [&](const reactive::LinkedObjectNotification&) { ++posted; });
    repository->storeThumbnail(asset, {80, 80}, 2, solidImage(160, 160), std::nullopt,
                               ThumbnailStatus::ready);
    const std::string id = asset.uuidString();
    const fs::path datei = repository->cacheDirectory() / id.substr(0, 2) / (id + "_160x160.jpg");
    EXPECT_TRUE(fs::exists(datei));
    // The file alone is not enough: with no store there is no row leading to it, and the image was
    // not kept in memory either.
    EXPECT_FALSE(repository->thumbnail(asset, {80, 80}, 2));
    repository->invalidate(asset);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(notifier->calls.load(), 0);
    // Even invalidate leaves the file in place, as no row names it for removal.
    EXPECT_TRUE(fs::exists(datei));
}

TEST_F(ThumbnailRepositoryTest, ReadyStreamEndsWhenTheRepositoryGoes) {
    auto local = makeRepository(nullptr);
    // The test holds the stream itself, so it can still be read after the repository is destroyed.
    const auto stream = local->thumbnailReadyEvents();
    // The thread may reach next() before or after the repository goes. Either way the call has to
    // return empty; if the end were not signalled, join would wait forever.
    std::thread reader([&] { EXPECT_FALSE(stream->next()); });
    // Drops the test's own reference. The open stream must not keep the repository alive, or its
    // end would never come.
    local.reset();
    reader.join();
    EXPECT_TRUE(stream->isFinished());
}

} // namespace
