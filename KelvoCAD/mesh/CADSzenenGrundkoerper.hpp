// Round primitives of the scene layer (sphere, cylinder, cone) and the triangles every solid
// primitive stands for, so that the renderer and the hit test see the same surface.
#pragma once

#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"

#include <cstdint>
#include <vector>

namespace kelvo::cad::CADSzenenGrundkoerper {

CADSzenenGeometrie kugel(double radius, CADSzenenMaterialZeiger material);
CADSzenenGeometrie zylinder(double radius, double hoehe, CADSzenenMaterialZeiger material);
CADSzenenGeometrie kegel(double radiusOben, double radiusUnten, double hoehe,
                         CADSzenenMaterialZeiger material);

struct Netz {
    std::vector<CADSzenenVektor> ecken;
    std::vector<CADSzenenVektor> normalen; // one per corner
    std::vector<std::int32_t> indizes;     // three per triangle, counter-clockwise from outside
};

// The surface of a box, sphere, cylinder or cone in its own frame; empty for triangle and line
// geometries and for sizes that are not positive and finite.
Netz netz(const CADSzenenGeometrie& g);

} // namespace kelvo::cad::CADSzenenGrundkoerper
