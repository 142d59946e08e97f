// An inspector's number row made from a field of its record's table: label, unit, value, step and
// symbol come from the table's row, and a finished entry, raised to the row's lower bound, goes
// through the table's setter as one controller change. The inspectors hold no rule of such a field.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"

#include <optional>
#include <span>
#include <string_view>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class MMEingabe;

// The row of `feld` showing `element`'s value; the controller must outlive it. Made for walls,
// openings and rooms.
template <typename R>
MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController& controller, const R& element,
                              const cad::CADZahlFeld<R>& feld, std::optional<CADFokusZiel> fokusZiel = {},
                              QWidget* parent = nullptr);

// The row of the table's field with that option (which the table must have).
template <typename R>
MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController& controller, const R& element,
                              std::span<const cad::CADZahlFeld<R>> tabelle, std::string_view option,
                              std::optional<CADFokusZiel> fokusZiel = {}, QWidget* parent = nullptr) {
    return inspektorZahlZeile(controller, element, *cad::zahlFeld(tabelle, option), fokusZiel, parent);
}

} // namespace kelvo::app
