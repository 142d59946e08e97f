#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

#include <QPointer>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/keymaps/KeymapError.hpp"

namespace kelvo::ui {

namespace {

QPointer<KeymapManager>& aktivZeiger() {
    static QPointer<KeymapManager> zeiger;
    return zeiger;
}

} // namespace

KeymapManager::KeymapManager(std::string appIdentifier, platform::UserDefaults& defaults,
                             std::optional<Keymap> defaultKeymap, QObject* parent)
    : QObject(parent)
    , appIdentifier_(std::move(appIdentifier))
    , storageKey_("kelvo.keymap." + appIdentifier_)
    , defaults_(defaults)
    , fallbackDefault_(defaultKeymap ? std::move(*defaultKeymap) : Keymap::kelvoDefault(appIdentifier_))
    , keymap_(fallbackDefault_) {
    assertMainThread();
    if (const auto gespeichert = defaults_.data(storageKey_)) {
        try {
            keymap_ = Keymap::importJSON(*gespeichert);
        } catch (const KeymapError&) {
        }
    }
    aktivZeiger() = this;
    KelvoKuerzelVergabe::aktivGeaendert();
}

KeymapManager::~KeymapManager() {
    if (aktivZeiger() == this) {
        aktivZeiger() = nullptr;
        KelvoKuerzelVergabe::aktivGeaendert();
    }
}

KeymapManager* KeymapManager::aktiv() {
    return aktivZeiger().data();
}

void KeymapManager::veroeffentlichen() {
    // Sent after the change: a Qt listener reads the keymap at once, not on a later redraw.
    emit keymapGeaendert();
}

void KeymapManager::setKeymap(Keymap keymap) {
    keymap_ = std::move(keymap);
    veroeffentlichen();
}

std::optional<KeyboardShortcut> KeymapManager::shortcut(const std::string& aktionId) const {
    return keymap_.shortcut(aktionId);
}

void KeymapManager::setShortcut(std::optional<KeyboardShortcut> shortcut, const std::string& aktionId) {
    if (shortcut)
        keymap_.bindings.insert_or_assign(aktionId, std::move(*shortcut));
    else
        keymap_.bindings.erase(aktionId);
    veroeffentlichen();
    save();
}

std::vector<std::string> KeymapManager::conflictingActions(const KeyboardShortcut& shortcut,
                                                           const std::string& excluding) const {
    std::vector<std::string> ids; // the map gives them in ascending order
    for (const auto& [id, bindung] : keymap_.bindings)
        if (id != excluding && bindung.belegtGleich(shortcut)) ids.push_back(id);
    return ids;
}

void KeymapManager::applyShortcut(const KeyboardShortcut& shortcut, const std::string& aktionId,
                                  bool resolvingConflicts) {
    if (resolvingConflicts) {
        for (const auto& id : conflictingActions(shortcut, aktionId)) {
            keymap_.bindings.erase(id);
            veroeffentlichen();
        }
    }
    keymap_.bindings.insert_or_assign(aktionId, shortcut);
    veroeffentlichen();
    save();
}

void KeymapManager::resetShortcut(const std::string& aktionId) {
    if (const auto standard = fallbackDefault_.shortcut(aktionId))
        keymap_.bindings.insert_or_assign(aktionId, *standard);
    else
        keymap_.bindings.erase(aktionId);
    veroeffentlichen();
    save();
}

bool KeymapManager::isCustomized(const std::string& aktionId) const {
    return keymap_.shortcut(aktionId) != fallbackDefault_.shortcut(aktionId);
}

void KeymapManager::resetToDefault() {
    keymap_ = Keymap::kelvoDefault(appIdentifier_);
    veroeffentlichen();
    save();
}

void KeymapManager::applyPreset(const Keymap& preset) {
    keymap_ = Keymap{appIdentifier_, preset.presetName, preset.bindings};
    veroeffentlichen();
    save();
}

void KeymapManager::save() {
    std::string bytes;
    try {
        bytes = keymap_.exportJSON();
    } catch (const KelvoError&) {
        return;
    }
    defaults_.setData(storageKey_, bytes);
}

std::string KeymapManager::exportAsString() const {
    std::string bytes = keymap_.exportJSON();
    if (json::validUTF8(bytes) != bytes)
        throw KeymapError(KeymapError::Kind::encodingFailed, "the exported keymap is no UTF-8 text", "");
    return bytes;
}

void KeymapManager::importJSON(std::string_view bytes) {
    Keymap gelesen = Keymap::importJSON(bytes);
    keymap_ = Keymap{appIdentifier_, std::move(gelesen.presetName), std::move(gelesen.bindings)};
    veroeffentlichen();
    save();
}

KeymapImportReport KeymapManager::importForeign(std::string_view bytes,
                                                const std::optional<std::string>& name,
                                                const std::vector<KeymapAction>& actions) {
    auto ergebnis = KeymapImporter::importKeymap(bytes, appIdentifier_, name, actions);
    keymap_ =
        Keymap{appIdentifier_, std::move(ergebnis.keymap.presetName), std::move(ergebnis.keymap.bindings)};
    veroeffentlichen();
    save();
    return std::move(ergebnis.report);
}

} // namespace kelvo::ui
