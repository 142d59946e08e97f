// The update entries of the Help menu: the check, and installing into the programs folder for a
// program that runs from a release folder elsewhere. Building them starts the launch check.
#pragma once

#include "KelvoUI/suite/AppIdentity.hpp"

class QMenu;

namespace kelvo::ui {

struct KelvoUpdateCommands {
    // Starts the launch check of the process's update messages on the next main-loop turn.
    explicit KelvoUpdateCommands(AppIdentity identity);

    AppIdentity identity;

    // "update.menu.check" always, "update.installLocation.install" when installation is offered.
    void einfuegen(QMenu* menue) const;
};

} // namespace kelvo::ui
