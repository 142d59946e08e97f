// The modify tools in the controller: one operation on a working copy of the document, stored as one
// undo step only when it succeeded, and a refusal published by its text key.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADVerformen.hpp"

#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::cad {

std::optional<CADVerformenFehler> CADWerkzeugController::wendeAenderungAn() {
    const auto& aktiv = aktiveAenderung();
    if (!aktiv) return std::nullopt;
    const auto art = CADAenderKatalog::art(*aktiv);
    if (!art) return std::nullopt;
    return verforme(*art, std::nullopt);
}

std::optional<CADVerformenFehler>
CADWerkzeugController::verforme(CADVerformenArt art, std::optional<CADAenderParameter> parameter) {
    CADAenderung schritt(*this);
    CADDocument& arbeit = schritt.dokument();
    const std::vector<CADAuswahl> menge = auswahlMenge();
    const CADAenderParameter p = parameter.value_or(aenderParameter());
    const std::string artText(text(art));
    try {
        const auto ergebnis = CADVerformen::anwenden(art, arbeit, menge, p);
        // A success that changes nothing (a factor of 1, a stretch by 0) takes no undo step and sets
        // no change mark: decided for every operation of the controller, over the snapshot the
        // operation would otherwise take.
        schritt.pushWennGeaendert("cad.schritt.verformen");
        aenderLetzterGrund.setze(std::nullopt);
        const bool neueAuswahl = art == CADVerformenArt::versatz || art == CADVerformenArt::abrunden ||
                                 art == CADVerformenArt::fase;
        if (neueAuswahl && !ergebnis.empty()) setzeAuswahl(ergebnis.back());
        diagnostics::KelvoLog::shared().action("cad_verformen", {{"art", artText}});
        return std::nullopt;
    } catch (const CADVerformenFehler& f) {
        const std::string schluessel(f.schluessel());
        aenderLetzterGrund.setze(schluessel);
        diagnostics::KelvoLog::shared().action("cad_verformen_abgewiesen",
                                               {{"art", artText}, {"grund", schluessel}});
        if (f.fall() == CADVerformenFehler::Fall::typNichtUnterstuetzt)
            aenderLetzterTyp.setze(f.typ());
        else
            aenderLetzterTyp.setze(std::nullopt);
        return f;
    }
}

} // namespace kelvo::cad
