// Unit factors and the start assistant's rule.
#include "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"

namespace kelvo::cad {

// Converts a drawing unit to millimetres, so 2.5 m gives 2.5 * 1000 = 2500 mm, and shows the start
// assistant until its memory reports it seen.
double CADZeichnungsVorlagen::mmFaktor(CADVorlagenWerte::Einheiten e) {
    switch (e) {
    case CADVorlagenWerte::Einheiten::mm:
        return 1;
    case CADVorlagenWerte::Einheiten::cm:
        return 10;
    case CADVorlagenWerte::Einheiten::m:
        return 1000;
    }
    // A value that matches no case counts as millimetres.
    return 1;
}

bool CADAssistentStart::zeigenBeimStart(const CADAssistentGedaechtnis& gedaechtnis) {
    return !gedaechtnis.gesehen();
}

} // namespace kelvo::cad
