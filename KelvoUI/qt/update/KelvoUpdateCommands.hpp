// The update entries of the Help menu: the check, and installing into the programs folder for a
// program that runs from a release folder elsewhere. Building them starts the launch check.
#pragma once

#include "KelvoUI/suite/AppIdentity.hpp"

class QMenu;

namespace kelvo::ui {

class KelvoUpdateMeldungen;

struct KelvoUpdateCommands {
    // Starts the launch check of `meldungen` (the process's own by default) on the next main-loop turn.
    explicit KelvoUpdateCommands(AppIdentity identity, KelvoUpdateMeldungen* meldungen = nullptr);

    AppIdentity identity;
    KelvoUpdateMeldungen* meldungen;

    // "update.menu.check" always, "update.installLocation.install" when installation is offered.
    void einfuegen(QMenu* menue) const;
};

} // namespace kelvo::ui
