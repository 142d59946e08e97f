// The window's "view.commandPalette" action: created once per window, outside any menu, with its keys
// from the keymap layer (Ctrl+K by default); it opens the command palette of the window's active
// canvas.
#pragma once

class QAction;
class QWidget;

namespace kelvo::ui {
class KeymapManager;
}

namespace kelvo::app {

class ZeichenflaecheView;

namespace CADPalettenAktion {

// The window's action, made on the first call and found again on every later one. `keymap` absent:
// the active keymap manager, else the built-in defaults.
QAction* fuer(QWidget* fenster, ui::KeymapManager* keymap = nullptr);

// The canvas the action opens: the visible canvas of the window that holds the keyboard focus, else
// the first visible one; none when the window shows no canvas.
ZeichenflaecheView* aktiveZeichenflaeche(QWidget* fenster);

} // namespace CADPalettenAktion

} // namespace kelvo::app
