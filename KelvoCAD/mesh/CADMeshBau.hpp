// Appending flat-shaded triangles to a mesh's lists: shared by every mesh producer.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/mesh/CADMesh.hpp"

#include <cmath>
#include <optional>

namespace kelvo::cad::meshbau {

inline CADPoint3D plus(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline CADPoint3D minus(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline CADPoint3D mal(const CADPoint3D& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double skalar(const CADPoint3D& a, const CADPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline CADPoint3D kreuz(const CADPoint3D& a, const CADPoint3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double laenge(const CADPoint3D& a) {
    return std::sqrt(skalar(a, a));
}
// (b − a) × (c − a)
inline CADPoint3D flaechenNormale(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c) {
    return kreuz(minus(b, a), minus(c, a));
}

// Positions and normals of one mesh under construction.
struct Dreiecke {
    std::vector<double> positionen;
    std::vector<double> normalen;

    void ecke(const CADPoint3D& p, const CADPoint3D& n) {
        positionen.insert(positionen.end(), {p.x, p.y, p.z});
        normalen.insert(normalen.end(), {n.x, n.y, n.z});
    }
    void dreieck(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c, const CADPoint3D& n) {
        ecke(a, n);
        ecke(b, n);
        ecke(c, n);
    }
    // With its own face normal; nothing when the normal is not longer than `grenze`.
    bool mitNormale(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c, double grenze = 1e-12) {
        const CADPoint3D n = flaechenNormale(a, b, c);
        const double l = laenge(n);
        if (!(l > grenze)) return false;
        dreieck(a, b, c, mal(n, 1 / l));
        return true;
    }
    // Turned so that its normal points away from `mitte` (kept when the test is exactly 0).
    bool vonMitteWeg(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c, const CADPoint3D& mitte,
                     double grenze = 1e-12) {
        const CADPoint3D n = flaechenNormale(a, b, c);
        const double l = laenge(n);
        if (!(l > grenze)) return false;
        const CADPoint3D e = mal(n, 1 / l);
        if (skalar(e, minus(a, mitte)) >= 0) {
            dreieck(a, b, c, e);
        } else {
            dreieck(a, c, b, mal(e, -1));
        }
        return true;
    }
    bool leer() const { return positionen.empty(); }
};

} // namespace kelvo::cad::meshbau
