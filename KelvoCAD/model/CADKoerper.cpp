/*
 * Builds bodies from JSON or from a per-kind template, writes them back, and derives their plan
 * outline and facet counts. The constructor accepts any mix of dimensions for any kind, so
 * grundrissUmriss tests the fields it needs before using them. Writing runs through one member
 * table, while reading names each member itself to fill in defaults; a new field therefore has to
 * go into the table, the decoder and the constructor alike.
 */
#include "KelvoCAD/model/CADKoerper.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace kelvo::cad {

std::vector<CADKoerper::Flaeche> pushPullFlaechen(CADKoerper::Art art) {
    switch (art) {
    case CADKoerper::Art::quader:
        return alleFaelle<CADKoerper::Flaeche>();
    case CADKoerper::Art::zylinder:
    case CADKoerper::Art::extrusion:
        return {CADKoerper::Flaeche::plusZ, CADKoerper::Flaeche::minusZ};
    case CADKoerper::Art::revolve:
    case CADKoerper::Art::sweep:
        return {};
    }
    // Reached only by a value outside the enum. Without a default label the compiler can warn when
    // a new kind is missing from the switch.
    return {};
}

std::string alltagsSchluessel(CADKoerper::Flaeche f) {
    return "cad.koerper.richtung." + std::string(text(f));
}

double winkelSchrittGrad(CADDruckPreset p) {
    switch (p) {
    case CADDruckPreset::fein:
        return 5;
    case CADDruckPreset::standard:
        return 15;
    case CADDruckPreset::schnell:
        return 30;
    }
    return 15;
}

int kreisSegmente(CADDruckPreset p) {
    // Steps of 5, 15 and 30 degrees give 72, 24 and 12 segments. The lower bound of 3 keeps the
    // result a polygon should a step ever exceed 120 degrees.
    return std::max(3, static_cast<int>(std::round(360.0 / winkelSchrittGrad(p))));
}

namespace {

UUID neueId() {
    return UUID::generate();
}

// A text that names no kind reads as a box; a non-text still fails.
CADKoerper::Art artLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    // Only the unknown text is softened here: ausText yields none for it and value_or turns that
    // into a box.
    return ausText<CADKoerper::Art>(cadjson::stringFuerEnum(v, pfad)).value_or(CADKoerper::Art::quader);
}

// The members as written: the first seven always, the optional ones when present.
const auto& tabelle() {
    using namespace cadjson;
    using K = CADKoerper;
    // Built on the first call and shared afterwards; initialising a local static is thread-safe.
    // Because `optional` members are left out when empty, a box is written without `profil` or
    // `pfad`.
    static const auto t = std::make_tuple(
        pflicht("id", &K::id), pflicht("geschossId", &K::geschossId), pflicht("ebeneId", &K::ebeneId),
        pflicht("name", &K::name), pflicht("art", &K::art), pflicht("position", &K::position),
        pflicht("drehungGrad", &K::drehungGrad), optional("breite", &K::breite), optional("tiefe", &K::tiefe),
        optional("hoehe", &K::hoehe), optional("durchmesser", &K::durchmesser),
        optional("profil", &K::profil), optional("pfad", &K::pfad), optional("materialId", &K::materialId));
    return t;
}

// A member that is missing or null gives none.
template <typename T>
std::optional<T> lies(const json::JSONObject& o, std::string_view name, const JSONPfad& pfad) {
    // Missing and null are folded together before the codec runs, so a codec here never sees null.
    // A value that is present but of the wrong type is still the codec's to judge, not replaced by
    // a default.
    const json::JSONValue* m = o.get(name);
    if (!m || m->isNull()) return std::nullopt;
    return cadjson::Codec<T>::dekodiere(*m, pfad.kind(name));
}

} // namespace

json::JSONValue kodiereJSON(const CADKoerper& k, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(k, tabelle(), pfad);
}

CADKoerper dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADKoerper>) {
    const auto& o = cadjson::alsObjekt(v, pfad);
    // In field order, so that the first member of a wrong type is the one named.
    auto id = lies<UUID>(o, "id", pfad);
    auto geschossId = lies<UUID>(o, "geschossId", pfad);
    auto ebeneId = lies<UUID>(o, "ebeneId", pfad);
    auto name = lies<std::string>(o, "name", pfad);
    std::optional<CADKoerper::Art> art;
    // Does not go through lies, because an unknown kind has to become a box in artLesen.
    if (const json::JSONValue* m = o.get("art"); m && !m->isNull()) art = artLesen(*m, pfad.kind("art"));
    auto position = lies<CADPoint3D>(o, "position", pfad);
    auto drehungGrad = lies<double>(o, "drehungGrad", pfad);
    auto breite = lies<double>(o, "breite", pfad);
    auto tiefe = lies<double>(o, "tiefe", pfad);
    auto hoehe = lies<double>(o, "hoehe", pfad);
    auto durchmesser = lies<double>(o, "durchmesser", pfad);
    auto profil = lies<std::vector<CADPoint>>(o, "profil", pfad);
    auto pfadPunkte = lies<std::vector<CADPoint3D>>(o, "pfad", pfad);
    auto materialId = lies<UUID>(o, "materialId", pfad);
    // Each missing id gets a newly generated one, so reading the same incomplete text twice gives
    // bodies that differ in id and compare unequal. Dimensions get no default: they stay none, and
    // a box read without `breite` has no outline.
    return CADKoerper(id ? *id : neueId(), geschossId ? *geschossId : neueId(), ebeneId ? *ebeneId : neueId(),
                      name ? std::move(*name) : std::string("Körper"), art.value_or(CADKoerper::Art::quader),
                      position.value_or(CADPoint3D{}), drehungGrad.value_or(0.0), breite, tiefe, hoehe,
                      durchmesser, std::move(profil), std::move(pfadPunkte), materialId);
}

