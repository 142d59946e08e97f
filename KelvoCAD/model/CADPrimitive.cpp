// Field tables and lengths of the free 2D elements.

#include "KelvoCAD/model/CADPrimitive.hpp"

#include "KelvoCAD/model/CADGanzeZuweisung.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace kelvo::cad {

namespace {
// Drives both the encoder and operator==, so a member added here joins the two at once. The
// constructor, mitId and the decoder spell out their members by hand and have to be extended with
// it.
const auto& linieTabelle() {
    using namespace cadjson;
    // Built at the first call and shared from then on; the language initialises a function-local
    // static once, even when several threads arrive together.
    static const auto t =
        std::make_tuple(pflicht("ebeneId", &CADLinie::ebeneId), pflicht("start", &CADLinie::start),
                        pflicht("ende", &CADLinie::ende), pflicht("z", &CADLinie::z));
    return t;
}
// Keep this order in step with the arc decoder below, which reads its members in the same
// sequence.
const auto& bogenTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("ebeneId", &CADBogen::ebeneId), pflicht("mittelpunkt", &CADBogen::mittelpunkt),
        pflicht("radius", &CADBogen::radius), pflicht("startWinkelGrad", &CADBogen::startWinkelGrad),
        pflicht("endWinkelGrad", &CADBogen::endWinkelGrad), pflicht("z", &CADBogen::z));
    return t;
}
// The points are one member of the table, so a polyline is written and compared with its whole
// point list.
const auto& polylinieTabelle() {
    using namespace cadjson;
    static const auto t =
        std::make_tuple(pflicht("ebeneId", &CADPolylinie::ebeneId), pflicht("punkte", &CADPolylinie::punkte),
                        pflicht("z", &CADPolylinie::z), pflicht("geschlossen", &CADPolylinie::geschlossen));
    return t;
}
// Height z and text height are separate members; both are plain doubles, so the compiler would not
// notice the two being swapped.
const auto& beschriftungTabelle() {
    using namespace cadjson;
    static const auto t = std::make_tuple(
        pflicht("ebeneId", &CADBeschriftung::ebeneId), pflicht("position", &CADBeschriftung::position),
        pflicht("z", &CADBeschriftung::z), pflicht("text", &CADBeschriftung::text),
        pflicht("schrifthoehe", &CADBeschriftung::schrifthoehe));
    return t;
}

// The id first, then the table's members: the id is no table field, as it is never written alone.
template <typename R, typename T>
json::JSONValue mitIdVorn(const R& e, const T& tabelle, const JSONPfad& pfad) {
    // The id goes in before anything else, which puts it at the front of the written object.
    json::JSONObject o;
    o.set("id", cadjson::Codec<UUID>::kodiere(e.id, pfad.kind("id")));
    // Has to stay alive until the loop is done, because ro refers into it instead of owning its
    // members.
    const json::JSONValue rest = cadjson::kodiereObjekt(e, tabelle, pfad);
    const json::JSONObject& ro = *rest.asObject();
    o.reserve(ro.count() + 1);
    // Going by position keeps the table's order: a line comes out as id, ebeneId, start, ende, z.
    for (size_t i = 0, n = ro.count(); i < n; ++i)
        o.set(ro.keyAt(i), ro.valueAt(i));
    return json::JSONValue(std::move(o));
}
} // namespace

CADLinie::CADLinie(UUID id, UUID ebeneId, CADPoint start, CADPoint ende, double z)
    : id(id)
    , ebeneId(ebeneId)
    , start(start)
    , ende(ende)
    , z(z) {}

// Takes radius and angles as given, neither checked nor normalised; bogenlaenge brings the sweep
// into range when it is asked.
CADBogen::CADBogen(UUID id, UUID ebeneId, CADPoint mittelpunkt, double radius, double startWinkelGrad,
                   double endWinkelGrad, double z)
    : id(id)
    , ebeneId(ebeneId)
    , mittelpunkt(mittelpunkt)
    , radius(radius)
    , startWinkelGrad(startWinkelGrad)
    , endWinkelGrad(endWinkelGrad)
    , z(z) {}

