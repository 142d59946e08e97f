/*
 * Checks how a monitor turns the links of a resolver into posted notifications, by polling and by
 * watching files. Time comes from a manual timer service that the test advances, while checks run
 * on a real background queue and their posts arrive on a main executor that the test thread has to
 * pump. A test therefore builds the monitor, starts it or runs a single check, pumps until the
 * expected state appears, and then counts what the recorder received. Two small resolvers stand in
 * for the registry where a test needs a fixed answer or a check that stops halfway.
 */
#include "KelvoInteropKit/linked/LinkedObjectMonitor.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoInteropKit/tests/linked/LinkedObjectTestSupport.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <atomic>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::interop;
using namespace kelvo::interop::test;
using namespace std::chrono_literals;

// Made from the registry, the interval and the watcher choice; the environment is set afterwards.
static_assert(
    !std::is_invocable_v<decltype(&LinkedObjectMonitor::create), std::shared_ptr<LinkedObjectResolver>,
                         double, bool, LinkedObjectMonitor::Environment>);

namespace {

// A resolver that is not the registry: the monitor may use only the interface on it.
struct ListResolver final : LinkedObjectResolver {
    std::vector<LinkedObject> links;
    std::vector<LinkedObject> linkedObjects() const override { return links; }
    void registerLink(const LinkedObject& link) override { links.push_back(link); }
    void unregister(const UUID&) override {}
    // With a constant true, a notify link in this list gives one "needsUpdate" per check, whatever
    // its path points to.
    bool hasChanged(const LinkedObject&) const override { return true; }
    void update(const LinkedObject&, std::function<void(LinkedUpdateResult)> done) override {
        done(LinkedUpdateResult::success());
    }
};

// Holds a check inside linkedObjects() until the gate opens.
struct GateResolver final : LinkedObjectResolver {
    // Guards entered and open. The state is mutable because linkedObjects() is const in the
    // interface yet has to record the entry and wait.
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    mutable bool entered = false;
    mutable bool open = false;
    // Atomic because the test reads it without taking the lock.
    mutable std::atomic<bool> left{false};

    std::vector<LinkedObject> linkedObjects() const override {
        std::unique_lock guard(lock);
        entered = true;
        changed.notify_all();
        // Waiting releases the lock, so openGate() can take it. The predicate also covers a gate
        // that was opened before the check arrived.
        changed.wait(guard, [&] { return open; });
        left = true;
        return {};
    }
    void registerLink(const LinkedObject&) override {}
    void unregister(const UUID&) override {}
    bool hasChanged(const LinkedObject&) const override { return false; }
    void update(const LinkedObject&, std::function<void(LinkedUpdateResult)> done) override {
        done(LinkedUpdateResult::success());
    }

