// Keeps the asset library's files and rows consistent: periodic passes and the cleanup of one document's
// assets.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct AssetCleanupReport {
    AssetCleanupReport(int64_t removedAssetFiles, int64_t removedThumbnailFiles, int64_t missingAssetFiles,
                       std::vector<std::string> errors)
        : removedAssetFiles(removedAssetFiles)
        , removedThumbnailFiles(removedThumbnailFiles)
        , missingAssetFiles(missingAssetFiles)
        , errors(std::move(errors)) {}

    int64_t removedAssetFiles;
    int64_t removedThumbnailFiles;
    int64_t missingAssetFiles;
    std::vector<std::string> errors;

    int64_t totalRemoved() const { return removedAssetFiles + removedThumbnailFiles; }
    bool operator==(const AssetCleanupReport&) const = default;
};

// Never throws from its passes: failures end up in the report's errors (and the log). Files are removed only
// inside the asset and thumbnail folders, and nothing is removed on the strength of a listing that failed.
class AssetCleanupService : public std::enable_shared_from_this<AssetCleanupService> {
public:
    // Absent folders take their defaults: <suite data folder>/assets and <caches>/<suite>/Thumbnails/Assets.
    static std::shared_ptr<AssetCleanupService>
    create(std::shared_ptr<AssetStore> store, std::optional<std::filesystem::path> assetDirectory,
           std::optional<std::filesystem::path> thumbnailDirectory, double intervalSeconds);
    // Process-wide service on a store at the default place (none when it cannot be opened), one day apart.
    static std::shared_ptr<AssetCleanupService> defaultService();
    static std::filesystem::path defaultThumbnailDirectory();
    // Whole seconds of the interval; negative or non-finite intervals give 0, huge ones are capped.
    static std::chrono::seconds pauseFor(double intervalSeconds);

    // Stops the loop: left running, each service that ends would leave a thread behind that sleeps a day
    // at a time until the process ends, with nothing left that could stop it.
    ~AssetCleanupService();
    AssetCleanupService(const AssetCleanupService&) = delete;
    AssetCleanupService& operator=(const AssetCleanupService&) = delete;

    // First pass at once, then one pass after every pause; a second start() while running does nothing.
    void start();
    // Cancels the loop; a pass under way runs to its end first.
    void stop();
    bool isRunning() const;
    // Passes finished so far, by any caller.
    int64_t completedPasses() const { return completedPasses_.load(); }

    AssetCleanupReport runCleanup();
    AssetCleanupReport bereinigeDokument(const UUID& documentID);

    // Called for each asset the document cleanup removed; by default the process-wide thumbnail
    // repository's invalidate (below).
    void setThumbnailInvalidator(std::function<void(const UUID&)> invalidator);
    // What every service calls for each asset its document cleanup removed, unless told otherwise. The
    // process-wide thumbnail repository lives in a library above this one and puts itself here when it is
    // linked in.
    static void setDefaultThumbnailInvalidator(std::function<void(const UUID&)> invalidator);

    const std::filesystem::path& assetDirectory() const { return assetDirectory_; }
    const std::filesystem::path& thumbnailDirectory() const { return thumbnailDirectory_; }

private:
    AssetCleanupService(std::shared_ptr<AssetStore> store, std::filesystem::path assetDirectory,
                        std::filesystem::path thumbnailDirectory, double intervalSeconds);
    struct Loop;
    static void runLoop(std::weak_ptr<AssetCleanupService> service, std::shared_ptr<Loop> loop);
    bool removeAssetFileIfInside(const std::filesystem::path& file);

    std::shared_ptr<AssetStore> store_;
    std::filesystem::path assetDirectory_;
    std::filesystem::path thumbnailDirectory_;
    double interval_;
    std::function<void(const UUID&)> invalidator_;
    std::atomic<int64_t> completedPasses_{0};

    // One pass at a time, also where passes could take turns at each store call: on threads the file
    // steps of two passes would otherwise overlap, and both would count the same removed entry.
    std::mutex passMutex_;
    mutable std::mutex loopMutex_;
    std::shared_ptr<Loop> loop_;
    std::thread thread_;
};

} // namespace kelvo::assets
