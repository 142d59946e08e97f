/*
 * Pairs a coalesced tick on the main queue with a debouncer for commits on the commit queue. Each
 * scheduled body replaces the one still waiting and restarts the interval.
 */
#include "KelvoReactiveKit/RenderScheduler.hpp"

namespace kelvo::reactive {

RenderScheduler::RenderScheduler(double commitIntervalSeconds, Executor& commitQueue)
    : RenderScheduler(commitIntervalSeconds, commitQueue, MainExecutor::main(), TimerService::shared()) {}

RenderScheduler::RenderScheduler(double commitIntervalSeconds, Executor& commitQueue, MainExecutor& mainQueue,
                                 TimerService& timers)
    : interactive_(mainQueue) {
    debouncer_.emplace(
        commitIntervalSeconds, commitQueue,
        [](WorkItem item) {
            // Calling an empty std::function would throw, so an empty body runs nothing, though it
            // still replaces the commit waiting before it.
            if (item.body) item.body();
        },
        timers);
}

void RenderScheduler::scheduleCommit(std::function<void()> body) {
    if (debouncer_) debouncer_->send(WorkItem{std::move(body)});
}

} // namespace kelvo::reactive
