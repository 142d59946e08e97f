#include "Keymap.hpp"

#include <algorithm>

namespace kelvo::ui {

const std::vector<KeymapAction>& Keymap::CommonActions::all() {
    using M = ModifierFlags;
    static const std::vector<KeymapAction> aktionen{
        {"view.toggleSidebar", "view", "shell.panel.sidebar", KeyboardShortcut{"1", {M::command}}},
        {"view.toggleInspector", "view", "shell.panel.inspector", KeyboardShortcut{"2", {M::command}}},
        {"view.toggleMeasurementPalette", "view", "shell.panel.measurementPalette",
         KeyboardShortcut{"4", {M::command}}},
        {"view.toggleToolPalette", "view", "shell.panel.toolPalette",
         KeyboardShortcut{"4", {M::command | M::option}}},
    };
    return aktionen;
}

std::optional<KeyboardShortcut> standardKuerzel(const std::string& aktion) {
    const auto& alle = Keymap::CommonActions::all();
    const auto it =
        std::find_if(alle.begin(), alle.end(), [&](const KeymapAction& a) { return a.id == aktion; });
    return it == alle.end() ? std::nullopt : it->defaultShortcut;
}

} // namespace kelvo::ui
