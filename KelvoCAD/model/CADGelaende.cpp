#include "KelvoCAD/model/CADGelaende.hpp"

#include <tuple>

namespace kelvo::cad {

namespace {

const auto& punktTabelle() {
    using namespace cadjson;
    using P = CADGelaendeHoehenPunkt;
    static const auto t = std::make_tuple(pflicht("id", &P::id), pflicht("position", &P::position),
                                          pflicht("hoeheMm", &P::hoeheMm));
    return t;
}

const auto& flaechenTabelle() {
    using namespace cadjson;
    using F = CADGelaendeFlaeche;
    static const auto t = std::make_tuple(pflicht("id", &F::id), pflicht("name", &F::name),
                                          pflicht("umriss", &F::umriss), pflicht("punktIds", &F::punktIds));
    return t;
}

const auto& gelaendeTabelle() {
    using namespace cadjson;
    using G = CADGelaende;
    static const auto t = std::make_tuple(
        pflicht("id", &G::id), pflicht("name", &G::name), optional("geschossId", &G::geschossId),
        optional("ebeneId", &G::ebeneId), pflicht("punkte", &G::punkte), pflicht("flaechen", &G::flaechen));
    return t;
}

} // namespace

json::JSONValue kodiereJSON(const CADGelaendeHoehenPunkt& p, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(p, punktTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaendeHoehenPunkt& p) {
    cadjson::dekodiereObjekt(v, p, punktTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADGelaendeFlaeche& f, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(f, flaechenTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaendeFlaeche& f) {
    cadjson::dekodiereObjekt(v, f, flaechenTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADGelaende& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, gelaendeTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaende& g) {
    cadjson::dekodiereObjekt(v, g, gelaendeTabelle(), pfad);
}

} // namespace kelvo::cad
