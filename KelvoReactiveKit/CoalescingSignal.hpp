// Folds any number of change notifications within one turn of the main queue into a single tick.
#pragma once

#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <cstdint>
#include <memory>

namespace kelvo::reactive {

// Main thread only: `pending` has no lock and deliveries run on the main queue.
class CoalescingSignal {
public:
    CoalescingSignal();
    // Tests hand in their own main queue.
    explicit CoalescingSignal(MainExecutor& mainQueue);
    CoalescingSignal(const CoalescingSignal&) = delete;
    CoalescingSignal& operator=(const CoalescingSignal&) = delete;

    // Starts at 0; one higher per delivery, wrapping from 2^64 - 1 to 0.
    std::uint64_t tick() const { return state_->tick.value(); }
    [[nodiscard]] Subscription observeTick(std::function<void(const std::uint64_t&)> observer) {
        return state_->tick.subscribe(std::move(observer));
    }

    // Asks for one tick on the next turn of the main queue; further calls before it add nothing.
    void signal();
    // Delivers a pending tick now; the queued turn then finds nothing to do.
    void flush();
    bool isPending() const { return state_->pending; }

private:
    struct State {
        Published<std::uint64_t> tick{0};
        bool pending = false;
        void deliver();
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    MainExecutor& mainQueue_;
};

} // namespace kelvo::reactive
