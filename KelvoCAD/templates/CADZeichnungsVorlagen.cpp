// The template table.
#include "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"

namespace kelvo::cad::CADZeichnungsVorlagen {

using E = CADVorlagenWerte::Einheiten;
using S = CADVorlagenWerte::Bemassungsstil;

CADVorlagenWerteVoll werte(CADZeichnungsVorlage fuer) {
    switch (fuer) {
    case CADZeichnungsVorlage::leeresBlatt:
        return {E::mm, std::nullopt, vorlagenBlattformat(fuer), std::nullopt};
    case CADZeichnungsVorlage::sanierungHausbau:
        return {E::m, 100.0, vorlagenBlattformat(fuer), S::klassisch};
    case CADZeichnungsVorlage::produktdesign:
        return {E::mm, 10.0, vorlagenBlattformat(fuer), S::modern};
    case CADZeichnungsVorlage::druck3D:
        return {E::mm, 1.0, vorlagenBlattformat(fuer), S::modern};
    }
    return standardWerte();
}

CADVorlagenWerteVoll standardWerte() {
    return werte(CADZeichnungsVorlage::leeresBlatt);
}

CADVorlagenWerteVoll vorlagenWerte(const CADDocument& dokument) {
    return werte(dokument.vorlage());
}

double mmFaktor(CADVorlagenWerte::Einheiten e) {
    switch (e) {
    case E::mm:
        return 1;
    case E::cm:
        return 10;
    case E::m:
        return 1000;
    }
    return 1;
}

bool zeigenBeimStart(const CADAssistentGedaechtnis& gedaechtnis) {
    return !(gedaechtnis.gesehen && gedaechtnis.gesehen());
}

} // namespace kelvo::cad::CADZeichnungsVorlagen
