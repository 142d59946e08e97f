#include "KelvoCAD/plan/RaumbuchEintrag.hpp"

namespace kelvo::cad {

namespace {

using namespace cadjson;
using E = RaumbuchEintrag;

const auto& tabelle() {
    static const auto t = std::make_tuple(
        pflicht("nummer", &E::nummer), pflicht("name", &E::name), pflicht("geschoss", &E::geschoss),
        pflicht("flaecheQm", &E::flaecheQm), pflicht("umfangM", &E::umfangM),
        pflicht("lichteHoeheM", &E::lichteHoeheM), pflicht("volumenQbm", &E::volumenQbm),
        optional("hinweis", &E::hinweis), pflicht("ermittlung", &E::ermittlung),
        pflicht("nutzung", &E::nutzung), pflicht("bodenbelag", &E::bodenbelag),
        pflicht("flaecheDin277Qm", &E::flaecheDin277Qm), pflicht("flaecheWoflvQm", &E::flaecheWoflvQm),
        vorgabe("flaecheBgfQm", &E::flaecheBgfQm, [] { return 0.0; }),
        vorgabe("ermittlungGrenze", &E::ermittlungGrenze, [] { return std::string(); }),
        vorgabe("fussbodenMm", &E::fussbodenMm, [] { return 0.0; }),
        vorgabe("offeneAufgaben", &E::offeneAufgaben, [] { return std::int64_t{0}; }),
        vorgabe("letztesFoto", &E::letztesFoto, [] { return std::string(); }));
    return t;
}

} // namespace

json::JSONValue kodiereJSON(const RaumbuchEintrag& e, const JSONPfad& pfad) {
    return kodiereObjekt(e, tabelle(), pfad);
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, RaumbuchEintrag& e) {
    RaumbuchEintrag neu;
    dekodiereObjekt(v, neu, tabelle(), pfad);
    e = std::move(neu);
}

} // namespace kelvo::cad
