// New section and elevation sheets from the editing controller: one stored plan each, landscape at 1:50
// in the sheet format of the document's drawing template, made the active plan in one undo step.
// They live beside the plans because the controller's layer sits below the sheet records.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"

#include <optional>

namespace kelvo::cad::CADAnsichtBlaetter {

// None (nothing changed) for an id that names no section.
std::optional<CADPlan> schnittPlanAnlegen(CADWerkzeugController& controller, const UUID& schnittId);
// Limited to the active storey when there is one; none (nothing changed) when no wall is seen.
std::optional<CADPlan> ansichtPlanAnlegen(CADWerkzeugController& controller, Himmelsrichtung richtung);

} // namespace kelvo::cad::CADAnsichtBlaetter
