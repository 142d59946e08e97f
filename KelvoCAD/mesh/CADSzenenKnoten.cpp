/*
 * Takes a point one level up the node tree; the matrix's fourth column is not read.
 */
#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"

namespace kelvo::cad {

CADSzenenVektor CADSzenenKnoten::inEltern(const CADSzenenVektor& p) const {
    const auto& m = transform;
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

} // namespace kelvo::cad
