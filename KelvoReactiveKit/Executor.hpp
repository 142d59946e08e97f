// Somewhere to run work later: the main thread's run loop or a serial queue.
#pragma once

#include <functional>

namespace kelvo::reactive {

class Executor {
public:
    virtual ~Executor() = default;
    // Queues the job; callable from any thread. Jobs run one at a time in the order posted.
    virtual void post(std::function<void()> job) = 0;
};

} // namespace kelvo::reactive
