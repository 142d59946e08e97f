// A background thread running posted jobs one at a time, in order.
#pragma once

#include "KelvoReactiveKit/Executor.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kelvo::reactive {

class SerialQueue final : public Executor {
public:
    explicit SerialQueue(std::string label);
    // Runs the jobs still queued, then ends the thread.
    ~SerialQueue() override;
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> job) override;
    // Whether the caller runs on this queue's thread.
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    const std::string& label() const { return label_; }

private:
    void loop();

    const std::string label_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace kelvo::reactive