CADKoerper::CADKoerper(UUID id, UUID geschossId, UUID ebeneId, std::string name, Art art, CADPoint3D position,
                       double drehungGrad, std::optional<double> breite, std::optional<double> tiefe,
                       std::optional<double> hoehe, std::optional<double> durchmesser,
                       std::optional<std::vector<CADPoint>> profil,
                       std::optional<std::vector<CADPoint3D>> pfad, std::optional<UUID> materialId)
    : id(id)
    , geschossId(geschossId)
    , ebeneId(ebeneId)
    , name(std::move(name))
    , art(art)
    , position(position)
    , drehungGrad(drehungGrad)
    , breite(breite)
    , tiefe(tiefe)
    , hoehe(hoehe)
    , durchmesser(durchmesser)
    , profil(std::move(profil))
    , pfad(std::move(pfad))
    , materialId(materialId) {}

std::optional<std::vector<CADPoint>> CADKoerper::grundrissUmriss() const {
    const double theta = drehungGrad * std::numbers::pi / 180;
    const double ux = std::cos(theta), uy = std::sin(theta);
    // u is the body's x axis turned by drehungGrad, v is u turned a further 90 degrees. At 90
    // degrees u is (0, 1) and v is (-1, 0), so lokal(250, 0) lands 250 above the centre in y.
    const double vx = -uy, vy = ux;
    const CADPoint c{position.x, position.y};
    auto lokal = [&](double a, double b) { return CADPoint{c.x + a * ux + b * vx, c.y + a * uy + b * vy}; };

    switch (art) {
    case Art::quader: {
        // Written as !(x > 0) rather than x <= 0 so that NaN is rejected too; every comparison
        // with NaN is false.
        if (!breite || !tiefe || !(*breite > 0) || !(*tiefe > 0)) return std::nullopt;
        const double a = *breite / 2, b = *tiefe / 2;
        // The position is the centre of the box, hence half sizes. The corners run round the
        // outline in order, and the first is not repeated at the end.
        return std::vector<CADPoint>{lokal(-a, -b), lokal(a, -b), lokal(a, b), lokal(-a, b)};
    }
    case Art::zylinder: {
        if (!durchmesser || !(*durchmesser > 0)) return std::nullopt;
        const double r = *durchmesser / 2;
        std::vector<CADPoint> punkte;
        // Always 24 points, 15 degrees apart, whatever the print preset; the plan outline does not
        // follow kreisSegmente. i stops at 23 because 24 would repeat the first point.
        for (int i = 0; i < 24; ++i) {
            const double alpha = i / 24.0 * 2 * std::numbers::pi;
            punkte.push_back(lokal(r * std::cos(alpha), r * std::sin(alpha)));
        }
        return punkte;
    }
    case Art::extrusion: {
        if (!profil || profil->size() < 3) return std::nullopt;
        std::vector<CADPoint> punkte;
        for (const auto& p : *profil)
            punkte.push_back({p.x + c.x, p.y + c.y});
        return punkte;
    }
    case Art::revolve:
    case Art::sweep:
        return std::nullopt;
    }
    return std::nullopt;
}

// Starts with every dimension empty and fills in only those its kind uses. The box, cylinder and
// extrusion made here therefore have a plan outline at once.
CADKoerper CADKoerper::vorlage(Art art, UUID geschossId, UUID ebeneId, std::string name,
                               CADPoint3D position) {
    CADKoerper k(UUID::generate(), geschossId, ebeneId, std::move(name), art, position, 0, std::nullopt,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // Centred on the origin, since profile points are relative to the body's position.
    const std::vector<CADPoint> quadrat{{-250, -250}, {250, -250}, {250, 250}, {-250, 250}};
    switch (art) {
    case Art::quader:
        k.breite = 500;
        k.tiefe = 500;
        k.hoehe = 500;
        break;
    case Art::zylinder:
        k.durchmesser = 500;
        k.hoehe = 500;
        break;
    case Art::extrusion:
        k.hoehe = 500;
        k.profil = quadrat;
        break;
    case Art::revolve:
        k.profil = std::vector<CADPoint>{{200, 0}, {250, 0}, {250, 500}, {200, 500}};
        break;
    case Art::sweep:
        k.profil = quadrat;
        k.pfad = std::vector<CADPoint3D>{{0, 0, 0}, {0, 0, 1000}};
        break;
    }
    return k;
}

} // namespace kelvo::cad
