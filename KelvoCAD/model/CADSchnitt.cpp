// Field table of the section line.
#include "KelvoCAD/model/CADSchnitt.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("id", &CADSchnitt::id), pflicht("ebeneId", &CADSchnitt::ebeneId),
                        pflicht("name", &CADSchnitt::name), pflicht("start", &CADSchnitt::start),
                        pflicht("ende", &CADSchnitt::ende), pflicht("blickLinks", &CADSchnitt::blickLinks));
    return t;
}
} // namespace

bool CADSchnitt::operator==(const CADSchnitt& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADSchnitt& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADSchnitt& s) {
    cadjson::dekodiereObjekt(v, s, tabelle(), pfad);
}

} // namespace kelvo::cad
