// The live keymap of one application: bindings with conflict handling, resets, presets, JSON export
// and import, each change stored at once in the user defaults under "kelvo.keymap." + app id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

// Main thread only. Loading writes nothing: a manager that never changes anything stores nothing.
class KeymapManager : public QObject {
    Q_OBJECT
public:
    // A stored keymap that cannot be read is ignored in favour of the default and left in place
    // until the next change overwrites it. The new manager becomes aktiv().
    KeymapManager(std::string appIdentifier, platform::UserDefaults& defaults,
                  std::optional<Keymap> defaultKeymap = std::nullopt, QObject* parent = nullptr);
    ~KeymapManager() override;

    // The most recently created manager that still exists; none when it is gone.
    static KeymapManager* aktiv();

    const std::string& appIdentifier() const { return appIdentifier_; }
    const std::string& storageKey() const { return storageKey_; }
    // The custom default given at construction, else the built-in default for the app.
    const Keymap& fallbackDefault() const { return fallbackDefault_; }

    const Keymap& keymap() const { return keymap_; }
    // Publishes the keymap without storing it; callers call save() afterwards.
    void setKeymap(Keymap keymap);

    std::optional<KeyboardShortcut> shortcut(const std::string& aktionId) const;
    // None removes the binding, also where the default has one. No conflict check.
    void setShortcut(std::optional<KeyboardShortcut> shortcut, const std::string& aktionId);
    // The other actions bound to the shortcut, sorted; the function bit is not compared.
    std::vector<std::string> conflictingActions(const KeyboardShortcut& shortcut,
                                                const std::string& excluding) const;
    // With resolving, the conflicting actions lose their binding (they stay unbound).
    void applyShortcut(const KeyboardShortcut& shortcut, const std::string& aktionId,
                       bool resolvingConflicts);
    // Back to the fallback default's binding, or unbound when it has none.
    void resetShortcut(const std::string& aktionId);
    bool isCustomized(const std::string& aktionId) const;
    // The built-in default preset, also when a custom default was given.
    void resetToDefault();
    // The preset's name and bindings under this manager's own app id.
    void applyPreset(const Keymap& preset);
    void save();

    // Throws KeymapError (encodingFailed).
    std::string exportAsString() const;
    // Throws KeymapError and changes nothing when the bytes are no keymap.
    void importJSON(std::string_view bytes);
    // Another application's keyboard-shortcut file becomes the current keymap and is stored at once.
    // Throws KeymapImportError and changes nothing when the file cannot be imported.
    KeymapImportReport importForeign(std::string_view bytes, const std::optional<std::string>& name,
                                     const std::vector<KeymapAction>& actions);

signals:
    void keymapGeaendert();

private:
    void veroeffentlichen();

    std::string appIdentifier_;
    std::string storageKey_;
    platform::UserDefaults& defaults_;
    Keymap fallbackDefault_;
    Keymap keymap_;
};

} // namespace kelvo::ui
