// What the application runs while it starts, and again when preferences change or a detached window
// builds its state: the one-time takeover of the old panel switches, the diagnostics logs, and the
// undo limit and autosave interval of a window state. Keeps no state; main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kelvo::platform {
class UserDefaults;
}
namespace kelvo::preferences {
class PreferencesStore;
}
namespace kelvo::ui {
class PanelLayoutStore;
}

namespace kelvo::app {

class CADAppState;

namespace CADAppStart {

// The suite framework's version, given to the diagnostics logs.
inline constexpr std::string_view kelvoVersion = "0.7.6-beta";
inline constexpr std::string_view uebernommenSchluessel = "cad.panel.alteSchalterUebernommen";

// Once per user: the Boolean switches stored under the panel ids become visibility entries of panels
// that have none yet ("cad.panel.geschosse" also for "cad.panel.ansichten"); anything not Boolean is
// ignored. The flag is set even when there was nothing to take over.
void altePanelSchalterUebernehmen(ui::PanelLayoutStore& layout, platform::UserDefaults& defaults);

// The program log, the protocol log and the crash recorder of the CAD app, from the global
// preferences' diagnostics switch, each in its default folder.
void konfiguriereProtokoll(const preferences::PreferencesStore& preferences);
// So into another folder (none: the defaults), for tests.
void konfiguriereProtokoll(const preferences::PreferencesStore& preferences,
                           const std::optional<std::filesystem::path>& verzeichnis);

// The global undo limit into the state and every session's holder, and the global autosave interval.
void uebernimm(const preferences::PreferencesStore& einstellungen, CADAppState& state);

} // namespace CADAppStart

} // namespace kelvo::app
