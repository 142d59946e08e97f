// The thumbnail generator over a real store with stand-ins for the renderer, the analyser and (where the
// rows do not matter) the filer: concurrency of a batch, outcomes per size, the settle rule, the analysis
// and the loop's waits.
#include "KelvoAssetKit/tests/thumbnails/ThumbnailTestSupport.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailError.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailGenerator.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::thumbnail_test;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Draws a solid picture after an optional pause; throws or gives none where told; counts overlap.
struct FakeRenderer : ThumbnailRendering {
    std::function<void(ThumbnailSize)> before;
    // Decides per size whether the call throws; none, below, decides whether it returns no image.
    // The two are different outcomes for the generator.
    std::function<bool(ThumbnailSize)> fails = [](ThumbnailSize) { return false; };
    std::function<bool(ThumbnailSize)> none = [](ThumbnailSize) { return false; };
    milliseconds pause{0};
    // running is the number of calls inside the pause at this moment, and mostAtOnce the highest
    // value it has reached. Both are atomic, because a batch draws on several threads.
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> calls{0};

    std::optional<platform::RGBAImage> thumbnail(const fs::path&, ThumbnailSize size, double scale) override {
        ++calls;
        const int now = ++running;
        int seen = mostAtOnce.load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so with now = 3 and
        // seen = 2 the loop either stores 3 or finds that another thread has already stored at
        // least as much, and ends.
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        // The pause falls while the call is counted, which gives the calls of other jobs time to
        // overlap with it.
        std::this_thread::sleep_for(pause);
        // Counted down before the throw below, so a failing size does not leave the number too
        // high.
        --running;
        if (fails(size)) throw std::runtime_error("kaputt");
        if (none(size)) return std::nullopt;
        return solidImage(static_cast<uint32_t>(size.width * scale),
                          static_cast<uint32_t>(size.height * scale));
    }
};

// One recorded call to the filer, without its image.
struct Filed {
    UUID assetID;
    ThumbnailSize size;
    double scale;
    std::optional<std::string> contentHash;
    ThumbnailStatus status;
};

// Files nothing in the store unless told to write rows of its own.
struct FakeFiler : ThumbnailFiling {
    std::mutex mutex;
    std::vector<Filed> filed;
    // Runs while the mutex is held, so it must not call count(): the mutex is not recursive and
    // the thread would block itself.
    std::function<void(const Filed&)> also;
    void storeThumbnail(const UUID& assetID, ThumbnailSize size, double scale, const platform::RGBAImage&,
                        const std::optional<std::string>& contentHash, ThumbnailStatus status) override {
        // Jobs of one batch file from different threads, so the list needs the lock. Tests read
        // filed directly once the batch has returned.
        std::lock_guard lock(mutex);
        filed.push_back({assetID, size, scale, contentHash, status});
        if (also) also(filed.back());
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return filed.size();
    }
};

struct FakeAnalyzer : AssetAnalyzing {
    // Without an answer set by the test, the analyser measures nothing.
    std::function<std::optional<AssetMetadata>(const fs::path&)> answer = [](const fs::path&) {
        return std::nullopt;
    };
    std::atomic<int> calls{0};
    std::optional<AssetMetadata> analyze(const fs::path& file) override {
        ++calls;
        return answer(file);
    }
};

