// The workspace menu: the workspaces with a check mark at the active one, then keep layout, new,
// rename, delete, export, import, manage and the two resets. Its file commands save the active
// workspace through a save panel and open a workspace file through an open panel, failures told in
// an alert.
#pragma once

#include <memory>

class QMenu;
class QWidget;

#include "KelvoUI/qt/shell/WorkspaceDateiDialoge.hpp"

namespace kelvo::ui {

class KelvoPanelState;
class KelvoWorkspaceDialoge;
class WorkspaceManager;

class WorkspaceMenu {
public:
    // Activated workspaces are applied to `panelState`; files and names are asked through Qt's dialogs.
    WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState& panelState);
    // The same with the caller's file dialogs and name prompt (tests answer them).
    WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState& panelState,
                  std::unique_ptr<WorkspaceDateiDialoge> dialoge, KelvoWorkspaceDialoge& namen);

    // A submenu titled "workspace.menu", filled anew each time it opens; owned by `parent`.
    QMenu* menu(QWidget* parent);
    // Replaces the menu's items by the current ones (titles resolved now).
    void fuellen(QMenu& menu);

    // Proposes the cleaned stored name and writes atomically, so a failed write keeps an earlier file.
    void exportiereAktiven();
    // Imports the chosen file (files over 4 MiB are unreadable) and activates the new workspace.
    void importiereDatei();

private:
    WorkspaceManager& manager_;
    KelvoPanelState* state_;
    std::unique_ptr<WorkspaceDateiDialoge> dialoge_;
    KelvoWorkspaceDialoge* namen_;
};

} // namespace kelvo::ui
