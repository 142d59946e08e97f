/*
 * Hands a length to the line's field path, which does all the checking and moving; nothing is
 * tested here.
 */
#include "KelvoCADAppLib/inspectors/LinieMassRechnung.hpp"

#include "KelvoCAD/operations/CADZahlFeld.hpp"

namespace kelvo::app::LinieMassRechnung {

void setzeLaenge(cad::CADWerkzeugController& controller, const UUID& linie, double laenge) {
    cad::zahl_feld_weg::linieLaenge.setze(controller, linie, laenge);
}

} // namespace kelvo::app::LinieMassRechnung
