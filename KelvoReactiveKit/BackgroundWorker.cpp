/*
 * Runs jobs on a pool of threads that grows on demand and passes their results to an executor. A
 * channel runs one job at a time: the first takes an idle slot or adds one, and its thread then
 * works through the channel's waiting jobs before it frees the slot. The pool's lock guards the
 * slots, the channel's lock its queue and flags, and neither is held while a job works. Stopping
 * asks running jobs to end through a stop token, and from then on results are dropped.
 */
#include "KelvoReactiveKit/BackgroundWorker.hpp"

#include "KelvoReactiveKit/SerialQueue.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvo::reactive {

// Shared by the pool, its channels and jobs, so a late thread still finds it after the pool object
// is gone.
struct WorkerPool::State {
    struct Slot {
        std::unique_ptr<SerialQueue> queue;
        bool idle = true;
    };

    mutable std::mutex lock;
    std::condition_variable idled;
    // Held by pointer because running jobs keep the address of their slot while the vector grows.
    // Slots are not removed, only their queues.
    std::vector<std::unique_ptr<Slot>> slots;
    std::atomic<bool> stopping{false};
    // Set when a stop gave up on a busy thread.
    std::atomic<bool> givenUp{false};
    std::stop_source stopSource;
    std::atomic<int> inFlight{0};

    // Without a deadline: waits for every thread not given up earlier.
    bool stopUntil(std::optional<std::chrono::steady_clock::time_point> deadline) {
        std::vector<std::unique_ptr<SerialQueue>> ended;
        bool all = true;
        {
            std::unique_lock sperre(lock);
            // Set under the lock that starte holds while it picks a slot, so no job can be placed
            // on a thread after this point.
            stopping = true;
            stopSource.request_stop();
            const auto ruhig = [this] {
                // A slot without a queue was ended or given up by an earlier stop and is not
                // waited for again.
                for (const auto& slot : slots)
                    if (slot->queue && !slot->idle) return false;
                return true;
            };
            if (deadline)
                all = idled.wait_until(sperre, *deadline, ruhig);
            else
                idled.wait(sperre, ruhig);
            for (auto& slot : slots) {
                if (!slot->queue) continue;
                if (slot->idle) {
                    ended.push_back(std::move(slot->queue));
                } else {
                    // Its thread may still run: the queue stays where that thread finds it.
                    givenUp = true;
                    // Deliberately leaked: destroying the queue would wait for the busy thread,
                    // which is what the deadline rules out.
                    static_cast<void>(slot->queue.release());
                }
            }
        }
        // Outside the lock: each idle thread ends and is joined.
        ended.clear();
        return all;
    }
};

struct BackgroundWorker::Channel {
    Channel(std::shared_ptr<WorkerPool::State> p, Executor& r, Waiting w, std::atomic<int>* c)
        : pool(std::move(p))
        , results(r)
        , waiting(w)
        , count(c) {}

    const std::shared_ptr<WorkerPool::State> pool;
    Executor& results;
    const Waiting waiting;
    // May be null. Otherwise it must outlive the last job, which can end after its
    // BackgroundWorker.
    std::atomic<int>* const count;

    std::mutex lock;
    bool alive = true;
    // True from the moment a job is handed over until its thread finds nothing more to do. It
    // keeps the channel's jobs from overlapping.
    bool running = false;
    std::deque<std::shared_ptr<Job>> waitingJobs;
};

namespace {

// Past the deadline of the exit the program may be tearing down what the job's result or closure
// uses: the thread touches nothing any more until the process ends.
[[noreturn]] void parke() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}

struct BackgroundWorkerLauf {
    using PoolState = WorkerPool::State;
    using Channel = BackgroundWorker::Channel;
    using Job = BackgroundWorker::Job;

    // The channel's jobs one after another, on one thread; `slot` (none: on the caller) is freed after.
    static void laufe(const std::shared_ptr<PoolState>& pool, PoolState::Slot* slot,
                      const std::shared_ptr<Channel>& kanal, std::shared_ptr<Job> job) {
        for (;;) {
            job->work(pool->stopSource.get_token());
            if (pool->givenUp) parke();
            std::shared_ptr<Job> naechster;
            std::deque<std::shared_ptr<Job>> verworfen;
            bool zurueck = false;
            {
                std::lock_guard sperre(kanal->lock);
                // Decided under the channel's lock together with running. A job handed in now
                // either lands in the queue before this look or finds running false and starts
                // afresh; it can't be left lying between the two.
                zurueck = kanal->alive && !pool->stopping;
                if (zurueck && !kanal->waitingJobs.empty()) {
                    naechster = std::move(kanal->waitingJobs.front());
                    kanal->waitingJobs.pop_front();
                } else {
                    kanal->running = false;
                    if (!zurueck) verworfen.swap(kanal->waitingJobs);
                }
            }
            if (zurueck)
                kanal->results.post([kanal, job] {
                    bool lebt = false;
                    {
                        // Asked again on the executor, because the receiver may have gone between
                        // the post and this call.
                        std::lock_guard sperre(kanal->lock);
                        lebt = kanal->alive;
                    }
                    if (lebt && !kanal->pool->stopping) job->handBack();
                });
            // A result not handed back, and what waited for a receiver that is gone, go here.
            job.reset();
            verworfen.clear();
            // Destroying jobs can take time as well, so the deadline may have passed since the
            // first look.
            if (pool->givenUp) parke();
            if (!naechster) break;
            job = std::move(naechster);
        }
        // A run on the caller has no slot to free.
        if (!slot) return;
        std::lock_guard sperre(pool->lock);
        slot->idle = true;
        pool->idled.notify_all();
    }

