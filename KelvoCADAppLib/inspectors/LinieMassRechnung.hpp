// A line's length set by number: the start stays, the end moves along the line.
#pragma once

#include "KelvoPlatform/UUID.hpp"

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::LinieMassRechnung {

// Moves the end so the line is `laenge` long, the start and direction kept. Nothing for a length not
// above 0 or not finite, a missing line, a line of no length, or a length equal within 1e-9.
void setzeLaenge(cad::CADWerkzeugController& controller, const UUID& linie, double laenge);

} // namespace kelvo::app::LinieMassRechnung
