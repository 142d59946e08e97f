// Drives team version sync for one scope on the main thread: owns the scope's connection profiles
// (loaded once on a background queue, saved through the store), publishes whether a sync runs and how
// the last one went, runs a sync action of the program on request, and with automatic sync on starts
// one when the network reports a usable, unmetered path. Make it with make(); callbacks from other
// threads hold it weakly.
#pragma once

#include "KelvoAssetKit/versionsync/NetworkPathMonitor.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncLocalStore.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncStatus.hpp"
#include "KelvoAssetKit/versionsync/WorkspaceSyncConnectionStore.hpp"
#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvo::assets {

// How a sync action ended: the new last sync time, or an error.
struct VersionSyncOutcome {
    int64_t lastSyncTimestamp = 0;
    std::exception_ptr error;
};

// Runs one sync for the connection and calls `done` once, from any thread. A stop request asks it to
// end early; whether it does is its own affair.
using VersionSyncAction = std::function<void(const WorkspaceSyncConnection& connection, std::stop_token stop,
                                             std::function<void(VersionSyncOutcome)> done)>;

class VersionSyncCoordinator : public std::enable_shared_from_this<VersionSyncCoordinator> {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using MonitorFactory = std::function<std::unique_ptr<NetworkPathMonitor>()>;

    struct Environment {
        // Where the published state lives and every callback lands; the main executor when null.
        reactive::Executor* main = nullptr;
        // Without one, automatic sync never starts a run.
        MonitorFactory makeMonitor;
        // The steady clock when empty.
        Clock now;
    };

    static constexpr std::string_view credentialsNotSavedMessage =
        "Zugangsdaten konnten nicht gespeichert werden.";

    static std::shared_ptr<VersionSyncCoordinator> make(std::shared_ptr<WorkspaceSyncConnectionStore> store,
                                                        std::string scope, bool loadsProfilesAutomatically,
                                                        Environment environment);

    // A run of the version sync engine with the connection's client over `localStore`.
    static VersionSyncAction engineAction(std::shared_ptr<VersionSyncLocalStore> localStore,
                                          reactive::Executor& main);

    reactive::Published<WorkspaceSyncProfileSet>& profileSet() { return profileSet_; }
    reactive::Published<bool>& isSyncing() { return isSyncing_; }
    reactive::Published<std::optional<std::string>>& statusMessage() { return statusMessage_; }
    reactive::Published<VersionSyncStatus>& status() { return status_; }
    reactive::Published<bool>& profilesLoaded() { return profilesLoaded_; }

    // The active profile, else an unconfigured stand-in with a fresh id at each call.
    WorkspaceSyncConnection connection() const;
    // The set becomes this one connection, active; nothing is saved.
    void setConnection(const WorkspaceSyncConnection& connection);
    const std::vector<WorkspaceSyncConnection>& profiles() const { return profileSet_.value().profiles; }
    std::optional<UUID> activeID() const;

    // Loads at most once in the coordinator's life.
    void beginLoadingProfiles();
    // Starts the load when needed; `loaded` runs on the main executor once the profiles are there.
    void loadProfiles(std::function<void()> loaded);

    void updateActiveProfile(const WorkspaceSyncConnection& connection);
    void addProfile(const WorkspaceSyncConnection& connection);
    void switchActive(const UUID& id);
    void removeActiveProfile();
    void saveConnection();
    void resetConnection();

    // One sync with the action; `finished` runs on the main executor when it is over.
    void sync(VersionSyncAction perform, std::function<void()> finished = {});

    // Interval max(60, minutes × 60) seconds between automatic runs; at most one automatic run per start.
    void startAutoSync(int intervalMinutes, VersionSyncAction perform);
    void stopAutoSync();
    std::chrono::seconds autoSyncInterval() const { return autoSyncInterval_; }

private:
    VersionSyncCoordinator(std::shared_ptr<WorkspaceSyncConnectionStore> store, std::string scope,
                           Environment environment);

    struct AutoSyncTask {
        std::stop_source stop;
    };

    void adopt(WorkspaceSyncProfileSet loaded);
    // Saves now, or after the load; true when credentials could not be written (then said in the
    // status message).
    bool save();
    void runSync(VersionSyncAction perform, std::stop_token stop, std::function<void()> finished);
    void finishSync(const WorkspaceSyncConnection& connection, const VersionSyncOutcome& outcome);
    void handle(const NetworkPath& path, uint64_t generation);
    std::chrono::steady_clock::time_point now() const;
    void changeProfiles(const std::function<void(WorkspaceSyncProfileSet&)>& change);

    reactive::Published<WorkspaceSyncProfileSet> profileSet_{WorkspaceSyncProfileSet::empty()};
    reactive::Published<bool> isSyncing_{false};
    reactive::Published<std::optional<std::string>> statusMessage_;
    reactive::Published<VersionSyncStatus> status_;
    reactive::Published<bool> profilesLoaded_{false};

    std::shared_ptr<WorkspaceSyncConnectionStore> store_;
    std::string scope_;
    Environment environment_;
    std::unique_ptr<NetworkPathMonitor> pathMonitor_;
    std::shared_ptr<AutoSyncTask> autoSyncTask_;
    bool loadStarted_ = false;
    bool savePending_ = false;
    // A reset while the load ran: the loaded set is stale.
    bool resetDuringLoad_ = false;
    std::vector<std::function<void()>> loadWaiters_;
    std::optional<std::chrono::steady_clock::time_point> lastAutoSyncAttempt_;
    std::chrono::seconds autoSyncInterval_{300};
    VersionSyncAction autoSyncPerform_;
    // Reports of a monitor from an earlier start are ignored.
    uint64_t monitorGeneration_ = 0;
    std::shared_ptr<reactive::SerialQueue> loadQueue_;
};

} // namespace kelvo::assets
