// Field table of the pen.
#include "KelvoCAD/model/CADStift.hpp"

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("farbeHex", &CADStift::farbeHex), pflicht("staerkeMm", &CADStift::staerkeMm));
    return t;
}
} // namespace

bool CADStift::operator==(const CADStift& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADStift& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADStift& s) {
    cadjson::dekodiereObjekt(v, s, tabelle(), pfad);
}

} // namespace kelvo::cad
