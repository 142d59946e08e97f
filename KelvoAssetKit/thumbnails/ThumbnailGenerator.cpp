/*
 * Works through stored thumbnail jobs: a worker thread reads a batch, several runners process its
 * jobs side by side, and each job draws every size, files the results and is then removed from the
 * store. Jobs that could not be settled stay there and are read again by a later batch. When a
 * batch removes nothing, the worker sleeps until it is notified, stopped or its longest wait has
 * passed. The mutex guards the worker thread and the running, waiting and woken flags, and is not
 * held while jobs run or threads are joined.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailGenerator.hpp"

#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailStandardParts.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kelvo::assets {

namespace thumbnail_generator {

// The generator whose worker or job runs on this thread: stop() from there must not join itself.
thread_local const ThumbnailGenerator* current = nullptr;

// Marks the current thread for the lifetime of the object. The destructor resets the mark to null
// rather than to an earlier value, so two of these must not be nested on one thread.
struct CurrentGenerator {
    explicit CurrentGenerator(const ThumbnailGenerator* generator) { current = generator; }
    ~CurrentGenerator() { current = nullptr; }
    CurrentGenerator(const CurrentGenerator&) = delete;
    CurrentGenerator& operator=(const CurrentGenerator&) = delete;
};

diagnostics::LogDetails failure(const UUID& assetID, std::string_view error) {
    return {{"assetID", assetID.uuidString()}, {"error", std::string(error)}};
}

} // namespace thumbnail_generator

ThumbnailGenerator::ThumbnailGenerator(std::shared_ptr<ThumbnailFiling> repository,
                                       std::shared_ptr<AssetStore> store,
                                       std::shared_ptr<ThumbnailRendering> service,
                                       std::shared_ptr<AssetAnalyzing> analyzer)
    : ThumbnailGenerator(std::move(repository), std::move(store), std::move(service), std::move(analyzer),
                         Options{}) {}

// A null repository, service or analyzer is replaced by the shared part. A null store stays null,
// and a batch then only logs a warning.
ThumbnailGenerator::ThumbnailGenerator(std::shared_ptr<ThumbnailFiling> repository,
                                       std::shared_ptr<AssetStore> store,
                                       std::shared_ptr<ThumbnailRendering> service,
                                       std::shared_ptr<AssetAnalyzing> analyzer, Options options)
    : repository_(repository ? std::move(repository) : ThumbnailRepository::shared())
    , store_(std::move(store))
    , service_(service ? std::move(service) : ThumbnailStandardParts::sharedService())
    , analyzer_(analyzer ? std::move(analyzer) : ThumbnailStandardParts::analyzer())
    , options_(std::move(options)) {}

ThumbnailGenerator& ThumbnailGenerator::shared() {
    // Never destroyed: a running worker may outlive the statics.
    static auto* const instance = new ThumbnailGenerator(nullptr, nullptr, nullptr, nullptr);
    return *instance;
}

// The worker uses the members, so it has to be joined before they are destroyed.
ThumbnailGenerator::~ThumbnailGenerator() {
    stop();
}

void ThumbnailGenerator::start() {
    std::thread finished;
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            options_.logger.info("ThumbnailGenerator bereits aktiv");
            return;
        }
        // Moved out so that the join happens without the lock: a loop that is ending may still
        // need the mutex in isRunning or waitForWork, and joining under it would deadlock.
        finished = std::move(worker_);
    }
    // A loop that ended before (its thread is done or about to be).
    if (finished.joinable()) finished.join();
    std::lock_guard lock(mutex_);
    // Another start() may have got in while the lock was free. Going on would assign to a worker_
    // that is still joinable, which terminates the program.
    if (running_) return;
    running_ = true;
    options_.logger.info("ThumbnailGenerator gestartet");
    worker_ = std::thread([this] { runLoop(); });
}

void ThumbnailGenerator::stop() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot check the flag before the change
        // and then miss the notification.
        running_ = false;
        // Called from a job, stop() leaves the thread in worker_, to be joined by a later start()
        // or by a stop() from elsewhere.
        if (thumbnail_generator::current != this) worker = std::move(worker_);
    }
    wake_.notify_all();
    // Waits for the whole batch in progress, since the runners do not look at running_ between
    // jobs.
    if (worker.joinable()) worker.join();
}

bool ThumbnailGenerator::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void ThumbnailGenerator::notifyWorkAvailable() {
    {
        std::lock_guard lock(mutex_);
        // Without a wait under way there is nobody to wake, and waitForWork clears woken_ anyway
        // when it begins.
        if (!waiting_) return;
        woken_ = true;
    }
    wake_.notify_all();
}

void ThumbnailGenerator::runLoop() {
    const thumbnail_generator::CurrentGenerator here(this);
    while (isRunning()) {
        const auto outcome = runBatch(jobsPerBatch);
        // A batch that removed nothing would read the same jobs again at once.
        if (!outcome.removedAny) waitForWork();
    }
    options_.logger.info("ThumbnailGenerator beendet");
}

void ThumbnailGenerator::waitForWork() {
    std::unique_lock lock(mutex_);
    // A stop() that came during the batch ends the loop now rather than after a full wait.
    if (!running_) return;
    waiting_ = true;
    woken_ = false;
    // The condition filters out spurious wake-ups. Running into the time limit is a normal end
    // too: the loop then reads the store again, which gives jobs left there another try.
    wake_.wait_for(lock, options_.longestWait, [this] { return woken_ || !running_; });
    waiting_ = false;
    woken_ = false;
}

// True as soon as jobs were read, even if none of them could be removed.
bool ThumbnailGenerator::processBatch(int64_t limit) {
    return runBatch(limit).readAny;
}

ThumbnailGenerator::BatchOutcome ThumbnailGenerator::runBatch(int64_t limit) {
    if (!store_) {
        options_.logger.warning("ThumbnailGenerator hat keinen Store");
        return {};
    }
    std::vector<ThumbnailJob> jobs;
    try {
        jobs = store_->dequeueThumbnailJobs(limit);
    } catch (const std::exception& e) {
        options_.logger.error("Thumbnail-Batch konnte nicht geladen werden", {{"error", e.what()}});
        return {};
    }
    options_.logger.info("ThumbnailGenerator Batch", {{"jobCount", std::to_string(jobs.size())}});
    if (jobs.empty()) return {};

    // Jobs start in the order read, at most maxConcurrentJobs at a time: each runner takes the next one
    // when its last has finished. The calling thread is one of the runners.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> removedAny{false};
    const auto runner = [&] {
        // fetch_add hands each index to just one runner. With 3 jobs and 2 runners, the indexes 0,
        // 1 and 2 are worked on, and 3 and 4 end the two loops.
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            // Nothing may escape from here: an exception leaving a helper thread's function
            // terminates the program. One failing job also leaves the others running.
            try {
                if (process(jobs[i])) removedAny = true;
            } catch (const std::exception& e) {
                options_.logger.error("Thumbnail-Job-Verarbeitung fehlgeschlagen",
                                      thumbnail_generator::failure(jobs[i].assetID, e.what()));
            } catch (...) {
                options_.logger.error("Thumbnail-Job-Verarbeitung fehlgeschlagen",
                                      thumbnail_generator::failure(jobs[i].assetID, "unbekannter Fehler"));
            }
        }
    };
    const std::size_t runners = std::min<std::size_t>(jobs.size(), maxConcurrentJobs);
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread is a runner itself; a batch of one job starts no
    // helper.
    for (std::size_t i = 1; i < runners; ++i)
        helpers.emplace_back([&] {
            // The mark is per thread and not inherited from the worker. Without it, stop() called
            // in a job on a helper would join the worker while the worker waits for that helper.
            const thumbnail_generator::CurrentGenerator here(this);
            runner();
        });
    runner();
    // The helpers use jobs, next and removedAny by reference, so they must end before this
    // function returns; only then is removedAny final.
    for (auto& helper : helpers)
        helper.join();
    return {true, removedAny.load()};
}

// False keeps the job out of the batch's count of removals, so a store that refuses removals does
// not make the loop spin. store_ must not be null here; process checks it first.
bool ThumbnailGenerator::removeJob(const UUID& assetID) {
    try {
        store_->removeThumbnailJob(assetID);
        return true;
    } catch (const std::exception& e) {
        options_.logger.error("Thumbnail-Job-Verarbeitung fehlgeschlagen",
                              thumbnail_generator::failure(assetID, e.what()));
        return false;
    }
}

// Returns true only when the job was removed from the store. Every false leaves it there for a
// later batch.
bool ThumbnailGenerator::process(const ThumbnailJob& job) {
    const std::string id = job.assetID.uuidString();
    if (!store_) {
        options_.logger.warning("ThumbnailGenerator.process ohne Store", {{"assetID", id}});
        return false;
    }
    options_.logger.info("ThumbnailGenerator verarbeitet Job", {{"assetID", id}});
    std::optional<Asset> asset;
    try {
        asset = store_->asset(job.assetID);
    } catch (const std::exception& e) {
        options_.logger.error("Thumbnail-Job-Verarbeitung fehlgeschlagen",
                              thumbnail_generator::failure(job.assetID, e.what()));
        return false;
    }
    // The asset is gone, so there is nothing left to draw and the job is dropped.
    if (!asset) return removeJob(job.assetID);

    // Ready rows carry the hash as read, before the analysis below clears it.
    const auto contentHash = asset->contentHash;
    // analyzedAt marks a finished analysis, so later jobs skip it. If the analyzer gives nothing,
    // the thumbnails are still drawn and the next job for this asset tries again.
    if (!asset->metadata.analyzedAt) {
        if (const auto measured = analyzer_->analyze(asset->url)) {
            Asset analysed = *asset;
            auto& m = analysed.metadata;
            m.fileSize = measured->fileSize;
            m.width = measured->width;
            m.height = measured->height;
            m.colorSpace = measured->colorSpace;
            m.format = measured->format;
            m.dominantColors = measured->dominantColors;
            m.analyzedAt = measured->analyzedAt;
            // The hash belongs to the content measured before; duplicate detection fills it in anew.
            if (measured->fileSize.value_or(0) > 0) analysed.contentHash.reset();
            try {
                store_->save(analysed);
            } catch (const std::exception& e) {
                options_.logger.error("Thumbnail-Job-Verarbeitung fehlgeschlagen",
                                      thumbnail_generator::failure(job.assetID, e.what()));
                // Leaves before any drawing, so the retry starts with the analysis again.
                return false;
            }
        }
    }

    bool anyReady = false;
    for (const ThumbnailSize size : sizes) {
        try {
            // No image means the file cannot be pictured and is filed as unsupported; an exception
            // is filed as failed. Either way the next size is still tried.
            if (auto image = service_->thumbnail(asset->url, size, scale)) {
                repository_->storeThumbnail(asset->id, size, scale, *image, contentHash,
                                            ThumbnailStatus::ready);
                anyReady = true;
            } else {
                repository_->storeThumbnail(asset->id, size, scale, {}, std::nullopt,
                                            ThumbnailStatus::unsupported);
            }
        } catch (const std::exception& e) {
            const auto whole = ThumbnailGeometry::wholePoints(size);
            options_.logger.error("Thumbnail-Generierung fehlgeschlagen",
                                  {{"assetID", id},
                                   {"size", ThumbnailGeometry::sizeText(whole.width, whole.height)},
                                   {"error", e.what()}});
            repository_->storeThumbnail(asset->id, size, scale, {}, std::nullopt, ThumbnailStatus::failed);
        }
    }
    const bool settled = allSizesFinalized(asset->id);
    // One ready size is enough: with one ready and the rest failed, the job goes. With none ready,
    // it goes only if the rows show a final status for each size, because storeThumbnail does not
    // report whether it wrote them.
    if (anyReady || settled) return removeJob(job.assetID);
    return false;
}

bool ThumbnailGenerator::allSizesFinalized(const UUID& assetID) {
    std::vector<ThumbnailRecord> records;
    try {
        records = store_->thumbnailRecords(assetID);
    } catch (const std::exception&) {
        // Unreadable rows count as not final, which keeps the job.
        return false;
    }
    for (const ThumbnailSize size : sizes) {
        const auto whole = ThumbnailGeometry::wholePoints(size);
        // Rows are matched by whole points exactly, but by scale within a tolerance, as it is a
        // floating-point value.
        const auto found = std::find_if(records.begin(), records.end(), [&](const ThumbnailRecord& r) {
            return r.width == whole.width && r.height == whole.height &&
                   std::fabs(r.scale - scale) < scaleTolerance;
        });
        // A missing row counts like a pending one; every other status, failed and unsupported
        // included, is final.
        if (found == records.end() || found->status == ThumbnailStatus::pending) return false;
    }
    return true;
}

} // namespace kelvo::assets
