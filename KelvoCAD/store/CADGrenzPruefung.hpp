// The model's limit applied to a read document: elements with a coordinate, length or scale the model
// cannot hold (not finite, or beyond 1000 km) are left out, as the readers of foreign formats do.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <cstddef>
#include <map>
#include <string>

namespace kelvo::cad::CADGrenzPruefung {

// Removes every element beyond the model's limit and what depends on it (the openings of such a
// wall, the windows, dormers and gables of such a roof). The number removed per kind, by the
// kind's text ("wand", "oeffnung", …; "gaube" and "giebel" for a roof's); empty when all is within.
// A thickness or width of 0 or below is within: the records keep such values.
std::map<std::string, std::size_t> verwirfJenseits(CADDocument& dokument);

} // namespace kelvo::cad::CADGrenzPruefung
