// The management sheet: every workspace with rename, duplicate and delete (delete only while two or
// more are left), and OK to close. The list follows the manager at once.
#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace kelvo::ui {

class KelvoPanelState;
class KelvoWorkspaceDialoge;
class WorkspaceManager;

class KelvoWorkspaceVerwaltung : public QDialog {
    Q_OBJECT
public:
    static constexpr int breite = 480;

    KelvoWorkspaceVerwaltung(WorkspaceManager& manager, KelvoPanelState* panelState,
                             KelvoWorkspaceDialoge& dialoge, QWidget* parent = nullptr);

    // The buttons of row `zeile`: rename, duplicate, delete.
    QPushButton* knopf(int zeile, int spalte) const;
    int zeilen() const;

private:
    void aufbauen();

    WorkspaceManager& manager_;
    KelvoPanelState* panelState_;
    KelvoWorkspaceDialoge& dialoge_;
    QWidget* liste_;
    QVBoxLayout* listenSpalte_;
};

} // namespace kelvo::ui
