// A workspace preset as the panel state applies it: visibilities, widths, view mode, panel entries
// and the dock arrangement with its frames per screen set.
#pragma once

#include <optional>
#include <string>

#include "panels/KelvoDockZustand.hpp"
#include "panels/KelvoPanelDetachState.hpp"
#include "panels/PanelLayoutStore.hpp"

namespace kelvo::ui {

struct Workspace {
    bool sidebarVisible = true;
    bool inspectorVisible = true;
    double sidebarWidth = 240.0;
    double inspectorWidth = 260.0;
    bool measurementPaletteVisible = true;
    std::optional<std::string> viewMode;
    std::optional<PanelLayoutEntries> panels;
    std::optional<KelvoDockZustand> dock;
    std::optional<RahmenJeKonstellation> dockRahmenJeKonstellation;
};

} // namespace kelvo::ui
