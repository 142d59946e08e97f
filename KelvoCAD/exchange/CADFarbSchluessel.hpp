// The colour key the 3MF and glTF writers share materials by: each component × 1000, truncated
// toward zero, joined by "-" (0.75, 0.5, 0.2 → "750-500-200").
#pragma once

#include "KelvoCAD/model/CADFarbe.hpp"

#include <string>

namespace kelvo::cad {

std::string farbSchluessel(const CADFarbe& farbe);

} // namespace kelvo::cad
