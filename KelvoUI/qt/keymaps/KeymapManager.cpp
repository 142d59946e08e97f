#include "KeymapManager.hpp"

namespace kelvo::ui {

void KeymapManager::setKeymap(Keymap keymap) {
    keymap_ = std::move(keymap);
    emit keymapGeaendert();
}

} // namespace kelvo::ui
