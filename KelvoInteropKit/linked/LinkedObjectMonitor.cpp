#include "KelvoInteropKit/linked/LinkedObjectMonitor.hpp"

#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <thread>

namespace kelvo::interop {

struct LinkedObjectMonitor::PollTask {
    // Not owned: stop() waits for a running cycle, so the monitor outlives every use. Holding it strongly
    // would let a cycle drop the last reference on the background thread, and with it maybe the last
    // reference to that very executor.
    LinkedObjectMonitor* monitor = nullptr;
    std::weak_ptr<reactive::Executor> background; // its jobs hold the task, so not the other way round
    reactive::TimerService* timers = nullptr;
    double interval = 0;
    std::atomic<bool> cancelled{false};
    std::mutex lock;
    std::condition_variable idle;
    bool running = false;
    std::thread::id runner;
    reactive::TimerService::TimerID timer = 0;
};

LinkedObjectMonitor::Environment LinkedObjectMonitor::Environment::standard() {
    // Never destroyed: a check may still be waiting for the main thread while statics are torn down.
    static auto* const queue = new std::shared_ptr<reactive::Executor>(
        std::make_shared<reactive::SerialQueue>("com.kelvocreate.LinkedObjectMonitor"));
    return {reactive::LinkedObjectDelivery::standard(), *queue, &reactive::TimerService::shared()};
}

LinkedObjectMonitor::LinkedObjectMonitor(std::shared_ptr<LinkedObjectResolver> registry, double interval,
                                         bool useFileWatcher)
    : registry_(std::move(registry))
    , interval_(interval)
    , useFileWatcher_(useFileWatcher)
    , environment_(Environment::standard()) {}

std::shared_ptr<LinkedObjectMonitor>
LinkedObjectMonitor::create(std::shared_ptr<LinkedObjectResolver> registry, double interval,
                            bool useFileWatcher) {
    return std::shared_ptr<LinkedObjectMonitor>(
        new LinkedObjectMonitor(std::move(registry), interval, useFileWatcher));
}

void LinkedObjectMonitor::setEnvironment(Environment environment) {
    std::lock_guard guard(lock_);
    environment_ = std::move(environment);
}

std::shared_ptr<LinkedObjectMonitor> LinkedObjectMonitor::shared() {
    static const auto instance = create(linkedObjectRegistry(), 5.0, true);
    return instance;
}

LinkedObjectMonitor::~LinkedObjectMonitor() {
    stop();
}

bool LinkedObjectMonitor::isRunning() const {
    std::lock_guard guard(lock_);
    return task_ != nullptr;
}

bool LinkedObjectMonitor::hasFileWatcher() const {
    std::lock_guard guard(lock_);
    return fileWatcher_ != nullptr;
}

void LinkedObjectMonitor::start() {
    std::lock_guard guard(lock_);
    if (task_) return;
    auto task = std::make_shared<PollTask>();
    task->monitor = this;
    task->background = environment_.background;
    task->timers = environment_.timers;
    task->interval = std::isnan(interval_) ? 0.0 : std::max(0.0, interval_);
    task_ = task;
    if (environment_.background) environment_.background->post([task] { cycle(task); });

    const auto registry = std::dynamic_pointer_cast<LinkedObjectRegistry>(registry_);
    if (!useFileWatcher_ || !registry) return;
    std::weak_ptr<LinkedObjectRegistry> weakRegistry = registry;
    fileWatcher_ = std::make_shared<LinkedObjectFileWatcher>(
        registry, [weakRegistry](const UUID& id) -> std::optional<LinkedObject> {
            const auto strong = weakRegistry.lock();
            if (!strong) return std::nullopt;
            for (auto& link : strong->linkedObjects())
                if (link.id == id) return link;
            return std::nullopt;
        });
    fileWatcher_->setDelivery(environment_.delivery);
    fileWatcher_->watch(registry->linkedObjects());
}

void LinkedObjectMonitor::refreshFileWatcher() {
    std::lock_guard guard(lock_);
    const auto registry = std::dynamic_pointer_cast<LinkedObjectRegistry>(registry_);
    if (!registry || !fileWatcher_) return;
    fileWatcher_->watch(registry->linkedObjects());
}

void LinkedObjectMonitor::stop() {
    std::shared_ptr<PollTask> task;
    std::shared_ptr<LinkedObjectFileWatcher> watcher;
    {
        std::lock_guard guard(lock_);
        task = std::exchange(task_, nullptr);
        watcher = std::exchange(fileWatcher_, nullptr);
    }
    if (task) {
        std::unique_lock guard(task->lock);
        task->cancelled = true;
        if (task->timer != 0 && task->timers) task->timers->cancel(task->timer);
        // A cancelled check ends soon (the wait for the main thread gives up too). Once stop() returns,
        // nothing of this monitor or its environment is touched again. A stop from within the check
        // itself cannot wait for it.
        if (task->runner != std::this_thread::get_id())
            task->idle.wait(guard, [&] { return !task->running; });
    }
    if (watcher) watcher->stop();
}

void LinkedObjectMonitor::cycle(std::shared_ptr<PollTask> task) {
    {
        std::lock_guard guard(task->lock);
        if (task->cancelled) return;
        task->running = true;
        task->runner = std::this_thread::get_id();
    }
    struct Finish {
        PollTask& task;
        ~Finish() {
            {
                std::lock_guard guard(task.lock);
                task.running = false;
                task.runner = {};
            }
            task.idle.notify_all();
        }
    } finish{*task};
    task->monitor->check(task.get());
    if (task->cancelled || std::isinf(task->interval) || !task->timers) return;
    const auto delay = std::chrono::duration_cast<reactive::TimerService::Clock::duration>(
        std::chrono::duration<double>(task->interval));
    std::lock_guard guard(task->lock);
    if (task->cancelled) return;
    task->timer = task->timers->schedule(task->timers->now() + delay, [task] {
        // Timer actions must be short: the check itself runs on the background executor.
        if (const auto background = task->background.lock()) background->post([task] { cycle(task); });
    });
}

std::vector<LinkedObject> LinkedObjectMonitor::check() {
    return check(nullptr);
}

std::vector<LinkedObject> LinkedObjectMonitor::check(const PollTask* task) {
    const auto registry = std::dynamic_pointer_cast<LinkedObjectRegistry>(registry_);
    std::vector<LinkedObject> reported;
    for (const auto& link : registry_->linkedObjects()) {
        if (task && task->cancelled) break;
        if (link.updatePolicy == LinkedUpdatePolicy::manual) continue;
        if (!registry_->hasChanged(link)) continue;
        ChangeKind kind = ChangeKind::needsUpdate;
        if (link.updatePolicy == LinkedUpdatePolicy::notify) {
            if (registry) registry->updateStatus(LinkedObjectStatus::modified, link.id);
        } else {
            // The update runs beside this check, which waits for it: one link after another.
            const auto result = waitForUpdate(*registry_, link);
            if (result.result == LinkedUpdateResult::Case::unchanged) continue;
            kind = result.result == LinkedUpdateResult::Case::success ? ChangeKind::updated
                                                                      : ChangeKind::sourceMissing;
        }
        reported.push_back(link);
        postAndWait(link, kind, task);
    }
    return reported;
}

void LinkedObjectMonitor::postAndWait(const LinkedObject& link, ChangeKind kind, const PollTask* task) {
    const auto delivery = [this] {
        std::lock_guard guard(lock_);
        return environment_.delivery;
    }();
    if (delivery.main == nullptr || !delivery.center) return;
    reactive::LinkedObjectNotification notification;
    notification.name = std::string(didChangeNotification);
    notification.sender = this;
    notification.userInfo = std::map<std::string, std::any>{
        {std::string(linkKey), link}, {std::string(kindKey), std::string(toString(kind))}};
    auto posted = std::make_shared<std::promise<void>>();
    auto done = posted->get_future();
    delivery.main->post([center = delivery.center, n = std::move(notification), posted] {
        center->post(n);
        posted->set_value();
    });
    // A stopped monitor stops waiting: the main thread may be the one stopping it.
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (task && task->cancelled) return;
}

} // namespace kelvo::interop
