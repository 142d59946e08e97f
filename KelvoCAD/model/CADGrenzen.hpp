// Axis-parallel plan bounds gathered point by point; empty until the first point.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::cad {

struct CADGrenzen {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    // A NaN coordinate leaves the bounds as they are.
    void nimm(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void nimm(const CADPoint& p) { nimm(p.x, p.y); }
    bool leer() const { return maxX < minX || maxY < minY; }
};

} // namespace kelvo::cad
