#include "KelvoReactiveKit/MainExecutor.hpp"

#include <algorithm>
#include <memory>

namespace kelvo::reactive {

MainExecutor& MainExecutor::main() {
    // Never destroyed: other threads may still post while statics are torn down at exit.
    static MainExecutor* const instance = std::make_unique<MainExecutor>().release();
    return *instance;
}

void MainExecutor::post(std::function<void()> job) {
    std::function<void()> waker;
    {
        std::lock_guard lock(lock_);
        jobs_.push_back(std::move(job));
        waker = waker_;
    }
    wake_.notify_all();
    // Outside the lock: the waker may post to its own loop, which may run a turn at once.
    if (waker) waker();
}

std::size_t MainExecutor::runOneTurn() {
    std::size_t due = 0;
    {
        std::lock_guard lock(lock_);
        due = jobs_.size();
    }
    std::size_t ran = 0;
    while (ran < due) {
        std::function<void()> job;
        {
            std::lock_guard lock(lock_);
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        ++ran;
        job();
    }
    return ran;
}

std::size_t MainExecutor::runOneTurn(Duration maxWait) {
    {
        std::unique_lock lock(lock_);
        wake_.wait_for(lock, maxWait, [this] { return !jobs_.empty() || stopRequested_; });
    }
    return runOneTurn();
}

bool MainExecutor::runUntil(const std::function<bool()>& done, Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // A condition that another thread fulfils posts nothing that would wake the wait.
        runOneTurn(std::min<Duration>(deadline - now, std::chrono::milliseconds(10)));
    }
    return true;
}

void MainExecutor::run() {
    while (true) {
        {
            std::unique_lock lock(lock_);
            wake_.wait(lock, [this] { return !jobs_.empty() || stopRequested_; });
            if (stopRequested_) {
                stopRequested_ = false;
                return;
            }
        }
        runOneTurn();
    }
}

void MainExecutor::stop() {
    {
        std::lock_guard lock(lock_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

void MainExecutor::setWaker(std::function<void()> waker) {
    std::lock_guard lock(lock_);
    waker_ = std::move(waker);
}

std::size_t MainExecutor::pendingCount() const {
    std::lock_guard lock(lock_);
    return jobs_.size();
}

} // namespace kelvo::reactive
