#include "KelvoAssetKit/versionsync/VersionSyncCoordinator.hpp"

#include "KelvoAssetKit/versionsync/VersionSyncEngine.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::assets {

std::shared_ptr<VersionSyncCoordinator>
VersionSyncCoordinator::make(std::shared_ptr<WorkspaceSyncConnectionStore> store, std::string scope,
                             bool loadsProfilesAutomatically, Environment environment) {
    if (!environment.main) environment.main = &reactive::MainExecutor::main();
    std::shared_ptr<VersionSyncCoordinator> coordinator(
        new VersionSyncCoordinator(std::move(store), std::move(scope), std::move(environment)));
    if (loadsProfilesAutomatically) coordinator->beginLoadingProfiles();
    return coordinator;
}

VersionSyncCoordinator::VersionSyncCoordinator(std::shared_ptr<WorkspaceSyncConnectionStore> store,
                                               std::string scope, Environment environment)
    : store_(std::move(store))
    , scope_(std::move(scope))
    , environment_(std::move(environment)) {}

VersionSyncAction VersionSyncCoordinator::engineAction(std::shared_ptr<VersionSyncLocalStore> localStore,
                                                       reactive::Executor& main) {
    return [localStore = std::move(localStore), &main](const WorkspaceSyncConnection& connection,
                                                       std::stop_token,
                                                       std::function<void(VersionSyncOutcome)> done) {
        auto engine = std::make_shared<VersionSyncEngine>(localStore, connection.makeClient(),
                                                          connection.workspaceIdentifier,
                                                          connection.lastSyncTimestamp, main);
        // The completion keeps the engine alive until the run has ended.
        engine->sync([engine, done = std::move(done)](std::exception_ptr error) {
            done(error ? VersionSyncOutcome{0, error} : VersionSyncOutcome{engine->lastSyncTimestamp(), {}});
        });
    };
}

std::chrono::steady_clock::time_point VersionSyncCoordinator::now() const {
    return environment_.now ? environment_.now() : std::chrono::steady_clock::now();
}

WorkspaceSyncConnection VersionSyncCoordinator::connection() const {
    if (auto active = profileSet_.value().activeProfile()) return *active;
    return WorkspaceSyncConnection{
        UUID::generate(), "", std::string(defaultSyncBaseURL), "", "", "", 0, true};
}

void VersionSyncCoordinator::setConnection(const WorkspaceSyncConnection& connection) {
    profileSet_.set(WorkspaceSyncProfileSet{connection.id, {connection}});
}

std::optional<UUID> VersionSyncCoordinator::activeID() const {
    if (auto active = profileSet_.value().activeProfile()) return active->id;
    return std::nullopt;
}

void VersionSyncCoordinator::changeProfiles(const std::function<void(WorkspaceSyncProfileSet&)>& change) {
    auto set = profileSet_.value();
    change(set);
    profileSet_.set(std::move(set));
}

void VersionSyncCoordinator::beginLoadingProfiles() {
    if (loadStarted_) return;
    loadStarted_ = true;
    loadQueue_ = std::make_shared<reactive::SerialQueue>("kelvo.versionsync.profiles");
    std::weak_ptr<VersionSyncCoordinator> weak = weak_from_this();
    auto* main = environment_.main;
    loadQueue_->post([weak, main, store = store_, scope = scope_] {
        auto loaded = store->load(scope);
        main->post([weak, loaded = std::move(loaded)]() mutable {
            if (auto self = weak.lock()) self->adopt(std::move(loaded));
        });
    });
}

void VersionSyncCoordinator::loadProfiles(std::function<void()> loaded) {
    if (profilesLoaded_.value()) {
        if (loaded) environment_.main->post(std::move(loaded));
        return;
    }
    if (loaded) loadWaiters_.push_back(std::move(loaded));
    beginLoadingProfiles();
}

void VersionSyncCoordinator::adopt(WorkspaceSyncProfileSet loaded) {
    if (resetDuringLoad_) {
        // The store was emptied after the load began: what it read is gone.
        resetDuringLoad_ = false;
    } else if (!profileSet_.value().profiles.empty()) {
        const auto current = profileSet_.value();
        auto merged = std::move(loaded);
        for (const auto& profile : current.profiles)
            merged.update(profile);
        if (current.activeID) merged.activeID = current.activeID;
        profileSet_.set(std::move(merged));
    } else {
        profileSet_.set(std::move(loaded));
    }
    profilesLoaded_.set(true);
    if (savePending_) {
        savePending_ = false;
        save();
    }
    auto waiters = std::exchange(loadWaiters_, {});
    for (auto& waiter : waiters)
        waiter();
}

bool VersionSyncCoordinator::save() {
    if (!profilesLoaded_.value()) {
        savePending_ = true;
        return false;
    }
    if (store_->save(profileSet_.value(), scope_).empty()) return false;
    statusMessage_.set(std::string(credentialsNotSavedMessage));
    return true;
}

void VersionSyncCoordinator::updateActiveProfile(const WorkspaceSyncConnection& connection) {
    changeProfiles([&](auto& set) { set.update(connection); });
}

void VersionSyncCoordinator::addProfile(const WorkspaceSyncConnection& connection) {
    updateActiveProfile(connection);
    save();
}

void VersionSyncCoordinator::switchActive(const UUID& id) {
    const auto& profiles = profileSet_.value().profiles;
    if (std::none_of(profiles.begin(), profiles.end(), [&](const auto& p) { return p.id == id; })) return;
    changeProfiles([&](auto& set) { set.activeID = id; });
    save();
}

