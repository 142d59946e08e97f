// The compact team-sync panel: heading, profile picker, sync button, the buttons that open the
// connection settings and add or remove profiles, a status row with a coloured dot and the last message
// or the time of the last sync. It keeps no state: everything comes from the coordinator, redrawn on
// each of its published changes; opening the connection sheet is the owner's business (`onConfigure`).
#pragma once

#include "KelvoAssetKit/versionsync/VersionSyncCoordinator.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvo::ui {
class KelvoThemaText;
}

namespace kelvo::assets {

class VersionSyncControl : public QWidget {
    Q_OBJECT
public:
    VersionSyncControl(std::shared_ptr<VersionSyncCoordinator> coordinator, std::function<void()> onSync,
                       std::function<void()> onConfigure, QWidget* parent = nullptr);

    // The dot's and status text's colour: green for ok, orange while syncing or offline, red for the
    // other errors, the theme's secondary text when idle.
    static QColor badgeColor(const VersionSyncStatus& status, const QColor& secondary);

private:
    // Milliseconds since 1970 as ICU's short date and short time in the interface language's locale.
    static std::string formatTimestamp(int64_t milliseconds);
    void refresh();
    void newProfile();

    std::shared_ptr<VersionSyncCoordinator> coordinator_;
    std::function<void()> onSync_;
    std::function<void()> onConfigure_;
    std::vector<reactive::Subscription> observations_;

    QWidget* pickerRow_;
    QComboBox* picker_;
    QPushButton* syncButton_;
    QWidget* configuredRow_;
    QPushButton* removeButton_;
    ui::KelvoThemaText* notConfigured_;
    QPushButton* setUpButton_;
    QWidget* statusRow_;
    QWidget* statusDot_;
    QLabel* statusText_;
    ui::KelvoThemaText* footer_;
};

} // namespace kelvo::assets