CADPolylinie::CADPolylinie(UUID id, UUID ebeneId, std::vector<CADPoint> punkte, double z, bool geschlossen)
    : id(id)
    , ebeneId(ebeneId)
    , punkte(std::move(punkte))
    , z(z)
    , geschlossen(geschlossen) {}

CADBeschriftung::CADBeschriftung(UUID id, UUID ebeneId, CADPoint position, double z, std::string text,
                                 double schrifthoehe)
    : id(id)
    , ebeneId(ebeneId)
    , position(position)
    , z(z)
    , text(std::move(text))
    , schrifthoehe(schrifthoehe) {}

// The const id rules out a defaulted assignment. The copy is made first as a temporary, which then
// selects the move assignment below, so this does not call itself.
CADLinie& CADLinie::operator=(const CADLinie& o) {
    if (this != &o) *this = CADLinie(o);
    return *this;
}
CADLinie& CADLinie::operator=(CADLinie&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}
CADBogen& CADBogen::operator=(const CADBogen& o) {
    if (this != &o) *this = CADBogen(o);
    return *this;
}
CADBogen& CADBogen::operator=(CADBogen&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}
// Copying the points can throw for lack of memory. As that happens in the temporary, before this
// polyline is touched, a failed copy leaves the old points in place.
CADPolylinie& CADPolylinie::operator=(const CADPolylinie& o) {
    if (this != &o) *this = CADPolylinie(o);
    return *this;
}
CADPolylinie& CADPolylinie::operator=(CADPolylinie&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}
// The text is copied into the temporary first, so a failure there leaves this label as it was.
CADBeschriftung& CADBeschriftung::operator=(const CADBeschriftung& o) {
    if (this != &o) *this = CADBeschriftung(o);
    return *this;
}
CADBeschriftung& CADBeschriftung::operator=(CADBeschriftung&& o) noexcept {
    return ganzeZuweisung(*this, std::move(o));
}

// Goes through the constructor because the id of an existing element is const and cannot be
// changed in a copy.
CADLinie CADLinie::mitId(UUID neu) const {
    return CADLinie(neu, ebeneId, start, ende, z);
}
CADBogen CADBogen::mitId(UUID neu) const {
    return CADBogen(neu, ebeneId, mittelpunkt, radius, startWinkelGrad, endWinkelGrad, z);
}
// The new polyline gets its own copy of the points, so later edits to one do not reach the other.
CADPolylinie CADPolylinie::mitId(UUID neu) const {
    return CADPolylinie(neu, ebeneId, punkte, z, geschlossen);
}
CADBeschriftung CADBeschriftung::mitId(UUID neu) const {
    return CADBeschriftung(neu, ebeneId, position, z, text, schrifthoehe);
}

double CADBogen::bogenlaenge() const {
    // The sweep the arc is drawn with, not the shorter of the two arcs: an arc drawn from 0° to 270°
    // would otherwise report the length of a quarter circle for three quarters on the sheet.
    double d = std::fmod(endWinkelGrad - startWinkelGrad, 360.0);
    // fmod keeps the sign of the difference, so an arc across 0° arrives negative: from 350° to
    // 10° gives -340, which becomes a sweep of 20°. Equal angles give 0, and so does 0° to 360°.
    if (d < 0) d += 360;
    // With radius 1000 and a sweep of 270° this is about 4712.4, three quarters of the
    // circumference.
    return radius * 2 * std::numbers::pi * d / 360;
}

double CADPolylinie::laenge() const {
    // Also keeps back() and front() below from being called on an empty list.
    if (punkte.size() < 2) return 0;
    double summe = 0;
    for (std::size_t i = 1; i < punkte.size(); ++i)
        summe += punkte[i - 1].abstand(punkte[i]);
    // The points (0,0), (3,0), (3,4) give 3 + 4 = 7 when open and 12 when closed. The first point
    // need not be repeated at the end; if it is, the closing segment adds 0.
    if (geschlossen) summe += punkte.back().abstand(punkte.front());
    return summe;
}

