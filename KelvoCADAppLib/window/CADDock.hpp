// The CAD application's dock panels as the workspace presets see them: their ids and which of them a
// task's preset shows. Fixed for the life of the process.
#pragma once

#include "KelvoUI/qt/shell/KelvoPanelBelegung.hpp"

#include <string>
#include <vector>

namespace kelvo::app::CADDock {

// The nine panels in registry order.
const std::vector<std::string>& panelIDs();
// The panels that open on the right, in this order.
const std::vector<std::string>& rechtePanelIDs();
// Essentials and the two task presets (drawing, checking) each end with the right-hand panels.
const ui::KelvoPanelBelegung& belegung();

} // namespace kelvo::app::CADDock
