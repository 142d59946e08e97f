// Whether a 3D view has a scene still to show: one being built, built and not yet handed over, or
// handed over and not drawn. A window's first sheet waits a moment for it; the 3D views answer, so the
// sheets ask without knowing the views, which lie above them.
#pragma once

namespace kelvo::app::CADSzenenAusstehend {

using Antwort = bool (*)();

// Set by the 3D views before their first scene; the last one set answers.
void antwortSetzen(Antwort antwort);

// False while no view has set an answer: without a 3D view no scene is pending.
bool ausstehend();

} // namespace kelvo::app::CADSzenenAusstehend
