// The user coordinate system: an origin and a rotation relative to which points are given.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

namespace kelvo::cad {

struct CADBenutzerKS {
    CADPoint3D ursprung;
    double drehungGrad; // user x against plan x, counter-clockwise

    CADBenutzerKS(CADPoint3D ursprung, double drehungGrad)
        : ursprung(ursprung)
        , drehungGrad(drehungGrad) {}

    // Plan point → user coordinates.
    CADPoint relativ(const CADPoint& plan) const;
    CADPoint3D relativ(const CADPoint3D& plan) const; // z passes through
    // User coordinates → plan point.
    CADPoint welt(const CADPoint& benutzer) const;
    CADPoint3D welt(const CADPoint3D& benutzer) const;

    bool operator==(const CADBenutzerKS& o) const;
};

// Both members optional when reading: origin (0, 0, 0), rotation 0.
json::JSONValue kodiereJSON(const CADBenutzerKS& k, const JSONPfad& pfad);
CADBenutzerKS dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                            std::type_identity<CADBenutzerKS>);

} // namespace kelvo::cad
