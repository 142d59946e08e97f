// Small square pictures of cell hatch patterns for the pattern picker and the cell editor, drawn with
// the same fill and the same cairo painter as a printed sheet.
#pragma once

#include "KelvoCAD/patterns/CADMuster.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <cstdint>
#include <vector>

namespace kelvo::cad::CADMusterVorschau {

// PNG bytes of an n × n picture, n = groessePx raised to 8 below 9: white ground, the pattern's hatch
// over 400 × 400 mm from the plan origin in black, y up. Empty when no picture can be made.
std::vector<std::uint8_t> png(const CADMuster& muster, int groessePx);

// Draws the hatch into `rechteck` through any plan painter: its width always shows 400 mm of pattern,
// strokes max(0.75, width / 150) wide in black.
void fuelle(const CADMuster& muster, const PlanRechteck& rechteck, PlanMaler& maler, double zellenFaktor);

} // namespace kelvo::cad::CADMusterVorschau
