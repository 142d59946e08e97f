// The workspace picker's popover: one row per workspace (check mark at the active one), then new from
// the current layout, reset the active workspace and manage. Every change goes to the manager.
#pragma once

#include <functional>

#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace kelvo::ui {

class KelvoPanelState;
class KelvoWorkspaceDialoge;
class WorkspaceManager;

class KelvoWorkspacePickerInhalt : public QWidget {
    Q_OBJECT
public:
    static constexpr int breite = 240;

    KelvoWorkspacePickerInhalt(WorkspaceManager& manager, KelvoPanelState* panelState,
                               std::function<void()> schliessen, KelvoWorkspaceDialoge& dialoge,
                               QWidget* parent = nullptr);

    // The rows in order: the workspaces, then new, reset and manage.
    QList<QAbstractButton*> zeilen() const;

private:
    void aufbauen();
    QAbstractButton* zeile(const QString& titel, bool aktiv, std::function<void()> aktion);

    WorkspaceManager& manager_;
    KelvoPanelState* panelState_;
    std::function<void()> schliessen_;
    KelvoWorkspaceDialoge& dialoge_;
    QVBoxLayout* spalte_;
    QList<QAbstractButton*> zeilen_;
};

} // namespace kelvo::ui
