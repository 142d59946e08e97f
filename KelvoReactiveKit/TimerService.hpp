// Deadlines for delayed work: a real timer thread, and a manual clock for tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace kelvo::reactive {

class TimerService {
public:
    using Clock = std::chrono::steady_clock;
    using TimerID = std::uint64_t;

    virtual ~TimerService() = default;
    virtual Clock::time_point now() const = 0;
    // Runs `action` once, at or after `deadline`, on the service's thread. Actions should be short: they
    // hold up every later timer, so they hand their work on to an executor.
    virtual TimerID schedule(Clock::time_point deadline, std::function<void()> action) = 0;
    // An action not yet started will not start; unknown ids are ignored.
    virtual void cancel(TimerID id) = 0;

    // The process-wide timer thread.
    static TimerService& shared();
};

// One thread waiting for the earliest deadline.
class TimerThread final : public TimerService {
public:
    TimerThread();
    ~TimerThread() override;
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    Clock::time_point now() const override { return Clock::now(); }
    TimerID schedule(Clock::time_point deadline, std::function<void()> action) override;
    void cancel(TimerID id) override;

private:
    void loop();

    std::mutex lock_;
    std::condition_variable wake_;
    std::map<std::pair<Clock::time_point, TimerID>, std::function<void()>> timers_;
    std::map<TimerID, Clock::time_point> deadlines_;
    TimerID nextID_ = 1;
    bool closing_ = false;
    std::thread thread_;
};

// Time stands still until advance() moves it; due actions then run on the caller's thread in deadline
// order, with now() showing each action's deadline.
class ManualTimerService final : public TimerService {
public:
    Clock::time_point now() const override;
    TimerID schedule(Clock::time_point deadline, std::function<void()> action) override;
    void cancel(TimerID id) override;

    void advance(Clock::duration by);
    std::size_t scheduledCount() const;

private:
    mutable std::mutex lock_;
    Clock::time_point now_{};
    std::map<std::pair<Clock::time_point, TimerID>, std::function<void()>> timers_;
    std::map<TimerID, Clock::time_point> deadlines_;
    TimerID nextID_ = 1;
};

} // namespace kelvo::reactive
