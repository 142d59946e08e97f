// A gable's shape as free functions on the record: the wall above the eaves, its openings and the
// timber-frame lines, in the coordinates of the roof's end (w across the roof, z up).
#pragma once

#include "KelvoCAD/model/CADGiebel.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDach;

namespace CADGiebelGeometrie {

// Outline of the wall above the eaves; none for roofs other than plain gable and shed roofs and when
// the roof rises no more than 1 mm.
std::optional<std::vector<CADPoint>> wandPolygon(const CADDach& dach);
// Openings drawn at least 200 × 200; those not wholly inside the wall outline are left out.
std::vector<std::vector<CADPoint>> oeffnungsRechtecke(const CADGiebel& g, const CADDach& dach);
// Post, two braces and rail of a timber-framed gable; empty for the other finishes.
std::vector<std::pair<CADPoint, CADPoint>> fachwerkLinien(const CADGiebel& g, const CADDach& dach);

} // namespace CADGiebelGeometrie

} // namespace kelvo::cad
