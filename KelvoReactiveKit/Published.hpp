// An observable value of the main thread: observers are called on every change, in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelvo::reactive {

// Ends an observation when cancelled or destroyed. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

// Not thread-safe: read, change and observe it on one thread (the main thread).
template <typename T> class Published {
public:
    explicit Published(T initial = T{})
        : value_(std::move(initial)) {}

    const T& value() const { return value_; }

    // Stores the value and calls every observer with it; observers added or removed meanwhile take
    // effect from the next change. Told after the store, not before: an observer here acts at once
    // (a menu rebuilds, a view redraws) and must read the new value, where a "will change" notice
    // only pays off for views that redraw later by themselves, which Qt widgets do not.
    void set(T value) {
        value_ = std::move(value);
        const auto observers = *observers_;
        for (const auto& [id, observer] : observers) {
            if (isSubscribed(id)) observer(value_);
        }
    }

    // The observer is not called with the current value, only with later changes.
    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> observer) {
        const std::uint64_t id = nextID_++;
        observers_->emplace_back(id, std::move(observer));
        std::weak_ptr<List> weak = observers_;
        return Subscription([weak, id] {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
        });
    }

private:
    using List = std::vector<std::pair<std::uint64_t, std::function<void(const T&)>>>;

    bool isSubscribed(std::uint64_t id) const {
        for (const auto& entry : *observers_)
            if (entry.first == id) return true;
        return false;
    }

    T value_;
    std::shared_ptr<List> observers_ = std::make_shared<List>();
    std::uint64_t nextID_ = 1;
};

} // namespace kelvo::reactive
