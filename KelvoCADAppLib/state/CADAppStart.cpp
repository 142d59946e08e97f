/*
 * Carries stored settings into the parts of the application that use them. The panel switches are
 * read from the user defaults once and guarded by a flag stored there, while the log setup and the
 * window limits come from the preferences and can be applied again at will.
 */
#include "KelvoCADAppLib/state/CADAppStart.hpp"

#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoDiagnosticsKit/CrashLog.hpp"
#include "KelvoDiagnosticsKit/ProtocolLog.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <array>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoUI/suite/SuiteNamespaceLogging.hpp"
#pragma pop_macro("emit")

namespace kelvo::app::CADAppStart {

void altePanelSchalterUebernehmen(ui::PanelLayoutStore& layout, platform::UserDefaults& defaults) {
    if (defaults.boolean(uebernommenSchluessel).value_or(false)) return;
    static constexpr std::array<std::string_view, 5> alteSchalter{
        "cad.panel.geschosse", "cad.panel.ebenen", "cad.panel.bibliothek", "cad.panel.raumbuch",
        "cad.panel.unterlage"};
    for (const auto schluessel : alteSchalter) {
        // Only a stored Boolean counts: a number or text under an old key is no switch.
        const auto wert = defaults.boolean(schluessel);
        if (!wert) continue;
        const bool sichtbar = *wert;
        const std::string id(schluessel);
        // An entry the layout already has wins over the old switch. With a stored false for
        // "cad.panel.geschosse" and no entries, that panel and "cad.panel.ansichten" both become
        // hidden; if the latter has an entry, it keeps it.
        if (!layout.eintrag(id)) layout.setzeSichtbar(id, sichtbar);
        if (schluessel == "cad.panel.geschosse" && !layout.eintrag("cad.panel.ansichten"))
            layout.setzeSichtbar("cad.panel.ansichten", sichtbar);
    }
    defaults.setBoolean(uebernommenSchluessel, true);
}

void konfiguriereProtokoll(const preferences::PreferencesStore& preferences) {
    konfiguriereProtokoll(preferences, std::nullopt);
}

void konfiguriereProtokoll(const preferences::PreferencesStore& preferences,
                           const std::optional<std::filesystem::path>& verzeichnis) {
    const std::string appID = ui::AppIdentity::cad().id;
    const std::string version(kelvoVersion);
    const bool an = preferences.global().diagnosticsEnabled;
    // Before configuring: the log then takes the waiting folder-migration events and names its folder
    // after the migrated logs folder.
    ui::SuiteNamespaceLogging::install(diagnostics::KelvoLog::shared());
    diagnostics::KelvoLog::shared().configureFromPreferences(an, appID, version, verzeichnis);
    diagnostics::ProtocolLog::shared().configureFromPreferences(an, appID, version, verzeichnis);
    // The crash recorder is given its folder outright, so the default is worked out here, after
    // the logging namespace is installed, to land beside the logs.
    const auto ordner = verzeichnis ? *verzeichnis : diagnostics::KelvoLog::defaultDirectory(appID);
    diagnostics::CrashLog::shared().install(
        diagnostics::DiagnosticsConfiguration(appID, version, an, ordner,
                                              diagnostics::DiagnosticsConfiguration::standardMaxFileSize,
                                              diagnostics::DiagnosticsConfiguration::standardMaxFiles),
        std::nullopt);
}

void uebernimm(const preferences::PreferencesStore& einstellungen, CADAppState& state) {
    const auto& global = einstellungen.global();
    // The state keeps the limit as well, because sessions it creates later start with that value;
    // the loop reaches only those already open.
    state.undoGrenzeWert = static_cast<int>(global.undoLimit);
    for (const auto& s : state.sitzungen())
        s->ablage().setzeUndoGrenze(state.undoGrenzeWert);
    state.autosaveIntervallMinuten = static_cast<int>(global.autosaveIntervalMinutes);
}

} // namespace kelvo::app::CADAppStart
