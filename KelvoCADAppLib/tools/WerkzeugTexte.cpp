#include "tools/WerkzeugTexte.hpp"

#include "MeasurementUnit.hpp"
#include "records/CADResources.hpp"

namespace kelvo::app {

void werkzeugTexteBereit() {
    cad::CADResources::bundle();
}

QString festkomma(double wert, int stellen) {
    return QString::fromStdString(ui::formatNumber(wert, stellen));
}

} // namespace kelvo::app
