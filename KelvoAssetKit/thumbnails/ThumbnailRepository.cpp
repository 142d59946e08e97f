/*
 * Serves thumbnails from memory or disk, files new ones and keeps the store's rows and queue in
 * step with them. A miss in thumbnail queues the asset and wakes the generator; the result arrives
 * through storeThumbnail, which writes file, row, memory entry and event in that order, so that a
 * later request finds it. One non-recursive mutex guards the store pointer, the generator and the
 * memory cache: methods ending in Locked expect it held, and public methods that lock must not be
 * called under it. Paths read from rows pass through ownFile before a file is opened or removed.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"

#include "KelvoAssetKit/store/AssetCleanupService.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>
#include <any>
#include <cctype>
#include <system_error>

namespace kelvo::assets {

namespace fs = std::filesystem;

namespace thumbnail_repository {

// The extension is folded before comparing, so "x.JPG" passes while "x.jpeg" does not.
bool hasJPEGExtension(const fs::path& path) {
    return asciiKlein(path.extension().string()) == ".jpg";
}

diagnostics::LogDetails failure(const UUID& assetID, const std::exception& error) {
    return {{"assetID", assetID.uuidString()}, {"error", error.what()}};
}

} // namespace thumbnail_repository

std::shared_ptr<ThumbnailRepository>
ThumbnailRepository::create(std::shared_ptr<AssetStore> store,
                            std::shared_ptr<ThumbnailWorkNotifier> generator,
                            std::optional<std::filesystem::path> cacheDirectory) {
    Options options;
    options.store = std::move(store);
    options.cacheDirectory = std::move(cacheDirectory);
    auto repository = create(std::move(options));
    // The repository keeps a weak reference, so the caller must hold the generator for as long as
    // it should be woken.
    if (generator) repository->setGenerator(generator);
    return repository;
}

std::shared_ptr<ThumbnailRepository> ThumbnailRepository::create(Options options) {
    // The constructor is private, which rules out make_shared. Ownership by a shared_ptr is
    // required, because attachTo relies on weak_from_this.
    return std::shared_ptr<ThumbnailRepository>(new ThumbnailRepository(std::move(options)));
}

namespace {
// The default clean-up service lies in the library below; it learns here whose thumbnails its
// document clean-up drops.
[[maybe_unused]] const bool kSharedRepositoryInvalidatesForDefaultCleanup = [] {
    // Only the callback is installed here; shared() runs inside it, so the repository and its
    // folder are not created until they are needed.
    AssetCleanupService::setDefaultThumbnailInvalidator(
        [](const UUID& assetID) { ThumbnailRepository::shared()->invalidate(assetID); });
    return true;
}();
} // namespace

std::shared_ptr<ThumbnailRepository> ThumbnailRepository::shared() {
    // Never destroyed: generator threads may still file thumbnails while statics are torn down.
    static auto* const instance = new std::shared_ptr<ThumbnailRepository>(create());
    return *instance;
}

ThumbnailRepository::ThumbnailRepository(Options options)
    : store_(std::move(options.store))
    , cacheDirectory_(options.cacheDirectory ? *options.cacheDirectory
                                             : AssetCleanupService::defaultThumbnailDirectory())
    , center_(options.notificationCenter ? std::move(options.notificationCenter)
                                         : reactive::LinkedObjectNotificationCenter::defaultCenter())
    , logger_(std::move(options.logger)) {
    std::error_code ec;
    fs::create_directories(cacheDirectory_, ec);
    // Resolved once, symbolic links included, so that ownFile compares resolved paths on both
    // sides. If resolving fails, the textual normal form stands in.
    canonicalCacheDirectory_ = fs::weakly_canonical(fs::absolute(cacheDirectory_, ec), ec);
    if (ec) canonicalCacheDirectory_ = cacheDirectory_.lexically_normal();
}

ThumbnailRepository::~ThumbnailRepository() {
    // Readers may hold the stream longer than the repository lives; without this, a reader in the
    // untimed next() would wait forever.
    readyStream_->finish();
}

// The bar straight after the UUID lets invalidate find all keys of an asset by the prefix
// "<UUID>|".
std::string ThumbnailRepository::cacheKey(const UUID& assetID, ThumbnailSize size, double scale) {
    const auto whole = ThumbnailGeometry::wholePoints(size);
    return assetID.uuidString() + "|" + ThumbnailGeometry::sizeText(whole.width, whole.height) + "|" +
           ThumbnailGeometry::scaleText(scale);
}

fs::path ThumbnailRepository::cacheURL(const UUID& assetID, ThumbnailPixels pixels) const {
    // An id beginning with "A1" at 160 × 160 pixels gives A1/A1…_160x160.jpg. invalidate depends
    // on this layout: it searches the same subfolder for names beginning with the id and an
    // underscore.
    const std::string id = assetID.uuidString();
    return cacheDirectory_ / id.substr(0, 2) /
           (id + "_" + ThumbnailGeometry::sizeText(pixels.width, pixels.height) + ".jpg");
}

std::size_t ThumbnailRepository::memoryCacheCount() const {
    std::lock_guard lock(mutex_);
    return memoryCache_.size();
}

// Checked before the lock is taken and before a key or path is built. storeLocked counts on it
// when it dereferences the pixel size.
bool ThumbnailRepository::refuses(const UUID& assetID, ThumbnailSize size, double scale) const {
    if (ThumbnailGeometry::isDrawable(size, scale)) return false;
    logger_.error("Thumbnail-Größe ungültig", {{"assetID", assetID.uuidString()},
                                               {"size", ThumbnailGeometry::scaleText(size.width) + "x" +
                                                            ThumbnailGeometry::scaleText(size.height)},
                                               {"scale", ThumbnailGeometry::scaleText(scale)}});
    return true;
}

std::optional<fs::path> ThumbnailRepository::ownFile(const std::string& cachePath) const {
    // Rows saved without a file carry an empty path; made absolute, it would name the working
    // directory.
    if (cachePath.empty()) return std::nullopt;
    std::error_code ec;
    // Links and ".." are resolved before the comparison, so a path that starts in the folder but
    // leads out of it is turned down.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(fs::path(cachePath), ec), ec);
    if (ec || !thumbnail_repository::hasJPEGExtension(canonical)) return std::nullopt;
    const fs::path inside = canonical.lexically_relative(canonicalCacheDirectory_);
    // With the folder /c, the path /c/A1/x.jpg becomes A1/x.jpg and passes, while /d/x.jpg becomes
    // ../d/x.jpg and is turned down. An empty result means that no relative path exists.
    if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
    return canonical;
}

std::optional<platform::RGBAImage> ThumbnailRepository::thumbnail(const UUID& assetID, ThumbnailSize size,
                                                                  double scale) {
    if (refuses(assetID, size, scale)) return std::nullopt;
    // Held over the row lookup and the decoding too: a second caller wanting the same size waits
    // and then finds the memory entry instead of decoding again.
    std::lock_guard lock(mutex_);
    const std::string key = cacheKey(assetID, size, scale);
    if (const auto hit = memoryCache_.find(key); hit != memoryCache_.end()) {
        // This changes the order list but not the map, so hit stays valid for the return.
        touchMemoryCache(key);
        return hit->second;
    }
    if (auto image = cachedThumbnailLocked(assetID, size, scale)) {
        setMemoryCache(key, *image);
        return image;
    }
    // Failed and unsupported rows end here as well, since the lookup gives nullopt for them;
    // asking again therefore queues the asset again.
    enqueueLocked(assetID, ThumbnailPriority::normal);
    return std::nullopt;
}

std::optional<platform::RGBAImage>
ThumbnailRepository::cachedThumbnailLocked(const UUID& assetID, ThumbnailSize size, double scale) {
    if (!store_) return std::nullopt;
    std::optional<ThumbnailRecord> record;
    try {
        const auto whole = ThumbnailGeometry::wholePoints(size);
        record = store_->thumbnailRecord(assetID, whole.width, whole.height, scale);
    } catch (const std::exception& e) {
        // A failed lookup is logged and then treated as a miss, so the caller still tries to queue
        // the asset.
        logger_.error("Thumbnail-Cache-Lookup fehlgeschlagen", thumbnail_repository::failure(assetID, e));
        return std::nullopt;
    }
    if (!record || record->status != ThumbnailStatus::ready) return std::nullopt;
    const auto file = ownFile(record->cachePath);
    if (!file) return std::nullopt;
    try {
        return platform::ImageReader::decodeFile(*file);
    } catch (const std::exception&) {
        // A missing or damaged file counts as a miss without a log entry, and the caller queues
        // the asset.
        return std::nullopt;
    }
}

void ThumbnailRepository::setGenerator(const std::shared_ptr<ThumbnailWorkNotifier>& generator) {
    std::lock_guard lock(mutex_);
    generator_ = generator;
}

void ThumbnailRepository::setStore(std::shared_ptr<AssetStore> store) {
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
}

void ThumbnailRepository::wakeGenerator() {
    // The callers hold mutex_, so notifyWorkAvailable must not call back into a method that locks
    // it. lock() gives null when no generator was set or it is gone; the queued job then stays in
    // the store.
    if (const auto generator = generator_.lock()) generator->notifyWorkAvailable();
}

void ThumbnailRepository::enqueueLocked(const UUID& assetID, ThumbnailPriority priority) {
    if (!store_) return;
    try {
        store_->enqueueThumbnailGeneration(assetID, priority);
    } catch (const std::exception& e) {
        logger_.error("Thumbnail-Enqueue fehlgeschlagen", thumbnail_repository::failure(assetID, e));
        return;
    }
    // Woken after the entry is written: the other way round, the worker could look, find nothing
    // and go back to waiting.
    wakeGenerator();
}

void ThumbnailRepository::enqueue(const UUID& assetID, ThumbnailPriority priority) {
    std::lock_guard lock(mutex_);
    enqueueLocked(assetID, priority);
}

void ThumbnailRepository::enqueueVisible(const std::vector<UUID>& assetIDs) {
    // enqueue takes the lock anew for each id, so other threads can get in between the entries of
    // a long list.
    for (const auto& id : assetIDs)
        enqueue(id, ThumbnailPriority::high);
}

void ThumbnailRepository::enqueueBackground(const std::vector<UUID>& assetIDs) {
    for (const auto& id : assetIDs)
        enqueue(id, ThumbnailPriority::low);
}

void ThumbnailRepository::storeThumbnail(const UUID& assetID, ThumbnailSize size, double scale,
                                         const platform::RGBAImage& image,
                                         const std::optional<std::string>& contentHash,
                                         ThumbnailStatus status) {
    if (refuses(assetID, size, scale)) return;
    std::optional<Announcement> announcement;
    {
        std::lock_guard lock(mutex_);
        announcement = storeLocked(assetID, size, scale, image, contentHash, status);
    }
    // Outside the lock: observers ask the repository again.
    if (announcement) announce(*announcement);
}

// The file comes before the row, and cachePath is set once the write has returned, so a row does
// not name a file that failed to be written. A failed encoding or write still saves the row, with
// an empty path. An announcement is returned for a ready thumbnail whose row was saved.
std::optional<ThumbnailRepository::Announcement>
ThumbnailRepository::storeLocked(const UUID& assetID, ThumbnailSize size, double scale,
                                 const platform::RGBAImage& image,
                                 const std::optional<std::string>& contentHash, ThumbnailStatus status) {
    std::string cachePath;
    if (status == ThumbnailStatus::ready) {
        std::optional<std::string> jpeg;
        try {
            jpeg = platform::ImageReader::encodeJPEG(image, jpegQuality);
        } catch (const std::exception&) {
            // No picture to write: the row goes without a file.
        }
        if (jpeg) {
            const auto pixels = ThumbnailGeometry::pixels(size, scale);
            // The name comes from pixels, not points: 80 × 80 points at scale 2 are filed as
            // 160x160.
            const fs::path target = cacheURL(assetID, *pixels);
            std::error_code ec;
            fs::create_directories(target.parent_path(), ec);
            try {
                platform::AtomicFile::write(target, *jpeg);
                cachePath = target.string();
            } catch (const std::exception& e) {
                logger_.error("Thumbnail konnte nicht in Cache geschrieben werden",
                              thumbnail_repository::failure(assetID, e));
            }
        }
    }
    if (!store_) return std::nullopt;
    const auto whole = ThumbnailGeometry::wholePoints(size);
    const AssetTime jetzt = assetNow();
    ThumbnailRecord record(assetID, whole.width, whole.height, scale, cachePath, contentHash, status, jetzt,
                           jetzt);
    try {
        store_->saveThumbnailRecord(record);
    } catch (const std::exception& e) {
        logger_.error("Thumbnail-Record konnte nicht gespeichert werden",
                      thumbnail_repository::failure(assetID, e));
        // A bitmap whose row was not saved is neither cached nor announced, though its file may
        // already lie in the folder.
        return std::nullopt;
    }
    if (status != ThumbnailStatus::ready) return std::nullopt;
    setMemoryCache(cacheKey(assetID, size, scale), image);
    const ThumbnailReadyEvent event{assetID, size, scale};
    // The lock is still held, so a reader that asks the repository at once waits for it and then
    // meets the memory entry set above.
    readyStream_->push(event);
    return Announcement{event};
}

void ThumbnailRepository::announce(const Announcement& announcement) {
    reactive::LinkedObjectNotification notification;
    notification.name = readyNotificationName;
    // std::any_cast needs the exact type, so observers must read UUID, ThumbnailSize and double;
    // changing a type here breaks them without a compile error.
    notification.userInfo = std::map<std::string, std::any>{{"assetID", announcement.event.assetID},
                                                            {"size", announcement.event.size},
                                                            {"scale", announcement.event.scale}};
    center_->post(notification);
}

void ThumbnailRepository::markThumbnailStatus(const UUID& assetID, ThumbnailSize size, double scale,
                                              ThumbnailStatus status) {
    // Letting ready through would make storeThumbnail cache and announce the empty bitmap passed
    // below.
    if (status != ThumbnailStatus::failed && status != ThumbnailStatus::unsupported) return;
    storeThumbnail(assetID, size, scale, platform::RGBAImage{}, std::nullopt, status);
}

void ThumbnailRepository::invalidate(const UUID& assetID) {
    std::lock_guard lock(mutex_);
    const std::string id = assetID.uuidString();
    const std::string prefix = id + "|";
    // The order list and the map must hold the same keys. A key left in the list alone would still
    // count towards the limit in setMemoryCache.
    std::erase_if(memoryCacheOrder_, [&](const std::string& key) { return key.starts_with(prefix); });
    std::erase_if(memoryCache_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    if (!store_) return;
    bool assetExists = false;
    try {
        // The files go before the rows, because the rows are what names them; after
        // deleteThumbnailRecords these paths could no longer be read.
        for (const auto& record : store_->thumbnailRecords(assetID))
            if (const auto file = ownFile(record.cachePath)) {
                std::error_code ec;
                fs::remove(*file, ec);
            }
        // Rows of a deleted asset went with it: its files are found by their names.
        std::vector<fs::path> named;
        std::error_code ec;
        // A subfolder that does not exist sets ec, and the loop body does not run.
        for (fs::directory_iterator it(cacheDirectory_ / id.substr(0, 2), ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code typeError;
            if (it->path().filename().string().starts_with(id + "_") &&
                thumbnail_repository::hasJPEGExtension(it->path()) && it->is_regular_file(typeError))
                named.push_back(it->path());
        }
        // Removed after the walk, so the iterator does not step through a folder that is changing
        // under it.
        for (const auto& file : named) {
            std::error_code removeError;
            fs::remove(file, removeError);
        }
        store_->deleteThumbnailRecords(assetID);
        // A deleted asset cannot be queued (and needs no thumbnails).
        assetExists = store_->asset(assetID).has_value();
        if (assetExists) store_->enqueueThumbnailGeneration(assetID, ThumbnailPriority::high);
    } catch (const std::exception& e) {
        // A throw from the store skips the steps after it, the wake-up included; the memory
        // entries are gone by then, and files may be too.
        logger_.error("Thumbnail-Invalidierung fehlgeschlagen", thumbnail_repository::failure(assetID, e));
        return;
    }
    if (assetExists) wakeGenerator();
}

void ThumbnailRepository::cleanupOrphanedFiles() {
    // Held for the whole sweep: storeLocked writes a file before its row, and a sweep between the
    // two would take the new file for an orphan.
    std::lock_guard lock(mutex_);
    if (!store_) return;
    std::vector<std::string> referenced;
    try {
        referenced = store_->referencedThumbnailPaths();
    } catch (const std::exception& e) {
        // A failed query must end the sweep; with an empty list, each picture in the folder would
        // look like an orphan.
        logger_.error("Aufräumen verwaister Thumbnails fehlgeschlagen", {{"error", e.what()}});
        return;
    }
    // binary_search below needs sorted input.
    std::sort(referenced.begin(), referenced.end());
    // Collected first: a walk that fails half-way removes nothing.
    std::vector<fs::path> orphans;
    std::error_code ec;
    fs::recursive_directory_iterator it(cacheDirectory_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Files only: a folder named like a picture may hold referenced thumbnails.
        if (!it->is_regular_file(typeError) || !thumbnail_repository::hasJPEGExtension(it->path())) continue;
        // The match is by text, so both sides must spell a path alike: storeLocked builds its
        // paths from cacheDirectory_, and the walk starts there too.
        if (!std::binary_search(referenced.begin(), referenced.end(), it->path().string()))
            orphans.push_back(it->path());
    }
    if (ec) return;
    for (const auto& orphan : orphans) {
        std::error_code removeError;
        fs::remove(orphan, removeError);
    }
}

void ThumbnailRepository::attachTo(AssetCleanupService& cleanup) {
    // The callback may outlive the repository; it then does nothing. A shared_ptr captured here
    // would keep the repository alive for as long as the service holds the callback.
    std::weak_ptr<ThumbnailRepository> weak = weak_from_this();
    cleanup.setThumbnailInvalidator([weak](const UUID& id) {
        if (const auto self = weak.lock()) self->invalidate(id);
    });
}

void ThumbnailRepository::setMemoryCache(const std::string& key, platform::RGBAImage image) {
    memoryCache_[key] = std::move(image);
    touchMemoryCache(key);
    // With 100 entries, a new key makes the list 101 long and the front key, unused for longest,
    // loses its bitmap. Replacing the bitmap of a known key leaves the count unchanged, so nothing
    // is dropped.
    while (memoryCacheOrder_.size() > maxMemoryCacheEntries) {
        memoryCache_.erase(memoryCacheOrder_.front());
        memoryCacheOrder_.erase(memoryCacheOrder_.begin());
    }
}

void ThumbnailRepository::touchMemoryCache(const std::string& key) {
    // Erasing first keeps one place per key: [a, b, c] touched at a becomes [b, c, a]. With a
    // duplicate left in front, eviction would drop the bitmap of a key that was just used.
    std::erase(memoryCacheOrder_, key);
    memoryCacheOrder_.push_back(key);
}

} // namespace kelvo::assets
