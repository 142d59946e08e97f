// Straight stairs, the document's purpose and calibrated image underlays.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADStandardName.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

// Needs both an active storey and an active layer. The record is filled in completely before the
// change is opened, and the stair is pushed and selected only if legeAn delivers it.
std::optional<CADTreppe> CADWerkzeugController::treppeAnlegen(const CADPoint& antritt,
                                                              std::optional<CADPoint> richtungPunkt,
                                                              double laufbreite) {
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        diagnostics::KelvoLog::shared().error("cad_treppe_ohne_geschoss");
        return std::nullopt;
    }
    CADTreppe t({}, geschoss->id, ebene->id, {}, {}, 0, 0, 0, std::nullopt, std::nullopt);
    // The stair list may be absent, which counts as 0, so the first stair gets number 1.
    const std::size_t vorhanden = dokument().treppen ? dokument().treppen->size() : 0;
    t.name = CADStandardName::text("cad.treppe.standardName", static_cast<std::int64_t>(vorhanden) + 1);
    t.antritt = antritt;
    // A direction point within 1.0 of the start gives no dependable angle, so the stair keeps the
    // one it was constructed with. From (0, 0) towards (0, 2000) the result is 90 degrees.
    if (richtungPunkt && richtungPunkt->abstand(antritt) > 1.0)
        t.richtungGrad =
            std::atan2(richtungPunkt->y - antritt.y, richtungPunkt->x - antritt.x) * 180.0 / std::numbers::pi;
    t.laufbreite = laufbreite;
    // The riser count is the height divided by 175, rounded: 2750 gives 15.7 and so 16 risers.
    // Anything rounding below 3 becomes 2; a height that is not a number also fails the
    // comparison, so it never reaches the integer cast.
    const double steigungen = std::round(CADTreppenGeometrie::hoehe(t, dokument()) / 175.0);
    t.steigungen = steigungen >= 3 ? static_cast<std::int64_t>(steigungen) : 2;

    CADAenderung schritt(*this);

    const auto neu = CADDokumentOperationen::legeAn<CADTreppe>(schritt.dokument(), t);
    if (!neu) return std::nullopt;
    schritt.push("cad.schritt.treppeAnlegen");
    setzeAuswahl(CADAuswahl::treppe(neu->id));
    return *neu;
}

void CADWerkzeugController::aktualisiereTreppe(const UUID& id,
                                               const std::function<void(CADTreppe&)>& aenderung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    const auto ergebnis = CADDokumentOperationen::aendere<CADTreppe>(
        d, id,
        [&](CADTreppe& neu) {
            // Taken before the caller's change runs, since neu is overwritten in place and the old
            // height would be lost.
            const auto hoeheVorher = neu.hoeheMm;
            aenderung(neu);
            if (neu.steigungen < 2) neu.steigungen = 2;
            // A width that is not a number could not be written to the document file; it is raised
            // like one below 300.
            if (!(neu.laufbreite >= 300)) neu.laufbreite = 300;
            // A height that is zero, negative or not a number falls back to the previous one: 2800
            // changed to -5 stays 2800. An invalid tread is cleared instead, and an empty height
            // is left empty.
            if (neu.hoeheMm && !(*neu.hoeheMm > 0)) neu.hoeheMm = hoeheVorher;
            if (neu.auftrittMm && !(*neu.auftrittMm > 0)) neu.auftrittMm.reset();
        },
        CADDokumentOperationen::geprueft);
    if (ergebnis == CADDokumentOperationen::CADAenderErgebnis::geaendert)
        schritt.push("cad.schritt.eigenschaft");
}

void CADWerkzeugController::treppeAuftrittNachRegel(const UUID& id) {
    // Goes through aktualisiereTreppe so that the same limits and the same undo handling apply as
    // for any other stair edit.
    aktualisiereTreppe(id, [](CADTreppe& t) { t.auftrittMm.reset(); });
}

void CADWerkzeugController::zweckSetzen(CADZweck zweck) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.zweck = zweck;
    schritt.push("cad.schritt.einstellung");
}

namespace {

// The first underlay with the id, changed in place; nothing for an unknown id.
void aendereUnterlage(CADDocument& d, const UUID& id, const std::function<void(CADUnterlage&)>& aenderung) {
    // The search only reads; bearbeiten is called for the match alone. The loop stops there, so a
    // later underlay with the same id stays unchanged.
    for (std::size_t i = 0; i < d.unterlagen.size(); ++i) {
        if (d.unterlagen[i].id != id) continue;
        aenderung(d.unterlagen.bearbeiten(i));
        return;
    }
}

} // namespace

void CADWerkzeugController::unterlageHinzufuegen(const CADUnterlage& unterlage) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // The underlay is appended as handed in, with the caller's id; the other underlay commands
    // find it by that id.
    d.unterlagen.push_back(unterlage);
    schritt.push("cad.schritt.unterlageEinfuegen");
}

void CADWerkzeugController::unterlageAktualisieren(const UUID& id, double massstabMmProPx) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // A scale of 0, below 0 or not finite would make the picture vanish or flip.
    if (std::isfinite(massstabMmProPx) && massstabMmProPx > 0) {
        // Scale and calibration mark are set together, so a rejected scale does not mark the
        // picture as calibrated.
        aendereUnterlage(d, id, [&](CADUnterlage& u) {
            u.massstabMmProPx = massstabMmProPx;
            u.kalibriert = true;
        });
    }
    schritt.push("cad.schritt.unterlageAendern");
}

void CADWerkzeugController::unterlageVerschieben(const UUID& id, const CADPoint& zu) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    aendereUnterlage(d, id, [&](CADUnterlage& u) {
        // The lock holds the position only; scale and opacity can still be changed while it is
        // set.
        if (!u.gesperrt) u.position = zu;
    });
    schritt.push("cad.schritt.unterlageAendern");
}

void CADWerkzeugController::unterlageDarstellungAendern(const UUID& id, std::optional<double> deckkraft,
                                                        std::optional<bool> gesperrt) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // An empty argument leaves its field as it is, so opacity and lock can be changed separately.
    // The lock is not consulted here, which is what allows a locked underlay to be unlocked again.
    aendereUnterlage(d, id, [&](CADUnterlage& u) {
        // Decided for underlays: opacity is clamped to 0…1 (an infinity becomes its bound); NaN names
        // no opacity and is ignored.
        if (deckkraft && !std::isnan(*deckkraft)) u.deckkraft = std::clamp(*deckkraft, 0.0, 1.0);
        if (gesperrt) u.gesperrt = *gesperrt;
    });
    schritt.push("cad.schritt.unterlageAendern");
}

void CADWerkzeugController::unterlageEntfernen(const UUID& id) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    // Removes every underlay with the id, whereas aendereUnterlage changes just the first.
    d.unterlagen.entferneWenn([&](const CADUnterlage& u) { return u.id == id; });
    schritt.push("cad.schritt.loeschen");
}

} // namespace kelvo::cad
