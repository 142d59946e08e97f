// One key binding of a keymap: a lower-case character or a key name with its modifier bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QKeySequence>
#include <Qt>

namespace kelvo::ui {

// Bits as stored in keymaps. On Linux command is Ctrl, option Alt, control Meta.
struct ModifierFlags {
    static constexpr std::uint32_t command = 1;
    static constexpr std::uint32_t shift = 2;
    static constexpr std::uint32_t option = 4;
    static constexpr std::uint32_t control = 8;
    static constexpr std::uint32_t function = 16;

    std::uint32_t rawValue = 0;

    bool contains(std::uint32_t bit) const { return (rawValue & bit) != 0; }
    // The function bit has no keyboard modifier and is left out.
    Qt::KeyboardModifiers qtModifiers() const;
    bool operator==(const ModifierFlags&) const = default;
};

struct KeyboardShortcut {
    std::string key;
    ModifierFlags modifiers;

    // The menu shortcut; none for a key name without a menu form.
    std::optional<QKeySequence> menuShortcut() const;
    bool operator==(const KeyboardShortcut&) const = default;
};

} // namespace kelvo::ui
