/*
 * Checks how bursts of changes are thinned out before anything reacts to them: signals merged into
 * one tick per turn, values delivered only after a quiet interval, and commits of which only the
 * last runs. Most cases use executors pumped by hand and a manual clock, so a test decides when a
 * timer fires and, separately, when the queued delivery runs. One case uses a real timer and a
 * serial queue to check the thread that delivers.
 */
#include "KelvoReactiveKit/ChangeScope.hpp"
#include "KelvoReactiveKit/CoalescingSignal.hpp"
#include "KelvoReactiveKit/DebouncedSignal.hpp"
#include "KelvoReactiveKit/RenderScheduler.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <type_traits>

using namespace kelvo::reactive;
using namespace std::chrono_literals;

TEST(ChangeScope, RawValuesAndEquality) {
    std::vector<std::string_view> raw;
    for (auto scope : ChangeScopes::allCases)
        raw.push_back(ChangeScopes::rawValue(scope));
    // Pins the spelling and the order of the raw values; renaming or reordering a scope fails
    // here.
    EXPECT_EQ(raw,
              (std::vector<std::string_view>{"selection", "content", "layout", "style", "geometry", "full"}));
    EXPECT_EQ(ChangeScopes::fromRaw("layout"), ChangeScope::layout);
    // Matching is exact: a different case or an empty string gives no scope rather than a default
    // one.
    EXPECT_FALSE(ChangeScopes::fromRaw("Layout"));
    EXPECT_FALSE(ChangeScopes::fromRaw(""));

    const auto id = kelvo::UUID::generate();
    EXPECT_EQ((Change{ChangeScope::geometry, id}), (Change{ChangeScope::geometry, id}));
    EXPECT_NE((Change{ChangeScope::geometry, id}), (Change{ChangeScope::geometry, std::nullopt}));
    EXPECT_NE((Change{ChangeScope::geometry, id}), (Change{ChangeScope::style, id}));

    // Neither the scope nor the element has a default.
    EXPECT_FALSE(std::is_default_constructible_v<Change>);
    // A change for no particular element must say so with std::nullopt, as above; leaving it out
    // does not compile.
    EXPECT_FALSE((std::is_constructible_v<Change, ChangeScope>));
}

TEST(CoalescingSignal, ManySignalsInOneTurnGiveOneTick) {
    MainExecutor mainQueue;
    CoalescingSignal signal(mainQueue);
    std::vector<std::uint64_t> seen;
    auto observation = signal.observeTick([&](const std::uint64_t& tick) { seen.push_back(tick); });

    for (int i = 0; i < 10; ++i)
        signal.signal();
    EXPECT_EQ(signal.tick(), 0u) << "nothing before the next turn";
    mainQueue.runOneTurn();
    EXPECT_EQ(signal.tick(), 1u);
    // The second turn finds nothing pending, so the ten signals leave a single tick in `seen`.
    mainQueue.runOneTurn();
    EXPECT_EQ(seen, std::vector<std::uint64_t>{1});

    // A signal raised during a turn is delivered on the following one.
    mainQueue.post([&] { signal.signal(); });
    mainQueue.runOneTurn();
    EXPECT_EQ(signal.tick(), 1u);
    mainQueue.runOneTurn();
    EXPECT_EQ(signal.tick(), 2u);

    observation.cancel();
    signal.signal();
    mainQueue.runOneTurn();
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2}));
}

TEST(CoalescingSignal, FlushDeliversAtOnce) {
    MainExecutor mainQueue;
    CoalescingSignal signal(mainQueue);
    // A flush without a signal must not count as a tick, or observers would react to nothing.
    signal.flush();
    EXPECT_EQ(signal.tick(), 0u) << "nothing pending";

    signal.signal();
    signal.signal();
    signal.flush();
    EXPECT_EQ(signal.tick(), 1u);
    EXPECT_FALSE(signal.isPending());
    // The turn queued by the first signal is not withdrawn by the flush; it still runs but must
    // not tick a second time.
    mainQueue.runOneTurn();
    EXPECT_EQ(signal.tick(), 1u) << "the queued turn finds nothing pending";

    {
        CoalescingSignal released(mainQueue);
        released.signal();
    }
    // The result 1 shows that the job was still queued after its signal had gone, so it must cope
    // with the missing signal.
    EXPECT_EQ(mainQueue.runOneTurn(), 1u) << "a released signal's turn runs harmlessly";
}

