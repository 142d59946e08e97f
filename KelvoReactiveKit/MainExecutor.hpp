// The main thread's run loop: the application's event loop drives it; the command-line program and tests
// pump it themselves, one turn at a time.
#pragma once

#include "KelvoReactiveKit/Executor.hpp"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace kelvo::reactive {

class MainExecutor final : public Executor {
public:
    using Duration = std::chrono::steady_clock::duration;

    MainExecutor() = default;
    MainExecutor(const MainExecutor&) = delete;
    MainExecutor& operator=(const MainExecutor&) = delete;

    // The process-wide main queue.
    static MainExecutor& main();

    void post(std::function<void()> job) override;

    // One turn: runs the jobs queued before the call; jobs they post wait for the next turn. A job that
    // throws ends the turn early and leaves the rest queued. Returns the number of jobs run.
    std::size_t runOneTurn();
    // Waits up to `maxWait` for a job when none is queued, then runs one turn.
    std::size_t runOneTurn(Duration maxWait);
    // Runs turns until `done` holds or `timeout` passes; returns whether `done` held. `done` is asked
    // after every turn and at least every 10 ms, so it may watch what another thread changes.
    bool runUntil(const std::function<bool()>& done, Duration timeout);
    // Runs turns, sleeping while idle, until stop() is called.
    void run();
    // Makes run() return after its current turn; callable from any thread.
    void stop();

    std::size_t pendingCount() const;

    // Called after every post, on the posting thread, so an outside event loop can run a turn on the
    // main thread soon; none (the default) leaves the turns to whoever pumps the queue.
    void setWaker(std::function<void()> waker);

private:
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopRequested_ = false;
    std::function<void()> waker_;
};

} // namespace kelvo::reactive
