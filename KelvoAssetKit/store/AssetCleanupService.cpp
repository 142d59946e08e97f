#include "KelvoAssetKit/store/AssetCleanupService.hpp"

#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <cmath>
#include <condition_variable>
#include <set>

namespace kelvo::assets {

namespace fs = std::filesystem;

namespace {

constexpr const char* noStore = "Kein AssetStore verfügbar.";

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    auto out = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : out;
}

// True when `path` lies strictly below `folder` (both already resolved).
bool liesBelow(const fs::path& path, const fs::path& folder) {
    auto relative = path.lexically_relative(folder);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

std::string describe(const fs::path& path, const std::error_code& ec) {
    return path.string() + ": " + ec.message();
}

void logError(const std::string& message, const std::string& error) {
    assetLog(AssetLogLevel::error, message, {{"error", error}});
}

struct DefaultInvalidator {
    std::mutex mutex;
    std::function<void(const UUID&)> invalidate;
};

// Reached from static initialisers of other libraries: made on first use.
DefaultInvalidator& defaultInvalidator() {
    static DefaultInvalidator slot;
    return slot;
}

} // namespace

struct AssetCleanupService::Loop {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
};

AssetCleanupService::AssetCleanupService(std::shared_ptr<AssetStore> store, fs::path assetDirectory,
                                         fs::path thumbnailDirectory, double intervalSeconds)
    : store_(std::move(store))
    , assetDirectory_(std::move(assetDirectory))
    , thumbnailDirectory_(std::move(thumbnailDirectory))
    , interval_(intervalSeconds) {}

std::shared_ptr<AssetCleanupService> AssetCleanupService::create(std::shared_ptr<AssetStore> store,
                                                                 std::optional<fs::path> assetDirectory,
                                                                 std::optional<fs::path> thumbnailDirectory,
                                                                 double intervalSeconds) {
    auto assets = assetDirectory ? *assetDirectory : AssetStore::suiteDatenOrdner() / "assets";
    auto thumbnails = thumbnailDirectory ? *thumbnailDirectory : defaultThumbnailDirectory();
    std::shared_ptr<AssetCleanupService> made(
        new AssetCleanupService(std::move(store), std::move(assets), std::move(thumbnails), intervalSeconds));
    // Every service's document cleanup drops the removed assets' thumbnails in the process-wide
    // repository, not only the default service's; attachTo or setThumbnailInvalidator may name another.
    made->invalidator_ = [](const UUID& id) {
        DefaultInvalidator& slot = defaultInvalidator();
        std::function<void(const UUID&)> invalidate;
        {
            std::lock_guard lock(slot.mutex);
            invalidate = slot.invalidate;
        }
        if (invalidate) invalidate(id);
    };
    return made;
}

std::shared_ptr<AssetCleanupService> AssetCleanupService::defaultService() {
    static std::shared_ptr<AssetCleanupService> service = [] {
        std::shared_ptr<AssetStore> store;
        try {
            store = std::make_shared<AssetStore>(std::nullopt);
        } catch (const std::exception&) {
        }
        return create(std::move(store), std::nullopt, std::nullopt, 86400);
    }();
    return service;
}

void AssetCleanupService::setDefaultThumbnailInvalidator(std::function<void(const UUID&)> invalidator) {
    DefaultInvalidator& slot = defaultInvalidator();
    std::lock_guard lock(slot.mutex);
    slot.invalidate = std::move(invalidator);
}

fs::path AssetCleanupService::defaultThumbnailDirectory() {
    // The migrated name, or the old one while the folder could not be moved.
    const auto name = ui::SuiteNamespace::cachesDataFolderName();
    auto caches = kelvo::platform::PlatformFolders::caches();
    if (caches.empty()) return fs::temp_directory_path() / name / "Thumbnails" / "Assets";
    return caches / name / "Thumbnails" / "Assets";
}

std::chrono::seconds AssetCleanupService::pauseFor(double intervalSeconds) {
    if (!std::isfinite(intervalSeconds) || intervalSeconds < 0) return std::chrono::seconds(0);
    constexpr double cap = 18446744073.0;
    return std::chrono::seconds(static_cast<int64_t>(std::trunc(std::fmin(intervalSeconds, cap))));
}

AssetCleanupService::~AssetCleanupService() {
    stop();
}

void AssetCleanupService::setThumbnailInvalidator(std::function<void(const UUID&)> invalidator) {
    std::lock_guard lock(passMutex_);
    invalidator_ = std::move(invalidator);
}

bool AssetCleanupService::isRunning() const {
    std::lock_guard lock(loopMutex_);
    return loop_ != nullptr;
}

void AssetCleanupService::start() {
    std::lock_guard lock(loopMutex_);
    if (loop_) return;
    loop_ = std::make_shared<Loop>();
    thread_ = std::thread(runLoop, weak_from_this(), loop_);
}

void AssetCleanupService::stop() {
    std::shared_ptr<Loop> loop;
    std::thread thread;
    {
        std::lock_guard lock(loopMutex_);
        loop = std::move(loop_);
        thread = std::move(thread_);
    }
    if (!loop) return;
    {
        std::lock_guard lock(loop->mutex);
        loop->stopped = true;
    }
    loop->wake.notify_all();
    if (!thread.joinable()) return;
    // The loop itself may drop the last reference to the service.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

void AssetCleanupService::runLoop(std::weak_ptr<AssetCleanupService> weak, std::shared_ptr<Loop> loop) {
    for (;;) {
        {
            std::lock_guard lock(loop->mutex);
            if (loop->stopped) return;
        }
        double interval = 86400;
        if (auto service = weak.lock()) {
            service->runCleanup();
            interval = service->interval_;
        }
        std::unique_lock lock(loop->mutex);
        loop->wake.wait_for(lock, pauseFor(interval), [&] { return loop->stopped; });
    }
}

bool AssetCleanupService::removeAssetFileIfInside(const fs::path& file) {
    if (!liesBelow(resolved(file), resolved(assetDirectory_))) return false;
    std::error_code ec;
    return fs::remove(file, ec);
}

AssetCleanupReport AssetCleanupService::runCleanup() {
    std::lock_guard passLock(passMutex_);
    AssetCleanupReport report(0, 0, 0, {});
    if (!store_) {
        report.errors.push_back(noStore);
        return report;
    }
    auto note = [&](const std::string& error) { report.errors.push_back(error); };
    auto noteAndLog = [&](const std::string& error, const char* message) {
        note(error);
        logError(message, error);
    };

    // 1. Assets marked for deletion: their rows go, their files only when inside the asset folder.
    try {
        for (const auto& asset : store_->assets(AssetFilter{.syncStatus = AssetSyncStatus::pendingDelete})) {
            removeAssetFileIfInside(asset.url);
            try {
                store_->deleteAsset(asset.id);
                ++report.removedAssetFiles;
            } catch (const std::exception& e) {
                note(e.what());
            }
        }
    } catch (const std::exception& e) {
        noteAndLog(e.what(), "Asset-Cleanup für pendingDelete fehlgeschlagen");
    }

    // 2. Integrity count.
    try {
        report.missingAssetFiles = static_cast<int64_t>(store_->assetIDsWithMissingFiles().size());
    } catch (const std::exception& e) {
        noteAndLog(e.what(), "Asset-Cleanup-Integritätsprüfung fehlgeschlagen");
    }

    // 3. Entries of the asset folder no asset refers to. A folder holding (or being) a kept path stays.
    bool assetListingFailed = false;
    try {
        std::set<fs::path> keep;
        for (const auto& asset : store_->allAssets()) {
            for (auto p = resolved(asset.url); !p.empty(); p = p.parent_path()) {
                if (!keep.insert(p).second) break;
                if (p == p.parent_path()) break;
            }
        }
        std::error_code ec;
        if (fs::is_directory(assetDirectory_, ec)) {
            std::vector<fs::path> strays;
            fs::directory_iterator it(assetDirectory_, ec);
            for (; !ec && it != fs::directory_iterator(); it.increment(ec))
                if (!keep.count(resolved(it->path()))) strays.push_back(it->path());
            if (ec) {
                noteAndLog(describe(assetDirectory_, ec), "Asset-Cleanup für Dateien fehlgeschlagen");
            } else {
                for (const auto& stray : strays) {
                    std::error_code removeError;
                    fs::remove_all(stray, removeError);
                    if (removeError)
                        note(describe(stray, removeError));
                    else
                        ++report.removedAssetFiles;
                }
            }
        }
    } catch (const std::exception& e) {
        assetListingFailed = true;
        noteAndLog(e.what(), "Asset-Cleanup für Dateien fehlgeschlagen");
    }

    // 4. Rows of assets that no longer exist.
    try {
        store_->cleanupOrphanedRecords();
    } catch (const std::exception& e) {
        noteAndLog(e.what(), "Asset-Cleanup für verwaiste DB-Einträge fehlgeschlagen");
    }

    // 5. Thumbnail files no ready row refers to; none when a listing of this pass failed (decided for
    // the asset store: a pass with a failed listing deletes nothing; keep it so).
    try {
        auto referenced = store_->referencedThumbnailPaths();
        std::set<fs::path> keep;
        for (const auto& path : referenced)
            keep.insert(resolved(path));
        std::error_code ec;
        if (!assetListingFailed && fs::is_directory(thumbnailDirectory_, ec)) {
            std::vector<fs::path> strays;
            fs::recursive_directory_iterator it(thumbnailDirectory_, ec);
            for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code typeError;
                if (!it->is_regular_file(typeError)) continue;
                const auto extension = asciiKlein(it->path().extension().string());
                if (extension == ".jpg" && !keep.count(resolved(it->path()))) strays.push_back(it->path());
            }
            if (ec) {
                noteAndLog(describe(thumbnailDirectory_, ec), "Asset-Cleanup für Thumbnails fehlgeschlagen");
            } else {
                for (const auto& stray : strays) {
                    std::error_code removeError;
                    if (fs::remove(stray, removeError))
                        ++report.removedThumbnailFiles;
                    else if (removeError)
                        note(describe(stray, removeError));
                }
            }
        }
    } catch (const std::exception& e) {
        noteAndLog(e.what(), "Asset-Cleanup für Thumbnails fehlgeschlagen");
    }

    // 6. Summary.
    if (report.totalRemoved() > 0 || report.missingAssetFiles > 0)
        assetLog(AssetLogLevel::action, "asset_cleanup",
                 {{"removedAssetFiles", std::to_string(report.removedAssetFiles)},
                  {"removedThumbnailFiles", std::to_string(report.removedThumbnailFiles)},
                  {"missingAssetFiles", std::to_string(report.missingAssetFiles)}});
    ++completedPasses_;
    return report;
}

AssetCleanupReport AssetCleanupService::bereinigeDokument(const UUID& documentID) {
    std::lock_guard passLock(passMutex_);
    AssetCleanupReport report(0, 0, 0, {});
    if (!store_) {
        report.errors.push_back(noStore);
        return report;
    }
    std::vector<Asset> assets;
    try {
        assets = store_->allAssets();
    } catch (const std::exception& e) {
        logError("Dokument-Aufräumen fehlgeschlagen", e.what());
        report.errors.push_back(e.what());
        return report;
    }
    for (const auto& asset : assets) {
        if (asset.metadata.importDocumentID != documentID) continue;
        removeAssetFileIfInside(asset.url);
        try {
            store_->deleteAsset(asset.id);
        } catch (const std::exception& e) {
            report.errors.push_back(e.what());
            continue;
        }
        if (invalidator_) invalidator_(asset.id);
        ++report.removedAssetFiles;
    }
    if (report.removedAssetFiles > 0)
        assetLog(AssetLogLevel::action, "asset_cleanup_document",
                 {{"removedAssetFiles", std::to_string(report.removedAssetFiles)}});
    return report;
}

} // namespace kelvo::assets
