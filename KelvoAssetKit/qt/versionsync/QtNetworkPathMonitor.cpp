#include "KelvoAssetKit/qt/versionsync/QtNetworkPathMonitor.hpp"

#include <QNetworkInformation>
#include <QObject>

namespace kelvo::assets {

namespace qt_network_path_monitor {
// The platform's default (NetworkManager on Linux) needs its service on the system bus; without it the
// GLib backend, which watches the kernel's routes, still answers.
QNetworkInformation* backend() {
    if (auto* loaded = QNetworkInformation::instance()) return loaded;
    if (QNetworkInformation::loadDefaultBackend()) return QNetworkInformation::instance();
    for (const auto& name : QNetworkInformation::availableBackends())
        if (QNetworkInformation::loadBackendByName(name)) break;
    return QNetworkInformation::instance();
}
} // namespace qt_network_path_monitor

QtNetworkPathMonitor::QtNetworkPathMonitor() = default;
QtNetworkPathMonitor::~QtNetworkPathMonitor() = default;

NetworkPath QtNetworkPathMonitor::currentPath() {
    auto* information = qt_network_path_monitor::backend();
    if (!information) return {};
    return {information->reachability() == QNetworkInformation::Reachability::Online,
            information->supports(QNetworkInformation::Feature::Metered) && information->isMetered()};
}

void QtNetworkPathMonitor::start(Handler handler) {
    cancel();
    auto* information = qt_network_path_monitor::backend();
    if (information) {
        // Connections end with their context object, so cancel() is one reset.
        context_ = std::make_unique<QObject>();
        const auto report = [handler] { handler(currentPath()); };
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, context_.get(), report);
        QObject::connect(information, &QNetworkInformation::isMeteredChanged, context_.get(), report);
    }
    handler(currentPath());
}

void QtNetworkPathMonitor::cancel() {
    context_.reset();
}

} // namespace kelvo::assets
