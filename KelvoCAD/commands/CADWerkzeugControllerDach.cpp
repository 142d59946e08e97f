// Roof commands: roofs by drag, over a room, over an outline and by measure, their limited changes,
// and roof windows.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDachAnlage.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace kelvo::cad {

namespace {

// Creates roofs and roof windows and changes existing roofs. The creating commands settle storey,
// layer and ground plan, let neuesDach append the roof inside an open CADAenderung and hand the
// result to uebernimmNeuesDach, which pushes the step and selects the roof. dachAusRaum may pass
// its outline on to dachAusUmriss instead. A refusal at any point returns none without a push, so
// push must come only after the element exists.
constexpr double mindestDachfenster = 100;

using diagnostics::KelvoLog;
namespace ops = CADDokumentOperationen;

// "at least" written so that a NaN becomes the limit.
double mindestens(double wert, double grenze) {
    // std::max(wert, grenze) would give a NaN back, because it returns its first argument when the
    // comparison fails. With a limit of 100, 40 becomes 100 and 250 stays.
    return wert >= grenze ? wert : grenze;
}

std::string formText(CADDach::Form form) {
    return std::string(text(form));
}

// The new roof, appended to `d`; none on a refusal.
std::optional<CADDach> neuesDach(CADDocument& d, const ops::CADDachAnlage& anlage,
                                 const ops::CADDachGrundriss& grundriss, ops::CADDachMasse masse) {
    // The result holds either the roof or something else; the latter is dropped here, so callers
    // learn that it was refused but not why.
    auto ergebnis = ops::legeDachAn(d, anlage, grundriss, masse);
    if (auto* dach = std::get_if<CADDach>(&ergebnis)) return std::move(*dach);
    return std::nullopt;
}

} // namespace

// Takes the caller's open change by reference, so the push belongs to the same change in which the
// roof was appended. Without a roof neither the steps nor the selection are touched.
std::optional<CADDach> CADWerkzeugController::uebernimmNeuesDach(CADAenderung& schritt,
                                                                 std::optional<CADDach> dach) {
    if (!dach) return std::nullopt;
    schritt.push("cad.schritt.dachAnlegen");
    setzeAuswahl(CADAuswahl::dach(dach->id));
    return dach;
}

std::optional<CADDach> CADWerkzeugController::dachAnlegen(const CADPoint& ecke, const CADPoint& gegenEcke,
                                                          CADDach::Form form) {
    if (!imModell({ecke.x, ecke.y, gegenEcke.x, gegenEcke.y})) return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        KelvoLog::shared().error("cad_dach_ohne_geschoss");
        return std::nullopt;
    }
    CADAenderung schritt(*this);
    auto dach =
        neuesDach(schritt.dokument(), {.geschossId = geschoss->id, .ebeneId = ebene->id, .form = form},
                  ops::CADDachRechteck{ecke, gegenEcke}, ops::CADDachMasse::wieGegeben);
    return uebernimmNeuesDach(schritt, std::move(dach));
}

std::optional<CADDach> CADWerkzeugController::dachAusRaum(const UUID& raumId, CADDach::Form form) {
    const Raum* gefunden = nullptr;
    for (const auto& r : dokument().raeume) {
        if (r.id == raumId) {
            gefunden = &r;
            break;
        }
    }
    if (!gefunden) return std::nullopt;
    // A copy, because umriss is still read while the roof is being added to the document; a
    // reference into the room list would depend on that list staying put.
    const Raum raum = *gefunden;
    const auto& umriss = raum.umriss;
    if (umriss.size() < 3) return std::nullopt;

    // Any roof that could stand on the outline makes it a polygon roof; otherwise its bounding box.
    if (umriss.size() >= 5 && ops::dachUmrissTauglich(umriss, CADDach::Form::walmdach))
        return dachAusUmriss(umriss, form, raum.geschossId, raum.ebeneId);

    // The check for three corners guarantees a first one. A slanted room with corners (0, 0),
    // (4000, 500), (3500, 3500) and (-500, 3000) gets the box from (-500, 0) to (4000, 3500),
    // which is larger than the room.
    CADPoint min = umriss.front(), max = umriss.front();
    for (const auto& p : umriss) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    CADAenderung schritt(*this);
    auto dach =
        neuesDach(schritt.dokument(), {.geschossId = raum.geschossId, .ebeneId = raum.ebeneId, .form = form},
                  ops::CADDachRechteck{min, max}, ops::CADDachMasse::wieGegeben);
    return uebernimmNeuesDach(schritt, std::move(dach));
}

