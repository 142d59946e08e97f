// Notifications between the programs of one user's login session, carried as D-Bus signals on the
// session bus. Handlers run wherever the observer's delivery function puts them (the main queue).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvo::platform {

using NotificationArgument = std::variant<std::int32_t, std::string>;

struct DistributedNotification {
    // Dotted, such as "org.example.thing.changed"; see signalAddress for its form on the bus.
    std::string name;
    // The signal's arguments in order; arguments of other D-Bus types are dropped when receiving.
    std::vector<NotificationArgument> arguments;
};

// The bus form of a dotted name: the last component is the member, the rest the interface and, with
// "/" for ".", the object path. Bus names allow no "-", so each becomes "_".
struct SignalAddress {
    std::string path;
    std::string interface;
    std::string member;
};
SignalAddress signalAddress(std::string_view name);

class DistributedNotifications {
public:
    using Handler = std::function<void(const DistributedNotification&)>;
    // Runs a job on the observer's thread of choice; called from the bus thread.
    using Deliver = std::function<void(std::function<void()>)>;

    virtual ~DistributedNotifications() = default;

    // The session bus, connected on first use. Tests may put another centre in its place.
    static DistributedNotifications& standard();
    static void setStandardForTesting(DistributedNotifications* centre);

    // False without a session bus: posting and observing then do nothing.
    virtual bool available() const = 0;
    // Whether the signal left this process.
    virtual bool post(const DistributedNotification& notification) = 0;
    // Returns once the bus delivers the name to this process; 0 when unavailable.
    virtual std::uint64_t addObserver(const std::string& name, Handler handler, Deliver deliver) = 0;
    virtual void removeObserver(std::uint64_t token) = 0;
};

// A fresh connection pair to the session bus (one to post, one listened to on its own thread).
std::unique_ptr<DistributedNotifications> makeSessionBusNotifications();

} // namespace kelvo::platform
