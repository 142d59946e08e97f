// Vertex welding on a 0.1 mm grid: points that should coincide compare equal after snapping.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::cad::CADMeshRaster {

// The grid cell of a point: each coordinate × 10, rounded half away from zero. None when a
// tenfold coordinate is not finite or does not fit a 64-bit integer.
std::optional<std::array<std::int64_t, 3>> rasterZelle(const CADPoint3D& p);

// "x:y:z" of the grid cell ("13:-1:20000" for (1.25, −0.05, 2000)); none as for rasterZelle.
std::optional<std::string> schweissSchluessel(const CADPoint3D& p);

// The point snapped to the grid (defined with the polyhedra, which weld their triangle keys with it);
// a coordinate beyond the grid stays as it is.
CADPoint3D schweissPunkt(const CADPoint3D& p);

} // namespace kelvo::cad::CADMeshRaster
