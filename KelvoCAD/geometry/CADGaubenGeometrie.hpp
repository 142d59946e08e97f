// A dormer's shape as free functions on the record: front and back lines, width over the depth, plan
// footprint, cross-section and volume, all in the coordinates of the roof it stands on.
#pragma once

#include "KelvoCAD/model/CADGaube.hpp"

#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDach;

namespace CADGaubenGeometrie {

// The front is the edge away from the ridge line w = 0; wMitte = 0 counts as the positive side.
double wVorne(const CADGaube& g);
double wHinten(const CADGaube& g);
// Width at s mm behind the front edge; eyebrow dormers narrow to half at the back.
double breiteAn(const CADGaube& g, double s);
// Four plan points, counter-clockwise, mapped through the roof's coordinates.
std::vector<CADPoint> grundriss(const CADGaube& g, const CADDach& dach);
// Closed profile (s, z) over the depth; z relative to the roof surface at the front middle.
std::vector<std::pair<double, double>> querschnitt(const CADGaube& g, double steigungTan);
// Profile area times (mean) width, including the 300 mm below the roof surface.
double volumenKubikmeter(const CADGaube& g, const CADDach& dach);

} // namespace CADGaubenGeometrie

} // namespace kelvo::cad
