// Vertex welding on a 0.1 mm grid: points that should coincide compare equal after snapping.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::cad::CADMeshRaster {

namespace detail {

// Rounded halves away from zero, as std::round does, but without its library call: the unions of a
// big plan ask for millions of cells. Below 2^52 the cast truncates and the rest is exact; above, every
// double is whole already.
inline std::optional<std::int64_t> zehntel(double c) {
    const double r = c * 10;
    // 2^63 itself does not fit; every double below it does (a NaN fails both).
    if (!(r < 9223372036854775808.0 && r >= -9223372036854775808.0)) return std::nullopt;
    auto ganz = static_cast<std::int64_t>(r);
    const double rest = r - static_cast<double>(ganz);
    if (rest >= 0.5)
        ++ganz;
    else if (rest <= -0.5)
        --ganz;
    return ganz;
}

} // namespace detail

// The grid cell of a point: each coordinate × 10, rounded half away from zero. None when a
// tenfold coordinate is not finite or does not fit a 64-bit integer. Inline: the unions compare
// cells in their innermost loops.
inline std::optional<std::array<std::int64_t, 3>> rasterZelle(const CADPoint3D& p) {
    const auto x = detail::zehntel(p.x), y = detail::zehntel(p.y), z = detail::zehntel(p.z);
    if (!x || !y || !z) return std::nullopt;
    return std::array<std::int64_t, 3>{*x, *y, *z};
}

// "x:y:z" of the grid cell ("13:-1:20000" for (1.25, −0.05, 2000)); none as for rasterZelle.
std::optional<std::string> schweissSchluessel(const CADPoint3D& p);

// The point snapped to the grid (defined with the polyhedra, which weld their triangle keys with it);
// a coordinate beyond the grid stays as it is.
CADPoint3D schweissPunkt(const CADPoint3D& p);

} // namespace kelvo::cad::CADMeshRaster
