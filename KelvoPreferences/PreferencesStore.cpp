#include "KelvoPreferences/PreferencesStore.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::preferences {

PreferencesStore::PreferencesStore(std::optional<std::string> appID, platform::UserDefaults& defaults)
    : defaults_(defaults) {
    global_.set(loadPreferences(globalKey));
    if (appID) {
        Preferences own = loadPreferences(appKey(*appID));
        own.appID = std::move(appID);
        appSpecific_.set(std::move(own));
    }
    applyLanguage();
}

PreferencesStore& PreferencesStore::shared() {
    static PreferencesStore store(std::nullopt);
    return store;
}

std::string PreferencesStore::appKey(std::string_view appID) {
    return "kelvo.preferences." + std::string(appID);
}

Preferences PreferencesStore::loadPreferences(std::string_view key) const {
    const auto stored = defaults_.object(key);
    if (!stored) return {};
    try {
        return migriereAltenServer(Preferences::fromJSON(*stored));
    } catch (const PreferencesError&) {
        // Left as stored; the next save of this record replaces it.
        return {};
    }
}

bool PreferencesStore::savePreferences(const Preferences& preferences, std::string_view key) {
    return defaults_.set(key, preferences.toJSON());
}

bool PreferencesStore::saveGlobal() {
    return savePreferences(global(), globalKey);
}

bool PreferencesStore::saveAppSpecific() {
    const auto& id = appSpecific().appID;
    if (!id || id->empty()) return false;
    return savePreferences(appSpecific(), appKey(*id));
}

void PreferencesStore::saveAll() {
    saveGlobal();
    saveAppSpecific();
}

void PreferencesStore::applyLanguage() {
    ui::L10n::apply(global().language);
}

ui::MeasurementUnit PreferencesStore::measurementUnit() const {
    if (appSpecific().measurementUnit) return *appSpecific().measurementUnit;
    if (!appSpecific().appID) return ui::MeasurementUnit::points;
    const auto identity = ui::AppIdentity::identity(*appSpecific().appID);
    return identity ? identity->defaultMeasurementUnit() : ui::MeasurementUnit::points;
}

void PreferencesStore::setMeasurementUnit(ui::MeasurementUnit unit) {
    changeAppSpecific([&](Preferences& p) { p.measurementUnit = unit; });
    saveAppSpecific();
}

void PreferencesStore::resetMeasurementUnit() {
    changeAppSpecific([](Preferences& p) { p.measurementUnit.reset(); });
    saveAppSpecific();
}

Preferences PreferencesStore::migriereAltenServer(Preferences preferences) {
    if (ohneLeerraum(preferences.serverURL, Leerraum::mitZeilenumbruch) == formerServerURL)
        preferences.serverURL.clear();
    return preferences;
}

} // namespace kelvo::preferences
