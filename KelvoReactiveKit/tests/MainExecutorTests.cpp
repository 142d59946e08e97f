/*
 * Checks the queue that runs posted jobs in turns, its wake-up from other threads, and the timer
 * thread that posts into it. The jobs run on the thread that pumps the executor, so the tests keep
 * plain variables for what only jobs touch and atomics for what other threads share.
 */
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace kelvo::reactive;
using namespace std::chrono_literals;

TEST(MainExecutor, TurnsRunWhatWasQueuedBefore) {
    MainExecutor executor;
    std::vector<int> order;
    // The inner post happens during the turn, so job 3 must wait for the next one even though the
    // queue is still being worked through.
    executor.post([&] {
        order.push_back(1);
        executor.post([&] { order.push_back(3); });
    });
    executor.post([&] { order.push_back(2); });
    EXPECT_EQ(executor.runOneTurn(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(executor.runOneTurn(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // A throwing job leaves the rest of its turn queued.
    executor.post([] { throw std::runtime_error("job failed"); });
    executor.post([&] { order.push_back(4); });
    EXPECT_THROW(executor.runOneTurn(), std::runtime_error);
    // The job that threw is used up; only the one behind it is left, so the next turn does not
    // throw again.
    EXPECT_EQ(executor.pendingCount(), 1u);
    executor.runOneTurn();
    EXPECT_EQ(order.back(), 4);
}

TEST(MainExecutor, OtherThreadsWakeAndStopTheLoop) {
    MainExecutor executor;
    std::atomic<bool> ran{false};
    std::thread poster([&] { executor.post([&] { ran = true; }); });
    EXPECT_TRUE(executor.runUntil([&] { return ran.load(); }, 5s));
    poster.join();

    int turns = 0;
    std::thread stopper([&] {
        executor.post([&] { ++turns; });
        executor.stop();
    });
    executor.run();
    stopper.join();
    // The stop may take effect before the posted job has run, so 0 and 1 are both right; what
    // matters is that run() returns.
    EXPECT_LE(turns, 1);
    EXPECT_FALSE(executor.runUntil([] { return false; }, 10ms));
}

// Another thread fulfils the condition without posting: the wait must still see it, not sleep out
// its timeout.
TEST(MainExecutor, RunUntilSeesAConditionAnotherThreadFulfils) {
    MainExecutor executor;
    std::atomic<bool> done{false};
    std::thread setter([&] {
        std::this_thread::sleep_for(20ms);
        done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(executor.runUntil([&] { return done.load(); }, 60s));
    // Far below the 60 s limit, so a wait that merely slept out its timeout would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    setter.join();
}

TEST(TimerThread, FiresInDeadlineOrderAndHonoursCancel) {
    TimerThread timers;
    MainExecutor executor;
    std::vector<int> fired;
    const auto now = timers.now();
    // Scheduled out of order, and each action only posts, so `fired` is touched on the test's
    // thread alone. All deadlines start from the same `now`, which keeps them 10 ms apart.
    timers.schedule(now + 30ms, [&] { executor.post([&] { fired.push_back(3); }); });
    timers.schedule(now + 10ms, [&] { executor.post([&] { fired.push_back(1); }); });
    const auto cancelled = timers.schedule(now + 20ms, [&] { executor.post([&] { fired.push_back(2); }); });
    timers.cancel(cancelled);
    timers.cancel(999); // unknown ids are ignored
    EXPECT_TRUE(executor.runUntil([&] { return fired.size() == 2; }, 5s));
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}