    bool waitEntered() {
        std::unique_lock guard(lock);
        // Returns false after 60 seconds instead of hanging when no check ever enters. An entry
        // that happened before this call is seen at once through the predicate.
        return changed.wait_for(guard, 60s, [&] { return entered; });
    }
    void openGate() {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

// The monitor gets the timer service as a plain pointer, so it must be gone before timers is
// destroyed. TearDown() releases it while all other members are still alive.
struct LinkedObjectMonitorTest : ::testing::Test {
    ScratchFolder folder;
    NotificationRecorder recorder;
    reactive::ManualTimerService timers;
    std::shared_ptr<reactive::SerialQueue> background =
        std::make_shared<reactive::SerialQueue>("test.monitor");
    std::shared_ptr<LinkedObjectRegistry> registry = std::make_shared<LinkedObjectRegistry>();
    std::shared_ptr<LinkedObjectMonitor> monitor;

    void TearDown() override { monitor.reset(); }

    std::shared_ptr<LinkedObjectMonitor> make(std::shared_ptr<LinkedObjectResolver> resolver, bool watcher) {
        // The interval is in seconds: 5.0 here matches the 4999 ms plus 1 ms that the polling test
        // advances. The environment has to be set before start() or check() is called on the
        // result.
        auto m = LinkedObjectMonitor::create(std::move(resolver), 5.0, watcher);
        m->setEnvironment({recorder.delivery(), background, &timers});
        return m;
    }
    // check() waits for its posts on the main executor, which the test thread pumps meanwhile.
    std::vector<LinkedObject> runCheck() {
        auto pass = std::async(std::launch::async, [&] { return monitor->check(); });
        // A wait of zero seconds only asks whether the check has ended, so the pumping goes on in
        // between. Calling get() straight away would block the thread that the check is waiting
        // for.
        recorder.pumpUntil([&] { return pass.wait_for(0s) == std::future_status::ready; });
        return pass.get();
    }
    // Without the file, the link points to a path where nothing exists, which is how the tests get
    // a missing source. The returned record is a copy from the time of registration; use status()
    // to see what a check changed later.
    LinkedObject add(const std::string& name, LinkedUpdatePolicy policy, bool createFile = true) {
        if (createFile) writeText(folder / name, "content");
        auto link = makeLink((folder / name).string(), LinkedSourceType::file, policy);
        registry->registerLink(link);
        return link;
    }
    // An unknown id also yields ok, so only an expectation of another status proves that the link
    // was found.
    LinkedObjectStatus status(const UUID& id) {
        for (const auto& link : registry->linkedObjects())
            if (link.id == id) return link.status;
        return LinkedObjectStatus::ok;
    }
};

} // namespace

TEST_F(LinkedObjectMonitorTest, PollsOnceAtStartThenEveryInterval) {
    const auto link = add("f", LinkedUpdatePolicy::notify);
    monitor = make(registry, false);
    monitor->start();
    // The second start must not open a second polling cycle. Two cycles would show as two
    // scheduled waits and two notifications.
    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
    // A scheduled wait means that the first check is over and the cycle is now waiting for the
    // next one.
    ASSERT_TRUE(recorder.pumpUntil([&] { return timers.scheduledCount() == 1; }));
    EXPECT_EQ(recorder.received.size(), 1u); // one task, one check
    EXPECT_EQ(recorder.received[0].sender, monitor.get());

    // 4999 ms is one short of the interval, so nothing may be polled yet; the single millisecond
    // after it completes the 5000.
    timers.advance(4999ms);
    recorder.settle();
    EXPECT_EQ(recorder.received.size(), 1u);
    timers.advance(1ms);
    ASSERT_TRUE(recorder.waitFor(2));
    // The next wait must be pending before stop(), or the count of zero below would not show that
    // stopping cancels it.
    ASSERT_TRUE(recorder.pumpUntil([&] { return timers.scheduledCount() == 1; }));
    EXPECT_EQ(recorder.count(link.id, "needsUpdate"), 2u); // reported until an update takes it over

    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(timers.scheduledCount(), 0u);
    // Ten seconds are two full intervals, enough for a surviving cycle to give itself away.
    timers.advance(10s);
    recorder.settle();
    EXPECT_EQ(recorder.received.size(), 2u);
    monitor->stop(); // stopping twice is harmless
}

// Seven links cover the combinations of policy, source and stored checksum. The first check
// returns five: n1, n2, a1, a2 and a3. The automatic link with a current checksum (a4) and the
// manual one (m) stay silent.
TEST_F(LinkedObjectMonitorTest, EachPolicyIsReportedAsItsRowSays) {
    const auto notifyChanged = add("n1", LinkedUpdatePolicy::notify);
    const auto notifyMissing = add("n2", LinkedUpdatePolicy::notify, false);
    const auto autoMissing = add("a1", LinkedUpdatePolicy::automatic, false);
    auto autoEmbedded = add("a2", LinkedUpdatePolicy::automatic, false);
    autoEmbedded.embeddedCopy = bytes("copy");
    // add() has already registered this id without a copy; registering it again replaces that
    // record.
    registry->registerLink(autoEmbedded);
    const auto autoNew = add("a3", LinkedUpdatePolicy::automatic);
    auto autoSame = add("a4", LinkedUpdatePolicy::automatic);
    // The stored checksum equals that of the file as it is now, so this link counts as unchanged.
    autoSame.lastKnownChecksum = LinkedObjectRegistry::fileChecksum((folder / "a4").string());
    registry->registerLink(autoSame);
    const auto manual = add("m", LinkedUpdatePolicy::manual);
    monitor = make(registry, false);

    EXPECT_EQ(runCheck().size(), 5u);
    EXPECT_EQ(recorder.count(notifyChanged.id, "needsUpdate"), 1u);
    EXPECT_EQ(recorder.count(notifyMissing.id, "needsUpdate"), 1u); // not "sourceMissing"
    EXPECT_EQ(recorder.count(autoMissing.id, "sourceMissing"), 1u);
    EXPECT_EQ(recorder.count(autoEmbedded.id, "updated"), 1u);
    EXPECT_EQ(recorder.count(autoNew.id, "updated"), 1u);
    EXPECT_EQ(status(notifyChanged.id), LinkedObjectStatus::modified);
    EXPECT_EQ(status(autoMissing.id), LinkedObjectStatus::missing);
    EXPECT_EQ(status(autoEmbedded.id), LinkedObjectStatus::embedded);

    // The posted record is the one from before the check.
    for (const auto& r : recorder.received) {
        if (r.link.id == autoNew.id) {
            EXPECT_FALSE(r.link.lastKnownChecksum.has_value());
        }
    }

    recorder.received.clear();
    // The first check stored a checksum for a3, which takes the count from five to four. The links
    // with a missing source and the notify links are reported again.
    EXPECT_EQ(runCheck().size(), 4u); // the updated one is quiet now
    EXPECT_EQ(recorder.count(autoNew.id, "updated"), 0u);
    EXPECT_EQ(recorder.count(autoMissing.id, "sourceMissing"), 1u);
    EXPECT_EQ(recorder.count(manual.id, "needsUpdate") + recorder.count(autoSame.id, "updated"), 0u);
}

// The watcher is asked for here, but the resolver is not a registry, so the monitor has to do
// without one and still poll.
TEST_F(LinkedObjectMonitorTest, AResolverThatIsNoRegistryGetsNoWatcherAndNoStatusChange) {
    auto resolver = std::make_shared<ListResolver>();
    resolver->links.push_back(makeLink("/x", LinkedSourceType::file, LinkedUpdatePolicy::notify));
    monitor = make(resolver, true);
    EXPECT_EQ(runCheck().size(), 1u);
    EXPECT_EQ(recorder.received.at(0).kind, "needsUpdate");
    monitor->start();
    EXPECT_FALSE(monitor->hasFileWatcher());
    // With no watcher present, refreshing must simply do nothing.
    monitor->refreshFileWatcher();
    monitor->stop();
    recorder.settle(); // what the polling task posted before the stop

    const auto empty = std::make_shared<LinkedObjectRegistry>();
    // The assignment also releases the previous monitor. The recorder is cleared afterwards, so
    // the empty result belongs to the empty registry alone.
    monitor = make(empty, true);
    recorder.received.clear();
    EXPECT_TRUE(runCheck().empty());
    EXPECT_TRUE(recorder.received.empty());
}

TEST_F(LinkedObjectMonitorTest, ReleasingTheMonitorDuringACheckWaitsForTheCheck) {
    auto resolver = std::make_shared<GateResolver>();
    // The monitor holds the only reference to its queue: released on that queue's thread, it would take
    // the queue down there, and the queue cannot join its own thread.
    monitor = LinkedObjectMonitor::create(resolver, 5.0, false);
    monitor->setEnvironment(
        {recorder.delivery(), std::make_shared<reactive::SerialQueue>("test.monitor.own"), &timers});
    monitor->start();
    // The release is only meaningful while a check is in progress, so the test first waits until
    // it is held at the gate.
    ASSERT_TRUE(resolver->waitEntered());
    // The gate has to be opened from another thread, since the test thread is blocked inside
    // reset() by then. The 50 ms leave time for a release that does not wait to return while left
    // is still false.
    auto opener = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(50ms);
        resolver->openGate();
    });
    monitor.reset();
    EXPECT_TRUE(resolver->left); // the release waited for the check
    opener.get();
    EXPECT_EQ(timers.scheduledCount(), 0u); // and the stopped cycle scheduled nothing
}

