// The parts the thumbnail work of this system runs with: the service over the thumbnail file cache (whose
// clearing keeps the repository's "Assets" folder), the per-kind preview renderers and the Qt-free image
// drawer, the video frame drawer; the asset analyser for the generator.
#pragma once

#include "KelvoAssetKit/thumbnails/AssetAnalyzing.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailCache.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailService.hpp"

#include <memory>

namespace kelvo::assets::ThumbnailStandardParts {

// The cache must outlive the service made from the parts.
ThumbnailService::Parts serviceParts(ThumbnailCache& cache);
// The image drawer of every service made from serviceParts(), already made ones included, from now on;
// none brings back the Qt-free PlatformImageThumbnailer. A host with a richer decoder plugs it in here.
void useImageDrawer(std::shared_ptr<ThumbnailDrawing> drawer);
// Process-wide, made on first use from serviceParts() over ThumbnailCache::shared().
std::shared_ptr<ThumbnailService> sharedService();
std::shared_ptr<AssetAnalyzing> analyzer();

} // namespace kelvo::assets::ThumbnailStandardParts