TEST(DebouncedSignal, OnlyTheLastValueOfABurstArrives) {
    MainExecutor queue;
    ManualTimerService timers;
    const auto start = timers.now();
    std::vector<std::pair<int, TimerService::Clock::duration>> delivered;
    DebouncedSignal<int> debounced(
        0.3, queue, [&](int v) { delivered.emplace_back(v, timers.now() - start); }, timers);

    // Each send restarts the 300 ms: the values go out at 0, 100 and 200 ms, so only 3 survives
    // and falls due at 500 ms. The clock stops at 499 ms first to show that nothing comes early.
    debounced.send(1);
    timers.advance(100ms);
    debounced.send(2);
    timers.advance(100ms);
    debounced.send(3);
    timers.advance(299ms);
    queue.runOneTurn();
    EXPECT_TRUE(delivered.empty());
    timers.advance(1ms);
    EXPECT_TRUE(delivered.empty()) << "delivery happens on the scheduler, not the timer";
    queue.runOneTurn();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, 3);
    EXPECT_EQ(delivered[0].second, 500ms);

    // A second burst is delivered on its own; a value sent after the timer fired but before the
    // scheduler ran supersedes it.
    debounced.send(4);
    timers.advance(300ms);
    debounced.send(5);
    queue.runOneTurn();
    EXPECT_EQ(delivered.size(), 1u);
    timers.advance(300ms);
    queue.runOneTurn();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].first, 5);
    // Replaced values must not leave their timers behind.
    EXPECT_EQ(timers.scheduledCount(), 0u);
}

TEST(DebouncedSignal, ReleasingDropsTheWaitingValue) {
    MainExecutor queue;
    ManualTimerService timers;
    int calls = 0;
    {
        DebouncedSignal<std::string> debounced(
            0.3, queue, [&](std::string) { ++calls; }, timers);
        debounced.send("pending");
        timers.advance(300ms); // fired: a delivery waits on the queue
    }
    // The delivery was queued before the signal went, so cancelling the timer alone would not hold
    // it back.
    queue.runOneTurn();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timers.scheduledCount(), 0u);
}

TEST(DebouncedSignal, RealTimerDeliversOnTheSchedulerQueue) {
    SerialQueue queue("commit");
    std::promise<std::pair<int, bool>> result;
    std::atomic<int> calls{0};
    DebouncedSignal<int> debounced(0.02, queue, [&](int v) {
        // A promise takes only one value, so a surplus delivery is counted instead of throwing on
        // the queue's thread.
        if (calls++ == 0) result.set_value({v, queue.isCurrent()});
    });
    for (int i = 1; i <= 5; ++i)
        debounced.send(i);
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(future.get(), std::make_pair(5, true));
    // Longer than the 20 ms interval, so a second delivery would have time to show up in the
    // count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls.load(), 1);
}

// The scheduler takes its interval and commit queue; the main queue and timers come only with both.
static_assert(std::is_constructible_v<RenderScheduler, double, MainExecutor&>);
// Passing a main queue without timers must not compile.
static_assert(!std::is_constructible_v<RenderScheduler, double, MainExecutor&, MainExecutor&>);

TEST(RenderScheduler, InteractiveTicksAndTheLastCommitRuns) {
    MainExecutor mainQueue;
    MainExecutor commitQueue;
    ManualTimerService timers;
    RenderScheduler scheduler(0.25, commitQueue, mainQueue, timers);
    std::vector<int> commits;

    scheduler.signalInteractive();
    scheduler.signalInteractive();
    // Three commits fall into one interval; each replaces the one before it, so only 3 is left
    // when the timer fires.
    for (int i = 1; i <= 3; ++i)
        scheduler.scheduleCommit([&commits, i] { commits.push_back(i); });
    mainQueue.runOneTurn();
    EXPECT_EQ(scheduler.interactive().tick(), 1u);

    timers.advance(250ms);
    // The timer has fired by now, so an empty main queue shows that the commit was not sent there.
    EXPECT_EQ(mainQueue.runOneTurn(), 0u) << "commits run on the commit queue only";
    commitQueue.runOneTurn();
    EXPECT_EQ(commits, std::vector<int>{3});
}
