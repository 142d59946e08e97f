// A room's areas that depend on the rest of the document: living area by WoFlV under the roofs above
// it, the gross area by DIN 277 with its walls, the stair-well deduction, and the area by the room's own
// method of determination. The areas of the room alone stay with the record (model/Raum.hpp).
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <vector>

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

// Clear area plus the visible footprint of each bounding wall, shared among the rooms listing it (m²).
double flaecheDin277BgfQuadratmeter(const Raum& raum, const CADDocument& in);
// Axis length (mm) less half the thickness of the wall each end butts into (at most one per end,
// same storey, meeting at more than 30°); never below 0.
double sichtbareAchsenlaenge(const Wand& wand, const CADDocument& in);
// Stair-well area (m²) to deduct from the room: the room's outline clipped by the flights of the
// stairs that arrive on the room's storey; 0 without stairs.
double treppenAbzugQuadratmeter(const Raum& raum, const CADDocument& in);

// The stair wells of the room (mm): its outline clipped by each flight that arrives on its storey,
// each piece with an area, however small.
std::vector<std::vector<CADPoint>> treppenAugen(const Raum& raum, const CADDocument& in);
// The room as the reports measure it: its stair wells become cut-outs, so that area, volume and the
// DIN 277, WoFlV and gross areas of one room all count the same floor. The room itself without wells.
Raum gemessenerRaum(const Raum& raum, const CADDocument& in);
// Perimeter (m) of that floor: the outline where no well lies along it, the wells' open edges, and
// the cut-outs. Equals Raum::umfangMeter without wells.
double umfangMeter(const Raum& raum, const CADDocument& in);

} // namespace kelvo::cad::CADRaumFlaechen