void VersionSyncCoordinator::removeActiveProfile() {
    const auto active = profileSet_.value().activeProfile();
    if (!active) return;
    changeProfiles([&](auto& set) { set.remove(active->id); });
    save();
}

void VersionSyncCoordinator::saveConnection() {
    save();
}

void VersionSyncCoordinator::resetConnection() {
    store_->reset(scope_);
    if (loadStarted_ && !profilesLoaded_.value()) resetDuringLoad_ = true;
    savePending_ = false;
    profileSet_.set(WorkspaceSyncProfileSet::empty());
    profilesLoaded_.set(true);
    status_.set(VersionSyncStatus::idle());
    statusMessage_.set(std::nullopt);
}

void VersionSyncCoordinator::sync(VersionSyncAction perform, std::function<void()> finished) {
    runSync(std::move(perform), std::stop_token(), std::move(finished));
}

void VersionSyncCoordinator::runSync(VersionSyncAction perform, std::stop_token stop,
                                     std::function<void()> finished) {
    const auto connection = this->connection();
    // An empty action cannot run; it is reported as a connection that cannot sync.
    if (!connection.isConfigured() || !perform) {
        status_.set(VersionSyncStatus::misconfigured());
        statusMessage_.set(status_.value().displayMessage());
        if (finished) environment_.main->post(std::move(finished));
        return;
    }
    isSyncing_.set(true);
    status_.set(VersionSyncStatus::syncing());
    std::weak_ptr<VersionSyncCoordinator> weak = weak_from_this();
    auto* main = environment_.main;
    perform(connection, std::move(stop),
            [weak, main, connection, finished = std::move(finished)](VersionSyncOutcome outcome) {
                main->post([weak, connection, finished, outcome = std::move(outcome)] {
                    if (auto self = weak.lock()) self->finishSync(connection, outcome);
                    if (finished) finished();
                });
            });
}

void VersionSyncCoordinator::finishSync(const WorkspaceSyncConnection& connection,
                                        const VersionSyncOutcome& outcome) {
    if (outcome.error) {
        status_.set(VersionSyncStatus::from(outcome.error));
        std::string description;
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& e) {
            description = errorText(e);
        } catch (...) {
            description = "Unbekannter Fehler.";
        }
        statusMessage_.set("Sync fehlgeschlagen: " + description);
        isSyncing_.set(false);
        return;
    }
    // Only the time goes into the profile: edits made meanwhile stay, a removed profile stays removed.
    const bool present = std::any_of(profiles().begin(), profiles().end(),
                                     [&](const auto& p) { return p.id == connection.id; });
    bool saveFailed = false;
    if (present) {
        changeProfiles(
            [&](auto& set) { set.find(connection.id)->lastSyncTimestamp = outcome.lastSyncTimestamp; });
        saveFailed = save();
    }
    status_.set(VersionSyncStatus::ok(outcome.lastSyncTimestamp));
    statusMessage_.set(saveFailed ? std::string(credentialsNotSavedMessage)
                                  : status_.value().displayMessage());
    isSyncing_.set(false);
}

void VersionSyncCoordinator::startAutoSync(int intervalMinutes, VersionSyncAction perform) {
    stopAutoSync();
    autoSyncPerform_ = std::move(perform);
    const int64_t minutes = std::max<int64_t>(intervalMinutes, 1);
    constexpr int64_t maxMinutes = std::numeric_limits<int64_t>::max() / 60;
    autoSyncInterval_ = std::chrono::seconds(std::min(minutes, maxMinutes) * 60);
    if (!environment_.makeMonitor) return;
    pathMonitor_ = environment_.makeMonitor();
    if (!pathMonitor_) return;
    const uint64_t generation = ++monitorGeneration_;
    std::weak_ptr<VersionSyncCoordinator> weak = weak_from_this();
    auto* main = environment_.main;
    pathMonitor_->start([weak, main, generation](const NetworkPath& path) {
        main->post([weak, path, generation] {
            if (auto self = weak.lock()) self->handle(path, generation);
        });
    });
}

void VersionSyncCoordinator::stopAutoSync() {
    if (pathMonitor_) {
        pathMonitor_->cancel();
        pathMonitor_.reset();
    }
    ++monitorGeneration_;
    if (autoSyncTask_) {
        autoSyncTask_->stop.request_stop();
        autoSyncTask_.reset();
    }
    autoSyncPerform_ = nullptr;
}

void VersionSyncCoordinator::handle(const NetworkPath& path, uint64_t generation) {
    if (generation != monitorGeneration_) return;
    if (!path.satisfied || path.expensive) return;
    const auto time = now();
    if (lastAutoSyncAttempt_ && time - *lastAutoSyncAttempt_ < autoSyncInterval_) return;
    // A finished task is still held: one automatic run per start.
    if (autoSyncTask_ && !autoSyncTask_->stop.stop_requested()) return;
    if (!autoSyncPerform_) return;
    lastAutoSyncAttempt_ = time;
    autoSyncTask_ = std::make_shared<AutoSyncTask>();
    std::weak_ptr<VersionSyncCoordinator> weak = weak_from_this();
    environment_.main->post([weak, perform = autoSyncPerform_, stop = autoSyncTask_->stop.get_token()] {
        if (auto self = weak.lock()) self->runSync(perform, stop, {});
    });
}

} // namespace kelvo::assets
