// The sheet edits of the plan workspace, each one named undo step of the controller: what a button
// or field of the workspace changes is decided here, not in the view.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kelvo::cad::CADPlanSchritte {

// Each returns whether the document changed (no step otherwise).

// Makes the sheet the active one ("cad.schritt.einstellung").
bool aktiviere(CADWerkzeugController& c, const UUID& planId);
// Appends a new template sheet numbered after the others and makes it active ("cad.schritt.planAnlegen");
// without a format it takes the drawing template's.
bool legeVorlagenPlanAn(CADWerkzeugController& c, std::optional<Blattformat> format, Ausrichtung ausrichtung,
                        std::optional<Massstab> massstab, const PlanStempelQuelle* quelle);
// Removes the sheet ("cad.schritt.loeschen"); a sheet set that does not read changes nothing.
bool loesche(CADWerkzeugController& c, const UUID& planId);
// A sheet set of every sheet, when there is one ("cad.schritt.planAnlegen").
bool legeBlattsatzAn(CADWerkzeugController& c);
bool loescheBlattsatz(CADWerkzeugController& c, const UUID& satzId);
// Changes the sheet's settings in place ("cad.schritt.eigenschaft"); nothing when the sheet is gone or
// its entry does not read.
bool aendereEinstellungen(CADWerkzeugController& c, const UUID& planId,
                          const std::function<void(PlanEinstellungen&)>& aenderung);
// Names the sheet and its title block alike ("cad.schritt.eigenschaft"); an empty name changes nothing.
bool benenne(CADWerkzeugController& c, const UUID& planId, const std::string& name);

} // namespace kelvo::cad::CADPlanSchritte
