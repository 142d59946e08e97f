/*
 * Keeps pending actions in two maps under one lock: one ordered by deadline and id, from which the
 * next due action is taken, and one from id to deadline, from which a cancel rebuilds the ordered
 * key. Scheduling, cancelling and firing change both maps together, or a cancel would miss its
 * entry. The thread fires from its own loop, the manual clock inside advance(); both take an
 * action out of the maps before running it with the lock released.
 */
#include "KelvoReactiveKit/TimerService.hpp"

#include <memory>

namespace kelvo::reactive {

TimerService& TimerService::shared() {
    // Never destroyed, so timers scheduled by other statics stay valid at exit.
    static TimerThread* const instance = std::make_unique<TimerThread>().release();
    return *instance;
}

TimerThread::TimerThread()
    : thread_([this] { loop(); }) {}

TimerThread::~TimerThread() {
    {
        std::lock_guard lock(lock_);
        // Set under the lock, so the loop cannot test the flag, miss the notification and then
        // wait for good.
        closing_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

TimerService::TimerID TimerThread::schedule(Clock::time_point deadline, std::function<void()> action) {
    TimerID id = 0;
    {
        std::lock_guard lock(lock_);
        id = nextID_++;
        // The id breaks ties: actions with the same deadline run in the order they were scheduled.
        timers_.emplace(std::make_pair(deadline, id), std::move(action));
        deadlines_.emplace(id, deadline);
    }
    wake_.notify_all();
    return id;
}

void TimerThread::cancel(TimerID id) {
    std::lock_guard lock(lock_);
    const auto it = deadlines_.find(id);
    if (it == deadlines_.end()) return;
    timers_.erase(std::make_pair(it->second, id));
    deadlines_.erase(it);
}

void TimerThread::loop() {
    std::unique_lock lock(lock_);
    while (!closing_) {
        if (timers_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = timers_.begin();
        // A copy: the timer may be cancelled (its node freed) while this thread waits.
        const Clock::time_point deadline = first->first.first;
        if (Clock::now() < deadline) {
            wake_.wait_until(lock, deadline);
            continue;
        }
        std::function<void()> action = std::move(first->second);
        deadlines_.erase(first->first.second);
        timers_.erase(first);
        // Released so that the action may itself schedule or cancel; its own id is already unknown
        // by now.
        lock.unlock();
        action();
        lock.lock();
    }
}

TimerService::Clock::time_point ManualTimerService::now() const {
    std::lock_guard lock(lock_);
    return now_;
}

TimerService::TimerID ManualTimerService::schedule(Clock::time_point deadline, std::function<void()> action) {
    std::lock_guard lock(lock_);
    const TimerID id = nextID_++;
    timers_.emplace(std::make_pair(deadline, id), std::move(action));
    deadlines_.emplace(id, deadline);
    return id;
}

void ManualTimerService::cancel(TimerID id) {
    std::lock_guard lock(lock_);
    const auto it = deadlines_.find(id);
    if (it == deadlines_.end()) return;
    timers_.erase(std::make_pair(it->second, id));
    deadlines_.erase(it);
}

void ManualTimerService::advance(Clock::duration by) {
    std::unique_lock lock(lock_);
    const Clock::time_point target = now_ + by;
    // The front is read afresh each round, so an action scheduled by another one still runs in
    // this call if it is due by `target`.
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        const auto first = timers_.begin();
        // A deadline already past must not turn the clock back: with now_ at 5 s, an action due at
        // 3 s runs at 5 s.
        now_ = std::max(now_, first->first.first);
        std::function<void()> action = std::move(first->second);
        deadlines_.erase(first->first.second);
        timers_.erase(first);
        lock.unlock();
        action();
        lock.lock();
    }
    now_ = target;
}

std::size_t ManualTimerService::scheduledCount() const {
    std::lock_guard lock(lock_);
    return timers_.size();
}

} // namespace kelvo::reactive
