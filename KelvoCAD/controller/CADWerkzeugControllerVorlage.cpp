// Drawing templates: the grid and display unit a template gives the controller.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

void CADWerkzeugController::vorlageAnwenden(CADZeichnungsVorlage v) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.zeichnungsvorlage = std::string(text(v));
    schritt.pushWennGeaendert("cad.schritt.einstellung");
    fangRasterMm.setze(CADZeichnungsAssistent::werte(v).rasterMm);
    anzeigeEinheiten.setze(v == CADZeichnungsVorlage::leeresBlatt
                               ? leeresBlattEinheit
                               : CADZeichnungsAssistent::werte(v).einheiten);
}

void CADWerkzeugController::leeresBlattEinheitSetzen(CADVorlagenWerte::Einheiten e) {
    leeresBlattEinheit = e;
    if (!dokument().zeichnungsvorlage) anzeigeEinheiten.setze(e);
}

void CADWerkzeugController::dokumentVorlageUebernehmen() {
    const CADDocument& d = dokument();
    std::optional<CADZeichnungsVorlage> v;
    if (d.zeichnungsvorlage) v = ausText<CADZeichnungsVorlage>(*d.zeichnungsvorlage);
    const auto vorlage = v.value_or(CADZeichnungsVorlage::leeresBlatt);
    fangRasterMm.setze(CADZeichnungsAssistent::werte(vorlage).rasterMm);
    anzeigeEinheiten.setze(vorlage == CADZeichnungsVorlage::leeresBlatt
                               ? leeresBlattEinheit
                               : CADZeichnungsAssistent::werte(vorlage).einheiten);
    ksAktiv.setze(d.benutzerKSAktiv.value_or(d.benutzerKS.has_value()));
}

} // namespace kelvo::cad
