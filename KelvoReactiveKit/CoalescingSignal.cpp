/*
 * Signals set one shared flag and queue one delivery; the queued turn or an earlier flush() clears
 * the flag and raises the tick.
 */
#include "KelvoReactiveKit/CoalescingSignal.hpp"

namespace kelvo::reactive {

CoalescingSignal::CoalescingSignal()
    : CoalescingSignal(MainExecutor::main()) {}

CoalescingSignal::CoalescingSignal(MainExecutor& mainQueue)
    : mainQueue_(mainQueue) {}

void CoalescingSignal::State::deliver() {
    if (!pending) return;
    // Cleared before the tick is set, so an observer that calls signal() queues another delivery
    // instead of being ignored.
    pending = false;
    tick.set(tick.value() + 1); // unsigned: wraps to 0
}

void CoalescingSignal::signal() {
    if (state_->pending) return;
    state_->pending = true;
    // A signal released before its turn delivers nothing.
    mainQueue_.post([weak = std::weak_ptr<State>(state_)] {
        if (auto state = weak.lock()) state->deliver();
    });
}

void CoalescingSignal::flush() {
    state_->deliver();
}

} // namespace kelvo::reactive
