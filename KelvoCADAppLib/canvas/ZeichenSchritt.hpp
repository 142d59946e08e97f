// What the active tool expects next, read from the canvas' pending points and the controller: the
// step the step bar shows and the context entry (title, hint, options) for it.
#pragma once

#include "KelvoCAD/commands/CADKontextText.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::ZeichenSchritt {

// An open handle value entry expects a value; a handle drag or a selection frame drags; otherwise the
// active tool's own pending first point decides.
cad::CADZeichenschritt aktuell(const cad::CADWerkzeugController& controller, const ZeichenZustand& zustand);

// The entry for the active tool, the current step and the document's purpose (plan when it has none).
cad::CADKontextEintrag eintrag(const cad::CADWerkzeugController& controller, const ZeichenZustand& zustand);

} // namespace kelvo::app::ZeichenSchritt
