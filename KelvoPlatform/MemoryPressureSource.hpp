// Memory pressure as the kernel reports it through its pressure-stall information: a trigger on the
// memory file wakes a watcher thread when tasks stalled on memory for long enough within a window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace kelvo::platform {

class MemoryPressureSource {
public:
    enum class Level { warning, critical };
    using Handler = std::function<void(Level)>;

    // Warning: some task stalled on memory 150 ms within 2 s; critical: all tasks stalled 100 ms within
    // 2 s. None when the file takes no triggers (a kernel without them, or one that keeps them from
    // this user). The handler runs on the source's own thread.
    static std::unique_ptr<MemoryPressureSource>
    start(Handler handler, const std::filesystem::path& file = "/proc/pressure/memory");

    MemoryPressureSource(const MemoryPressureSource&) = delete;
    MemoryPressureSource& operator=(const MemoryPressureSource&) = delete;
    // Stops listening; the handler is not called after this returns.
    ~MemoryPressureSource();

private:
    MemoryPressureSource(int warning, int critical, int stop, Handler handler);
    void watch();

    int warning_;
    int critical_;
    int stop_;
    Handler handler_;
    std::thread thread_;
};

} // namespace kelvo::platform
