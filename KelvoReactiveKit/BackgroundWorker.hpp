// Work beside the event loop and its result handed back: the one form for every site that leaves the
// main thread for a while (a document read, a 3D scene, a preview picture, a server asked).
//
// A worker belongs to one receiver and runs its jobs one after another on a thread of a pool of serial
// queues; each result goes to the receiver through an executor (the main queue unless told otherwise).
// - A receiver that is gone (its worker destroyed) gets nothing more; what waited is dropped, a job
//   already running ends on its thread and its result is dropped there. Nothing waits for it.
// - While a job runs, the jobs handed in after it wait: all of them, or only the latest.
// - A job counts as in flight from its hand-in until its closure (the work, the result, the hand-back)
//   is destroyed, not only until its work returns: what the closure holds may still be torn down.
// - At exit the pool is stopped: no job starts or hands back any more, running ones are asked to stop
//   (a stop token) and their threads joined within a deadline. A thread still busy then is given up:
//   once its work returns it parks without handing back or destroying anything, and the program leaves
//   without tearing down what that work may still use.
#pragma once

#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>

namespace kelvo::reactive {

class BackgroundWorker;

class WorkerPool {
public:
    WorkerPool();
    // Waits for every thread not given up by stop() and ends it.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The program's pool; never destroyed (threads given up at exit may still hold it).
    static WorkerPool& shared();

    // Jobs of this pool's workers whose closures still exist.
    int inFlight() const;
    // Threads made so far (idle ones are reused).
    int threads() const;
    bool stopping() const;
    // From now on no job starts and nothing is handed back; running work is asked to stop. Waits up to
    // `within` for the threads and joins them. False when some thread is still busy: it is given up, and
    // the caller must leave without destroying what that work may still use (std::_Exit).
    bool stop(std::chrono::steady_clock::duration within);

    // Opaque outside the pool's own file.
    struct State;

private:
    friend class BackgroundWorker;
    std::shared_ptr<State> state_;
};

class BackgroundWorker {
public:
    enum class Waiting { all, latestOnly };

    // `count`, when given, counts this site's jobs in flight beside the pool's count (both end together).
    // The results go through `results`; the receiver lives and dies on that executor's thread.
    explicit BackgroundWorker(Waiting waiting = Waiting::all, std::atomic<int>* count = nullptr,
                              WorkerPool& pool = WorkerPool::shared(),
                              Executor& results = MainExecutor::main());
    // The receiver is gone: see above. Does not wait for a running job.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // `work` runs on a worker thread, given a std::stop_token if it takes one; `done` receives what it
    // returned (nothing for void work) on the results executor, while this worker lives. A job handed
    // in after the pool stopped is dropped at once. Neither needs to be copyable. An exception escaping
    // the work ends the process, as on any serial queue.
    template <typename Work, typename Done> void submit(Work work, Done done);

    // Drops the jobs waiting (not the one running).
    void dropWaiting();

    // The program's pool: its jobs in flight, and its stop at exit.
    static int inFlight() { return WorkerPool::shared().inFlight(); }
    static bool stopAll(std::chrono::steady_clock::duration within) {
        return WorkerPool::shared().stop(within);
    }

    struct Job {
        Job(const std::shared_ptr<WorkerPool::State>& pool, std::atomic<int>* count);
        virtual ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        // On the worker thread.
        virtual void work(std::stop_token stop) = 0;
        // On the results executor, after work().
        virtual void handBack() = 0;

    private:
        // Held by the base, so the count ends only after the derived parts are destroyed.
        std::shared_ptr<WorkerPool::State> pool_;
        std::atomic<int>* count_;
    };

    // Opaque outside the pool's own file.
    struct Channel;

private:
    template <typename Work, typename Done> struct JobOf;
    void hand(std::unique_ptr<Job> job);
    const std::shared_ptr<WorkerPool::State>& pool() const;
    std::atomic<int>* count() const;

    std::shared_ptr<Channel> channel_;
};

template <typename Work, typename Done> struct BackgroundWorker::JobOf final : BackgroundWorker::Job {
    static constexpr bool takesStop = std::is_invocable_v<Work&, std::stop_token>;
    using Result = typename std::conditional_t<takesStop, std::invoke_result<Work&, std::stop_token>,
                                               std::invoke_result<Work&>>::type;

    JobOf(const std::shared_ptr<WorkerPool::State>& pool, std::atomic<int>* count, Work w, Done d)
        : Job(pool, count)
        , work_(std::move(w))
        , done_(std::move(d)) {}

    void work(std::stop_token stop) override {
        if constexpr (std::is_void_v<Result>) {
            if constexpr (takesStop)
                work_(std::move(stop));
            else
                work_();
        } else if constexpr (takesStop) {
            result_.emplace(work_(std::move(stop)));
        } else {
            result_.emplace(work_());
        }
    }
    void handBack() override {
        if constexpr (std::is_void_v<Result>)
            done_();
        else
            done_(std::move(*result_));
    }

    Work work_;
    Done done_;
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result_{};
};

template <typename Work, typename Done> void BackgroundWorker::submit(Work work, Done done) {
    hand(std::make_unique<JobOf<Work, Done>>(pool(), count(), std::move(work), std::move(done)));
}

} // namespace kelvo::reactive
