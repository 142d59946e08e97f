// Plan and space points in millimetres: plan x to the right, y upwards, z up.
#pragma once

#include <cmath>

namespace kelvo::cad {

struct CADPoint {
    double x = 0;
    double y = 0;

    double abstand(const CADPoint& zu) const { return std::hypot(zu.x - x, zu.y - y); }
    // Exact comparison: no tolerance, NaN never equal.
    bool operator==(const CADPoint&) const = default;
};

struct CADPoint3D {
    double x = 0;
    double y = 0;
    double z = 0;

    double abstand(const CADPoint3D& zu) const {
        const double dx = zu.x - x, dy = zu.y - y, dz = zu.z - z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    bool operator==(const CADPoint3D&) const = default;
};

} // namespace kelvo::cad
