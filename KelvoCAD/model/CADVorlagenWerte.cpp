// The template values the model reads.
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

namespace kelvo::cad::CADZeichnungsAssistent {

CADVorlagenWerte werte(CADZeichnungsVorlage fuer) {
    CADVorlagenWerte w;
    w.einheiten = fuer == CADZeichnungsVorlage::sanierungHausbau ? CADVorlagenWerte::Einheiten::m
                                                                 : CADVorlagenWerte::Einheiten::mm;
    return w;
}

} // namespace kelvo::cad::CADZeichnungsAssistent
