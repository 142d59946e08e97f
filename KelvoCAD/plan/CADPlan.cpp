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

// The settings of a decoded plan without any: the defaults, titled with the plan's name.
PlanEinstellungen vorgabeEinstellungen(const std::string& name) {
    PlanEinstellungen e;
    e.titel = name;
    e.datum = PlanEinstellungen::heutigesDatum();
    return e;
}

} // namespace

json::JSONValue kodiereJSON(const CADPlan& p, const JSONPfad& pfad) {
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(p.id, pfad.kind("id")));
    o.set("name", p.name);
    o.set("einstellungen", kodiereJSON(p.einstellungen, pfad.kind("einstellungen")));
    return json::JSONValue(std::move(o));
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPlan& p) {
    const auto& o = objekt(v, pfad);
    CADPlan neu;
    if (!fehltOderNull(o, "id")) neu.id = cadjson::Codec<UUID>::dekodiere(*o.get("id"), pfad.kind("id"));
    if (!fehltOderNull(o, "name"))
        neu.name = cadjson::Codec<std::string>::dekodiere(*o.get("name"), pfad.kind("name"));
    if (fehltOderNull(o, "einstellungen"))
        neu.einstellungen = vorgabeEinstellungen(neu.name);
    else
        dekodiereJSON(*o.get("einstellungen"), pfad.kind("einstellungen"), neu.einstellungen);
    p = std::move(neu);
}

json::JSONValue kodiereJSON(const CADBlattsatz& b, const JSONPfad& pfad) {
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(b.id, pfad.kind("id")));
    o.set("name", b.name);
    o.set("planIds", cadjson::Codec<std::vector<UUID>>::kodiere(b.planIds, pfad.kind("planIds")));
    return json::JSONValue(std::move(o));
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBlattsatz& b) {
    const auto& o = objekt(v, pfad);
    CADBlattsatz neu;
    if (!fehltOderNull(o, "id")) neu.id = cadjson::Codec<UUID>::dekodiere(*o.get("id"), pfad.kind("id"));
    if (!fehltOderNull(o, "name"))
        neu.name = cadjson::Codec<std::string>::dekodiere(*o.get("name"), pfad.kind("name"));
    if (!fehltOderNull(o, "planIds"))
        neu.planIds = cadjson::Codec<std::vector<UUID>>::dekodiere(*o.get("planIds"), pfad.kind("planIds"));
    b = std::move(neu);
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
    CADPlan p;
    p.name = name;
    p.einstellungen =
        PlanEinstellungen::ausQuelle(q, blattformat, ausrichtung, massstab.value_or(Massstab::m1_50), false,
                                     geschossId, name, PlanEinstellungen::heutigesDatum(), true);
    return p;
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
