// The pipeline end to end: a queued asset is drawn by the started generator and announced by the
// repository; a document cleanup invalidates the thumbnails of the assets it removed.
#include "KelvoAssetKit/store/AssetCleanupService.hpp"
#include "KelvoAssetKit/tests/thumbnails/ThumbnailTestSupport.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailPipeline.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::thumbnail_test;
namespace fs = std::filesystem;

namespace {

// The path is ignored, so no image file is decoded and the result depends on the request alone:
// 80x80 at scale 2 gives 160x160 pixels.
struct SolidRenderer : ThumbnailRendering {
    std::optional<platform::RGBAImage> thumbnail(const fs::path&, ThumbnailSize size, double scale) override {
        return solidImage(static_cast<uint32_t>(size.width * scale),
                          static_cast<uint32_t>(size.height * scale));
    }
};

TEST(ThumbnailPipeline, StartedGeneratorDrawsQueuedAssetsAndCleanupInvalidatesRemovedOnes) {
    StoreFolder folder;
    CapturedLog log;
    ThumbnailRepository::Options options;
    options.cacheDirectory = folder.cache;
    options.notificationCenter = std::make_shared<reactive::LinkedObjectNotificationCenter>();
    options.logger = log.logger();
    const auto repository = ThumbnailRepository::create(options);
    // The clean-up works on the same store and cache folder as the repository; with others it
    // would find neither the asset nor its thumbnail files.
    const auto cleanup =
        AssetCleanupService::create(folder.store, folder.folder / "assets", folder.cache, 3600);

    ThumbnailPipeline::Parts parts;
    parts.repository = repository;
    parts.renderer = std::make_shared<SolidRenderer>();
    parts.cleanup = cleanup;
    parts.options.logger = log.logger();
    const auto generator = ThumbnailPipeline::start(folder.store, parts);
    EXPECT_EQ(ThumbnailPipeline::running(), generator);
    EXPECT_TRUE(generator->isRunning());

    const UUID document = UUID::generate();
    Asset asset = makeAsset(folder.folder / "assets" / "a.png");
    // Ties the asset to the document, which is how bereinigeDokument finds it further down.
    asset.metadata.importDocumentID = document;
    asset.metadata.analyzedAt = timeFromSeconds(1600000000);
    folder.store->save(asset);
    // The repository wakes the waiting generator; a wake-up before the wait began is lost, so ask again.
    std::vector<ThumbnailReadyEvent> events;
    // The events are collected outside the lambda, so what one round drains still counts in the
    // next. Queuing again may get the asset drawn more than once, hence at least three events and
    // not exactly three.
    ASSERT_TRUE(eventually([&] {
        repository->enqueueVisible({asset.id});
        while (const auto e = repository->thumbnailReadyEvents()->tryNext())
            events.push_back(*e);
        return events.size() >= 3;
    }));
    EXPECT_EQ(events[0], (ThumbnailReadyEvent{asset.id, {80, 80}, 2}));
    ASSERT_TRUE(repository->thumbnail(asset.id, {320, 320}, 2));
    const std::string id = asset.id.uuidString();
    // The file name carries pixels, not points: 320 x 2 = 640. The subfolder is named by the first
    // two characters of the ID.
    EXPECT_TRUE(fs::exists(folder.cache / id.substr(0, 2) / (id + "_640x640.jpg")));

    // Once stopped, the generator can no longer take jobs, so the empty queue checked below means
    // that nothing was queued, not that a job was already fetched.
    ThumbnailPipeline::stop();
    EXPECT_FALSE(generator->isRunning());
    EXPECT_FALSE(ThumbnailPipeline::running());

    // Deleting the asset took its rows; the files named after it go all the same, and nothing is queued.
    EXPECT_EQ(cleanup->bereinigeDokument(document).removedAssetFiles, 1);
    EXPECT_FALSE(fs::exists(folder.cache / id.substr(0, 2) / (id + "_640x640.jpg")));
    EXPECT_FALSE(fs::exists(folder.cache / id.substr(0, 2) / (id + "_160x160.jpg")));
    // The file is gone, so an image could come from memory alone; the empty answer shows that the
    // memory entry was dropped too.
    EXPECT_FALSE(repository->thumbnail(asset.id, {320, 320}, 2));
    EXPECT_TRUE(folder.store->dequeueThumbnailJobs(-1).empty());
    EXPECT_EQ(log.count("Thumbnail-Invalidierung fehlgeschlagen"), 0u);
}

// The process-wide clean-up service drops the process-wide repository's thumbnails of the assets its
// document clean-up removed, though nobody attached the two.
TEST(ThumbnailPipeline, DefaultCleanupServiceInvalidatesTheSharedRepository) {
    testwerkzeuge::TempOrdner root("kelvo-standard-aufraeumen");
    // The override and the variable must be in place before the process-wide service and
    // repository are asked for, because neither is handed a folder.
    platform::PlatformFolders::setOverrideRoot(root.path);
    const char* vorher = std::getenv("KELVO_ASSET_DIR");
    // Copied, because the pointer from getenv may become invalid with the setenv below. An empty
    // optional keeps "not set" apart from "set to an empty text".
    const std::optional<std::string> alterOrdner = vorher ? std::optional<std::string>(vorher) : std::nullopt;
    ::setenv("KELVO_ASSET_DIR", (root / "daten").c_str(), 1);
    fs::create_directories(root / "daten");

    const auto service = AssetCleanupService::defaultService();
    // Has to open the same database file as the service, or the service would not find the asset
    // saved here.
    const auto store = std::make_shared<AssetStore>(root / "daten" / AssetStore::databaseFileName);
    const auto repository = ThumbnailRepository::shared();
    // Without a store the repository would write the file but no row.
    repository->setStore(store);
    const UUID document = UUID::generate();
    Asset asset = makeAsset(root / "daten" / "assets" / "a.png");
    asset.metadata.importDocumentID = document;
    store->save(asset);
    repository->storeThumbnail(asset.id, {80, 80}, 2, solidImage(160, 160), std::nullopt,
                               ThumbnailStatus::ready);
    const std::string id = asset.id.uuidString();
    const fs::path datei = repository->cacheDirectory() / id.substr(0, 2) / (id + "_160x160.jpg");
    ASSERT_TRUE(fs::exists(datei));
    // The shared repository may already hold images from other tests in this process, so the check
    // below compares with this count and not with zero.
    const size_t imSpeicher = repository->memoryCacheCount();

    EXPECT_EQ(service->bereinigeDokument(document).removedAssetFiles, 1);
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_EQ(repository->memoryCacheCount(), imSpeicher - 1);

    // The shared repository outlives this test, so it must let go of the test's store.
    repository->setStore(nullptr);
    // Puts the variable back as it was: the old value if there was one, otherwise unset, since an
    // empty value is not the same as none.
    if (alterOrdner) {
        ::setenv("KELVO_ASSET_DIR", alterOrdner->c_str(), 1);
    } else {
        ::unsetenv("KELVO_ASSET_DIR");
    }
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

} // namespace
