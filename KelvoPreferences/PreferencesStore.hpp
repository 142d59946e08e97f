// The two preferences records of a running application (global, shared by the suite, and its own),
// loaded once from the user defaults, published on every change and saved only on request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/Preferences.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::preferences {

class PreferencesStore {
public:
    static constexpr std::string_view globalKey = "kelvo.preferences.global";
    // The former built-in server address, dropped from records when they load.
    static constexpr std::string_view formerServerURL = "http://localhost:8080";

    // Reads both records (the per-app one only with an app id) and applies the global language.
    explicit PreferencesStore(std::optional<std::string> appID,
                              platform::UserDefaults& defaults = platform::UserDefaults::standard());
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The process-wide store without app id, for views given none.
    static PreferencesStore& shared();

    // "kelvo.preferences." followed by the app id.
    static std::string appKey(std::string_view appID);

    const Preferences& global() const { return global_.value(); }
    const Preferences& appSpecific() const { return appSpecific_.value(); }
    // Replace the record and tell observers; nothing is saved.
    void setGlobal(Preferences preferences) { global_.set(std::move(preferences)); }
    void setAppSpecific(Preferences preferences) { appSpecific_.set(std::move(preferences)); }
    template <typename F> void changeGlobal(F&& change) {
        Preferences p = global();
        change(p);
        setGlobal(std::move(p));
    }
    template <typename F> void changeAppSpecific(F&& change) {
        Preferences p = appSpecific();
        change(p);
        setAppSpecific(std::move(p));
    }
    reactive::Published<Preferences>& globalPublisher() { return global_; }
    reactive::Published<Preferences>& appSpecificPublisher() { return appSpecific_; }

    // Each returns whether the record reached the disk.
    bool saveGlobal();
    // Nothing is written without an app id (absent or empty).
    bool saveAppSpecific();
    void saveAll();
    void applyLanguage();

    // The app's stored unit, else its identity's default unit, else points.
    ui::MeasurementUnit measurementUnit() const;
    void setMeasurementUnit(ui::MeasurementUnit unit);
    void resetMeasurementUnit();

private:
    // The record with an empty server address when it held the former built-in one (trimmed, exact).
    static Preferences migriereAltenServer(Preferences preferences);

    Preferences loadPreferences(std::string_view key) const;
    bool savePreferences(const Preferences& preferences, std::string_view key);

    platform::UserDefaults& defaults_;
    reactive::Published<Preferences> global_;
    reactive::Published<Preferences> appSpecific_;
};

} // namespace kelvo::preferences
