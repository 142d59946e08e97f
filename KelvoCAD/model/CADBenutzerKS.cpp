// User coordinate system: conversions and field table.
#include "KelvoCAD/model/CADBenutzerKS.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(vorgabe("ursprung", &CADBenutzerKS::ursprung, [] { return CADPoint3D{}; }),
                        vorgabe("drehungGrad", &CADBenutzerKS::drehungGrad, [] { return 0.0; }));
    return t;
}
} // namespace

CADPoint CADBenutzerKS::relativ(const CADPoint& p) const {
    const double a = drehungGrad * std::numbers::pi / 180;
    const double dx = p.x - ursprung.x, dy = p.y - ursprung.y;
    return {dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}
CADPoint3D CADBenutzerKS::relativ(const CADPoint3D& p) const {
    const auto q = relativ(CADPoint{p.x, p.y});
    return {q.x, q.y, p.z};
}
CADPoint CADBenutzerKS::welt(const CADPoint& p) const {
    const double a = drehungGrad * std::numbers::pi / 180;
    return {ursprung.x + p.x * std::cos(a) - p.y * std::sin(a),
            ursprung.y + p.x * std::sin(a) + p.y * std::cos(a)};
}
CADPoint3D CADBenutzerKS::welt(const CADPoint3D& p) const {
    const auto q = welt(CADPoint{p.x, p.y});
    return {q.x, q.y, p.z};
}

bool CADBenutzerKS::operator==(const CADBenutzerKS& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADBenutzerKS& k, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(k, tabelle(), pfad);
}
CADBenutzerKS dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                            std::type_identity<CADBenutzerKS>) {
    return cadjson::dekodiereNeu<CADBenutzerKS>(v, tabelle(), pfad);
}

} // namespace kelvo::cad
