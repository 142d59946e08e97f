// The one limit of the model: coordinates and lengths lie no farther than 1000 km from zero, so sums,
// products and areas of a few of them stay finite and exact enough.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <cmath>
#include <initializer_list>

namespace kelvo::cad::CADModellGrenze {

inline constexpr double mm = 1e9;
// The smallest measure a length, thickness or height of the model may have: below it, mesh sections
// and welds take two points for one and every measure text shows 0.
inline constexpr double kleinstesMass = 1e-3;

inline bool imModell(double wert) {
    return std::isfinite(wert) && std::fabs(wert) <= mm;
}

// Greater than 0 in the model's sense: at least its smallest measure (never true for not-a-number).
inline bool positiv(double wert) {
    return wert >= kleinstesMass;
}

inline bool imModell(const CADPoint& p) {
    return imModell(p.x) && imModell(p.y);
}

inline bool imModell(std::initializer_list<double> werte) {
    for (double w : werte)
        if (!imModell(w)) return false;
    return true;
}

} // namespace kelvo::cad::CADModellGrenze
