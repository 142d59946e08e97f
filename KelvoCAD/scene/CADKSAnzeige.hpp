// Orientation aids of the 3D scene under one container: a marker at the model origin, three arrows
// along x, y and z (red, green, blue), and a ground grid under the model. Their size follows the
// model's plan extent, the grid spacing the document's grid. Also the 2D canvas's origin cross.
#pragma once

#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <string_view>
#include <vector>

namespace kelvo::cad::CADKSAnzeige {

inline constexpr std::string_view containerName = "kelvocad.ks";
inline constexpr std::string_view ursprungName = "kelvocad.ursprung";
inline constexpr std::string_view gizmoName = "kelvocad.gizmo";
inline constexpr std::string_view rasterName = "kelvocad.raster";

// Plan extent in mm; always contains the origin.
struct Ausdehnung {
    double minX;
    double minY;
    double maxX;
    double maxY;

    Ausdehnung(double minX, double minY, double maxX, double maxY)
        : minX(minX)
        , minY(minY)
        , maxX(maxX)
        , maxY(maxY) {}
    bool operator==(const Ausdehnung&) const = default;
};

// The container with the origin marker, the arrows and the grid, in that order. The grid's lines lie
// in the plane z = 0, two vertices per line, first those parallel to y.
CADSzenenKnoten knoten(const CADDocument& dokument);

// (−L′, 0), (L′, 0), (0, −L′), (0, L′) with L′ = max(100, laenge): horizontal, then vertical stroke.
std::vector<CADPoint> ursprungsMarke2D(double laenge);

} // namespace kelvo::cad::CADKSAnzeige
