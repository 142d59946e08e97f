// The one place where asset thumbnails are looked up, stored, queued and announced. Every thumbnail (asset,
// size in points, scale) lives in three layers: a memory cache of the 100 most recently used bitmaps, a
// JPEG file in the cache folder, and a row of the asset store's asset_thumbnails. Queued work goes into the
// store's thumbnail_queue and wakes the attached generator; a ready thumbnail is announced on the ready
// stream and as the notification readyNotificationName ("assetID" UUID, "size" ThumbnailSize, "scale"
// double), posted on the storing thread after the repository's lock is released.
//
// Nothing is reported to callers: failures are logged (German messages, level error, details "assetID" and
// "error") and absorbed. One operation runs at a time; any thread may call. Files are read and removed
// only inside the cache folder and only when they end in ".jpg": a cache_path in the shared database that
// names anything else is ignored.
#pragma once

#include "KelvoAssetKit/ThumbnailRecord.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailFiling.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailLogger.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailReadyStream.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailWorkNotifier.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets {

class AssetCleanupService;

struct ThumbnailRepositoryOptions {
    std::shared_ptr<AssetStore> store;
    // AssetCleanupService::defaultThumbnailDirectory() when absent; created with its parents.
    std::optional<std::filesystem::path> cacheDirectory;
    // The default centre when absent.
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> notificationCenter;
    ThumbnailLogger logger;
};

class ThumbnailRepository : public ThumbnailFiling, public std::enable_shared_from_this<ThumbnailRepository> {
public:
    static constexpr std::size_t maxMemoryCacheEntries = 100;
    static constexpr int jpegQuality = 85;
    static constexpr const char* readyNotificationName = "com.kelvocreate.asset.thumbnailReady";

    using Options = ThumbnailRepositoryOptions;

    // Each may be absent: no store, no generator, the default folder.
    static std::shared_ptr<ThumbnailRepository>
    create(std::shared_ptr<AssetStore> store = nullptr,
           std::shared_ptr<ThumbnailWorkNotifier> generator = nullptr,
           std::optional<std::filesystem::path> cacheDirectory = std::nullopt);
    // With the notification centre and log a test hands in.
    static std::shared_ptr<ThumbnailRepository> create(Options options);
    // Process-wide: no store, no generator, the default folder, the default centre.
    static std::shared_ptr<ThumbnailRepository> shared();

    // Finishes the ready stream.
    ~ThumbnailRepository() override;
    ThumbnailRepository(const ThumbnailRepository&) = delete;
    ThumbnailRepository& operator=(const ThumbnailRepository&) = delete;

    // Memory, then the ready row's file; on a miss the asset is queued at normal priority and none is
    // returned at once (listen for the ready event and ask again).
    std::optional<platform::RGBAImage> thumbnail(const UUID& assetID, ThumbnailSize size, double scale);
    // The same stream on every call.
    std::shared_ptr<ThumbnailReadyStream> thumbnailReadyEvents() const { return readyStream_; }

    // Held weakly: the generator owns its repository, not the other way round.
    void setGenerator(const std::shared_ptr<ThumbnailWorkNotifier>& generator);
    void setStore(std::shared_ptr<AssetStore> store);

    void enqueue(const UUID& assetID, ThumbnailPriority priority);
    // Each asset on its own, at high (visible) or low (background) priority; a failure skips only its asset.
    void enqueueVisible(const std::vector<UUID>& assetIDs);
    void enqueueBackground(const std::vector<UUID>& assetIDs);

    // A ready image becomes <folder>/<first two UUID characters>/<UUID>_<PW>x<PH>.jpg at the image's own
    // pixel size; then the row (whole points, the scale, the path or "" without a file); then, for ready,
    // the memory entry, the ready event and the notification. Without a store only the file is written.
    void storeThumbnail(const UUID& assetID, ThumbnailSize size, double scale,
                        const platform::RGBAImage& image, const std::optional<std::string>& contentHash,
                        ThumbnailStatus status) override;
    // failed and unsupported save a row without a file; pending and ready do nothing.
    void markThumbnailStatus(const UUID& assetID, ThumbnailSize size, double scale, ThumbnailStatus status);
    // The asset's memory entries, files (those its rows name and those named after it) and rows go; the
    // asset is queued at high priority unless it is no longer in the store.
    void invalidate(const UUID& assetID);
    // Removes every ".jpg" file (any letter case, any depth) in the folder that no ready row names.
    void cleanupOrphanedFiles();
    // Installs invalidate as the service's thumbnail invalidator (held weakly).
    void attachTo(AssetCleanupService& cleanup);

    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
    // "<UUID>|<W>x<H>|<scale>" with whole points: 128 × 96 at 2 gives "…|128x96|2.0".
    static std::string cacheKey(const UUID& assetID, ThumbnailSize size, double scale);
    std::size_t memoryCacheCount() const;

private:
    std::filesystem::path cacheURL(const UUID& assetID, ThumbnailPixels pixels) const;
    explicit ThumbnailRepository(Options options);

    struct Announcement {
        ThumbnailReadyEvent event;
    };
    std::optional<platform::RGBAImage> cachedThumbnailLocked(const UUID& assetID, ThumbnailSize size,
                                                             double scale);
    // The queue entry and, when it was written, the wake-up.
    void enqueueLocked(const UUID& assetID, ThumbnailPriority priority);
    std::optional<Announcement> storeLocked(const UUID& assetID, ThumbnailSize size, double scale,
                                            const platform::RGBAImage& image,
                                            const std::optional<std::string>& contentHash,
                                            ThumbnailStatus status);
    void announce(const Announcement& announcement);
    void setMemoryCache(const std::string& key, platform::RGBAImage image);
    void touchMemoryCache(const std::string& key);
    void wakeGenerator();
    // The canonical form of a path the database named, when it is a ".jpg" inside the cache folder.
    std::optional<std::filesystem::path> ownFile(const std::string& cachePath) const;
    bool refuses(const UUID& assetID, ThumbnailSize size, double scale) const;

    mutable std::mutex mutex_;
    std::shared_ptr<AssetStore> store_;
    std::weak_ptr<ThumbnailWorkNotifier> generator_;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path canonicalCacheDirectory_;
    std::map<std::string, platform::RGBAImage> memoryCache_;
    std::vector<std::string> memoryCacheOrder_; // least recently used first
    std::shared_ptr<ThumbnailReadyStream> readyStream_ = std::make_shared<ThumbnailReadyStream>();
    std::shared_ptr<reactive::LinkedObjectNotificationCenter> center_;
    ThumbnailLogger logger_;
};

} // namespace kelvo::assets
