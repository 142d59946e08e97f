/*
 * Turns a point's grid cell into a text key, so equal cells give equal keys.
 */
#include "KelvoCAD/mesh/CADMeshRaster.hpp"

namespace kelvo::cad::CADMeshRaster {

std::optional<std::string> schweissSchluessel(const CADPoint3D& p) {
    const auto z = rasterZelle(p);
    if (!z) return std::nullopt;
    return std::to_string((*z)[0]) + ":" + std::to_string((*z)[1]) + ":" + std::to_string((*z)[2]);
}

} // namespace kelvo::cad::CADMeshRaster
