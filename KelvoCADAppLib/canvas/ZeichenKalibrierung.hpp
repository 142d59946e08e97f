// The distance entry of a two-point underlay calibration: the typed true length (millimetres, a plain
// number with comma or point) sets the underlay's scale so that the clicked points lie that far apart.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <optional>
#include <string>

namespace kelvo::app::ZeichenKalibrierung {

// The typed length in millimetres: the whole text one finite number above 0, a comma read as the point.
std::optional<double> strecke(const std::string& text);
// Applies the state's text to its entry; true when the scale was set (entry and request end, the
// text empties). A refusal changes nothing and leaves the entry open.
bool uebernehmen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand);
// Closes the entry and ends the request; the text stays for the next calibration.
void abbrechen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand);

} // namespace kelvo::app::ZeichenKalibrierung