// Puts the generator over a real store, with the fakes shared between fixture and generator so
// that a test can adjust them and read their counters afterwards.
class ThumbnailGeneratorTest : public ::testing::Test {
protected:
    // The filer is a parameter because some tests need the real repository. The wait matters to
    // tests that start the loop; the others call process or processBatch directly.
    std::shared_ptr<ThumbnailGenerator> makeGenerator(std::shared_ptr<ThumbnailFiling> filer,
                                                      milliseconds wait = milliseconds(30000)) {
        ThumbnailGenerator::Options options;
        options.longestWait = wait;
        options.logger = log.logger();
        return std::make_shared<ThumbnailGenerator>(std::move(filer), folder.store, renderer, analyzer,
                                                    options);
    }
    // Saves the asset first and queues it second, so that the job refers to a row that exists.
    Asset queued(std::optional<std::string> hash = std::nullopt) {
        Asset asset = makeAsset(folder.folder / (UUID::generate().uuidString() + ".png"));
        asset.contentHash = std::move(hash);
        // An asset with an analysis date is left alone by the analyser. Tests about the analysis
        // clear the metadata and save the asset again.
        asset.metadata.analyzedAt = timeFromSeconds(1600000000);
        folder.store->save(asset);
        folder.store->enqueueThumbnailGeneration(asset.id, ThumbnailPriority::normal);
        return asset;
    }
    // Asks for the whole queue. Reading does not take the jobs out, so the length can be checked
    // between two batches without changing what the second one finds.
    std::size_t queueLength() { return folder.store->dequeueThumbnailJobs(-1).size(); }

    StoreFolder folder;
    CapturedLog log;
    std::shared_ptr<FakeRenderer> renderer = std::make_shared<FakeRenderer>();
    std::shared_ptr<FakeFiler> filer = std::make_shared<FakeFiler>();
    std::shared_ptr<FakeAnalyzer> analyzer = std::make_shared<FakeAnalyzer>();
};

TEST_F(ThumbnailGeneratorTest, ABatchOfTenRunsThreeAtOnceAndAnswersAfterAll) {
    for (int i = 0; i < 12; ++i)
        queued();
    // Long enough for jobs to overlap; without a pause a drawing could end before the next began,
    // and the maximum would stay below three.
    renderer->pause = milliseconds(15);
    const auto generator = makeGenerator(filer);
    EXPECT_TRUE(generator->processBatch(10));
    // Ten jobs with three sizes each. The count is complete on return, because the batch answers
    // after its last job.
    EXPECT_EQ(filer->count(), 30u);
    EXPECT_EQ(renderer->mostAtOnce.load(), 3);
    EXPECT_EQ(queueLength(), 2u);
    EXPECT_EQ(log.withMessage("ThumbnailGenerator Batch").at(0).details.at("jobCount"), "10");
    // All sizes of one asset at scale 2, one after another.
    EXPECT_EQ(filer->filed[0].size, (ThumbnailSize{80, 80}));
    EXPECT_EQ(filer->filed[0].scale, 2.0);

    // Takes the two jobs that are left. The third call finds the queue empty and returns false,
    // yet still logs a batch with a count of 0.
    EXPECT_TRUE(generator->processBatch(10));
    EXPECT_FALSE(generator->processBatch(10));
    EXPECT_EQ(log.withMessage("ThumbnailGenerator Batch").back().details.at("jobCount"), "0");
}

TEST_F(ThumbnailGeneratorTest, OneFailingSizeIsRecordedFailedAndTheJobStillLeaves) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    ThumbnailRepository::Options options;
    options.store = folder.store;
    options.cacheDirectory = folder.cache;
    options.notificationCenter = std::make_shared<reactive::LinkedObjectNotificationCenter>();
    options.logger = log.logger();
    // The real repository serves as filer here, because the test is about the rows it writes.
    const auto repository = ThumbnailRepository::create(options);
    // Just one of the three sizes throws; the other two show that the job carries on after it.
    renderer->fails = [](ThumbnailSize s) { return s.width == 80; };
    const Asset asset = queued("abc");

    EXPECT_TRUE(makeGenerator(repository)->processBatch(10));

    // The third column is 1 when a cache path is set. The failed row has neither a path nor a
    // hash, and ifnull shows the absent hash as "-".
    EXPECT_EQ(sqlite(folder.dbPath, "SELECT width, status, cache_path != '', ifnull(content_hash, '-') "
                                    "FROM asset_thumbnails ORDER BY width"),
              "80|failed|0|-\n160|ready|1|abc\n320|ready|1|abc\n");
    const auto errors = log.withMessage("Thumbnail-Generierung fehlgeschlagen");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].details.at("size"), "80x80");
    EXPECT_EQ(errors[0].details.at("assetID"), asset.id.uuidString());
    EXPECT_EQ(errors[0].details.at("error"), "kaputt");
    // Two ready sizes are enough for the job to leave, although the third failed.
    EXPECT_EQ(queueLength(), 0u);
}

