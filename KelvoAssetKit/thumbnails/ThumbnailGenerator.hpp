// The background worker behind the thumbnail queue. One thread reads queued jobs in batches of 10 from the
// asset store, runs at most 3 of them at once, and for each asset makes 80, 160 and 320 points square at
// scale 2 through the renderer, filing every outcome (ready, unsupported, failed) through the filer; an
// asset without analysis is measured and saved first. A job leaves the queue once a size was ready or all
// three sizes have a final row. After a batch that removed no job the thread waits for work (at most
// 30 s, or until notifyWorkAvailable), so a job that keeps failing is retried once per wait, not in a
// busy loop. Reading a job never removes it.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/AssetAnalyzing.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailFiling.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailLogger.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRendering.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailWorkNotifier.hpp"

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvo::assets {

struct ThumbnailGeneratorOptions {
    std::chrono::milliseconds longestWait{30000};
    ThumbnailLogger logger;
};

class ThumbnailGenerator : public ThumbnailWorkNotifier {
public:
    static constexpr int64_t jobsPerBatch = 10;
    static constexpr int maxConcurrentJobs = 3;
    static constexpr double scale = 2;
    static constexpr std::array<ThumbnailSize, 3> sizes{{{80, 80}, {160, 160}, {320, 320}}};
    // Two scales are the same below this difference.
    static constexpr double scaleTolerance = 0.001;

    using Options = ThumbnailGeneratorOptions;

    // Any part may be absent: the repository, the renderer and the analyser are then the shared ones
    // (ThumbnailRepository::shared(), ThumbnailStandardParts); without a store every batch logs a
    // warning and finds nothing.
    ThumbnailGenerator(std::shared_ptr<ThumbnailFiling> repository, std::shared_ptr<AssetStore> store,
                       std::shared_ptr<ThumbnailRendering> service, std::shared_ptr<AssetAnalyzing> analyzer);
    // With another longest wait and log; tests and the pipeline hand them in.
    ThumbnailGenerator(std::shared_ptr<ThumbnailFiling> repository, std::shared_ptr<AssetStore> store,
                       std::shared_ptr<ThumbnailRendering> service, std::shared_ptr<AssetAnalyzing> analyzer,
                       Options options);
    // Made on first use over the shared parts and no store; never destroyed.
    static ThumbnailGenerator& shared();
    // Stops and joins the worker.
    ~ThumbnailGenerator() override;
    ThumbnailGenerator(const ThumbnailGenerator&) = delete;
    ThumbnailGenerator& operator=(const ThumbnailGenerator&) = delete;

    // Starts the worker thread; a second start while running logs "ThumbnailGenerator bereits aktiv" and
    // leaves the running worker alone.
    void start();
    // Ends a wait at once and the loop after the batch under way (whose jobs all run); returns when the
    // worker has ended (at once when called from a job on it).
    void stop();
    bool isRunning() const;
    // Ends a pending wait; without one the call is lost (the longest wait bounds the delay).
    void notifyWorkAvailable() override;

    // One batch: true when at least one job was read, after all of them ran.
    bool processBatch(int64_t limit);
    // One job: true when it left the queue.
    bool process(const ThumbnailJob& job);

private:
    struct BatchOutcome {
        bool readAny = false;
        bool removedAny = false;
    };
    BatchOutcome runBatch(int64_t limit);
    void runLoop();
    void waitForWork();
    bool allSizesFinalized(const UUID& assetID);
    bool removeJob(const UUID& assetID);

    const std::shared_ptr<ThumbnailFiling> repository_;
    const std::shared_ptr<AssetStore> store_;
    const std::shared_ptr<ThumbnailRendering> service_;
    const std::shared_ptr<AssetAnalyzing> analyzer_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool waiting_ = false;
    bool woken_ = false;
    std::thread worker_;
};

} // namespace kelvo::assets
