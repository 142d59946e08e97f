/*
 * One thread takes jobs from a locked deque and runs each outside the lock, so a job may post
 * more. Destruction sets a flag, wakes the thread and joins it.
 */
#include "KelvoReactiveKit/SerialQueue.hpp"

namespace kelvo::reactive {

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label))
    , thread_([this] { loop(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(lock_);
        closing_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void SerialQueue::loop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(lock_);
            wake_.wait(lock, [this] { return !jobs_.empty() || closing_; });
            // Tests the jobs, not the closing flag: with two jobs queued at closing, both run
            // before the loop ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Like the platform's queues, an escaping exception ends the process (and reaches the crash log).
        job();
    }
}

} // namespace kelvo::reactive