TEST_F(ThumbnailGeneratorTest, JobLeavesOnlyWhenASizeWasReadyOrAllSizesHaveAFinalRowAtTheScale) {
    // No image for any size: the job's fate hangs on the rows the filer wrote.
    renderer->none = [](ThumbnailSize) { return true; };
    // A row variant for all sizes and whether the job may leave with it. The scale is stored
    // separately from the drawn one, so that near misses can be tried.
    struct Case {
        const char* what;
        double rowScale;
        ThumbnailStatus rowStatus;
        bool leaves;
    };
    // The drawn scale is 2. A row at 2.0005 still counts as the same scale and one at 2.002 does
    // not; at the right scale the status must also be final, which pending is not.
    for (const Case c : {Case{"rows at the scale", 2, ThumbnailStatus::unsupported, true},
                         Case{"within the tolerance", 2.0005, ThumbnailStatus::failed, true},
                         Case{"beyond the tolerance", 2.002, ThumbnailStatus::unsupported, false},
                         Case{"still pending", 2, ThumbnailStatus::pending, false}}) {
        const Asset asset = queued();
        // The hook writes to the store during filing, so the rows are there when the generator
        // decides about the job. It is set anew in each round, since it refers to that round's
        // case.
        filer->also = [&](const Filed& f) {
            folder.store->saveThumbnailRecord({f.assetID, static_cast<int64_t>(f.size.width),
                                               static_cast<int64_t>(f.size.height), c.rowScale, "",
                                               std::nullopt, c.rowStatus, assetNow(), assetNow()});
        };
        EXPECT_EQ(makeGenerator(filer)->process({asset.id, ThumbnailPriority::normal, assetNow()}), c.leaves)
            << c.what;
        EXPECT_EQ(queueLength(), c.leaves ? 0u : 1u) << c.what;
        // Clears away a job that stayed, so the next round's queue length counts its own job
        // alone.
        folder.store->removeThumbnailJob(asset.id);
    }
    // A job whose asset is gone leaves without anything filed.
    filer->filed.clear();
    // True means that the job is settled. Nothing can be drawn for an unknown asset, and keeping
    // its job would only have it read again.
    EXPECT_TRUE(makeGenerator(filer)->process({UUID::generate(), ThumbnailPriority::high, assetNow()}));
    EXPECT_EQ(filer->count(), 0u);
}

TEST_F(ThumbnailGeneratorTest, AnalysisFillsOnlyMeasuredFieldsOfUnanalysedAssets) {
    Asset fresh = queued("old-hash");
    // Clearing the metadata also drops the analysis date set by queued(), which makes the asset
    // due for analysis. Note and rating are not measured and have to survive it.
    fresh.metadata = {};
    fresh.metadata.note = "Notiz";
    fresh.metadata.rating = 4;
    folder.store->save(fresh);
    Asset emptyFile = queued("kept-hash");
    emptyFile.metadata = {};
    folder.store->save(emptyFile);
    const Asset analysed = queued("own-hash");

    analyzer->answer = [&](const fs::path& url) {
        AssetMetadata m;
        // The size is the one difference between the two analysed assets, so their differing
        // hashes at the end can be traced to it.
        m.fileSize = url == emptyFile.url ? 0 : 1234;
        m.width = 640;
        m.format = "image/png";
        m.analyzedAt = timeFromSeconds(1700000000);
        m.note = "never taken";
        return m;
    };
    EXPECT_TRUE(makeGenerator(filer)->processBatch(10));

    const auto reread = *folder.store->asset(fresh.id);
    EXPECT_EQ(reread.metadata.fileSize, 1234);
    EXPECT_EQ(reread.metadata.width, 640);
    EXPECT_EQ(reread.metadata.format, "image/png");
    EXPECT_EQ(reread.metadata.analyzedAt, timeFromSeconds(1700000000));
    EXPECT_EQ(reread.metadata.note, "Notiz");
    EXPECT_EQ(reread.metadata.rating, 4);
    // A measured size above zero clears the stored hash; the asset measured with 0 bytes keeps its
    // own.
    EXPECT_FALSE(reread.contentHash);
    EXPECT_EQ(folder.store->asset(emptyFile.id)->contentHash, "kept-hash");
    // Three assets went through the batch, but one already had an analysis date.
    EXPECT_EQ(analyzer->calls.load(), 2);
    // Ready rows carry the hash as it was read.
    for (const auto& f : filer->filed)
        EXPECT_TRUE(f.assetID != fresh.id || f.contentHash == "old-hash");
    const auto untouched = *folder.store->asset(analysed.id);
    EXPECT_EQ(untouched.metadata, analysed.metadata);
    EXPECT_EQ(untouched.contentHash, "own-hash");
}

