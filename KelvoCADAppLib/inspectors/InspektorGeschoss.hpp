// The storey-level row of the wall and room inspectors: the level is the storey's, so typing it moves
// the whole storey with everything on it.
#pragma once

#include "KelvoPlatform/UUID.hpp"

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

// One undo step setting the storey's level; nothing (no step) when the document has no such storey.
void rueckgaengigVorbereitenFuerGeschoss(cad::CADWerkzeugController& controller, const UUID& geschossId,
                                         double lage);

} // namespace kelvo::app
