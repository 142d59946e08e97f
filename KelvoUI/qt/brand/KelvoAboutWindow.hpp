// One About window per process, and the menu items that bring in About, the update check and Help.
#pragma once

#include <QWidget>

#include "KelvoUI/qt/update/KelvoUpdateCommands.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

class QAction;
class QMenu;
class QObject;

namespace kelvo::ui {

namespace KelvoAboutWindow {

// Brings a visible About window to the front whatever the identity; otherwise builds a new one for
// this identity (the About view alone, 800 × 600; title and close only, centred) and keeps it in
// place of the earlier one.
// Main thread only.
void show(const AppIdentity& identity);
// The window last built; null before the first show().
QWidget* fenster();
// Closes and deletes the window (tests and shutdown).
void verwerfen();

} // namespace KelvoAboutWindow

// The About item (titled with the app's name) in the application menu; the Help item and, after a
// separator, the update commands in the Help menu (building them starts the launch check).
struct KelvoAboutCommands {
    AppIdentity identity;
    // The About action alone, parented to `parent`.
    QAction* aboutAktion(QObject* parent) const;
    void einfuegen(QMenu* appMenue, QMenu* hilfeMenue) const;
};

} // namespace kelvo::ui
