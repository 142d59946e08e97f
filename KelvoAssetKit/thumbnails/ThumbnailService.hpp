// Draws one thumbnail of any file by its kind (ThumbnailFileKind): images through the image drawer, videos
// through the video drawer, audio, archives, fonts, colour files, PDFs, 3D models and brushes through the
// preview drawer, anything else through the fallback. A picture it makes is written as JPEG into the disk
// cache for its pixel size, so the same file at the same pixels is drawn once. Requests with one key
// ("<path>|<W>x<H>|<scale>") share one piece of work; the key is dropped when it ends, so an absent image
// or an error is never remembered. Every piece of work runs on a thread of its own under a time limit:
// past it the answer is no image and the key is free for a new attempt.
//
// A missing drawer gives no image for its kinds. Thread-safe; callers block while their work runs.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailDiskCache.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailDrawing.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRendering.hpp"

#include <chrono>
#include <memory>

namespace kelvo::assets {

class ThumbnailService : public ThumbnailRendering {
public:
    static constexpr int jpegQuality = 85;

    struct Parts {
        std::shared_ptr<ThumbnailDiskCache> cache;
        // PlatformImageThumbnailer when absent.
        std::shared_ptr<ThumbnailDrawing> images;
        std::shared_ptr<ThumbnailDrawing> video;
        std::shared_ptr<ThumbnailDrawing> previews;
        std::shared_ptr<ThumbnailDrawing> fallback;
        std::chrono::milliseconds timeLimit{10000};
    };

    explicit ThumbnailService(Parts parts);
    ~ThumbnailService() override;
    ThumbnailService(const ThumbnailService&) = delete;
    ThumbnailService& operator=(const ThumbnailService&) = delete;

    // No image for sizes that are not drawable (ThumbnailGeometry::isDrawable). Throws only the
    // fallback's error, to every caller joined to that work.
    std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, ThumbnailSize size,
                                                 double scale) override;
    // Empties the disk cache (work in flight still stores when it ends); the cache's error is passed on.
    void clearCache();

    static std::string cacheKey(const std::filesystem::path& file, ThumbnailSize size, double scale);
    // Requests being worked on now.
    std::size_t workInFlight() const;
    // Callers waiting on the work in flight for the key (cacheKey); 0 when none is.
    std::size_t requestsWaiting(const std::string& key) const;

private:
    struct Work;
    struct Shared;
    static void generate(std::shared_ptr<Shared> shared, std::shared_ptr<Work> work);

    std::shared_ptr<Shared> shared_;
};

} // namespace kelvo::assets
