// The menu item that opens and closes the command palette. Its keys come from the keymap layer's
// binding of "view.commandPalette", Ctrl+K when the keymap gives none.
#pragma once

class QAction;
class QObject;
class QWidget;

namespace kelvo::ui {

class KelvoBefehlsPaletteSteuerung;
class KeymapManager;

namespace KelvoBefehlsPaletteMenuButton {

// The action, titled "palette.menu", owned by `besitzer`; it toggles the shared control. Its keys are
// registered with the one owner of every key sequence, from `keymap` (absent: the active keymap
// manager, else the built-in defaults). Add it to the windows whose keys should reach it.
QAction* erstelle(QObject* besitzer, KeymapManager* keymap);
// The same toggling the caller's control (tests keep their own).
QAction* erstelle(QObject* besitzer, KeymapManager* keymap, KelvoBefehlsPaletteSteuerung& steuerung);

} // namespace KelvoBefehlsPaletteMenuButton

} // namespace kelvo::ui
