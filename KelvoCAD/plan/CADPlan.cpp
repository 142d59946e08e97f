#include "KelvoCAD/plan/CADPlan.hpp"

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::cad {

namespace {

const json::JSONObject& objekt(const json::JSONValue& v, const JSONPfad& pfad) {
    return cadjson::alsObjekt(v, pfad);
}

bool fehltOderNull(const json::JSONObject& o, std::string_view name) {
    const auto* m = o.get(name);
    return !m || m->isNull();
}

// The settings of a decoded plan without any: titled with the plan's name, dated today.
PlanEinstellungen vorgabeEinstellungen(const std::string& name) {
    return PlanEinstellungen(Blattformat::a4, Ausrichtung::quer, Massstab::m1_50, false, std::nullopt, name,
                             "", "", PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
                             PlanInhaltArt::grundriss, Himmelsrichtung::n, std::nullopt, std::nullopt);
}

} // namespace

CADPlan::CADPlan(UUID id, std::string name, PlanEinstellungen einstellungen)
    : id(id)
    , name(std::move(name))
    , einstellungen(std::move(einstellungen)) {}

CADBlattsatz::CADBlattsatz(UUID id, std::string name, std::vector<UUID> planIds)
    : id(id)
    , name(std::move(name))
    , planIds(std::move(planIds)) {}

json::JSONValue kodiereJSON(const CADPlan& p, const JSONPfad& pfad) {
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(p.id, pfad.kind("id")));
    o.set("name", p.name);
    o.set("einstellungen", kodiereJSON(p.einstellungen, pfad.kind("einstellungen")));
    return json::JSONValue(std::move(o));
}

CADPlan dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPlan>) {
    const auto& o = objekt(v, pfad);
    const UUID id = fehltOderNull(o, "id") ? UUID::generate()
                                           : cadjson::Codec<UUID>::dekodiere(*o.get("id"), pfad.kind("id"));
    std::string name = fehltOderNull(o, "name")
                           ? std::string()
                           : cadjson::Codec<std::string>::dekodiere(*o.get("name"), pfad.kind("name"));
    PlanEinstellungen einstellungen = fehltOderNull(o, "einstellungen")
                                          ? vorgabeEinstellungen(name)
                                          : cadjson::Codec<PlanEinstellungen>::dekodiere(
                                                *o.get("einstellungen"), pfad.kind("einstellungen"));
    return CADPlan(id, std::move(name), std::move(einstellungen));
}

json::JSONValue kodiereJSON(const CADBlattsatz& b, const JSONPfad& pfad) {
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(b.id, pfad.kind("id")));
    o.set("name", b.name);
    o.set("planIds", cadjson::Codec<std::vector<UUID>>::kodiere(b.planIds, pfad.kind("planIds")));
    return json::JSONValue(std::move(o));
}

CADBlattsatz dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBlattsatz>) {
    const auto& o = objekt(v, pfad);
    const UUID id = fehltOderNull(o, "id") ? UUID::generate()
                                           : cadjson::Codec<UUID>::dekodiere(*o.get("id"), pfad.kind("id"));
    std::string name = fehltOderNull(o, "name")
                           ? std::string()
                           : cadjson::Codec<std::string>::dekodiere(*o.get("name"), pfad.kind("name"));
    std::vector<UUID> planIds;
    if (!fehltOderNull(o, "planIds"))
        planIds = cadjson::Codec<std::vector<UUID>>::dekodiere(*o.get("planIds"), pfad.kind("planIds"));
    return CADBlattsatz(id, std::move(name), std::move(planIds));
}

CADPlan CADPlan::neuerVorlagenPlan(int nummer, Blattformat blattformat, Ausrichtung ausrichtung,
                                   std::optional<Massstab> massstab, const PlanStempelQuelle* quelle,
                                   std::optional<UUID> geschossId) {
    namespace L10n = ui::L10n;
    CADResources::bundle();
    const LeereStempelQuelle leer;
    const PlanStempelQuelle& q = quelle ? *quelle : static_cast<const PlanStempelQuelle&>(leer);
    const std::string format = anzeige(blattformat);
    const std::string richtung = L10n::string(
        ausrichtung == Ausrichtung::hoch ? "cad.plan.ausrichtungName.hoch" : "cad.plan.ausrichtungName.quer");
    const std::string name = nummer > 1 ? L10n::string("cad.plan.neuerPlanNameNummer",
                                                       static_cast<std::int64_t>(nummer), format, richtung)
                                        : L10n::string("cad.plan.neuerPlanName", format, richtung);
    return CADPlan(UUID::generate(), name,
                   PlanEinstellungen::ausQuelle(q, blattformat, ausrichtung,
                                                massstab.value_or(Massstab::m1_50), false, geschossId, name,
                                                PlanEinstellungen::heutigesDatum(), true));
}

namespace CADPlaene {

std::vector<CADPlan> alle(const CADDocument& dokument) {
    std::vector<CADPlan> plaene;
    for (const auto& roh : dokument.plaene)
        plaene.push_back(ausJSON<CADPlan>(roh.json));
    return plaene;
}

std::vector<CADBlattsatz> blattsaetze(const CADDocument& dokument) {
    std::vector<CADBlattsatz> saetze;
    for (const auto& roh : dokument.blattsaetze)
        saetze.push_back(ausJSON<CADBlattsatz>(roh.json));
    return saetze;
}

std::optional<CADPlan> aktiverPlan(const CADDocument& dokument) {
    const auto plaene = alle(dokument);
    if (plaene.empty()) return std::nullopt;
    if (dokument.aktiverPlanId)
        for (const auto& p : plaene)
            if (p.id == *dokument.aktiverPlanId) return p;
    return plaene.front();
}

std::optional<CADPlan> plan(const CADDocument& dokument, const UUID& id) {
    for (auto& p : alle(dokument))
        if (p.id == id) return p;
    return std::nullopt;
}

std::optional<CADBlattsatz> blattsatz(const CADDocument& dokument, const UUID& id) {
    for (auto& b : blattsaetze(dokument))
        if (b.id == id) return b;
    return std::nullopt;
}

std::vector<CADPlan> plaeneFuer(const CADDocument& dokument, const CADBlattsatz& satz) {
    const auto plaene = alle(dokument);
    std::vector<CADPlan> ergebnis;
    for (const auto& id : satz.planIds)
        for (const auto& p : plaene)
            if (p.id == id) {
                ergebnis.push_back(p);
                break;
            }
    return ergebnis;
}

} // namespace CADPlaene

} // namespace kelvo::cad
