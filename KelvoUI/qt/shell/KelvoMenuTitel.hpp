// Titles the application's File and View menus in its own interface language ("menu.system.file",
// "menu.system.view"). The menus are recognised by the titles they may carry in several languages;
// every other menu stays as it is. Main thread only.
#pragma once

class QMenuBar;

namespace kelvo::ui::KelvoMenuTitel {

// Master switch; while false a pass changes nothing.
bool aktiv();
void setAktiv(bool aktiv);

// Retitles the recognised top-level items (and their menus) and returns how many got a new title;
// 0 without a menu bar, while switched off, or while either text is untranslated.
int anwenden(QMenuBar* menu);

// Once per process: every later bundle registration and every language change of the application
// runs a pass over the menu bars of all top-level windows.
void installieren();

// At start, before the first bundle registration: every registration then queues a call of installieren
// on the main loop, as the localisation asks of the window shell. Nothing once installed.
void anbinden();

// The pass over all top-level windows' menu bars that the triggers run.
void anwendenUeberall();

} // namespace kelvo::ui::KelvoMenuTitel
