// Named notifications with a user-information map, delivered to observers on the posting thread. The
// linked-object components post on the main thread, through LinkedObjectDelivery; the asset thumbnails
// announce finished pictures on the posting thread.
#pragma once

#include "KelvoReactiveKit/Executor.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::reactive {

struct LinkedObjectNotification {
    std::string name;
    const void* sender = nullptr;
    std::optional<std::map<std::string, std::any>> userInfo;
};

class LinkedObjectNotificationCenter {
public:
    using Observer = std::function<void(const LinkedObjectNotification&)>;
    using Token = std::uint64_t;

    // The process's default centre; never destroyed.
    static std::shared_ptr<LinkedObjectNotificationCenter> defaultCenter();

    // Observes notifications of that name from any sender.
    Token addObserver(std::string name, Observer observer);
    // Unknown tokens are ignored. An observer removed during a post is not called afterwards.
    void removeObserver(Token token);
    std::size_t observerCount() const;

    // Calls the matching observers in registration order on the caller's thread.
    void post(const LinkedObjectNotification& notification);

private:
    struct Entry {
        Token token;
        std::string name;
        std::shared_ptr<Observer> observer;
    };
    bool isRegistered(Token token) const;

    mutable std::mutex lock_;
    std::vector<Entry> observers_;
    Token nextToken_ = 1;
};

// Where the linked-object components post their notifications: the centre, reached through the main
// executor. Tests pass their own executor and centre.
struct LinkedObjectDelivery {
    Executor* main = nullptr;
    std::shared_ptr<LinkedObjectNotificationCenter> center;

    // MainExecutor::main() and the default centre.
    static LinkedObjectDelivery standard();
};

} // namespace kelvo::reactive
