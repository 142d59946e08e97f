/*
 * Keeps a locked list of observers and calls those whose name equals the notification's, on the
 * thread that posts. Registration hands out rising tokens, which later identify the entry for
 * removal. The lock guards the list only and is not held while observers run.
 */
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"

#include "KelvoReactiveKit/MainExecutor.hpp"

#include <algorithm>

namespace kelvo::reactive {

std::shared_ptr<LinkedObjectNotificationCenter> LinkedObjectNotificationCenter::defaultCenter() {
    // Never destroyed: background threads may still post while statics are torn down.
    static auto* const instance = new std::shared_ptr<LinkedObjectNotificationCenter>(
        std::make_shared<LinkedObjectNotificationCenter>());
    return *instance;
}

LinkedObjectNotificationCenter::Token LinkedObjectNotificationCenter::addObserver(std::string name,
                                                                                  Observer observer) {
    std::lock_guard guard(lock_);
    const Token token = nextToken_++;
    // The observer is held by shared pointer, so the entries copied in post() share one callable
    // and keep it alive even if it is removed during its own call.
    observers_.push_back({token, std::move(name), std::make_shared<Observer>(std::move(observer))});
    return token;
}

void LinkedObjectNotificationCenter::removeObserver(Token token) {
    std::lock_guard guard(lock_);
    std::erase_if(observers_, [token](const Entry& entry) { return entry.token == token; });
}

std::size_t LinkedObjectNotificationCenter::observerCount() const {
    std::lock_guard guard(lock_);
    return observers_.size();
}

bool LinkedObjectNotificationCenter::isRegistered(Token token) const {
    std::lock_guard guard(lock_);
    return std::any_of(observers_.begin(), observers_.end(),
                       [token](const Entry& entry) { return entry.token == token; });
}

void LinkedObjectNotificationCenter::post(const LinkedObjectNotification& notification) {
    // Matches are copied under the lock and called after it is released: an observer may then add,
    // remove or post, which would deadlock on this non-recursive mutex. One added meanwhile misses
    // this notification.
    std::vector<Entry> matching;
    {
        std::lock_guard guard(lock_);
        for (const auto& entry : observers_)
            if (entry.name == notification.name) matching.push_back(entry);
    }
    // Asked again before each call, since an earlier observer may have removed this one.
    for (const auto& entry : matching)
        if (isRegistered(entry.token)) (*entry.observer)(notification);
}

LinkedObjectDelivery LinkedObjectDelivery::standard() {
    return {&MainExecutor::main(), LinkedObjectNotificationCenter::defaultCenter()};
}

} // namespace kelvo::reactive
