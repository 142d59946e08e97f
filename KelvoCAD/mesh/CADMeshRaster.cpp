#include "KelvoCAD/mesh/CADMeshRaster.hpp"

#include <cmath>

namespace kelvo::cad::CADMeshRaster {

namespace {

std::optional<std::int64_t> zehntel(double c) {
    const double r = std::round(c * 10); // std::round rounds halves away from zero
    // 2^63 itself does not fit; every double below it does.
    if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(r);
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
