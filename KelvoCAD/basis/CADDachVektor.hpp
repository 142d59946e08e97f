// Small vector arithmetic on plan and space points, shared by the roof, dormer and gable files.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <cmath>

namespace kelvo::cad::dachvektor {

inline CADPoint vPlus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
inline CADPoint vMinus(const CADPoint& a, const CADPoint& b) {
    return {a.x - b.x, a.y - b.y};
}
inline CADPoint vMal(const CADPoint& a, double s) {
    return {a.x * s, a.y * s};
}
inline double vSkalar(const CADPoint& a, const CADPoint& b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies counter-clockwise of a, 0 when the two are parallel: (1, 0) and (0, 1) give
// 1, swapped they give -1. The amount is twice the area of the triangle they span.
inline double vKreuz(const CADPoint& a, const CADPoint& b) {
    return a.x * b.y - a.y * b.x;
}
inline double vLaenge(const CADPoint& a) {
    return std::hypot(a.x, a.y);
}

inline CADPoint3D vPlus(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline CADPoint3D vMinus(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline CADPoint3D vMal(const CADPoint3D& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
// Right-handed: the x axis crossed with the y axis gives (0, 0, 1). Swapping the arguments flips
// the result, so their order decides which side a normal points to.
inline CADPoint3D vKreuz(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double vLaenge(const CADPoint3D& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

} // namespace kelvo::cad::dachvektor
