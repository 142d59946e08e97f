// Work beside the event loop: what waits, what comes back, how long a job counts, and the stop at exit.
#include "KelvoReactiveKit/BackgroundWorker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace background_worker_tests {

using namespace kelvo::reactive;
using namespace std::chrono_literals;

// A job's work held until the test opens the gate.
struct Tor {
    std::promise<void> versprechen;
    // Each job copies this shared future, so one opening releases every job that waits on it, and
    // a job that comes later passes straight through.
    std::shared_future<void> offen = versprechen.get_future().share();
    // May be called once per gate: a second set_value on the same promise throws.
    void oeffne() { versprechen.set_value(); }
};

// Pumps the results until the condition holds (generous: the workers only wait on gates).
template <class F> bool bis(MainExecutor& ergebnisse, F bedingung) {
    return ergebnisse.runUntil(bedingung, 60s);
}

// Records, as it is destroyed (after a pause, so a count that ends too early shows), how many jobs
// were still counted.
struct Zeuge {
    WorkerPool* pool = nullptr;
    std::atomic<int>* zaehlerBeimEnde = nullptr;
    std::atomic<bool>* zerstoert = nullptr;
    bool aktiv = true;
    Zeuge(WorkerPool* p, std::atomic<int>* z, std::atomic<bool>* d)
        : pool(p)
        , zaehlerBeimEnde(z)
        , zerstoert(d) {}
    // Moving a closure moves its witness too. The source is switched off, so only the witness in
    // the final closure reports, not the empty shells left on the way.
    Zeuge(Zeuge&& o) noexcept
        : pool(o.pool)
        , zaehlerBeimEnde(o.zaehlerBeimEnde)
        , zerstoert(o.zerstoert)
        , aktiv(std::exchange(o.aktiv, false)) {}
    ~Zeuge() {
        if (!aktiv) return;
        std::this_thread::sleep_for(30ms);
        // Read before the flag below is set, so a test that sees the flag finds the count already
        // stored.
        if (pool) *zaehlerBeimEnde = pool->inFlight();
        if (zerstoert) *zerstoert = true;
    }
};

// Runs the same four jobs under both waiting rules. Job 1 is held at the gate while 2, 3 and 4 are
// submitted, so what happens to waiting jobs does not depend on timing.
TEST(BackgroundWorker, WhileOneRunsAllOrOnlyTheLatestWaitAndResultsComeBackInOrder) {
    for (const auto waiting : {BackgroundWorker::Waiting::all, BackgroundWorker::Waiting::latestOnly}) {
        WorkerPool pool;
        MainExecutor ergebnisse;
        std::atomic<int> site{0};
        BackgroundWorker worker(waiting, &site, pool, ergebnisse);
        Tor tor;
        std::vector<std::string> erhalten;
        std::vector<std::string> gearbeitet;
        std::mutex lock;
        const auto hauptfaden = std::this_thread::get_id();
        bool aufDemHauptfaden = true;
        for (const std::string name : {"1", "2", "3", "4"})
            worker.submit(
                [&, name, offen = tor.offen] {
                    // Only the first job waits; the others would finish at once if they were
                    // started beside it, and the order in `gearbeitet` would then show it.
                    if (name == "1") offen.wait();
                    // The work runs off the test's thread, so its list needs the lock; `erhalten`
                    // needs none, because the receivers run where the results are pumped.
                    std::lock_guard sperre(lock);
                    gearbeitet.push_back(name);
                    return name;
                },
                [&](std::string s) {
                    aufDemHauptfaden = aufDemHauptfaden && std::this_thread::get_id() == hauptfaden;
                    erhalten.push_back(std::move(s));
                });
        // With `all`, the running job and three waiting ones count. With `latestOnly`, 3 replaces
        // 2 and 4 replaces 3, which leaves 1 and 4, and a replaced job leaves the count at once.
        EXPECT_EQ(site.load(), waiting == BackgroundWorker::Waiting::all ? 4 : 2);
        tor.oeffne();
        // A job still counts while its result waits to be handed back, so a count of zero also
        // means that every receiver due to run has run.
        ASSERT_TRUE(bis(ergebnisse, [&] { return pool.inFlight() == 0; }));
        const std::vector<std::string> erwartet = waiting == BackgroundWorker::Waiting::all
                                                      ? std::vector<std::string>{"1", "2", "3", "4"}
                                                      : std::vector<std::string>{"1", "4"};
        EXPECT_EQ(erhalten, erwartet);
        EXPECT_EQ(gearbeitet, erwartet) << "a job replaced while it waited never runs";
        EXPECT_TRUE(aufDemHauptfaden);
        EXPECT_EQ(site.load(), 0);
        EXPECT_EQ(pool.threads(), 1) << "one worker runs its jobs one after another";
    }
}

