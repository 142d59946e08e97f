/*
 * Wires one generator to one repository and keeps the pair in process-wide state, so that stop can
 * later undo what start did. start ends the previous pair, fills absent parts, gives the
 * repository its store and generator, and then starts the worker. The state's mutex guards just
 * the two pointers and is not held while a worker is started or stopped.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailPipeline.hpp"

#include "KelvoAssetKit/store/AssetCleanupService.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"

#include <mutex>

namespace kelvo::assets::ThumbnailPipeline {

namespace thumbnail_pipeline {

struct Running {
    std::mutex mutex;
    std::shared_ptr<ThumbnailGenerator> generator;
    std::shared_ptr<ThumbnailRepository> repository;
};

Running& running() {
    // Never deleted, so the state stays usable while other statics are destroyed at exit.
    static auto* const instance = new Running;
    return *instance;
}

} // namespace thumbnail_pipeline

std::shared_ptr<ThumbnailGenerator> start(std::shared_ptr<AssetStore> store, Parts parts) {
    stop();
    auto repository = parts.repository ? parts.repository : ThumbnailRepository::shared();
    if (!parts.renderer) parts.renderer = ThumbnailStandardParts::sharedService();
    if (!parts.analyzer) parts.analyzer = ThumbnailStandardParts::analyzer();
    auto generator = std::make_shared<ThumbnailGenerator>(
        repository, store, std::move(parts.renderer), std::move(parts.analyzer), std::move(parts.options));
    // The generator received a copy of the pointer above, so after this move both share one store.
    repository->setStore(std::move(store));
    repository->setGenerator(generator);
    if (parts.cleanup) repository->attachTo(*parts.cleanup);
    generator->start();
    auto& state = thumbnail_pipeline::running();
    std::lock_guard lock(state.mutex);
    state.generator = generator;
    state.repository = repository;
    return generator;
}

void stop() {
    auto& state = thumbnail_pipeline::running();
    std::shared_ptr<ThumbnailGenerator> generator;
    std::shared_ptr<ThumbnailRepository> repository;
    {
        // Moving both pointers out empties the state, so a second stop finds no generator and
        // returns.
        std::lock_guard lock(state.mutex);
        generator = std::move(state.generator);
        repository = std::move(state.repository);
    }
    if (!generator) return;
    generator->stop();
    repository->setGenerator(nullptr);
}

std::shared_ptr<ThumbnailGenerator> running() {
    auto& state = thumbnail_pipeline::running();
    std::lock_guard lock(state.mutex);
    return state.generator;
}

} // namespace kelvo::assets::ThumbnailPipeline
