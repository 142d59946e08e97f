// Tells whether the network is usable now: one report after start and one after every change, from any
// thread. The desktop's backend lives with the Qt layer; tests report by hand.
#pragma once

#include <functional>

namespace kelvo::assets {

struct NetworkPath {
    // The network can be used.
    bool satisfied = false;
    // A metered link (mobile data and the like).
    bool expensive = false;

    bool operator==(const NetworkPath&) const = default;
};

class NetworkPathMonitor {
public:
    using Handler = std::function<void(const NetworkPath&)>;
    virtual ~NetworkPathMonitor() = default;
    virtual void start(Handler handler) = 0;
    // No report after this returns.
    virtual void cancel() = 0;
};

} // namespace kelvo::assets
