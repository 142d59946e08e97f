// Straight stairs, the document's purpose and calibrated image underlays.
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoCAD/commands/CADStandardName.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

std::optional<CADTreppe> CADWerkzeugController::treppeAnlegen(const CADPoint& antritt,
                                                              std::optional<CADPoint> richtungPunkt,
                                                              double laufbreite) {
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        diagnostics::KelvoLog::shared().error("cad_treppe_ohne_geschoss");
        return std::nullopt;
    }
    CADTreppe t;
    t.id = UUID::generate();
    t.geschossId = geschoss->id;
    t.ebeneId = ebene->id;
    const std::size_t vorhanden = dokument().treppen ? dokument().treppen->size() : 0;
    t.name = CADStandardName::text("cad.treppe.standardName", static_cast<std::int64_t>(vorhanden) + 1);
    t.antritt = antritt;
    if (richtungPunkt && richtungPunkt->abstand(antritt) > 1.0)
        t.richtungGrad =
            std::atan2(richtungPunkt->y - antritt.y, richtungPunkt->x - antritt.x) * 180.0 / std::numbers::pi;
    t.laufbreite = laufbreite;
    const double steigungen = std::round(CADTreppenGeometrie::hoehe(t, dokument()) / 175.0);
    t.steigungen = steigungen >= 3 ? static_cast<std::int64_t>(steigungen) : 2;

    CADDocument d = dokument();
    if (!d.treppen) d.treppen.emplace();
    d.treppen->push_back(t);
    uebernehme(std::move(d));
    setzeAuswahl(CADAuswahl::treppe(t.id));
    return t;
}

void CADWerkzeugController::aktualisiereTreppe(const UUID& id,
                                               const std::function<void(CADTreppe&)>& aenderung) {
    CADDocument d = dokument();
    const auto ergebnis = CADDokumentOperationen::aendere<CADTreppe>(d, id, [&](CADTreppe& neu) {
        const auto hoeheVorher = neu.hoeheMm;
        aenderung(neu);
        if (neu.steigungen < 2) neu.steigungen = 2;
        if (!(neu.laufbreite >= 300)) neu.laufbreite = 300;
        if (neu.hoeheMm && !(*neu.hoeheMm > 0)) neu.hoeheMm = hoeheVorher;
        if (neu.auftrittMm && !(*neu.auftrittMm > 0)) neu.auftrittMm.reset();
    });
    if (ergebnis == CADDokumentOperationen::CADAenderung::geaendert) uebernehme(std::move(d));
}

void CADWerkzeugController::treppeAuftrittNachRegel(const UUID& id) {
    aktualisiereTreppe(id, [](CADTreppe& t) { t.auftrittMm.reset(); });
}

void CADWerkzeugController::zweckSetzen(CADZweck zweck) {
    CADDocument d = dokument();
    d.zweck = zweck;
    uebernehme(std::move(d));
}

namespace {

// The first underlay with the id, changed in place; nothing for an unknown id.
void aendereUnterlage(CADDocument& d, const UUID& id, const std::function<void(CADUnterlage&)>& aenderung) {
    for (std::size_t i = 0; i < d.unterlagen.size(); ++i) {
        if (d.unterlagen[i].id != id) continue;
        aenderung(d.unterlagen.bearbeiten(i));
        return;
    }
}

} // namespace

void CADWerkzeugController::unterlageHinzufuegen(const CADUnterlage& unterlage) {
    CADDocument d = dokument();
    d.unterlagen.push_back(unterlage);
    uebernehme(std::move(d));
}

void CADWerkzeugController::unterlageAktualisieren(const UUID& id, double massstabMmProPx) {
    CADDocument d = dokument();
    // A scale of 0, below 0 or not finite would make the picture vanish or flip.
    if (std::isfinite(massstabMmProPx) && massstabMmProPx > 0) {
        aendereUnterlage(d, id, [&](CADUnterlage& u) {
            u.massstabMmProPx = massstabMmProPx;
            u.kalibriert = true;
        });
    }
    uebernehme(std::move(d));
}

void CADWerkzeugController::unterlageVerschieben(const UUID& id, const CADPoint& zu) {
    CADDocument d = dokument();
    aendereUnterlage(d, id, [&](CADUnterlage& u) {
        if (!u.gesperrt) u.position = zu;
    });
    uebernehme(std::move(d));
}

void CADWerkzeugController::unterlageDarstellungAendern(const UUID& id, std::optional<double> deckkraft,
                                                        std::optional<bool> gesperrt) {
    CADDocument d = dokument();
    aendereUnterlage(d, id, [&](CADUnterlage& u) {
        if (deckkraft && !std::isnan(*deckkraft)) u.deckkraft = std::clamp(*deckkraft, 0.0, 1.0);
        if (gesperrt) u.gesperrt = *gesperrt;
    });
    uebernehme(std::move(d));
}

void CADWerkzeugController::unterlageEntfernen(const UUID& id) {
    CADDocument d = dokument();
    d.unterlagen.entferneWenn([&](const CADUnterlage& u) { return u.id == id; });
    uebernehme(std::move(d));
}

} // namespace kelvo::cad
