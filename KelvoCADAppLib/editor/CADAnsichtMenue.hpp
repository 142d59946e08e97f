// The View menu's table of work areas with their keys, and the storey-neighbour rule of its storey
// up and down commands.
#pragma once

#include "KelvoCAD/model/Geschoss.hpp"
#include "KelvoCAD/records/CADArbeitsbereich.hpp"

#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

#include <array>
#include <optional>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::CADAnsichtMenue {

struct Bereich {
    cad::CADArbeitsbereich arbeitsbereich;
    // The function key, no modifiers; none for sheets.
    std::optional<ui::KeyboardShortcut> taste;
};

// Plan drawing on F2, 3D on F3, sheets without a key; the catalogue is not offered.
inline const std::array<Bereich, 3>& bereiche() {
    static const std::array<Bereich, 3> tabelle{{
        {cad::CADArbeitsbereich::grundriss, ui::KeyboardShortcut("f2", {})},
        {cad::CADArbeitsbereich::dreiD, ui::KeyboardShortcut("f3", {})},
        {cad::CADArbeitsbereich::plan, std::nullopt},
    }};
    return tabelle;
}

// The storey `schritt` places above (positive) or below (negative) the active one, in elevation order
// (equal elevations keep document order). Without a valid active storey id the lowest storey is the
// starting point. None past either end or in a document without storeys.
std::optional<cad::Geschoss> nachbar(int schritt, const cad::CADWerkzeugController& controller);

} // namespace kelvo::app::CADAnsichtMenue