// The id is compared by itself because the table leaves it out; two lines with equal geometry but
// different ids are therefore unequal.
bool CADLinie::operator==(const CADLinie& o) const {
    return id == o.id && cadjson::gleich(*this, o, linieTabelle());
}
bool CADBogen::operator==(const CADBogen& o) const {
    return id == o.id && cadjson::gleich(*this, o, bogenTabelle());
}
bool CADPolylinie::operator==(const CADPolylinie& o) const {
    return id == o.id && cadjson::gleich(*this, o, polylinieTabelle());
}
bool CADBeschriftung::operator==(const CADBeschriftung& o) const {
    return id == o.id && cadjson::gleich(*this, o, beschriftungTabelle());
}

json::JSONValue kodiereJSON(const CADLinie& e, const JSONPfad& pfad) {
    return mitIdVorn(e, linieTabelle(), pfad);
}
// Does not use the table: with a const id and no default constructor, a line cannot be filled in
// member by member, so all values are collected first and the constructor gets them together.
CADLinie dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADLinie>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // One member after the other, so that the first one wrong in field order is the one named.
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    // Separate statements matter here: C++ leaves the evaluation order of function arguments open,
    // so reading inside the constructor call could report a different member first.
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    const CADPoint start = pflichtGlied<CADPoint>(o, "start", pfad);
    const CADPoint ende = pflichtGlied<CADPoint>(o, "ende", pfad);
    const double z = pflichtGlied<double>(o, "z", pfad);
    return CADLinie(id, ebeneId, start, ende, z);
}
json::JSONValue kodiereJSON(const CADBogen& e, const JSONPfad& pfad) {
    return mitIdVorn(e, bogenTabelle(), pfad);
}
CADBogen dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBogen>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    const CADPoint mittelpunkt = pflichtGlied<CADPoint>(o, "mittelpunkt", pfad);
    // Radius, both angles and z are neighbouring doubles in the constructor too, so a mix-up would
    // compile without complaint.
    const double radius = pflichtGlied<double>(o, "radius", pfad);
    const double startWinkelGrad = pflichtGlied<double>(o, "startWinkelGrad", pfad);
    const double endWinkelGrad = pflichtGlied<double>(o, "endWinkelGrad", pfad);
    const double z = pflichtGlied<double>(o, "z", pfad);
    return CADBogen(id, ebeneId, mittelpunkt, radius, startWinkelGrad, endWinkelGrad, z);
}
json::JSONValue kodiereJSON(const CADPolylinie& e, const JSONPfad& pfad) {
    return mitIdVorn(e, polylinieTabelle(), pfad);
}
CADPolylinie dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPolylinie>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    // Not const, unlike its neighbours, so that the list can be moved into the polyline instead of
    // copied.
    auto punkte = pflichtGlied<std::vector<CADPoint>>(o, "punkte", pfad);
    const double z = pflichtGlied<double>(o, "z", pfad);
    const bool geschlossen = pflichtGlied<bool>(o, "geschlossen", pfad);
    return CADPolylinie(id, ebeneId, std::move(punkte), z, geschlossen);
}
json::JSONValue kodiereJSON(const CADBeschriftung& e, const JSONPfad& pfad) {
    return mitIdVorn(e, beschriftungTabelle(), pfad);
}
CADBeschriftung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADBeschriftung>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID ebeneId = pflichtGlied<UUID>(o, "ebeneId", pfad);
    const CADPoint position = pflichtGlied<CADPoint>(o, "position", pfad);
    const double z = pflichtGlied<double>(o, "z", pfad);
    // Left non-const for the same reason as the points of a polyline: the constructor call moves
    // from it.
    std::string text = pflichtGlied<std::string>(o, "text", pfad);
    const double schrifthoehe = pflichtGlied<double>(o, "schrifthoehe", pfad);
    return CADBeschriftung(id, ebeneId, position, z, std::move(text), schrifthoehe);
}

} // namespace kelvo::cad