TEST(BackgroundWorker, AReceiverThatIsGoneGetsNothingAndWhatWaitedNeverRuns) {
    WorkerPool pool;
    MainExecutor ergebnisse;
    Tor tor;
    std::atomic<int> gearbeitet{0};
    int erhalten = 0;
    {
        // The worker's scope ends while the first job is held at the gate and two more wait behind
        // it. Opening the gate only afterwards makes sure that no job finishes while the receiver
        // still exists.
        BackgroundWorker worker(BackgroundWorker::Waiting::all, nullptr, pool, ergebnisse);
        for (int i = 0; i < 3; ++i)
            worker.submit(
                [&, offen = tor.offen] {
                    offen.wait();
                    ++gearbeitet;
                },
                [&] { ++erhalten; });
    }
    tor.oeffne();
    ASSERT_TRUE(bis(ergebnisse, [&] { return pool.inFlight() == 0; }));
    // One more turn gives a result posted by mistake the chance to arrive before the checks.
    ergebnisse.runOneTurn();
    EXPECT_EQ(gearbeitet.load(), 1) << "only the job already running";
    EXPECT_EQ(erhalten, 0);

    // Gone after its result was posted and before that ran: still nothing.
    Tor zweites;
    {
        BackgroundWorker worker(BackgroundWorker::Waiting::all, nullptr, pool, ergebnisse);
        std::atomic<bool> fertig{false};
        worker.submit([&] { fertig = true; }, [&] { ++erhalten; });
        // Polls without running a turn, so the result stays queued when the worker goes at the end
        // of the block. The flag alone would not do: it is set before the result is posted.
        while (!fertig || ergebnisse.pendingCount() == 0)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(bis(ergebnisse, [&] { return pool.inFlight() == 0; }));
    EXPECT_EQ(erhalten, 0);
}

// The count lasts until the job's closure is gone, wherever that happens: after the hand-back on the
// results' thread, or on the worker when the receiver left meanwhile.
TEST(BackgroundWorker, AJobCountsUntilItsClosureIsDestroyed) {
    for (const bool empfaengerBleibt : {true, false}) {
        WorkerPool pool;
        MainExecutor ergebnisse;
        std::atomic<int> site{0};
        // Stays at -1 if the witness never reports, which the check for 1 below tells apart from a
        // real count.
        std::atomic<int> zaehlerBeimEnde{-1};
        std::atomic<bool> zerstoert{false};
        std::atomic<bool> gearbeitet{false};
        Tor tor;
        bool erhalten = false;
        auto worker =
            std::make_unique<BackgroundWorker>(BackgroundWorker::Waiting::all, &site, pool, ergebnisse);
        // The witness lives in the work's closure, not in its result, so it reports exactly when
        // the closure is destroyed. Its pause gives a count that was lowered too early time to
        // show.
        worker->submit(
            [&, zeuge = Zeuge(&pool, &zaehlerBeimEnde, &zerstoert), offen = tor.offen] {
                offen.wait();
                gearbeitet = true;
                return 7;
            },
            [&](int wert) { erhalten = wert == 7; });
        // The gate is still closed here, so the receiver leaves before the work can return and
        // there is nobody to hand the 7 to.
        if (!empfaengerBleibt) worker.reset();
        tor.oeffne();
        if (empfaengerBleibt) {
            // Waits for the posted result without pumping it, to catch the moment between the end
            // of the work and the hand-back.
            while (!gearbeitet || ergebnisse.pendingCount() == 0)
                std::this_thread::sleep_for(1ms);
            EXPECT_EQ(pool.inFlight(), 1) << "the work is done, its result not yet handed back";
        }
        ASSERT_TRUE(bis(ergebnisse, [&] { return pool.inFlight() == 0; }));
        EXPECT_TRUE(zerstoert) << "the count ended before the closure was destroyed";
        // The count of 1 is the job itself, still counted while its closure was being destroyed.
        EXPECT_EQ(zaehlerBeimEnde.load(), 1);
        EXPECT_EQ(site.load(), 0);
        EXPECT_EQ(erhalten, empfaengerBleibt);
    }
}

// The first job runs until its stop token is set and the second waits behind it, so a single stop
// meets both a running and a waiting job.
TEST(BackgroundWorker, TheStopAtExitEndsWorkThatListensJoinsItsThreadsAndTakesNothingMore) {
    WorkerPool pool;
    MainExecutor ergebnisse;
    BackgroundWorker worker(BackgroundWorker::Waiting::all, nullptr, pool, ergebnisse);
    std::atomic<bool> laeuft{false};
    bool erhalten = false;
    bool zweitesLief = false;
    worker.submit(
        [&](std::stop_token stop) {
            laeuft = true;
            while (!stop.stop_requested())
                std::this_thread::sleep_for(1ms);
            return 1;
        },
        [&](int) { erhalten = true; });
    worker.submit([&] { zweitesLief = true; }, [&] { erhalten = true; });
    // Without this wait the stop could come before the first job starts, and the test would no
    // longer cover a running one.
    while (!laeuft)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(pool.stop(2s));
    EXPECT_TRUE(pool.stopping());
    EXPECT_EQ(pool.inFlight(), 0) << "what waited is dropped and the threads are joined";
    worker.submit([&] { zweitesLief = true; }, [&] { erhalten = true; });
    EXPECT_EQ(pool.inFlight(), 0) << "a job handed in after the stop is dropped at once";
    // Neither the 1 returned by the stopped job nor anything from the dropped ones may reach a
    // receiver, even when the results are pumped afterwards.
    ergebnisse.runOneTurn();
    EXPECT_FALSE(erhalten);
    EXPECT_FALSE(zweitesLief);
}

// A thread busy past the deadline is given up: when its work returns at last, nothing is handed back and
// nothing of the job is destroyed (the program is leaving without tearing down what it would touch).
TEST(BackgroundWorker, AWorkerThatCannotStopInTimeHasItsResultDroppedUntouched) {
    // What the closures use is shared and captured by value, because the given-up thread may still
    // hold it after the block below has ended.
    auto tor = std::make_shared<Tor>();
    auto zerstoert = std::make_shared<std::atomic<bool>>(false);
    auto zurueck = std::make_shared<std::atomic<bool>>(false);
    auto gearbeitet = std::make_shared<std::atomic<bool>>(false);
    MainExecutor ergebnisse;
    {
        WorkerPool pool;
        BackgroundWorker worker(BackgroundWorker::Waiting::all, nullptr, pool, ergebnisse);
        // This witness has no pool and only sets the flag. The work returns another witness on the
        // same flag, so destroying either the closure or the result would show.
        worker.submit(
            [tor, gearbeitet, zerstoert, zeuge = Zeuge(nullptr, nullptr, zerstoert.get())] {
                tor->offen.wait();
                *gearbeitet = true;
                return Zeuge(nullptr, nullptr, zerstoert.get());
            },
            [zurueck](Zeuge) { *zurueck = true; });
        // The gate is closed and the work does not listen for a stop, so the 100 ms must run out.
        EXPECT_FALSE(pool.stop(100ms));
        EXPECT_EQ(pool.inFlight(), 1);
        tor->oeffne();
        while (!*gearbeitet)
            std::this_thread::sleep_for(1ms);
        // `gearbeitet` is set before the work returns; the pause leaves time for a wrong hand-back
        // or destruction to happen before the checks.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(pool.inFlight(), 1) << "the job is left as it is";
        EXPECT_FALSE(*zerstoert) << "neither its closure nor its result is destroyed";
        // The pool itself may go: the given-up thread keeps what it uses.
    }
    ergebnisse.runOneTurn();
    EXPECT_FALSE(*zurueck);
    EXPECT_EQ(ergebnisse.pendingCount(), 0u);
}

} // namespace background_worker_tests
