/*
 * Loads the CAD module's text bundle on request and passes number formatting on as a QString.
 */
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo::app {

void werkzeugTexteBereit() {
    cad::CADResources::bundle();
}

QString festkomma(double wert, int stellen) {
    return QString::fromStdString(ui::formatNumber(wert, stellen));
}

} // namespace kelvo::app
