/*
 * Connects the interfaces of the thumbnail service to the concrete cache, renderers and analyser.
 * serviceParts() wraps them in small adapters, and sharedService() builds the process-wide service
 * from those parts. The image drawer is looked up in a mutex-guarded slot at each drawing, which
 * is how useImageDrawer() reaches services that already exist. No fallback drawer is set, so files
 * of kind other get no image from these parts.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"

#include "KelvoAssetKit/thumbnails/ArchiveThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/AssetAnalyzer.hpp"
#include "KelvoAssetKit/thumbnails/AudioWaveformRenderer.hpp"
#include "KelvoAssetKit/thumbnails/BrushThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/ColorThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/FontThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/Model3DThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/PDFThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/PlatformImageThumbnailer.hpp"
#include "KelvoAssetKit/thumbnails/VideoThumbnailRenderer.hpp"

#include <mutex>

namespace kelvo::assets::ThumbnailStandardParts {

namespace thumbnail_standard_parts {

namespace fs = std::filesystem;

// Holds a plain reference, while detached generator threads can keep this adapter alive after the
// service is gone, so the cache must outlive those threads as well.
struct FileCache : ThumbnailDiskCache {
    explicit FileCache(ThumbnailCache& cache)
        : cache(cache) {}
    ThumbnailCache& cache;

    std::optional<fs::path> cachedImageURL(const fs::path& source, ThumbnailPixels pixels) override {
        // The counts come from ThumbnailGeometry::pixels() and lie below 2^53, so a double holds
        // them exactly.
        return cache.cachedImageURL(source, {double(pixels.width), double(pixels.height)});
    }
    void store(std::string_view jpeg, const fs::path& source, ThumbnailPixels pixels) override {
        cache.store(jpeg, source, {double(pixels.width), double(pixels.height)});
    }
    void clear() override { cache.clear(); }
};

// The deadline is not passed to these renderers: a slow one runs on after its callers have been
// answered with no image.
struct Previews : ThumbnailDrawing {
    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const fs::path& file, ThumbnailSize size,
                                            double scale, Deadline) override {
        // Stays in points; each renderer gets the scale separately.
        const PreviewSize preview{size.width, size.height};
        switch (kind) {
        case ThumbnailFileKind::audio:
            return AudioWaveformRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::archive:
            return ArchiveThumbnailRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::font:
            return FontThumbnailRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::color:
            return ColorThumbnailRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::pdf:
            return PDFThumbnailRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::model3D:
            return Model3DThumbnailRenderer::thumbnail(file, preview, scale);
        case ThumbnailFileKind::brush:
            return BrushThumbnailRenderer::thumbnail(file, preview, scale);
        // Reached by image, video and other, which the service sends to different drawers.
        default:
            return std::nullopt;
        }
    }
};

// One slot for the whole process; an empty chosen means the built-in drawer.
struct ImageDrawerSlot {
    std::mutex mutex;
    std::shared_ptr<ThumbnailDrawing> chosen;
};

ImageDrawerSlot& imageDrawerSlot() {
    // Never destroyed: worker threads may draw while statics are torn down.
    static auto* const slot = new ImageDrawerSlot;
    return *slot;
}

// Asks the slot at each drawing, so a drawer plugged in after the service was made still serves it.
struct Images : ThumbnailDrawing {
    // One instance serves all drawing threads of a service, so its draw() must bear parallel
    // calls, as must a drawer that is plugged in.
    PlatformImageThumbnailer qtFree;

    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const fs::path& file, ThumbnailSize size,
                                            double scale, Deadline deadline) override {
        // The pointer is copied under the lock and used after it. A long drawing thus blocks
        // neither other drawings nor useImageDrawer(), and a drawer replaced meanwhile lives until
        // this call returns.
        std::shared_ptr<ThumbnailDrawing> chosen;
        {
            auto& slot = imageDrawerSlot();
            std::lock_guard lock(slot.mutex);
            chosen = slot.chosen;
        }
        return chosen ? chosen->draw(kind, file, size, scale, deadline)
                      : qtFree.draw(kind, file, size, scale, deadline);
    }
};

// Reduces the shared analyser's result to its metadata; no result stays none.
struct Analyzer : AssetAnalyzing {
    std::optional<AssetMetadata> analyze(const fs::path& file) override {
        const auto result = AssetAnalyzer::shared().analyze(file);
        if (!result) return std::nullopt;
        return result->metadata();
    }
};

} // namespace thumbnail_standard_parts

ThumbnailService::Parts serviceParts(ThumbnailCache& cache) {
    ThumbnailService::Parts parts;
    parts.cache = std::make_shared<thumbnail_standard_parts::FileCache>(cache);
    parts.previews = std::make_shared<thumbnail_standard_parts::Previews>();
    parts.video = std::make_shared<VideoThumbnailRenderer>();
    // Set here so that the service does not put in its own default, which would bypass the slot.
    parts.images = std::make_shared<thumbnail_standard_parts::Images>();
    return parts;
}

void useImageDrawer(std::shared_ptr<ThumbnailDrawing> drawer) {
    auto& slot = thumbnail_standard_parts::imageDrawerSlot();
    std::lock_guard lock(slot.mutex);
    // Drawings already under way finish with the earlier drawer; the next one takes the new.
    slot.chosen = std::move(drawer);
}

std::shared_ptr<ThumbnailService> sharedService() {
    // Never destroyed: generator threads may still ask while statics are torn down.
    static auto* const instance = new std::shared_ptr<ThumbnailService>(
        std::make_shared<ThumbnailService>(serviceParts(ThumbnailCache::shared())));
    return *instance;
}

std::shared_ptr<AssetAnalyzing> analyzer() {
    // Made once, thread-safely, on the first call and left undestroyed like the shared service;
    // callers get copies of the same pointer.
    static auto* const instance =
        new std::shared_ptr<AssetAnalyzing>(std::make_shared<thumbnail_standard_parts::Analyzer>());
    return *instance;
}

} // namespace kelvo::assets::ThumbnailStandardParts
