// The built-in workspaces an application's panel assignment yields: Essentials, Focus and Full UI with
// ids equal in every application, and one preset per filled task. Pure: nothing is stored.
#pragma once

#include <string>
#include <vector>

#include "KelvoUI/qt/panels/Workspace.hpp"
#include "KelvoUI/qt/shell/KelvoPanelBelegung.hpp"

namespace kelvo::ui::KelvoArbeitsbereichVorgaben {

// "C0A1E5E1-0000-4000-8000-00000000000" + 1, 2, 3.
const UUID& essentialsID();
const UUID& focusID();
const UUID& fullID();

// Always Essentials, Focus, Full UI; only Full UI shows the measurement palette.
std::vector<Workspace> allgemein(const std::string& app, const KelvoPanelBelegung& belegung);
// One preset per task with a non-empty list, in task order; "aufgabe." + raw value as preset id.
std::vector<Workspace> aufgaben(const std::string& app, const KelvoPanelBelegung& belegung);

} // namespace kelvo::ui::KelvoArbeitsbereichVorgaben
