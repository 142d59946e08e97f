// Field tables and lengths of the free 2D elements.
#include "KelvoCAD/model/CADPrimitive.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
const auto& linieTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("id", &CADLinie::id), pflicht("ebeneId", &CADLinie::ebeneId),
        pflicht("start", &CADLinie::start), pflicht("ende", &CADLinie::ende), pflicht("z", &CADLinie::z));
    return t;
}
const auto& bogenTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("id", &CADBogen::id), pflicht("ebeneId", &CADBogen::ebeneId),
                        pflicht("mittelpunkt", &CADBogen::mittelpunkt), pflicht("radius", &CADBogen::radius),
                        pflicht("startWinkelGrad", &CADBogen::startWinkelGrad),
                        pflicht("endWinkelGrad", &CADBogen::endWinkelGrad), pflicht("z", &CADBogen::z));
    return t;
}
const auto& polylinieTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("id", &CADPolylinie::id), pflicht("ebeneId", &CADPolylinie::ebeneId),
                        pflicht("punkte", &CADPolylinie::punkte), pflicht("z", &CADPolylinie::z),
                        pflicht("geschlossen", &CADPolylinie::geschlossen));
    return t;
}
const auto& beschriftungTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("id", &CADBeschriftung::id), pflicht("ebeneId", &CADBeschriftung::ebeneId),
        pflicht("position", &CADBeschriftung::position), pflicht("z", &CADBeschriftung::z),
        pflicht("text", &CADBeschriftung::text), pflicht("schrifthoehe", &CADBeschriftung::schrifthoehe));
    return t;
}
} // namespace

double CADBogen::bogenlaenge() const {
    // The sweep the arc is drawn with, not the shorter of the two arcs: an arc drawn from 0° to 270°
    // would otherwise report the length of a quarter circle for three quarters on the sheet.
    double d = std::fmod(endWinkelGrad - startWinkelGrad, 360.0);
    if (d < 0) d += 360;
    return radius * 2 * std::numbers::pi * d / 360;
}

double CADPolylinie::laenge() const {
    if (punkte.size() < 2) return 0;
    double summe = 0;
    for (std::size_t i = 1; i < punkte.size(); ++i)
        summe += punkte[i - 1].abstand(punkte[i]);
    if (geschlossen) summe += punkte.back().abstand(punkte.front());
    return summe;
}

bool CADLinie::operator==(const CADLinie& o) const {
    return cadjson::gleich(*this, o, linieTabelle());
}
bool CADBogen::operator==(const CADBogen& o) const {
    return cadjson::gleich(*this, o, bogenTabelle());
}
bool CADPolylinie::operator==(const CADPolylinie& o) const {
    return cadjson::gleich(*this, o, polylinieTabelle());
}
bool CADBeschriftung::operator==(const CADBeschriftung& o) const {
    return cadjson::gleich(*this, o, beschriftungTabelle());
}

json::JSONValue kodiereJSON(const CADLinie& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, linieTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADLinie& e) {
    cadjson::dekodiereObjekt(v, e, linieTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADBogen& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, bogenTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBogen& e) {
    cadjson::dekodiereObjekt(v, e, bogenTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADPolylinie& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, polylinieTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolylinie& e) {
    cadjson::dekodiereObjekt(v, e, polylinieTabelle(), pfad);
}
json::JSONValue kodiereJSON(const CADBeschriftung& e, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(e, beschriftungTabelle(), pfad);
}
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBeschriftung& e) {
    cadjson::dekodiereObjekt(v, e, beschriftungTabelle(), pfad);
}

} // namespace kelvo::cad
