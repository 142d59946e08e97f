// The workspace menu's file commands: the active workspace saved through a save panel, a workspace
// file opened through an open panel, failures told in an alert.
#pragma once

#include <memory>

#include "WorkspaceDateiDialoge.hpp"

namespace kelvo::ui {

class KelvoPanelState;
class WorkspaceManager;

class WorkspaceMenu {
public:
    // `state` absent means the shared panel state; `dialoge` absent means Qt's.
    explicit WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState* state = nullptr,
                           std::unique_ptr<WorkspaceDateiDialoge> dialoge = nullptr);

    // Proposes the cleaned stored name and writes atomically, so a failed write keeps an earlier file.
    void exportiereAktiven();
    // Imports the chosen file (files over 4 MiB are unreadable) and activates the new workspace.
    void importiereDatei();

private:
    WorkspaceManager& manager_;
    KelvoPanelState* state_;
    std::unique_ptr<WorkspaceDateiDialoge> dialoge_;
};

} // namespace kelvo::ui
