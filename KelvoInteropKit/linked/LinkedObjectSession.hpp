// Wires automatic refresh for a host: fills the asset URL cache, starts the monitor and hands the change
// notifications to one handler on the main thread.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectMonitor.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::interop {

class LinkedObjectSession : public std::enable_shared_from_this<LinkedObjectSession> {
public:
    using URL = LinkedObjectRegistry::URL;
    // Looks up an asset's file URL and calls the completion once, on any thread.
    using AssetURLProvider =
        std::function<void(const std::string& sourceID, std::function<void(std::optional<URL>)> completion)>;
    using ChangeHandler = std::function<void(const LinkedObject&, LinkedObjectChangeKind)>;

    static std::shared_ptr<LinkedObjectSession> create(std::shared_ptr<LinkedObjectRegistry> registry,
                                                       std::shared_ptr<LinkedObjectMonitor> monitor);
    // Tests hand in their own delivery of the monitor's notifications.
    static std::shared_ptr<LinkedObjectSession> create(std::shared_ptr<LinkedObjectRegistry> registry,
                                                       std::shared_ptr<LinkedObjectMonitor> monitor,
                                                       reactive::LinkedObjectDelivery delivery);
    // Over the process-wide registry and the shared monitor.
    static std::shared_ptr<LinkedObjectSession> shared();
    // Ends the observation (the handler is never called for a session that is gone).
    ~LinkedObjectSession();
    LinkedObjectSession(const LinkedObjectSession&) = delete;
    LinkedObjectSession& operator=(const LinkedObjectSession&) = delete;

    // Main thread. Replaces the handler, observes (once), then on the main executor: refreshes the asset
    // cache, starts the monitor and calls onStarted with the number of links. Returns at once.
    void start(AssetURLProvider assetURLProvider, ChangeHandler onChange);
    // Main thread. Refreshes the asset URL cache later; returns at once.
    void refreshAssetCache(AssetURLProvider assetURLProvider);
    // Main thread. Stops the monitor and the observation; onStarted stays.
    void stop();
    bool isRunning() const;
    bool isObserving() const { return observer_.has_value(); }

    std::function<void(std::size_t linkCount)> onStarted;

private:
    LinkedObjectSession(std::shared_ptr<LinkedObjectRegistry> registry,
                        std::shared_ptr<LinkedObjectMonitor> monitor,
                        reactive::LinkedObjectDelivery delivery);
    void receive(const reactive::LinkedObjectNotification& notification);
    static void refreshAssetCache(std::shared_ptr<LinkedObjectSession> self, AssetURLProvider provider,
                                  std::function<void()> done);
    static void refreshStep(std::shared_ptr<LinkedObjectSession> self, AssetURLProvider provider,
                            std::shared_ptr<const std::vector<std::string>> assetIDs, std::size_t index,
                            std::function<void()> done);

    const std::shared_ptr<LinkedObjectRegistry> registry_;
    const std::shared_ptr<LinkedObjectMonitor> monitor_;
    const reactive::LinkedObjectDelivery delivery_;
    std::optional<reactive::LinkedObjectNotificationCenter::Token> observer_;
    ChangeHandler changeHandler_;
};

} // namespace kelvo::interop
