// Dormer and gable commands: add them to a roof under their refusal rules, change them, delete gables.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDachAnbau.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADStandardName.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::cad {

using diagnostics::KelvoLog;

// An unknown roof and a refusal by legeGaubeAn both leave g empty, so the two cases share one log
// key and the same empty result. An undo step is pushed only once the dormer exists.
std::optional<CADGaube> CADWerkzeugController::gaubeAnlegen(const UUID& dachId, CADGaube::Typ typ,
                                                            double uMitte, double wMitte, double breite,
                                                            double tiefe, double hoehe) {
    const auto roof = ::kelvo::cad::dach(dokument(), dachId);
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The number in the default name counts the dormers of the whole document, not those of this
    // roof: with 2 dormers present the new one gets number 3. It is worked out as an argument,
    // before legeGaubeAn runs, so the new dormer is not yet part of the count.
    const auto g = roof ? CADDachAnbau::legeGaubeAn(
                              d, *roof,
                              {.typ = typ,
                               .uMitte = uMitte,
                               .wMitte = wMitte,
                               .breite = breite,
                               .tiefe = tiefe,
                               .hoehe = hoehe,
                               .name = CADStandardName::text(
                                   "cad.gaube.standardName",
                                   static_cast<std::int64_t>(listenzugriff::anzahl(dokument().gauben)) + 1)},
                              CADDachAnbau::CADGaubenMasse::begrenzen)
                        : std::nullopt;
    if (!g) {
        KelvoLog::shared().error("cad_gaube_ausserhalb");
        return std::nullopt;
    }
    schritt.push("cad.schritt.gaubeAnlegen");
    return g;
}

void CADWerkzeugController::aktualisiereGaube(const UUID& id,
                                              const std::function<void(CADGaube&)>& aenderung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The change is pushed only when aendereGaube reports success; a refused edit leaves no undo
    // step behind.
    if (CADDachAnbau::aendereGaube(d, id, aenderung)) schritt.push("cad.schritt.eigenschaft");
}

std::optional<CADGiebel> CADWerkzeugController::giebelAnlegen(const UUID& dachId, int seite,
                                                              CADGiebel::Stil stil) {
    const auto roof = ::kelvo::cad::dach(dokument(), dachId);
    // The missing roof is turned away before the change is opened, because both the creation and
    // the log entry for a wrong form read from *roof.
    if (!roof) {
        KelvoLog::shared().error("cad_giebel_ohne_dach");
        return std::nullopt;
    }
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    auto ergebnis = CADDachAnbau::giebelAnlegen(d, *roof, seite, stil);
    // The result holds either a refusal or the new gable; get_if yields null for the gable, and
    // the code then runs on to the push.
    if (const auto* grund = std::get_if<CADDachAnbau::GiebelAblehnung>(&ergebnis)) {
        // Only falscheForm has a message of its own, with the form of the roof. Any other refusal
        // is logged as a gable already present, so a new kind of refusal needs its own branch
        // here.
        if (*grund == CADDachAnbau::GiebelAblehnung::falscheForm)
            KelvoLog::shared().error("cad_giebel_falsche_form", {{"form", std::string(text(roof->form))}});
        else
            KelvoLog::shared().error("cad_giebel_bereits_vorhanden");
        return std::nullopt;
    }
    schritt.push("cad.schritt.giebelAnlegen");
    // std::get throws when the variant holds another type; the return in the refusal branch above
    // rules that out.
    return std::get<CADGiebel>(std::move(ergebnis));
}

void CADWerkzeugController::aktualisiereGiebel(const UUID& id,
                                               const std::function<void(CADGiebel&)>& aenderung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The edit runs as a checked one, and any result other than geaendert pushes no undo step.
    if (CADDokumentOperationen::aendere<CADGiebel>(d, id, aenderung, CADDokumentOperationen::geprueft) ==
        CADDokumentOperationen::CADAenderErgebnis::geaendert)
        schritt.push("cad.schritt.eigenschaft");
}

void CADWerkzeugController::loescheGiebel(const UUID& id) {
    // An unknown id returns before the change is opened, so a deletion that would remove nothing
    // takes no undo step.
    if (!listenzugriff::index(dokument().giebel, id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    listenzugriff::entferne(d.giebel, id);
    schritt.push("cad.schritt.loeschen");
}

} // namespace kelvo::cad
