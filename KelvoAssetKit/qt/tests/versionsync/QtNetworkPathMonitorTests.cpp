// The desktop's network path through Qt's backend: one report at start that matches the backend, and
// none after cancel.
#include "KelvoAssetKit/qt/versionsync/QtNetworkPathMonitor.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkInformation>

namespace qt_network_path_monitor_tests {

using namespace kelvo::assets;

TEST(QtNetworkPathMonitor, ReportsTheBackendsPathOnceAtStart) {
    // The test program's application object serves; a second one would break its teardown.
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    std::vector<NetworkPath> reports;
    QtNetworkPathMonitor monitor;
    monitor.start([&](const NetworkPath& path) { reports.push_back(path); });
    ASSERT_EQ(reports.size(), 1u);
    auto* information = QNetworkInformation::instance();
    ASSERT_NE(information, nullptr) << "no network information backend is installed";
    EXPECT_EQ(reports[0].satisfied, information->reachability() == QNetworkInformation::Reachability::Online);
    monitor.cancel();
    // A change after cancel reaches nobody.
    emit information->reachabilityChanged(QNetworkInformation::Reachability::Disconnected);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace qt_network_path_monitor_tests
