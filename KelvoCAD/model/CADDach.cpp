// The roof record: field table (JSON and equality), roof coordinates, pitch and document lookups.
#include "model/CADDach.hpp"

#include "model/CADListenZugriff.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
const auto& tabelle() {
    using namespace cadjson;
    using D = CADDach;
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

bool CADDach::operator==(const CADDach& o) const {
    return cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADDach& d, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(d, tabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADDach& d) {
    cadjson::dekodiereObjekt(v, d, tabelle(), pfad);
}

CADDach::Wirksam CADDach::wirksam() const {
    const bool walm = form == Form::walmdach || form == Form::krueppelwalm;
    if (walm && !polygonUmriss && breite > laenge) return {breite, laenge, richtungGrad + 90};
    return {laenge, breite, richtungGrad};
}

CADPoint CADDach::punkt(double u, double w) const {
    const double r = wirksam().richtung * std::numbers::pi / 180;
    const double c = std::cos(r), s = std::sin(r);
    return {mitte.x + u * c - w * s, mitte.y + u * s + w * c};
}

double CADDach::wirksameNeigungRad() const {
    const double grad = neigungGrad <= 0.1 ? 0.1 : std::min(neigungGrad, 89.9);
    return grad * std::numbers::pi / 180;
}

double CADDach::steigung() const {
    return std::tan(wirksameNeigungRad());
}

std::vector<CADDach> alleDaecher(const CADDocument& dokument) {
    return listenzugriff::alle<CADDach>(dokument.daecher);
}

std::optional<CADDach> dach(const CADDocument& dokument, const UUID& id) {
    for (CADDach& d : alleDaecher(dokument))
        if (d.id == id) return std::move(d);
    return std::nullopt;
}

std::vector<CADDach> daecherAuf(const CADDocument& dokument, const UUID& geschossId) {
    std::vector<CADDach> alle = alleDaecher(dokument);
    std::erase_if(alle, [&](const CADDach& d) { return !(d.geschossId == geschossId); });
    return alle;
}

} // namespace kelvo::cad
