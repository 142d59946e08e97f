// Section and elevation sheets.
#include "KelvoCAD/plan/CADAnsichtBlaetter.hpp"

#include "KelvoCAD/geometry/CADAnsichten.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::cad::CADAnsichtBlaetter {

namespace {

// Only builds the plan and leaves the document alone. The title serves both as the plan's name and
// in its settings.
CADPlan neuesBlatt(const CADDocument& d, const std::string& titel, PlanInhaltArt art) {
    CADPlan plan(UUID::generate(), titel,
                 PlanEinstellungen::ausQuelle(LeereStempelQuelle{}, d.vorlagenWerte().blattformat,
                                              Ausrichtung::quer, Massstab::m1_50, false, std::nullopt, titel,
                                              PlanEinstellungen::heutigesDatum(), true));
    plan.einstellungen.planArt = art;
    return plan;
}

// Both edits happen before pushWennGeaendert, so adding the plan and making it active are recorded
// together. The document stores the plan as JSON, so changing the returned CADPlan later does not
// change the stored one.
CADPlan aktivEinfuegen(CADWerkzeugController& c, const CADPlan& plan) {
    CADAenderung schritt(c);
    CADDocument& d = schritt.dokument();
    d.plaene.push_back(CADRohElement{zuJSON(plan)});
    d.aktiverPlanId = plan.id;
    schritt.pushWennGeaendert("cad.schritt.planAnlegen");
    return plan;
}

} // namespace

std::optional<CADPlan> schnittPlanAnlegen(CADWerkzeugController& c, const UUID& schnittId) {
    // The pointer leads into the document, so it is read for the last time before aktivEinfuegen
    // edits that document.
    const CADSchnitt* schnitt = c.dokument().schnitt(schnittId);
    if (!schnitt) return std::nullopt;
    CADResources::bundle();
    CADPlan plan =
        neuesBlatt(c.dokument(), ui::L10n::string("cad.schnitt.titel", schnitt->name, schnitt->name),
                   PlanInhaltArt::schnitt);
    // The section id must be set before aktivEinfuegen, which converts the plan to JSON as it
    // stands at that moment.
    plan.einstellungen.schnittId = schnitt->id;
    return aktivEinfuegen(c, plan);
}

std::optional<CADPlan> ansichtPlanAnlegen(CADWerkzeugController& c, Himmelsrichtung richtung) {
    const auto geschoss = c.aktivesGeschoss();
    const auto ansicht = CADAnsichten::fassadenAnsicht(
        c.dokument(), richtung, geschoss ? std::optional<UUID>(geschoss->id) : std::nullopt);
    // Checked before a plan is built, so an empty view leaves neither a sheet nor an undo step
    // behind.
    if (ansicht.waende.empty()) return std::nullopt;
    CADResources::bundle();
    CADPlan plan = neuesBlatt(c.dokument(), ui::L10n::string("cad.ansicht.titel", anzeige(richtung)),
                              PlanInhaltArt::ansicht);
    // As with the section id, the direction has to be in place before the plan is converted and
    // stored.
    plan.einstellungen.ansichtRichtung = richtung;
    return aktivEinfuegen(c, plan);
}

} // namespace kelvo::cad::CADAnsichtBlaetter
