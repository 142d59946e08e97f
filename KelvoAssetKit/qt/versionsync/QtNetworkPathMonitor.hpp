// The network path of the desktop through Qt's network information backend (NetworkManager, else GLib):
// usable when reachability is Online, expensive when the link is metered (a backend that cannot tell
// counts as not metered). Start and cancel it on the thread that runs Qt's event loop, where the
// backend's signals arrive.
#pragma once

#include "KelvoAssetKit/versionsync/NetworkPathMonitor.hpp"

#include <memory>

class QObject;

namespace kelvo::assets {

class QtNetworkPathMonitor final : public NetworkPathMonitor {
public:
    QtNetworkPathMonitor();
    ~QtNetworkPathMonitor() override;

    // Reports at once; without any backend once as not usable, and never again.
    void start(Handler handler) override;
    void cancel() override;

    // The current path as the backend sees it.
    static NetworkPath currentPath();

private:
    std::unique_ptr<QObject> context_;
};

} // namespace kelvo::assets
