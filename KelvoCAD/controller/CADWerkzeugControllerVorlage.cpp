// Drawing templates: the grid and display unit a template gives the controller.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

std::optional<double> CADWerkzeugController::vorlagenRaster(CADZeichnungsVorlage vorlage) {
    switch (vorlage) {
    case CADZeichnungsVorlage::leeresBlatt:
        return std::nullopt;
    case CADZeichnungsVorlage::sanierungHausbau:
        return 100.0;
    case CADZeichnungsVorlage::produktdesign:
        return 10.0;
    case CADZeichnungsVorlage::druck3D:
        return 1.0;
    }
    return std::nullopt;
}

void CADWerkzeugController::vorlageAnwenden(CADZeichnungsVorlage v) {
    mutiereDokument([&](CADDocument& d) { d.zeichnungsvorlage = std::string(text(v)); });
    fangRasterMm.setze(vorlagenRaster(v));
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
    fangRasterMm.setze(vorlagenRaster(vorlage));
    anzeigeEinheiten.setze(vorlage == CADZeichnungsVorlage::leeresBlatt
                               ? leeresBlattEinheit
                               : CADZeichnungsAssistent::werte(vorlage).einheiten);
    ksAktiv.setze(d.benutzerKSAktiv.value_or(d.benutzerKS.has_value()));
}

} // namespace kelvo::cad
