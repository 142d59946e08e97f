// One About window per process, and the menu items that bring in About, the update check and Help.
#pragma once

#include <QWidget>

#include "AppIdentity.hpp"

class QAction;
class QMenu;
class QObject;

namespace kelvo::ui {

namespace KelvoAboutWindow {

// Brings a visible About window to the front whatever the identity; otherwise builds a new one for
// this identity (800 × 600, title and close only, centred) and keeps it in place of the earlier one.
// Main thread only.
void show(const AppIdentity& identity);
// The window last built; null before the first show().
QWidget* fenster();
// Closes and deletes the window (tests and shutdown).
void verwerfen();

} // namespace KelvoAboutWindow

// The update check's menu commands: a hook that stays empty until the update service exists.
struct KelvoUpdateCommands {
    AppIdentity identity;
    void einfuegen(QMenu* menue) const;
};

// The About item (titled with the app's name) in the application menu, the update commands after it,
// and the Help item in the Help menu.
struct KelvoAboutCommands {
    AppIdentity identity;
    // The About action alone, parented to `parent`.
    QAction* aboutAktion(QObject* parent) const;
    void einfuegen(QMenu* appMenue, QMenu* hilfeMenue) const;
};

} // namespace kelvo::ui
