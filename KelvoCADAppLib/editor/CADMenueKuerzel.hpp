// Key sequences of the menu bar's items, all handed out by the keymap layer: an item bound through the
// keymap takes the binding of its action id; an item with a fixed key registers an id of its own
// that no keymap binds, so it keeps its key.
#pragma once

#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

#include <string>

class QAction;

namespace kelvo::ui {
class KeymapManager;
}

namespace kelvo::app::CADMenueKuerzel {

// The binding of `aktionId` in `keymap` (null: the active manager, else the defaults); none when the
// id is unbound.
void keymap(QAction& aktion, const std::string& aktionId, ui::KeymapManager* keymap);
// The fixed key, under `kennung` (an id no keymap holds).
void fest(QAction& aktion, const std::string& kennung, ui::KeyboardShortcut taste);

} // namespace kelvo::app::CADMenueKuerzel
