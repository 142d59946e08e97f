/*
 * Gives the unit normal and area of a closed polygon, whose last corner joins the first, and rids
 * it of repeated corners.
 */
#include "KelvoCAD/mesh/union/Grundlagen.hpp"

#include <cmath>

namespace kelvo::cad::CADWandUnion {

namespace phasen {

namespace {

// entdoppeln without a second list.
void entdoppelnAnOrt(std::vector<P>& polygon) {
    // Kept corners move forward over dropped ones; behalten never passes i, so no unread corner is
    // overwritten. A A B A becomes A B A here, and the loop at the end takes off the closing A.
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (behalten == 0 || !gleicheEcke(polygon[behalten - 1], polygon[i]))
            polygon[behalten++] = polygon[i];
    polygon.resize(behalten);
    while (polygon.size() >= 2 && gleicheEcke(polygon.front(), polygon.back()))
        polygon.pop_back();
}

} // namespace

} // namespace phasen

CADPoint3D newell(const std::vector<CADPoint3D>& polygon) {
    using namespace phasen;
    // Summed over all edges, so corners in a straight line do no harm; the winding sets the
    // direction. A counter-clockwise unit square in plan sums to (0, 0, 2), twice its area.
    P n{};
    const std::size_t m = polygon.size();
    for (std::size_t i = 0; i < m; ++i) {
        const P& a = polygon[i];
        const P& b = polygon[(i + 1) % m];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double l = std::sqrt(quadrat(n));
    // Written negated so that NaN also ends here, as does a polygon without corners or area.
    if (!(l > 1e-12)) return {0, 0, 1};
    return mal(n, 1 / l);
}

double flaeche(const std::vector<CADPoint3D>& polygon) {
    using namespace phasen;
    return flaecheVon(polygon);
}

std::vector<CADPoint3D> entdoppeln(const std::vector<CADPoint3D>& polygon) {
    using namespace phasen;
    std::vector<P> aus = polygon;
    entdoppelnAnOrt(aus);
    return aus;
}

} // namespace kelvo::cad::CADWandUnion
