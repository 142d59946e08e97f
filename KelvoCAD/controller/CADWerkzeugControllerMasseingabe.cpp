// Typed values while drawing or dragging: stroke lengths, handle offsets and angles, arc angles.
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace {
// An angle is a plain number: any unit word or foot/inch mark makes it a length.
bool hatEinheit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '\'' || c == '"' || b >= 0x80;
    });
}

CADMassErgebnis alsWinkel(const std::string& text) {
    auto r = CADMassParser::millimeter(text, CADVorlagenWerte::Einheiten::mm);
    if (r.istMass() && hatEinheit(text))
        return CADMassErgebnis::alsFehler(CADMassFehler::Fall::ungueltigeEingabe);
    return r;
}
} // namespace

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
    const bool winkel = g == CADGriffArt::drehung;
    const auto r = winkel ? alsWinkel(eingabe) : CADMassParser::millimeter(eingabe, effektiveEinheit());
    if (!r.istMass()) {
        diagnostics::KelvoLog::shared().error("cad_grifftipp_ungueltig");
        return r;
    }
    griffVerschieben(g, *r.mass());
    return r;
}

CADMassErgebnis CADWerkzeugController::bogenWinkelEingabeVerarbeiten(const std::string& text) {
    const auto r = alsWinkel(text);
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
