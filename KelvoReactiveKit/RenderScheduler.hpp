// Cheap redraws on a coalesced tick, expensive work as a debounced commit.
#pragma once

#include "KelvoReactiveKit/CoalescingSignal.hpp"
#include "KelvoReactiveKit/DebouncedSignal.hpp"

#include <functional>
#include <optional>

namespace kelvo::reactive {

class RenderScheduler {
public:
    RenderScheduler(double commitIntervalSeconds, Executor& commitQueue);
    // Tests hand in their own main queue and timers.
    RenderScheduler(double commitIntervalSeconds, Executor& commitQueue, MainExecutor& mainQueue,
                    TimerService& timers);

    CoalescingSignal& interactive() { return interactive_; }
    // The same as signal() on `interactive`: main thread only.
    void signalInteractive() { interactive_.signal(); }
    // Of commits scheduled in quick succession only the last body runs, on the commit queue, one commit
    // interval after the last call.
    void scheduleCommit(std::function<void()> body);

private:
    struct WorkItem {
        std::function<void()> body;
    };

    CoalescingSignal interactive_;
    std::optional<DebouncedSignal<WorkItem>> debouncer_;
};

} // namespace kelvo::reactive
