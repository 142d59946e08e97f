#include "KelvoUI/qt/keymaps/Keymap.hpp"

#include <algorithm>

#include "KelvoUI/qt/keymaps/KeymapError.hpp"

namespace kelvo::ui {

namespace {

using M = ModifierFlags;

const json::JSONObject& objekt(const json::JSONValue& wert, const std::string& pfad) {
    const auto* o = wert.asObject();
    if (!o) throw KeymapError(KeymapError::Kind::invalidFormat, "an object is required", pfad);
    return *o;
}

const json::JSONValue& pflicht(const json::JSONObject& o, std::string_view name, const std::string& pfad) {
    const auto* wert = o.get(name);
    if (!wert)
        throw KeymapError(KeymapError::Kind::invalidFormat,
                          "the member \"" + std::string(name) + "\" is missing", pfad);
    return *wert;
}

std::string text(const json::JSONObject& o, std::string_view name, const std::string& pfad) {
    const auto& wert = pflicht(o, name, pfad);
    if (!wert.asString())
        throw KeymapError(KeymapError::Kind::invalidFormat, "\"" + std::string(name) + "\" must be a string",
                          pfad.empty() ? std::string(name) : pfad + "." + std::string(name));
    return *wert.asString();
}

} // namespace

json::JSONValue KeymapAction::json() const {
    json::JSONObject o{{"id", id_}, {"category", category_}, {"title", title_}};
    if (defaultShortcut_) o.set("defaultShortcut", defaultShortcut_->json());
    return o;
}

KeymapAction KeymapAction::fromJSON(const json::JSONValue& value) {
    const auto& o = objekt(value, "");
    auto id = text(o, "id", "");
    auto category = text(o, "category", "");
    auto title = text(o, "title", "");
    std::optional<KeyboardShortcut> defaultShortcut;
    if (const auto* s = o.get("defaultShortcut"))
        defaultShortcut = KeyboardShortcut::fromJSON(*s, "defaultShortcut");
    return KeymapAction(std::move(id), std::move(category), std::move(title), std::move(defaultShortcut));
}

std::optional<KeyboardShortcut> Keymap::shortcut(const std::string& aktionId) const {
    const auto it = bindings.find(aktionId);
    if (it == bindings.end()) return std::nullopt;
    return it->second;
}

std::string Keymap::exportJSON() const {
    // The map and the fixed member order below give every object its members sorted by name.
    json::JSONObject belegung;
    belegung.reserve(bindings.size());
    for (const auto& [id, kuerzel] : bindings)
        belegung.set(id, kuerzel.json());
    const json::JSONObject wurzel{
        {"appIdentifier", appIdentifier}, {"bindings", std::move(belegung)}, {"presetName", presetName}};
    return json::JSONValue(wurzel).serialized(true);
}

Keymap Keymap::importJSON(std::string_view bytes) {
    json::JSONValue wert;
    try {
        wert = json::JSONValue::parse(bytes);
    } catch (const json::JSONValue::ParseError& fehler) {
        throw KeymapError(KeymapError::Kind::notJSON, fehler.reason, "byte " + std::to_string(fehler.offset));
    }
    const auto& o = objekt(wert, "");
    auto appIdentifier = text(o, "appIdentifier", "");
    auto presetName = text(o, "presetName", "");
    Keymap keymap(std::move(appIdentifier), std::move(presetName), {});
    const auto& belegung = objekt(pflicht(o, "bindings", ""), "bindings");
    belegung.forEach([&](const std::string& id, const json::JSONValue& kuerzel) {
        keymap.bindings.insert_or_assign(id, KeyboardShortcut::fromJSON(kuerzel, "bindings." + id));
    });
    return keymap;
}

std::vector<std::string> Keymap::doppelteBelegungen() const {
    std::map<std::string, std::vector<std::string>> nachSignatur;
    for (const auto& [id, kuerzel] : bindings) {
        if (id.starts_with("menue.")) continue;
        // Linux never reports the function bit, so two bindings that differ only there fire on the
        // same key press: they are one signature.
        const auto maske = kuerzel.modifiers - ModifierFlags{M::function};
        nachSignatur[std::to_string(maske.rawValue) + "+" + kuerzel.key].push_back(id);
    }
    std::vector<std::string> zeilen;
    for (auto& [signatur, ids] : nachSignatur) {
        if (ids.size() < 2) continue;
        std::sort(ids.begin(), ids.end());
        std::string zeile = signatur + ": ";
        for (size_t i = 0; i < ids.size(); ++i)
            zeile += (i ? ", " : "") + ids[i];
        zeilen.push_back(std::move(zeile));
    }
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

Keymap Keymap::kelvoDefault(const std::string& appID) {
    Keymap keymap{appID, "Kelvo Default", {}};
    for (const auto& aktion : CommonActions::all())
        if (aktion.defaultShortcut())
            keymap.bindings.insert_or_assign(aktion.id(), *aktion.defaultShortcut());
    return keymap;
}

Keymap Keymap::quarkXPress(const std::string& appID) {
    Keymap keymap = kelvoDefault(appID);
    keymap.presetName = "QuarkXPress";
    keymap.bindings.insert_or_assign("view.zoomReset", KeyboardShortcut{"1", {M::command}});
    keymap.bindings.insert_or_assign("view.zoomFit", KeyboardShortcut{"0", {M::command}});
    keymap.bindings.insert_or_assign("view.toggleToolPalette", KeyboardShortcut{"f8", {}});
    keymap.bindings.insert_or_assign("view.toggleMeasurementPalette", KeyboardShortcut{"f9", {}});
    keymap.bindings.insert_or_assign("view.toggleSidebar", KeyboardShortcut{"f10", {}});
    return keymap;
}

Keymap Keymap::affinityLike(const std::string& appID) {
    Keymap keymap = kelvoDefault(appID);
    keymap.presetName = "Affinity-like";
    keymap.bindings.insert_or_assign("view.zoomFit", KeyboardShortcut{"0", {}});
    keymap.bindings.insert_or_assign("view.zoomReset", KeyboardShortcut{"1", {}});
    keymap.bindings.insert_or_assign("file.quickExport",
                                     KeyboardShortcut{"s", {M::command | M::shift | M::option}});
    return keymap;
}

const std::vector<KeymapAction>& Keymap::CommonActions::all() {
    static const std::vector<KeymapAction> aktionen = [] {
        const auto a = [](const char* id, const char* kategorie, const char* titel, const char* taste,
                          std::uint8_t maske) {
            return KeymapAction{id, kategorie, titel, KeyboardShortcut(taste, {maske})};
        };
        const std::uint8_t cmd = M::command;
        const std::uint8_t cmdShift = M::command | M::shift;
        const std::uint8_t cmdOpt = M::command | M::option;
        return std::vector<KeymapAction>{
            a("file.new", "File", "Neues Dokument", "n", cmd),
            a("file.open", "File", "Öffnen \u2026", "o", cmd),
            a("file.save", "File", "Sichern", "s", cmd),
            a("file.close", "File", "Schließen", "w", cmd),
            a("edit.undo", "Edit", "Widerrufen", "z", cmd),
            a("edit.redo", "Edit", "Wiederholen", "z", cmdShift),
            a("edit.cut", "Edit", "Ausschneiden", "x", cmd),
            a("edit.copy", "Edit", "Kopieren", "c", cmd),
            a("edit.paste", "Edit", "Einfügen", "v", cmd),
            a("edit.selectAll", "Edit", "Alles auswählen", "a", cmd),
            a("edit.delete", "Edit", "Löschen", "backspace", 0),
            a("view.zoomIn", "View", "Hineinzoomen", "plus", cmd),
            a("view.zoomOut", "View", "Herauszoomen", "minus", cmd),
            a("view.zoomFit", "View", "Einpassen", "0", cmd),
            a("view.zoomReset", "View", "Originalgröße", "0", cmdOpt),
            a("view.toggleSidebar", "View", "Sidebar ein-/ausblenden", "1", cmd),
            a("view.toggleInspector", "View", "Inspector ein-/ausblenden", "2", cmd),
            a("view.toggleToolbar", "View", "Toolbar ein-/ausblenden", "3", cmd),
            a("view.toggleToolPalette", "View", "Werkzeugleiste ein-/ausblenden", "4", cmdOpt),
            a("view.toggleMeasurementPalette", "View", "Maßpalette ein-/ausblenden", "4", cmd),
            a("view.commandPalette", "View", "Befehlspalette", "k", cmd),
            a("file.quickExport", "File", "Schnellexport", "e", cmdShift),
        };
    }();
    return aktionen;
}

std::optional<std::size_t> Keymap::CommonActions::index(std::string_view aktionId) {
    const auto& alle = all();
    const auto it =
        std::find_if(alle.begin(), alle.end(), [&](const KeymapAction& a) { return a.id() == aktionId; });
    if (it == alle.end()) return std::nullopt;
    return static_cast<std::size_t>(it - alle.begin());
}

std::optional<KeyboardShortcut> standardKuerzel(const std::string& aktion) {
    const auto i = Keymap::CommonActions::index(aktion);
    return i ? Keymap::CommonActions::all()[*i].defaultShortcut() : std::nullopt;
}

} // namespace kelvo::ui
