#include "KelvoCADAppLib/inspectors/LinieMassRechnung.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <cmath>

namespace kelvo::app::LinieMassRechnung {

void setzeLaenge(cad::CADWerkzeugController& controller, const UUID& linie, double laenge) {
    if (!std::isfinite(laenge) || laenge <= 0) return;
    const auto& linien = controller.dokument().linien;
    const auto i = linien.indexVon(linie);
    if (!i) return;
    const double alt = linien[*i].laenge();
    if (alt <= 1e-9 || std::abs(alt - laenge) <= 1e-9) return;
    const double f = laenge / alt;
    controller.aktualisiereLinie(linie, [f](cad::CADLinie& l) {
        l.ende = {l.start.x + (l.ende.x - l.start.x) * f, l.start.y + (l.ende.y - l.start.y) * f};
    });
}

} // namespace kelvo::app::LinieMassRechnung