std::optional<CADDach> CADWerkzeugController::dachAusUmriss(const std::vector<CADPoint>& umriss,
                                                            CADDach::Form form,
                                                            std::optional<UUID> geschossId,
                                                            std::optional<UUID> ebeneId) {
    // An empty outline passes this loop untouched and is caught by the check further down.
    for (const auto& p : umriss)
        if (!imModell({p.x, p.y})) return std::nullopt;
    if (!geschossId) {
        if (const auto g = aktivesGeschoss()) geschossId = g->id;
    }
    if (!ebeneId) {
        if (const auto e = aktiveEbene()) ebeneId = e->id;
    }
    // Outside what its one caller passes: refused rather than a roof without outline or storey.
    if (umriss.empty() || !geschossId || !ebeneId) return std::nullopt;
    CADAenderung schritt(*this);
    auto dach = neuesDach(schritt.dokument(), {.geschossId = *geschossId, .ebeneId = *ebeneId, .form = form},
                          ops::CADDachUmriss{umriss, ops::CADUmrissRahmen::umgebendesRechteck},
                          ops::CADDachMasse::begrenzen);
    return uebernimmNeuesDach(schritt, std::move(dach));
}

std::optional<CADDach> CADWerkzeugController::dachNachMass(CADDach::Form form, const CADPoint& mitte,
                                                           double laenge, double breite, double neigungGrad,
                                                           double traufhoeheMm, double ueberstandMm,
                                                           std::optional<double> einzugMm) {
    // Not-a-number falls to the limits; what is beyond the model is refused.
    const auto oderNull = [](double v) { return std::isnan(v) ? 0.0 : v; };
    if (!imModell({mitte.x, mitte.y, oderNull(laenge), oderNull(breite), oderNull(traufhoeheMm),
                   oderNull(ueberstandMm), oderNull(einzugMm.value_or(0))}))
        return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        KelvoLog::shared().error("cad_dach_ohne_geschoss");
        return std::nullopt;
    }
    CADAenderung schritt(*this);
    auto neu = neuesDach(schritt.dokument(),
                         {.geschossId = geschoss->id,
                          .ebeneId = ebene->id,
                          .form = form,
                          .neigungGrad = neigungGrad,
                          .traufhoeheMm = traufhoeheMm,
                          .ueberstandMm = ueberstandMm,
                          .krueppelEinzugMm = einzugMm.value_or(0)},
                         ops::CADDachMass{mitte, laenge, breite}, ops::CADDachMasse::begrenzen);
    auto dach = uebernimmNeuesDach(schritt, std::move(neu));
    // Logged only once the roof exists, so refused attempts do not appear as actions.
    if (dach) KelvoLog::shared().action("cad_dach_designer_anlegen", {{"form", formText(form)}});
    return dach;
}

void CADWerkzeugController::aktualisiereDach(const UUID& id, const std::function<void(CADDach&)>& aenderung) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    const auto ergebnis = ops::aendere<CADDach>(
        d, id,
        [&](CADDach& neu) {
            aenderung(neu);
            // Runs after the caller's function and within the same edit, so whatever that function
            // set is limited before the result counts as a change.
            ops::begrenzeDach(neu);
        },
        ops::geprueft);
    // Any other result, such as an edit that was not applied, pushes no step.
    if (ergebnis == ops::CADAenderErgebnis::geaendert) schritt.push("cad.schritt.eigenschaft");
}

std::optional<Oeffnung> CADWerkzeugController::dachfensterAnlegen(const UUID& dachId, double u, double w,
                                                                  double breite, double hoehe) {
    // Checks the size as given; only afterwards are small values raised, so a width of 0 is
    // requested as 100.
    if (!imModell({u, w, breite, hoehe})) return std::nullopt;
    CADAenderung schritt(*this);
    const auto fenster =
        ops::legeDachfensterAn(schritt.dokument(), {.dachId = dachId,
                                                    .u = u,
                                                    .w = w,
                                                    .breite = mindestens(breite, mindestDachfenster),
                                                    .hoehe = mindestens(hoehe, mindestDachfenster)});
    if (!fenster) {
        KelvoLog::shared().error("cad_dachfenster_ausserhalb");
        return std::nullopt;
    }
    schritt.push("cad.schritt.dachfenster");
    setzeAuswahl(CADAuswahl::oeffnung(fenster->id));
    return *fenster;
}

// A roof window is an Oeffnung, so the general delete takes its id and no change is opened here.
void CADWerkzeugController::loescheDachfenster(const UUID& id) {
    loescheOeffnung(id);
}

} // namespace kelvo::cad
