// One key binding of a keymap: a character or a key name with its modifier bits, its text for users,
// its menu form and its JSON form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <QKeySequence>
#include <Qt>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

// Bits as stored in keymaps. On Linux command is Ctrl, option Alt, control Meta. Any 8-bit mask is
// valid; bits without a member are kept as they are.
struct ModifierFlags {
    static constexpr std::uint8_t command = 1;
    static constexpr std::uint8_t shift = 2;
    static constexpr std::uint8_t option = 4;
    static constexpr std::uint8_t control = 8;
    static constexpr std::uint8_t function = 16;

    std::uint8_t rawValue = 0;

    bool contains(std::uint8_t bits) const { return (rawValue & bits) == bits; }
    bool isEmpty() const { return rawValue == 0; }
    void insert(std::uint8_t bits) { rawValue = static_cast<std::uint8_t>(rawValue | bits); }
    void remove(std::uint8_t bits) { rawValue = static_cast<std::uint8_t>(rawValue & ~bits); }
    bool isSubset(ModifierFlags of) const { return (rawValue & ~of.rawValue) == 0; }
    bool isSuperset(ModifierFlags of) const { return of.isSubset(*this); }
    bool isDisjoint(ModifierFlags with) const { return (rawValue & with.rawValue) == 0; }
    friend ModifierFlags operator|(ModifierFlags a, ModifierFlags b) {
        return {static_cast<std::uint8_t>(a.rawValue | b.rawValue)};
    }
    friend ModifierFlags operator&(ModifierFlags a, ModifierFlags b) {
        return {static_cast<std::uint8_t>(a.rawValue & b.rawValue)};
    }
    friend ModifierFlags operator^(ModifierFlags a, ModifierFlags b) {
        return {static_cast<std::uint8_t>(a.rawValue ^ b.rawValue)};
    }
    friend ModifierFlags operator-(ModifierFlags a, ModifierFlags b) {
        return {static_cast<std::uint8_t>(a.rawValue & ~b.rawValue)};
    }

    // Ctrl, Shift, Alt and Meta for the bits 1, 2, 4 and 8; the function bit has no keyboard
    // modifier on Linux and is left out, as are the undefined bits.
    Qt::KeyboardModifiers qtModifiers() const;
    // The modifiers by Qt's native names, each followed by "+", in the order command, shift, option,
    // control ("Ctrl+Shift+Alt+Meta+"); empty for none. The function bit shows nothing.
    QString displayString() const;

    bool operator==(const ModifierFlags&) const = default;
};

class KeyboardShortcut {
public:
    std::string key;
    ModifierFlags modifiers;

    // Lower-cases the key (full Unicode mapping, no locale). Assigning `key` later, or decoding, keeps
    // the text as given.
    KeyboardShortcut(std::string key, ModifierFlags modifiers);
    KeyboardShortcut(const char* key, ModifierFlags modifiers)
        : KeyboardShortcut(std::string(key), modifiers) {}

    // What users see: the modifiers' text followed by the key upper-cased in full ({"s", 7} is
    // "Ctrl+Shift+Alt+S", "backspace" is "BACKSPACE", "ß" is "SS").
    QString displayString() const;
    // The menu shortcut; none for a key without a key equivalent (the empty key, "f13", "ab").
    std::optional<QKeySequence> menuShortcut() const;

    json::JSONValue json() const;
    // Both members required; "modifiers" must be an integer from 0 to 255. Throws KeymapError.
    static KeyboardShortcut fromJSON(const json::JSONValue& value, const std::string& pfad);

    // Canonically equivalent key texts are equal; case and every modifier bit count.
    bool operator==(const KeyboardShortcut& other) const;
    // Equality as conflict checks see it: the function bit, which Linux never reports, is left out.
    bool belegtGleich(const KeyboardShortcut& other) const;
};

// The Qt key of the key-equivalent lookup, or none.
std::optional<Qt::Key> kelvoQtTaste(const std::string& key);

struct KeyboardShortcutHash {
    std::size_t operator()(const KeyboardShortcut& s) const;
};

} // namespace kelvo::ui
