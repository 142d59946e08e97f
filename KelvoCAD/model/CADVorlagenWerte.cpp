// The template table.
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

namespace kelvo::cad::CADZeichnungsAssistent {

using E = CADVorlagenWerte::Einheiten;
using S = CADVorlagenWerte::Bemassungsstil;

// Gives each drawing template its unit, grid, sheet format and dimension style from one switch;
// standardWerte asks it for the leeresBlatt row instead of repeating the values.
CADVorlagenWerte werte(CADZeichnungsVorlage fuer) {
    switch (fuer) {
    case CADZeichnungsVorlage::leeresBlatt:
        return {E::mm, std::nullopt, Blattformat::a4, std::nullopt};
    case CADZeichnungsVorlage::sanierungHausbau:
        return {E::m, 100.0, Blattformat::a3, S::klassisch};
    case CADZeichnungsVorlage::produktdesign:
        return {E::mm, 10.0, Blattformat::a3, S::modern};
    case CADZeichnungsVorlage::druck3D:
        return {E::mm, 1.0, Blattformat::a4, S::modern};
    }
    // Reached only by a value outside the enum, such as a cast integer. leeresBlatt must keep its
    // own case above, or the two functions would call each other endlessly.
    return standardWerte();
}

CADVorlagenWerte standardWerte() {
    return werte(CADZeichnungsVorlage::leeresBlatt);
}

} // namespace kelvo::cad::CADZeichnungsAssistent
