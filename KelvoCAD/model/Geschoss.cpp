// Field table of the storey.
#include "KelvoCAD/model/Geschoss.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(pflicht("id", &Geschoss::id), pflicht("name", &Geschoss::name),
                                          pflicht("hoehenlage", &Geschoss::hoehenlage),
                                          pflicht("geschosshoehe", &Geschoss::geschosshoehe));
    return t;
}
} // namespace

bool Geschoss::operator==(const Geschoss& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const Geschoss& g, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(g, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, Geschoss& g) {
    cadjson::dekodiereObjekt(v, g, tabelle(), pfad);
}

} // namespace kelvo::cad
