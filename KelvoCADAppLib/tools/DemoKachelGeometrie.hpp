// How the demo tile fits its 100 × 100 drawing square (y up) into a canvas (y down): the scale that
// leaves 8 px on each side of the limiting dimension, the square centred.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

namespace kelvo::app::DemoKachelGeometrie {

double massstab(double breite, double hoehe);
// The canvas point of a square point.
cad::CADPoint abbilden(const cad::CADPoint& p, double breite, double hoehe);

} // namespace kelvo::app::DemoKachelGeometrie
