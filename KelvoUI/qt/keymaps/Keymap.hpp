// The keymap of an application: shortcuts by action id, its JSON form, the 22 actions every
// application shares with their defaults, and the three built-in presets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

namespace kelvo::ui {

// Its fields are fixed once made; the whole value can still be replaced by another action.
class KeymapAction {
public:
    KeymapAction(std::string id, std::string category, std::string title,
                 std::optional<KeyboardShortcut> defaultShortcut)
        : id_(std::move(id))
        , category_(std::move(category))
        , title_(std::move(title))
        , defaultShortcut_(std::move(defaultShortcut)) {}

    const std::string& id() const { return id_; }
    const std::string& category() const { return category_; }
    const std::string& title() const { return title_; } // shown as stored
    const std::optional<KeyboardShortcut>& defaultShortcut() const { return defaultShortcut_; }

    json::JSONValue json() const;
    // "defaultShortcut" may be missing; everything else is required. Throws KeymapError.
    static KeymapAction fromJSON(const json::JSONValue& value);

    bool operator==(const KeymapAction&) const = default;

private:
    std::string id_;
    std::string category_;
    std::string title_;
    std::optional<KeyboardShortcut> defaultShortcut_;
};

struct Keymap {
    Keymap(std::string appIdentifier, std::string presetName,
           std::map<std::string, KeyboardShortcut> bindings)
        : appIdentifier(std::move(appIdentifier))
        , presetName(std::move(presetName))
        , bindings(std::move(bindings)) {}

    std::string appIdentifier;
    std::string presetName;
    // An action without an entry is unbound. Ids the application does not know stay.
    std::map<std::string, KeyboardShortcut> bindings;

    // The binding of the id; defaults are not consulted.
    std::optional<KeyboardShortcut> shortcut(const std::string& aktionId) const;

    // Pretty-printed UTF-8 JSON, members of every object sorted by name.
    std::string exportJSON() const;
    // Any JSON of the keymap's shape; members of other names are ignored. Throws KeymapError
    // (notJSON, invalidFormat naming the member).
    static Keymap importJSON(std::string_view bytes);

    // One line per shortcut held by several actions: "mask+key: id1, id2", sorted. Ids beginning
    // "menue." are left out; the function bit is not part of the mask, since Linux never reports it.
    std::vector<std::string> doppelteBelegungen() const;

    static Keymap kelvoDefault(const std::string& appID);
    static Keymap quarkXPress(const std::string& appID);
    static Keymap affinityLike(const std::string& appID);

    // The 22 actions, built on first use, in this order in all().
    struct CommonActions {
        static const std::vector<KeymapAction>& all();
        // Position in all(), if the id is one of them.
        static std::optional<std::size_t> index(std::string_view aktionId);

        static const KeymapAction& newDocument() { return all()[0]; }
        static const KeymapAction& openDocument() { return all()[1]; }
        static const KeymapAction& saveDocument() { return all()[2]; }
        static const KeymapAction& closeDocument() { return all()[3]; }
        static const KeymapAction& undo() { return all()[4]; }
        static const KeymapAction& redo() { return all()[5]; }
        static const KeymapAction& cut() { return all()[6]; }
        static const KeymapAction& copy() { return all()[7]; }
        static const KeymapAction& paste() { return all()[8]; }
        static const KeymapAction& selectAll() { return all()[9]; }
        static const KeymapAction& deleteSelection() { return all()[10]; }
        static const KeymapAction& zoomIn() { return all()[11]; }
        static const KeymapAction& zoomOut() { return all()[12]; }
        static const KeymapAction& zoomFit() { return all()[13]; }
        static const KeymapAction& zoomReset() { return all()[14]; }
        static const KeymapAction& toggleSidebar() { return all()[15]; }
        static const KeymapAction& toggleInspector() { return all()[16]; }
        static const KeymapAction& toggleToolbar() { return all()[17]; }
        static const KeymapAction& toggleToolPalette() { return all()[18]; }
        static const KeymapAction& toggleMeasurementPalette() { return all()[19]; }
        static const KeymapAction& commandPalette() { return all()[20]; }
        static const KeymapAction& quickExport() { return all()[21]; }
    };

    bool operator==(const Keymap&) const = default;
};

// The default shortcut of the common action with the id, if it has one.
std::optional<KeyboardShortcut> standardKuerzel(const std::string& aktion);

} // namespace kelvo::ui
