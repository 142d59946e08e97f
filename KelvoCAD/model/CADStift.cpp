// Field table of the pen.
#include "KelvoCAD/model/CADStift.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <utility>

namespace kelvo::cad {

namespace {
// Both entries are required and stand in the constructor's parameter order; CADStift has no
// default constructor, so reading has to build it from these values. Comparing, writing and
// reading share this one table, so a new member must be entered here to take part in them.
const auto& tabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("farbeHex", &CADStift::farbeHex), pflicht("staerkeMm", &CADStift::staerkeMm));
    return t;
}
} // namespace

CADStift::CADStift(std::string farbeHex, double staerkeMm)
    : farbeHex(std::move(farbeHex))
    , staerkeMm(staerkeMm) {}

bool CADStift::operator==(const CADStift& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADStift& s, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(s, tabelle(), pfad);
}
CADStift dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADStift>) {
    return cadjson::dekodiereNeu<CADStift>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
