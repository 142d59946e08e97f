// What one recording of a shortcut recorder ends with, and how a key press becomes a shortcut.
#pragma once

#include <optional>
#include <utility>

#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

class QKeyEvent;

namespace kelvo::ui {

struct ShortcutCaptureResult {
    enum class Art {
        recorded,  // a key with or without modifiers; `shortcut` holds it
        cleared,   // Backspace or Delete alone: the owner removes the binding
        cancelled, // Escape, or the capture lost the keyboard focus
    };

    ShortcutCaptureResult(Art art, std::optional<KeyboardShortcut> shortcut)
        : art(art)
        , shortcut(std::move(shortcut)) {}

    Art art;
    std::optional<KeyboardShortcut> shortcut;

    static ShortcutCaptureResult recorded(KeyboardShortcut s) { return {Art::recorded, std::move(s)}; }
    static ShortcutCaptureResult cleared() { return {Art::cleared, std::nullopt}; }
    static ShortcutCaptureResult cancelled() { return {Art::cancelled, std::nullopt}; }

    bool operator==(const ShortcutCaptureResult& other) const {
        if (art != other.art) return false;
        if (art != Art::recorded) return true;
        return shortcut->key == other.shortcut->key && shortcut->modifiers == other.shortcut->modifiers;
    }
};

// Ctrl, Shift, Alt and Meta of the press as command, shift, option and control. Keypad and Caps Lock
// are not modifiers here, and no function bit is ever set: Linux has no such key, and a bit that menus
// drop would hide conflicts.
ModifierFlags aufgenommeneModifier(const QKeyEvent& event);

// The shortcut a key press records: letters by their key in lower case whatever Shift, Caps Lock or
// Ctrl did to the text; named keys ("return", "f5", "pagedown" …) by the key; other keys by their
// text. None for modifier-only presses and keys without a usable name (dead keys).
std::optional<KeyboardShortcut> aufgenommenesKuerzel(const QKeyEvent& event);

} // namespace kelvo::ui
