// Free 2D elements: lines from the stroke, polylines point by point, arcs from centre and angles.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <cmath>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

std::optional<CADLinie> CADWerkzeugController::beendeAlsLinie() {
    const auto von = zeichneVon();
    const auto bis = zeichneBis();
    const auto strichEnde = [&] {
        zeichneVon.setze(std::nullopt);
        zeichneBis.setze(std::nullopt);
    };
    if (!von || !bis || *von == *bis) {
        strichEnde();
        return std::nullopt;
    }
    const auto ebene = aktiveEbene();
    if (!ebene) {
        diagnostics::KelvoLog::shared().error("cad_linie_ohne_ebene");
        strichEnde();
        return std::nullopt;
    }
    CADLinie vorlage(UUID(), ebene->id, *von, *bis, 0);
    CADAenderung schritt(*this);
    const auto l = ops::legeAn<CADLinie>(schritt.dokument(), vorlage);
    strichEnde();
    if (!l) return std::nullopt;
    schritt.push("cad.schritt.linieZeichnen");
    setzeAuswahl(CADAuswahl::linie(l->id));
    return *l;
}

void CADWerkzeugController::polyliniePunktHinzufuegen(const CADPoint& punkt, bool fang) {
    if (!imModell({punkt.x, punkt.y})) return;
    const auto& bisher = polyliniePunkte();
    const std::optional<CADPoint> vorher = bisher.empty() ? std::nullopt : std::optional(bisher.back());
    const CADPoint p = fang ? fangPunkt(punkt, vorher).punkt : punkt;
    polyliniePunkte.aendere([&](std::vector<CADPoint>& v) { v.push_back(p); });
    zeichneVon.setze(p);
    zeichneBis.setze(p);
}

std::optional<CADPolylinie> CADWerkzeugController::beendePolylinie(bool geschlossen) {
    const auto punkte = polyliniePunkte();
    const auto ebene = aktiveEbene();
    if (punkte.size() < 2 || !ebene) {
        polyliniePunkte.setze({});
        return std::nullopt;
    }
    CADPolylinie vorlage(UUID(), ebene->id, punkte, 0, geschlossen && punkte.size() > 2);
    CADAenderung schritt(*this);
    const auto pl = ops::legeAn<CADPolylinie>(schritt.dokument(), vorlage);
    polyliniePunkte.setze({});
    zeichneVon.setze(std::nullopt);
    zeichneBis.setze(std::nullopt);
    if (!pl) return std::nullopt;
    schritt.push("cad.schritt.polylinieZeichnen");
    setzeAuswahl(CADAuswahl::polylinie(pl->id));
    return *pl;
}

std::optional<CADBogen> CADWerkzeugController::bogenAnlegen(const CADPoint& mittelpunkt, double radius,
                                                            double startWinkelGrad,
                                                            std::optional<double> endWinkelGrad) {
    if (!(radius > 0) || !imModell({mittelpunkt.x, mittelpunkt.y, radius})) return std::nullopt;
    const auto ebene = aktiveEbene();
    if (!ebene) return std::nullopt;
    CADBogen vorlage(UUID(), ebene->id, mittelpunkt, radius, startWinkelGrad,
                     endWinkelGrad.value_or(startWinkelGrad + bogenWinkelOverride().value_or(90.0)), 0);
    bogenWinkelOverride.setze(std::nullopt);
    CADAenderung schritt(*this);
    const auto b = ops::legeAn<CADBogen>(schritt.dokument(), vorlage);
    if (!b) return std::nullopt;
    schritt.push("cad.schritt.bogenZeichnen");
    setzeAuswahl(CADAuswahl::bogen(b->id));
    return *b;
}

void CADWerkzeugController::bogenWinkelSetzen(double grad) {
    if (grad > 0 && grad <= 360) bogenWinkelOverride.setze(grad);
}

} // namespace kelvo::cad
