#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"

// The previews, the analyser and the file cache come with the asset previews; until they are part of the
// build the service runs without them.
#if __has_include("KelvoAssetKit/thumbnails/ThumbnailCache.hpp")
#define KELVO_THUMBNAIL_PREVIEWS 1
#include "KelvoAssetKit/thumbnails/ArchiveThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/AssetAnalyzer.hpp"
#include "KelvoAssetKit/thumbnails/AudioWaveformRenderer.hpp"
#include "KelvoAssetKit/thumbnails/BrushThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/ColorThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/FontThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/Model3DThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/PDFThumbnailRenderer.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailCache.hpp"
#endif

#include <system_error>
#include <vector>

namespace kelvo::assets::ThumbnailStandardParts {

#ifdef KELVO_THUMBNAIL_PREVIEWS

namespace thumbnail_standard_parts {

namespace fs = std::filesystem;

struct FileCache : ThumbnailDiskCache {
    ThumbnailCache& cache = ThumbnailCache::shared();

    std::optional<fs::path> cachedImageURL(const fs::path& source, ThumbnailPixels pixels) override {
        return cache.cachedImageURL(source, {double(pixels.width), double(pixels.height)});
    }
    void store(std::string_view jpeg, const fs::path& source, ThumbnailPixels pixels) override {
        cache.store(jpeg, source, {double(pixels.width), double(pixels.height)});
    }
    // As the cache's own clear(), but the repository's folder of asset thumbnails inside it stays.
    void clear() override {
        const fs::path& folder = cache.cacheDirectory();
        std::error_code error;
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().filename() != "Assets") entries.push_back(it->path());
        if (error)
            throw ThumbnailCacheError(ThumbnailCacheError::Kind::listFailed, error,
                                      "cannot list the thumbnail folder: " + error.message(),
                                      folder.string());
        for (const fs::path& entry : entries) {
            fs::remove_all(entry, error);
            if (error)
                throw ThumbnailCacheError(ThumbnailCacheError::Kind::removeFailed, error,
                                          "cannot remove a thumbnail: " + error.message(), entry.string());
        }
    }
};

struct Previews : ThumbnailDrawing {
    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const fs::path& file, ThumbnailSize size,
                                            double scale, Deadline) override {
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
        default:
            return std::nullopt;
        }
    }
};

struct Analyzer : AssetAnalyzing {
    std::optional<AssetMetadata> analyze(const fs::path& file) override {
        const auto result = AssetAnalyzer::shared().analyze(file);
        if (!result) return std::nullopt;
        return result->metadata();
    }
};

} // namespace thumbnail_standard_parts

ThumbnailService::Parts serviceParts() {
    ThumbnailService::Parts parts;
    parts.cache = std::make_shared<thumbnail_standard_parts::FileCache>();
    parts.previews = std::make_shared<thumbnail_standard_parts::Previews>();
    return parts;
}

std::shared_ptr<AssetAnalyzing> analyzer() {
    static auto* const instance =
        new std::shared_ptr<AssetAnalyzing>(std::make_shared<thumbnail_standard_parts::Analyzer>());
    return *instance;
}

#else

ThumbnailService::Parts serviceParts() {
    return {};
}

std::shared_ptr<AssetAnalyzing> analyzer() {
    return nullptr;
}

#endif

std::shared_ptr<ThumbnailService> sharedService() {
    // Never destroyed: generator threads may still ask while statics are torn down.
    static auto* const instance =
        new std::shared_ptr<ThumbnailService>(std::make_shared<ThumbnailService>(serviceParts()));
    return *instance;
}

} // namespace kelvo::assets::ThumbnailStandardParts
