// The roof record: field table (JSON and equality), roof coordinates, pitch and document lookups.
#include "KelvoCAD/model/CADDach.hpp"

#include "KelvoCAD/model/CADJSONAufbau.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
// One row per field ties a JSON key to its member. Equality, encoding and decoding all walk this
// table, so a new field needs a row here or all three pass over it.
const auto& tabelle() {
    using namespace cadjson;
    using D = CADDach;
    // Built once, on the first call. The rows stand in the order of the constructor's parameters;
    // CADDach has no default constructor, so decoding has to construct it from the values read.
    // Keep both orders in step.
    static const auto t = std::make_tuple(
        pflicht("id", &D::id), pflicht("geschossId", &D::geschossId), pflicht("ebeneId", &D::ebeneId),
        pflicht("name", &D::name), pflicht("form", &D::form), pflicht("mitte", &D::mitte),
        pflicht("laenge", &D::laenge), pflicht("breite", &D::breite),
        pflicht("richtungGrad", &D::richtungGrad), pflicht("neigungGrad", &D::neigungGrad),
        pflicht("traufhoeheMm", &D::traufhoeheMm), pflicht("ueberstandMm", &D::ueberstandMm),
        optional("polygonUmriss", &D::polygonUmriss), optional("krueppelEinzugMm", &D::krueppelEinzugMm));
    return t;
}
} // namespace

CADDach::CADDach(UUID id, UUID geschossId, UUID ebeneId, std::string name, Form form, CADPoint mitte,
                 double laenge, double breite, double richtungGrad, double neigungGrad, double traufhoeheMm,
                 double ueberstandMm, std::optional<std::vector<CADPoint>> polygonUmriss,
                 std::optional<double> krueppelEinzugMm)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , form(form)
    , mitte(mitte)
    , laenge(laenge)
    , breite(breite)
    , richtungGrad(richtungGrad)
    , neigungGrad(neigungGrad)
    , traufhoeheMm(traufhoeheMm)
    , ueberstandMm(ueberstandMm)
    , polygonUmriss(std::move(polygonUmriss))
    , krueppelEinzugMm(krueppelEinzugMm) {}

bool CADDach::operator==(const CADDach& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADDach& d, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(d, tabelle(), pfad);
}
CADDach dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADDach>) {
    return cadjson::dekodiereNeu<CADDach>(v, tabelle(), pfad);
}

// A hip roof of length 6000, width 9000 and direction 30 gives 9000, 6000 and 120. The added 90
// degrees are not wrapped, so 300 becomes 390; sine and cosine in punkt do not mind, but a
// comparison of angles would.
CADDachKoordinaten::Wirksam CADDachKoordinaten::wirksam(const CADDach& dach) {
    const bool walm = dach.form == CADDach::Form::walmdach || dach.form == CADDach::Form::krueppelwalm;
    // Equal sides are not swapped, and a roof over an outline keeps its stored direction whatever
    // its sides.
    if (walm && !dach.polygonUmriss && dach.breite > dach.laenge)
        return {dach.breite, dach.laenge, dach.richtungGrad + 90};
    return {dach.laenge, dach.breite, dach.richtungGrad};
}

// Positive w lies a quarter turn counter-clockwise from positive u. With mitte (1000, 2000), an
// effective direction of 90, u = 500 and w = 200, the cosine is 0 and the sine 1, which gives
// (800, 2500).
CADPoint CADDachKoordinaten::punkt(const CADDach& dach, double u, double w) {
    const double r = wirksam(dach).richtung * std::numbers::pi / 180;
    const double c = std::cos(r), s = std::sin(r);
    return {dach.mitte.x + u * c - w * s, dach.mitte.y + u * s + w * c};
}

// The limits keep the tangent in steigung positive and finite: zero and negative pitches become
// 0.1 degrees, and 90 becomes 89.9.
double CADDachKoordinaten::wirksameNeigungRad(const CADDach& dach) {
    const double grad = dach.neigungGrad <= 0.1 ? 0.1 : std::min(dach.neigungGrad, 89.9);
    return grad * std::numbers::pi / 180;
}

// Multiply by a horizontal run to get the height gained: at 45 degrees the factor is 1, at 30
// degrees a run of 3000 rises about 1732.
double CADDachKoordinaten::steigung(const CADDach& dach) {
    return std::tan(wirksameNeigungRad(dach));
}

std::vector<CADDach> alleDaecher(const CADDocument& dokument) {
    return listenzugriff::alle<CADDach>(dokument.daecher);
}

// The loop runs over a temporary list of its own, so moving the match out leaves the document
// untouched. Each call fetches the whole list again; for many ids, call alleDaecher once and
// search that.
std::optional<CADDach> dach(const CADDocument& dokument, const UUID& id) {
    for (CADDach& d : alleDaecher(dokument))
        if (d.id == id) return std::move(d);
    return std::nullopt;
}

std::vector<CADDach> daecherAuf(const CADDocument& dokument, const UUID& geschossId) {
    std::vector<CADDach> alle = alleDaecher(dokument);
    // Filters the list in place, which keeps the order of the remaining roofs.
    std::erase_if(alle, [&](const CADDach& d) { return !(d.geschossId == geschossId); });
    return alle;
}

} // namespace kelvo::cad
