#include "KelvoCADAppLib/tools/DemoKachelGeometrie.hpp"

#include <algorithm>

namespace kelvo::app::DemoKachelGeometrie {

double massstab(double breite, double hoehe) {
    return std::min((breite - 16) / 100, (hoehe - 16) / 100);
}

cad::CADPoint abbilden(const cad::CADPoint& p, double breite, double hoehe) {
    const double s = massstab(breite, hoehe);
    const double links = (breite - 100 * s) / 2;
    const double unten = hoehe - (hoehe - 100 * s) / 2;
    return {links + p.x * s, unten - p.y * s};
}

} // namespace kelvo::app::DemoKachelGeometrie
