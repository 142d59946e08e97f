// The triangle swatch of a material for the material picker.
#pragma once

#include "KelvoCAD/materials/CADMaterial.hpp"

#include <cstdint>
#include <vector>

namespace kelvo::cad::CADMaterialVorschau {

// PNG bytes of an n × n swatch, n = max(8, groessePx): light grey square, the material inside a
// triangle with its apex at the bottom centre (pattern from a 64-pixel tile, turned by richtungGrad),
// a dark grey outline. Empty on failure (also beyond the largest tile size).
std::vector<std::uint8_t> dreieckPng(const CADMaterial& material, int groessePx);

} // namespace kelvo::cad::CADMaterialVorschau
