// Typed values while drawing or dragging: stroke lengths, handle offsets and angles, arc angles.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::cad {

CADMassErgebnis CADWerkzeugController::massEingabeVerarbeiten(const std::string& text) {
    const auto r = CADMassParser::millimeter(text, effektiveEinheit());
    if (!r.istMass()) {
        diagnostics::KelvoLog::shared().error("cad_masseingabe_ungueltig");
        return r;
    }
    wandLaengeSetzen(*r.mass());
    return r;
}

CADMassErgebnis CADWerkzeugController::massEingabeUebernehmen(const std::string& text) {
    const auto r = massEingabeVerarbeiten(text);
    if (!r.istMass() || !zeichneVon()) return r;
    switch (aktivesWerkzeug()) {
    case Werkzeug::polylinie:
        if (const auto bis = zeichneBis()) polyliniePunktHinzufuegen(*bis, false);
        break;
    case Werkzeug::linie:
        beendeAlsLinie();
        break;
    case Werkzeug::wand:
        beendeWand(wandDicke(), wandHoehe(), wandKettenzug());
        break;
    default:
        break;
    }
    return r;
}

CADMassErgebnis CADWerkzeugController::griffTippwertVerarbeiten(CADGriffArt g, const std::string& eingabe) {
    // An angle reads as millimetres with the default unit mm: a plain number is degrees, a unit
    // scales it like a length.
    const auto standard = g == CADGriffArt::drehung ? CADVorlagenWerte::Einheiten::mm : effektiveEinheit();
    const auto r = CADMassParser::millimeter(eingabe, standard);
    if (!r.istMass()) {
        diagnostics::KelvoLog::shared().error("cad_grifftipp_ungueltig");
        return r;
    }
    griffVerschieben(g, *r.mass());
    return r;
}

CADMassErgebnis CADWerkzeugController::bogenWinkelEingabeVerarbeiten(const std::string& text) {
    const auto r = CADMassParser::millimeter(text, CADVorlagenWerte::Einheiten::mm);
    if (!r.istMass()) {
        diagnostics::KelvoLog::shared().error("cad_bogenwinkel_ungueltig");
        return r;
    }
    const double w = *r.mass();
    if (!(w > 0) || w > 360) return CADMassErgebnis::alsFehler(CADMassFehler::Fall::ungueltigeEingabe);
    bogenWinkelOverride.setze(w);
    return r;
}

void CADWerkzeugController::hoverBewegt(const CADPoint& punkt) {
    if (zeichneVon()) aktualisiereEnde(punkt, true);
}

} // namespace kelvo::cad
