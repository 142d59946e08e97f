/*
 * Answers a request for a file's picture from the disk cache or, on a miss, through one detached
 * thread that callers with the same key wait for together. thumbnail() finds or creates the Work
 * entry in the in-flight map; generate() picks a drawer, draws, stores a JPEG and publishes the
 * outcome through the Work's condition variable. Shared::mutex guards the map and the waiting
 * counts, Work::mutex the outcome, and neither is taken while the other is held. The thread
 * co-owns both objects, so destroying the service does not wait for it.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailService.hpp"

#include "KelvoAssetKit/thumbnails/PlatformImageThumbnailer.hpp"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvo::assets {

// The request members are filled in before the thread starts and not changed afterwards, so
// generate() reads them without a lock.
struct ThumbnailService::Work {
    std::string key;
    std::filesystem::path file;
    ThumbnailSize size;
    double scale = 1;
    ThumbnailPixels pixels;
    ThumbnailDrawing::Deadline deadline;
    // Guarded by Shared::mutex.
    std::size_t waiting = 0;

    // Guards done, image and error until done is set.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<platform::RGBAImage> image;
    std::exception_ptr error;
};

// What a work thread needs after the service is gone.
struct ThumbnailService::Shared {
    Parts parts;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Work>> inFlight;

    // Compares the work as well as the key: after a timeout a newer Work may hold the same key,
    // and the old thread, ending late, must not remove that entry.
    void release(const std::shared_ptr<Work>& work) {
        std::lock_guard lock(mutex);
        const auto it = inFlight.find(work->key);
        if (it != inFlight.end() && it->second == work) inFlight.erase(it);
    }
};

ThumbnailService::ThumbnailService(Parts parts)
    : shared_(std::make_shared<Shared>()) {
    if (!parts.images) parts.images = std::make_shared<PlatformImageThumbnailer>();
    shared_->parts = std::move(parts);
}

ThumbnailService::~ThumbnailService() = default;

// For "a.png" at 80.9 by 60 points and scale 2 the key is "a.png|80x60|2.0".
std::string ThumbnailService::cacheKey(const std::filesystem::path& file, ThumbnailSize size, double scale) {
    const auto whole = ThumbnailGeometry::wholePoints(size);
    return file.string() + "|" + ThumbnailGeometry::sizeText(whole.width, whole.height) + "|" +
           ThumbnailGeometry::scaleText(scale);
}

std::size_t ThumbnailService::workInFlight() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->inFlight.size();
}

std::size_t ThumbnailService::requestsWaiting(const std::string& key) const {
    std::lock_guard lock(shared_->mutex);
    const auto it = shared_->inFlight.find(key);
    return it == shared_->inFlight.end() ? 0 : it->second->waiting;
}

std::optional<platform::RGBAImage> ThumbnailService::thumbnail(const std::filesystem::path& file,
                                                               ThumbnailSize size, double scale) {
    const auto pixels = ThumbnailGeometry::pixels(size, scale);
    if (!pixels) return std::nullopt;
    if (const auto& cache = shared_->parts.cache) {
        // Runs before any lock is taken, so slow file reading does not hold up requests for other
        // files.
        try {
            if (const auto url = cache->cachedImageURL(file, *pixels))
                return platform::ImageReader::decodeFile(*url);
        } catch (const std::exception&) {
            // An unreadable cache or cache file is a miss.
        }
    }
    std::shared_ptr<Work> work;
    {
        std::lock_guard lock(shared_->mutex);
        const std::string key = cacheKey(file, size, scale);
        // A new key gets a null pointer here, which marks work that has not been started.
        auto& slot = shared_->inFlight[key];
        if (!slot) {
            slot = std::make_shared<Work>();
            slot->key = key;
            slot->file = file;
            slot->size = size;
            slot->scale = scale;
            slot->pixels = *pixels;
            // Set once per work, not per caller: with a limit of 10 s, a caller joining after 7 s
            // waits 3 s at most.
            slot->deadline = std::chrono::steady_clock::now() + shared_->parts.timeLimit;
            try {
                // Started with the mutex held, so even a thread that ends at once cannot release
                // the entry before slot is copied below. If no thread can be started, the entry
                // must go, or later callers would wait for work nobody does.
                std::thread(generate, shared_, slot).detach();
            } catch (const std::system_error&) {
                shared_->inFlight.erase(key);
                return std::nullopt;
            }
        }
        work = slot;
        ++work->waiting;
    }
    std::unique_lock lock(work->mutex);
    // The predicate covers spurious wake-ups and work that ended before the wait began.
    const bool done = work->finished.wait_until(lock, work->deadline, [&] { return work->done; });
    lock.unlock();
    {
        std::lock_guard sharedLock(shared_->mutex);
        --work->waiting;
    }
    // Past the limit: no image, and the next request starts anew.
    if (!done) {
        // The thread is not stopped; it keeps its own references and may still fill the disk
        // cache.
        shared_->release(work);
        return std::nullopt;
    }
    // Once done, the outcome is not written again.
    if (work->error) std::rethrow_exception(work->error);
    // Copied, not moved, because other callers may be reading the same Work.
    return work->image;
}

void ThumbnailService::generate(std::shared_ptr<Shared> shared, std::shared_ptr<Work> work) {
    std::optional<platform::RGBAImage> image;
    std::exception_ptr error;
    const Parts& parts = shared->parts;
    const ThumbnailFileKind kind = ThumbnailFileKinds::kind(work->file);
    ThumbnailDrawing* drawer = nullptr;
    switch (kind) {
    case ThumbnailFileKind::image:
        drawer = parts.images.get();
        break;
    case ThumbnailFileKind::video:
        drawer = parts.video.get();
        break;
    case ThumbnailFileKind::other:
        drawer = parts.fallback.get();
        break;
    default:
        drawer = parts.previews.get();
        break;
    }
    try {
        if (drawer) image = drawer->draw(kind, work->file, work->size, work->scale, work->deadline);
    } catch (...) {
        // Only the fallback's error is passed on; a preview drawer that throws gives no image.
        if (kind == ThumbnailFileKind::other) error = std::current_exception();
        image.reset();
    }
    // Stored before the key is released, so a request that comes after the release can find the
    // file in the cache instead of drawing again.
    if (image && parts.cache) {
        try {
            parts.cache->store(platform::ImageReader::encodeJPEG(*image, jpegQuality), work->file,
                               work->pixels);
        } catch (const std::exception&) {
            // The picture is answered all the same.
        }
    }
    // The key is free before anyone hears the outcome, so a caller asking again starts anew.
    shared->release(work);
    {
        // Outcome and flag change under one lock, so a waiter that sees done also sees the image
        // or error.
        std::lock_guard lock(work->mutex);
        work->image = std::move(image);
        work->error = error;
        work->done = true;
    }
    work->finished.notify_all();
}

void ThumbnailService::clearCache() {
    if (shared_->parts.cache) shared_->parts.cache->clear();
}

} // namespace kelvo::assets