    static void starte(const std::shared_ptr<Channel>& kanal, std::shared_ptr<Job> job) {
        const auto& pool = kanal->pool;
        {
            std::lock_guard sperre(pool->lock);
            if (!pool->stopping) {
                PoolState::Slot* slot = nullptr;
                // Takes the first idle slot; a thread is added only when there is none, so the
                // pool grows to the largest number of jobs that ran at once.
                for (const auto& s : pool->slots)
                    if (s->queue && s->idle) {
                        slot = s.get();
                        break;
                    }
                try {
                    if (!slot) {
                        auto neu = std::make_unique<PoolState::Slot>();
                        neu->queue = std::make_unique<SerialQueue>("kelvo.worker." +
                                                                   std::to_string(pool->slots.size() + 1));
                        pool->slots.push_back(std::move(neu));
                        slot = pool->slots.back().get();
                    }
                    slot->idle = false;
                    slot->queue->post([pool, slot, kanal, job] { laufe(pool, slot, kanal, job); });
                    return;
                } catch (const std::system_error&) {
                    // No thread to be had: the job runs here, its result handed back as ever.
                    if (slot) slot->idle = true;
                }
            }
        }
        // Refused because of the stop: the job is dropped without a result, and running is taken
        // back because no thread will do it.
        if (pool->stopping) {
            std::lock_guard sperre(kanal->lock);
            kanal->running = false;
            return;
        }
        // Reached when no thread could be had. The pool's lock has been released by now, so a long
        // job here does not hold up the others.
        laufe(pool, nullptr, kanal, std::move(job));
    }
};

} // namespace

WorkerPool::WorkerPool()
    : state_(std::make_shared<State>()) {}

WorkerPool::~WorkerPool() {
    state_->stopUntil(std::nullopt);
}

WorkerPool& WorkerPool::shared() {
    // Never deleted, so no destructor waits for its threads when the process exits; an orderly end
    // needs a call to stop.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

int WorkerPool::inFlight() const {
    return state_->inFlight.load();
}

int WorkerPool::threads() const {
    std::lock_guard sperre(state_->lock);
    // Counts the slots ever added, including those whose thread has ended or was given up.
    return static_cast<int>(state_->slots.size());
}

bool WorkerPool::stopping() const {
    return state_->stopping.load();
}

// True if all threads were idle in time, false if at least one was given up.
bool WorkerPool::stop(std::chrono::steady_clock::duration within) {
    return state_->stopUntil(std::chrono::steady_clock::now() + within);
}

// Counted from here to the destructor, so a job still waiting for its turn is in flight too.
BackgroundWorker::Job::Job(const std::shared_ptr<WorkerPool::State>& pool, std::atomic<int>* count)
    : pool_(pool)
    , count_(count) {
    ++pool_->inFlight;
    if (count_) ++*count_;
}

BackgroundWorker::Job::~Job() {
    --pool_->inFlight;
    if (count_) --*count_;
}

BackgroundWorker::BackgroundWorker(Waiting waiting, std::atomic<int>* count, WorkerPool& pool,
                                   Executor& results)
    : channel_(std::make_shared<Channel>(pool.state_, results, waiting, count)) {}

BackgroundWorker::~BackgroundWorker() {
    // Declared before the lock guard and so destroyed after it: the dropped jobs run their
    // destructors with the lock released. A job already running is not waited for; it holds the
    // channel itself.
    std::deque<std::shared_ptr<Job>> verworfen;
    std::lock_guard sperre(channel_->lock);
    channel_->alive = false;
    verworfen.swap(channel_->waitingJobs);
}

const std::shared_ptr<WorkerPool::State>& BackgroundWorker::pool() const {
    return channel_->pool;
}

std::atomic<int>* BackgroundWorker::count() const {
    return channel_->count;
}

void BackgroundWorker::dropWaiting() {
    std::deque<std::shared_ptr<Job>> verworfen;
    std::lock_guard sperre(channel_->lock);
    verworfen.swap(channel_->waitingJobs);
}

void BackgroundWorker::hand(std::unique_ptr<Job> neu) {
    std::shared_ptr<Job> job(std::move(neu));
    std::deque<std::shared_ptr<Job>> verworfen;
    {
        std::lock_guard sperre(channel_->lock);
        if (channel_->pool->stopping) return;
        if (channel_->running) {
            // With latestOnly, while A runs and B waits, handing in C drops B, and C is next.
            // Otherwise B and C both run, in that order.
            if (channel_->waiting == Waiting::latestOnly) verworfen.swap(channel_->waitingJobs);
            channel_->waitingJobs.push_back(std::move(job));
            return;
        }
        channel_->running = true;
    }
    // Called with the channel's lock released, since the job may run right here and laufe takes
    // that lock.
    BackgroundWorkerLauf::starte(channel_, std::move(job));
}

} // namespace kelvo::reactive
