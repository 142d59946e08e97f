/*
 * Turns each sheet edit into one call of aendere, which receives the controller, the key naming
 * the step and a lambda that changes the document. Edits inside a sheet go through bearbeite,
 * which reads the stored JSON entry into a CADPlan, changes it and writes it back at the same
 * index. Adding and removing sheets or sheet sets is left to CADPlanBearbeitung. The result of
 * aendere is handed back to the caller.
 */
#include "KelvoCAD/plan/CADPlanSchritte.hpp"

#include "KelvoCAD/controller/CADAenderung.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"

namespace kelvo::cad::CADPlanSchritte {

namespace {

// The sheet of that id changed in place; nothing when it is gone or its entry does not read.
void bearbeite(CADDocument& d, const UUID& id, const std::function<void(CADPlan&)>& f) {
    const auto i = CADPlanBearbeitung::index(d, id);
    if (!i) return;
    std::optional<CADPlan> plan;
    try {
        // Only the reading is guarded. The change itself runs after the try block, so an exception
        // thrown by f reaches the caller instead of passing for an unreadable entry.
        plan = ausJSON<CADPlan>(d.plaene[*i].json);
    } catch (const std::exception&) {
        return;
    }
    f(*plan);
    CADPlanBearbeitung::ersetze(d, *i, *plan);
}

} // namespace

bool aktiviere(CADWerkzeugController& c, const UUID& planId) {
    // It was decided that a call changing nothing takes no undo step: choosing the active sheet again
    // is none.
    return aendere(c, "cad.schritt.einstellung", [&](CADDocument& d) { d.aktiverPlanId = planId; });
}

bool legeVorlagenPlanAn(CADWerkzeugController& c, std::optional<Blattformat> format, Ausrichtung ausrichtung,
                        std::optional<Massstab> massstab, const PlanStempelQuelle* quelle) {
    return aendere(c, "cad.schritt.planAnlegen", [&](CADDocument& d) {
        // The number comes from the count of stored entries: with three sheets present the new one
        // gets 4.
        const auto plan = CADPlan::neuerVorlagenPlan(static_cast<int>(d.plaene.size()) + 1,
                                                     format.value_or(CADPlanBearbeitung::vorlagenFormat(d)),
                                                     ausrichtung, massstab, quelle, std::nullopt);
        CADPlanBearbeitung::anhaengen(d, plan);
    });
}

bool loesche(CADWerkzeugController& c, const UUID& planId) {
    // The try encloses the whole step, so an exception raised while removing the sheet is reported
    // as no change.
    try {
        return aendere(c, "cad.schritt.loeschen",
                       [&](CADDocument& d) { CADPlanBearbeitung::loesche(d, planId); });
    } catch (const std::exception&) {
        return false;
    }
}

bool legeBlattsatzAn(CADWerkzeugController& c) {
    return aendere(c, "cad.schritt.planAnlegen", [](CADDocument& d) {
        // With no sheets the lambda leaves the document as it is, and no step results.
        if (!d.plaene.empty()) CADPlanBearbeitung::neuerBlattsatz(d);
    });
}

bool loescheBlattsatz(CADWerkzeugController& c, const UUID& satzId) {
    return aendere(c, "cad.schritt.loeschen",
                   [&](CADDocument& d) { CADPlanBearbeitung::loescheBlattsatz(d, satzId); });
}

bool aendereEinstellungen(CADWerkzeugController& c, const UUID& planId,
                          const std::function<void(PlanEinstellungen&)>& aenderung) {
    return aendere(c, "cad.schritt.eigenschaft", [&](CADDocument& d) {
        // aenderung runs before this call returns and only if the sheet could be read, so it may
        // capture the caller's locals by reference.
        bearbeite(d, planId, [&](CADPlan& p) { aenderung(p.einstellungen); });
    });
}

bool benenne(CADWerkzeugController& c, const UUID& planId, const std::string& name) {
    if (name.empty()) return false;
    return aendere(c, "cad.schritt.eigenschaft", [&](CADDocument& d) {
        bearbeite(d, planId, [&](CADPlan& p) {
            p.name = name;
            // The title block prints einstellungen.titel, not name, so both have to be set
            // together.
            p.einstellungen.titel = name;
        });
    });
}

} // namespace kelvo::cad::CADPlanSchritte
