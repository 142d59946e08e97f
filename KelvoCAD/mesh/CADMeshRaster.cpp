#include "KelvoCAD/mesh/CADMeshRaster.hpp"

#include <cmath>

namespace kelvo::cad::CADMeshRaster {

namespace {

// Rounded halves away from zero, as std::round does, but without its library call: the unions of a
// big plan ask for millions of cells. Below 2^52 the cast truncates and the rest is exact; above, every
// double is whole already.
std::optional<std::int64_t> zehntel(double c) {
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

} // namespace

std::optional<std::array<std::int64_t, 3>> rasterZelle(const CADPoint3D& p) {
    const auto x = zehntel(p.x), y = zehntel(p.y), z = zehntel(p.z);
    if (!x || !y || !z) return std::nullopt;
    return std::array<std::int64_t, 3>{*x, *y, *z};
}

std::optional<std::string> schweissSchluessel(const CADPoint3D& p) {
    const auto z = rasterZelle(p);
    if (!z) return std::nullopt;
    return std::to_string((*z)[0]) + ":" + std::to_string((*z)[1]) + ":" + std::to_string((*z)[2]);
}

} // namespace kelvo::cad::CADMeshRaster
