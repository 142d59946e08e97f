/*
 * Stores an overflow finding as a JSON object and reads it back. One member table drives both
 * directions, so a field entered there is written and read under the same key.
 */
#include "KelvoCAD/plan/PlanAbschnitt.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    // Built on the first call and kept for the process; the returned reference therefore stays
    // valid.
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

PlanAbschnitt::PlanAbschnitt(double linksMm, double rechtsMm, double untenMm, double obenMm,
                             std::vector<std::string> betroffen, std::string massstabAnzeige,
                             bool istAbgeschnitten, std::optional<Blattformat> blattVorschlag)
    : linksMm(linksMm)
    , rechtsMm(rechtsMm)
    , untenMm(untenMm)
    , obenMm(obenMm)
    , betroffen(std::move(betroffen))
    , massstabAnzeige(std::move(massstabAnzeige))
    , istAbgeschnitten(istAbgeschnitten)
    , blattVorschlag(blattVorschlag) {}

PlanAbschnitt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                            std::type_identity<PlanAbschnitt>) {
    // The private default constructor is open to this function as a friend. The braces zero the
    // numbers and the flag until the table fills them.
    PlanAbschnitt a{};
    cadjson::dekodiereObjekt(v, a, tabelle(), pfad);
    return a;
}

} // namespace kelvo::cad
