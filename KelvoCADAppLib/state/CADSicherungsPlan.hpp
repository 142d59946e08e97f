// The plan renderer every save of the program hands to the document store (window saves, recovery
// copies, start templates), so that each written file carries the plan of its own state.
#pragma once

#include "KelvoCAD/store/CADPlanRenderer.hpp"

namespace kelvo::app::CADSicherungsPlan {

const cad::CADPlanRenderer& renderer();
// Tests put a failing renderer in; nullptr brings the real one back.
void ersetzeFuerTests(const cad::CADPlanRenderer* renderer);

} // namespace kelvo::app::CADSicherungsPlan