TEST_F(ThumbnailGeneratorTest, AnEmptyQueueWaitsUntilANotifyAndStopEndsAWaitAtOnce) {
    // With an hour between batches, a second batch within the test's time limits cannot come from
    // the wait running out.
    const auto generator = makeGenerator(filer, std::chrono::hours(1));
    generator->start();
    // A second start leaves the running loop as it is and is merely logged.
    generator->start();
    EXPECT_EQ(log.count("ThumbnailGenerator bereits aktiv"), 1u);
    // Waits for the first batch, so that the job queued below cannot be picked up by it.
    ASSERT_TRUE(eventually([&] { return log.count("ThumbnailGenerator Batch") == 1; }));
    EXPECT_EQ(log.withMessage("ThumbnailGenerator Batch")[0].details.at("jobCount"), "0");

    queued();
    // The wait is an hour: a batch at all means the notify ended it. A notify before the wait began is
    // lost, so it is repeated.
    EXPECT_TRUE(eventually(
        [&] {
            generator->notifyWorkAvailable();
            // One job files three sizes.
            return filer->count() == 3;
        },
        milliseconds(60000)));
    // The jobs' batch and the empty one after it; a notify that came after the filing but before the
    // check above may have woken one more.
    ASSERT_TRUE(eventually([&] { return log.count("ThumbnailGenerator Batch") >= 3; }));

    // Gives the loop time to go back into its wait, so that stop has a wait to end.
    std::this_thread::sleep_for(milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    generator->stop();
    // The limit is generous for slow machines, yet half of the hour that an uninterrupted wait
    // would take.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::minutes(30)) << "stop ends the wait";
    // The closing message is already the last entry when stop returns, so stop does not come back
    // before the loop has ended.
    EXPECT_EQ(log.entries().back().message, "ThumbnailGenerator beendet");
    EXPECT_FALSE(generator->isRunning());
}

TEST_F(ThumbnailGeneratorTest, AJobThatNeverSettlesIsReadOncePerWait) {
    // Without an image and without rows from the fake filer, no size reaches a final state and the
    // job stays queued.
    renderer->none = [](ThumbnailSize) { return true; };
    queued();
    const auto generator = makeGenerator(filer, milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    generator->start();
    ASSERT_TRUE(eventually([&] { return log.count("ThumbnailGenerator verarbeitet Job") >= 3; },
                           milliseconds(60000)));
    generator->stop();
    // A batch at the start and one after each wait, however slow the machine: never more.
    const auto waits = (std::chrono::steady_clock::now() - start) / milliseconds(300);
    const auto reads = log.count("ThumbnailGenerator verarbeitet Job");
    EXPECT_GE(reads, 3u);
    // One of the two is the batch at the start, which needs no wait; the other is a margin. After
    // 650 ms there are 2 whole waits, so up to 4 reads are accepted.
    EXPECT_LE(reads, static_cast<std::size_t>(waits) + 2);
    EXPECT_EQ(queueLength(), 1u);
}

TEST_F(ThumbnailGeneratorTest, StoreFailuresAreLoggedAndLeaveTheJobQueued) {
    if (!testwerkzeuge::programmVorhanden("sqlite3")) KELVO_WERKZEUG_FEHLT("sqlite3 missing");
    const Asset asset = queued();
    const auto generator = makeGenerator(filer);
    // Without the asset table the job's asset cannot be read; the job stays and nothing is drawn.
    sqlite(folder.dbPath, "DROP TABLE asset_tags; DROP TABLE assets");
    // A store that fails is not the same as an asset that is gone: there the job leaves, here it
    // has to stay for a later try.
    EXPECT_FALSE(generator->process({asset.id, ThumbnailPriority::normal, assetNow()}));
    const auto failed = log.withMessage("Thumbnail-Job-Verarbeitung fehlgeschlagen");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].details.at("assetID"), asset.id.uuidString());
    // The message of the store is passed on and names the table it could not read.
    EXPECT_NE(failed[0].details.at("error").find("assets"), std::string::npos);
    EXPECT_EQ(renderer->calls.load(), 0);
    EXPECT_EQ(queueLength(), 1u);
    // Without the queue a batch reads nothing.
    sqlite(folder.dbPath, "DROP TABLE thumbnail_queue");
    EXPECT_FALSE(generator->processBatch(10));
    ASSERT_EQ(log.count("Thumbnail-Batch konnte nicht geladen werden"), 1u);
    // A queue that cannot be read is told apart from an empty one, which would have logged a batch
    // with a count of 0.
    EXPECT_EQ(log.count("ThumbnailGenerator Batch"), 0u);
}

