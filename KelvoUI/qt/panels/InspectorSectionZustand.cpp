#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui::InspectorSectionZustand {

namespace {

platform::UserDefaults*& ablage() {
    static platform::UserDefaults* store = nullptr;
    return store;
}

bool& schreiben() {
    static bool aktiv = true;
    return aktiv;
}

} // namespace

platform::UserDefaults& defaults() {
    assertMainThread();
    if (ablage() == nullptr) ablage() = &platform::UserDefaults::standard();
    return *ablage();
}

void setDefaults(platform::UserDefaults& store) {
    ablage() = &store;
}

bool speichernAktiv() {
    return schreiben();
}

void setSpeichernAktiv(bool aktiv) {
    schreiben() = aktiv;
}

std::string key(const std::string& title, const std::string& panelID) {
    return "kelvo.inspector." + AppIdentity::mainBundleIdentifier() + "." + panelID + "." + title;
}

std::optional<bool> gelesen(const std::string& key) {
    if (!defaults().object(key)) return std::nullopt;
    // Present but no boolean: the store's getter has none to give, so it reads as false.
    return defaults().boolean(key).value_or(false);
}

void speichern(const std::string& key, bool wert) {
    if (schreiben()) defaults().setBoolean(key, wert);
}

bool umschalten(const std::string& key, bool aktuell) {
    speichern(key, !aktuell);
    return !aktuell;
}

} // namespace kelvo::ui::InspectorSectionZustand