TEST_F(LinkedObjectMonitorTest, FileWatcherReportsBetweenPollsAndFollowsRefresh) {
    monitor = make(registry, true);
    monitor->start();
    ASSERT_TRUE(monitor->hasFileWatcher());
    // Polling does not report a manual link, so a notification for this one can come only from the
    // file watcher.
    const auto link = add("f", LinkedUpdatePolicy::manual); // placed after the start: not watched yet
    appendText(folder / "f", "x");
    recorder.settle();
    EXPECT_TRUE(recorder.received.empty());

    // The watcher takes the set of files from the registry at this moment; registering a link
    // directly does not reach it.
    monitor->refreshFileWatcher();
    appendText(folder / "f", "y");
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.received[0].link.id, link.id);
    EXPECT_NE(recorder.received[0].sender, monitor.get()); // the watcher posts it

    monitor->stop();
    EXPECT_FALSE(monitor->hasFileWatcher());
    monitor->start();
    EXPECT_TRUE(monitor->hasFileWatcher()); // a fresh one, watching the link at once
    // Cleared so that waitFor(1) cannot be satisfied by a notification from before the restart.
    recorder.received.clear();
    appendText(folder / "f", "z");
    ASSERT_TRUE(recorder.waitFor(1));
    monitor->stop();

    monitor = make(registry, false);
    monitor->start();
    EXPECT_FALSE(monitor->hasFileWatcher());
    monitor->refreshFileWatcher();
}
