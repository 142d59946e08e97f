// A room's areas that depend on the roofs above it: living area by WoFlV and the area by the room's own
// method of determination. The areas of the room alone stay with the record (model/Raum.hpp).
#pragma once

#include "model/CADDocument.hpp"
#include "model/Raum.hpp"

namespace kelvo::cad::CADRaumFlaechen {

// Living area (m²) of a room by WoFlV with the roofs of its storey. Holes are subtracted, each point
// counts once where roofs overlap (the lowest surface decides), and the result never exceeds the
// clear area. Without roofs on the storey: clear area times the room's height factor. May be negative
// only through cut-outs larger than the outline; flaecheWoflvQuadratmeter floors it at 0.
double woflvFlaecheUnterDaechern(const Raum& raum, const CADDocument& dokument);

// m², never negative.
double flaecheWoflvQuadratmeter(const Raum& raum, const CADDocument& in);
// By the room's `flaechenErmittlung`, less its stair deduction; never negative.
double flaecheNachErmittlungQuadratmeter(const Raum& raum, const CADDocument& in);

} // namespace kelvo::cad::CADRaumFlaechen
