// A line's length set by number: the start stays, the end moves along the line.
#pragma once

#include "UUID.hpp"

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::LinieMassRechnung {

// Ignored for an unknown line, a line of no length, a length that is not finite or not above 0, and
// the current length.
void setzeLaenge(cad::CADWerkzeugController& controller, const UUID& linie, double laenge);

} // namespace kelvo::app::LinieMassRechnung
