// Delivers only the last value of a burst, once, after a quiet interval.
#pragma once

#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kelvo::reactive {

template <typename V> class DebouncedSignal {
public:
    // `scheduler` and `timers` must outlive the signal. The handler always runs on `scheduler`.
    DebouncedSignal(double intervalSeconds, Executor& scheduler, std::function<void(V)> handler)
        : DebouncedSignal(intervalSeconds, scheduler, std::move(handler), TimerService::shared()) {}
    // Tests hand in their own timers.
    DebouncedSignal(double intervalSeconds, Executor& scheduler, std::function<void(V)> handler,
                    TimerService& timers)
        : state_(
              std::make_shared<State>(scheduler, timers, std::move(handler),
                                      std::chrono::duration_cast<TimerService::Clock::duration>(
                                          std::chrono::duration<double>(clampedSeconds(intervalSeconds))))) {}

    // A value still waiting for its quiet interval is dropped.
    ~DebouncedSignal() {
        std::lock_guard lock(state_->lock);
        state_->cancelled = true;
        state_->latest.reset();
        if (state_->timer) state_->timers.cancel(*state_->timer);
    }
    DebouncedSignal(const DebouncedSignal&) = delete;
    DebouncedSignal& operator=(const DebouncedSignal&) = delete;

    // Callable from any thread; restarts the quiet interval.
    void send(V value) {
        State& state = *state_;
        std::lock_guard lock(state.lock);
        state.latest = std::move(value);
        const std::uint64_t generation = ++state.generation;
        if (state.timer) state.timers.cancel(*state.timer);
        std::weak_ptr<State> weak = state_;
        state.timer = state.timers.schedule(state.timers.now() + state.interval, [weak, generation] {
            if (auto alive = weak.lock()) {
                alive->scheduler.post([weak, generation] {
                    if (auto target = weak.lock()) target->deliver(generation);
                });
            }
        });
    }

private:
    // NaN and negative intervals mean no delay; absurd ones would overflow the clock.
    static double clampedSeconds(double seconds) { return seconds > 0 ? (seconds < 1e9 ? seconds : 1e9) : 0; }

    struct State {
        State(Executor& scheduler, TimerService& timers, std::function<void(V)> handler,
              TimerService::Clock::duration interval)
            : scheduler(scheduler)
            , timers(timers)
            , handler(std::move(handler))
            , interval(interval) {}

        // On the scheduler: a newer value restarted the interval, so an older timer delivers nothing.
        void deliver(std::uint64_t expected) {
            std::optional<V> value;
            {
                std::lock_guard guard(lock);
                if (cancelled || expected != generation || !latest) return;
                value = std::move(latest);
                latest.reset();
                timer.reset();
            }
            handler(std::move(*value));
        }

        Executor& scheduler;
        TimerService& timers;
        const std::function<void(V)> handler;
        const TimerService::Clock::duration interval;
        std::mutex lock;
        std::optional<V> latest;
        std::uint64_t generation = 0;
        std::optional<TimerService::TimerID> timer;
        bool cancelled = false;
    };

    std::shared_ptr<State> state_;
};

} // namespace kelvo::reactive
