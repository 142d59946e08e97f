// Keeps links current without a user command: a polling task checks every link at a fixed interval, and
// an optional file watcher reacts between two polls. Findings are posted as change notifications.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectChange.hpp"
#include "KelvoInteropKit/linked/LinkedObjectFileWatcher.hpp"
#include "KelvoInteropKit/linked/LinkedObjectResolver.hpp"
#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace kelvo::interop {

class LinkedObjectMonitor {
public:
    using ChangeKind = LinkedObjectChangeKind;
    static constexpr std::string_view didChangeNotification = linkedObjectDidChangeNotification;
    static constexpr std::string_view linkKey = linkedObjectLinkKey;
    static constexpr std::string_view kindKey = linkedObjectKindKey;

    struct Environment {
        reactive::LinkedObjectDelivery delivery;
        std::shared_ptr<reactive::Executor> background; // runs the checks; never the main thread
        reactive::TimerService* timers = nullptr;       // paces the checks

        // The main executor, the default centre, the linked objects' background queue, the timer thread.
        static Environment standard();
    };

    static std::shared_ptr<LinkedObjectMonitor> create(std::shared_ptr<LinkedObjectResolver> registry,
                                                       double interval, bool useFileWatcher);
    // Where the checks run and post: Environment::standard() unless replaced (by a test) before the
    // first start or check.
    void setEnvironment(Environment environment);
    // Over the process-wide registry, every 5.0 seconds, with the file watcher.
    static std::shared_ptr<LinkedObjectMonitor> shared();

    // Stops polling; the file watcher goes with the monitor.
    ~LinkedObjectMonitor();
    LinkedObjectMonitor(const LinkedObjectMonitor&) = delete;
    LinkedObjectMonitor& operator=(const LinkedObjectMonitor&) = delete;

    bool isRunning() const;
    // A no-op while running. The first check runs at once; each later one `interval` seconds after the
    // previous one finished. A negative or NaN interval counts as 0; an infinite one checks only once.
    void start();
    // Waits for a check in progress (it gives up waiting for the main thread once stopped), so the
    // environment may go away right after.
    void stop();
    // One pass over all links; returns the reported ones (as they stood before the pass). Each post is
    // made on the main executor and waited for, so the caller must not be the main thread.
    std::vector<LinkedObject> check();
    // Hands the registry's current links to the running file watcher.
    void refreshFileWatcher();

    bool hasFileWatcher() const;

private:
    struct PollTask;

    LinkedObjectMonitor(std::shared_ptr<LinkedObjectResolver> registry, double interval, bool useFileWatcher);
    std::vector<LinkedObject> check(const PollTask* task);
    void postAndWait(const LinkedObject& link, ChangeKind kind, const PollTask* task);
    static void cycle(std::shared_ptr<PollTask> task);

    const std::shared_ptr<LinkedObjectResolver> registry_;
    const double interval_;
    const bool useFileWatcher_;
    Environment environment_; // under lock_

    mutable std::mutex lock_;
    std::shared_ptr<PollTask> task_;
    std::shared_ptr<LinkedObjectFileWatcher> fileWatcher_;
};

} // namespace kelvo::interop
