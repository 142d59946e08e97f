// How the monitor sees a set of links; the registry is the one implementation in the suite.
#pragma once

#include "KelvoInteropKit/linked/LinkedObject.hpp"

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace kelvo::interop {

class LinkedObjectResolver {
public:
    virtual ~LinkedObjectResolver() = default;

    // A snapshot of all links, in no particular order.
    virtual std::vector<LinkedObject> linkedObjects() const = 0;
    // Adds or replaces the link under its id.
    virtual void registerLink(const LinkedObject& link) = 0;
    virtual void unregister(const UUID& id) = 0;
    // Whether the source differs from the link's last known checksum.
    virtual bool hasChanged(const LinkedObject& link) const = 0;
    // Brings the link up to date with its source, beside the caller: it returns at once, and `done` gets
    // the result on a background thread.
    virtual void update(const LinkedObject& link, std::function<void(LinkedUpdateResult)> done) = 0;
};

// Waits on the calling thread for update's result: for threads that may block (a check of the monitor, a
// worker), never the main thread nor a completion of the same resolver.
inline LinkedUpdateResult waitForUpdate(LinkedObjectResolver& resolver, const LinkedObject& link) {
    auto result = std::make_shared<std::promise<LinkedUpdateResult>>();
    auto future = result->get_future();
    resolver.update(link, [result](LinkedUpdateResult r) { result->set_value(std::move(r)); });
    return future.get();
}

} // namespace kelvo::interop
