// Starts and stops the thumbnail work of a host that shows asset thumbnails: a generator over the store,
// attached to the shared repository (which gets the store too), drawing through the given renderer.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/AssetAnalyzing.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailGenerator.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRendering.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"

#include <memory>

namespace kelvo::assets {

class AssetCleanupService;

namespace ThumbnailPipeline {

struct Parts {
    // The shared repository when absent.
    std::shared_ptr<ThumbnailRepository> repository;
    // ThumbnailStandardParts::sharedService() when absent.
    std::shared_ptr<ThumbnailRendering> renderer;
    // ThumbnailStandardParts::analyzer() when absent.
    std::shared_ptr<AssetAnalyzing> analyzer;
    // When given, its document cleanup invalidates the removed assets' thumbnails.
    std::shared_ptr<AssetCleanupService> cleanup;
    ThumbnailGenerator::Options options;
};

// Makes the generator, attaches store and generator to the repository and starts it; a pipeline already
// running is stopped first. Call at start-up.
std::shared_ptr<ThumbnailGenerator> start(std::shared_ptr<AssetStore> store, Parts parts = {});
// Stops the running generator and detaches it; call at exit. Nothing happens when none runs.
void stop();
std::shared_ptr<ThumbnailGenerator> running();

} // namespace ThumbnailPipeline

} // namespace kelvo::assets
