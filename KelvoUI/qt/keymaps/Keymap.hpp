// The keymap of an application: shortcuts by action id, and the shared actions with their defaults.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KeyboardShortcut.hpp"

namespace kelvo::ui {

struct KeymapAction {
    std::string id;
    std::string category;
    std::string title; // a localisation key
    std::optional<KeyboardShortcut> defaultShortcut;
};

struct Keymap {
    std::string appIdentifier;
    std::string presetName;
    // An action without an entry is unbound.
    std::map<std::string, KeyboardShortcut> bindings;

    struct CommonActions {
        static const std::vector<KeymapAction>& all();
    };

    bool operator==(const Keymap&) const = default;
};

// The default shortcut of the first common action with the id, if it has one.
std::optional<KeyboardShortcut> standardKuerzel(const std::string& aktion);

} // namespace kelvo::ui
