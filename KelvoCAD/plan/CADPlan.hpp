// Stored plan sheets and sheet sets, typed from the document's raw "plaene" and "blattsaetze" lists,
// and the document's lookups over them. Lookups never fail; ids that name nothing are skipped.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADPlan {
    CADPlan(UUID id, std::string name, PlanEinstellungen einstellungen);

    UUID id;
    std::string name;
    PlanEinstellungen einstellungen;

    // A new sheet named after its format and orientation; not added to any document.
    static CADPlan neuerVorlagenPlan(int nummer, Blattformat blattformat, Ausrichtung ausrichtung,
                                     std::optional<Massstab> massstab, const PlanStempelQuelle* quelle,
                                     std::optional<UUID> geschossId);
    bool operator==(const CADPlan&) const = default;
};

struct CADBlattsatz {
    CADBlattsatz(UUID id, std::string name, std::vector<UUID> planIds);

    UUID id;
    std::string name;
    std::vector<UUID> planIds; // page order; may name missing plans or one plan twice
    bool operator==(const CADBlattsatz&) const = default;
};

// Missing or null members take defaults (a fresh id; settings titled with the plan's name);
// members of the wrong type fail.
json::JSONValue kodiereJSON(const CADPlan& p, const JSONPfad& pfad);
CADPlan dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPlan>);
json::JSONValue kodiereJSON(const CADBlattsatz& b, const JSONPfad& pfad);
CADBlattsatz dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBlattsatz>);

namespace CADPlaene {

// Every stored plan in sheet-list order. Throws CADJSONFehler for a malformed plan.
std::vector<CADPlan> alle(const CADDocument& dokument);
std::vector<CADBlattsatz> blattsaetze(const CADDocument& dokument);
// The plan named by aktiverPlanId, else the first plan; none without plans.
std::optional<CADPlan> aktiverPlan(const CADDocument& dokument);
std::optional<CADPlan> plan(const CADDocument& dokument, const UUID& id);
std::optional<CADBlattsatz> blattsatz(const CADDocument& dokument, const UUID& id);
// The set's plans in page order; missing ids skipped, repeated ids repeated.
std::vector<CADPlan> plaeneFuer(const CADDocument& dokument, const CADBlattsatz& satz);

} // namespace CADPlaene

} // namespace kelvo::cad
