#include "KelvoCAD/plan/PlanAbschnitt.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("linksMm", &PlanAbschnitt::linksMm), pflicht("rechtsMm", &PlanAbschnitt::rechtsMm),
        pflicht("untenMm", &PlanAbschnitt::untenMm), pflicht("obenMm", &PlanAbschnitt::obenMm),
        pflicht("betroffen", &PlanAbschnitt::betroffen),
        pflicht("massstabAnzeige", &PlanAbschnitt::massstabAnzeige),
        pflicht("istAbgeschnitten", &PlanAbschnitt::istAbgeschnitten),
        optional("blattVorschlag", &PlanAbschnitt::blattVorschlag));
    return t;
}
} // namespace

json::JSONValue kodiereJSON(const PlanAbschnitt& a, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(a, tabelle(), pfad);
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, PlanAbschnitt& a) {
    cadjson::dekodiereObjekt(v, a, tabelle(), pfad);
}

} // namespace kelvo::cad