TEST_F(ThumbnailGeneratorTest, WithoutAStoreBatchesWarnAndFindNothing) {
    ThumbnailGenerator::Options options;
    options.logger = log.logger();
    // Both the store and the analyser are null. The generator can be built this way, and the calls
    // below must return instead of using the store.
    ThumbnailGenerator generator(filer, nullptr, renderer, nullptr, options);
    EXPECT_FALSE(generator.processBatch(10));
    // With a store an unknown asset would give true; without one nothing can be looked up, so the
    // job does not count as settled.
    EXPECT_FALSE(generator.process({UUID::generate(), ThumbnailPriority::high, assetNow()}));
    EXPECT_EQ(log.count("ThumbnailGenerator hat keinen Store"), 1u);
    EXPECT_EQ(log.count("ThumbnailGenerator.process ohne Store"), 1u);
}

TEST_F(ThumbnailGeneratorTest, AbsentPartsAreTheSharedOnesAndTheSharedGeneratorHasNoStore) {
    // No analyser given: the shared one measures an unanalysed asset.
    Asset asset = queued();
    // Drops the date set by queued(), so the shared analyser has something to do.
    asset.metadata = {};
    folder.store->save(asset);
    {
        // The block closes the file before the batch measures it.
        std::ofstream out(asset.url, std::ios::binary);
        out << "zwoelf Bytes";
    }
    ThumbnailGenerator::Options options;
    options.logger = log.logger();
    ThumbnailGenerator generator(filer, folder.store, renderer, nullptr, options);
    EXPECT_TRUE(generator.processBatch(10));
    const auto reread = *folder.store->asset(asset.id);
    EXPECT_TRUE(reread.metadata.analyzedAt.has_value());
    // The text written above is twelve bytes long, which shows that the real file was measured and
    // not a fake's answer.
    EXPECT_EQ(reread.metadata.fileSize, 12);
    EXPECT_EQ(filer->count(), 3u);

    EXPECT_NO_THROW(ThumbnailGenerator(nullptr, nullptr, nullptr, nullptr));
    ThumbnailGenerator& shared = ThumbnailGenerator::shared();
    // Both calls must give the same instance.
    EXPECT_EQ(&shared, &ThumbnailGenerator::shared());
    // Fetching the shared generator does not start its loop.
    EXPECT_FALSE(shared.isRunning());
    EXPECT_FALSE(shared.processBatch(10)) << "the shared generator has no store";
}

} // namespace
