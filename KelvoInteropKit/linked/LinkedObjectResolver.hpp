// How the monitor sees a set of links; the registry is the one implementation in the suite.
#pragma once

#include "KelvoInteropKit/linked/LinkedObject.hpp"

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
    // Brings the link up to date with its source. Reads the file system and may block: call it from a
    // background executor, never from the main thread.
    virtual LinkedUpdateResult update(const LinkedObject& link) = 0;
};

} // namespace kelvo::interop
