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
    return std::max(3, static_cast<int>(std::round(360.0 / winkelSchrittGrad(p))));
}

namespace {

UUID neueId() {
    return UUID::generate();
}

// A text that names no kind reads as a box; a non-text still fails.
CADKoerper::Art artLesen(const json::JSONValue& v, const JSONPfad& pfad) {
    return ausText<CADKoerper::Art>(cadjson::stringFuerEnum(v, pfad)).value_or(CADKoerper::Art::quader);
}

const auto& tabelle() {
    using namespace cadjson;
    using K = CADKoerper;
    static const auto t = std::make_tuple(
        vorgabe("id", &K::id, neueId), vorgabe("geschossId", &K::geschossId, neueId),
        vorgabe("ebeneId", &K::ebeneId, neueId),
        vorgabe("name", &K::name, [] { return std::string("Körper"); }),
        Feld<K, K::Art>{"art", &K::art, Lesen::vorgabe, [] { return K::Art::quader; }, nullptr, artLesen},
        vorgabe("position", &K::position, [] { return CADPoint3D{}; }),
        vorgabe("drehungGrad", &K::drehungGrad, [] { return 0.0; }), optional("breite", &K::breite),
        optional("tiefe", &K::tiefe), optional("hoehe", &K::hoehe), optional("durchmesser", &K::durchmesser),
        optional("profil", &K::profil), optional("pfad", &K::pfad), optional("materialId", &K::materialId));
    return t;
}

} // namespace

json::JSONValue kodiereJSON(const CADKoerper& k, const JSONPfad& pfad) {
    return cadjson::kodiereObjekt(k, tabelle(), pfad);
}

void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADKoerper& k) {
    cadjson::dekodiereObjekt(v, k, tabelle(), pfad);
}

std::optional<std::vector<CADPoint>> CADKoerper::grundrissUmriss() const {
    const double theta = drehungGrad * std::numbers::pi / 180;
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double vx = -uy, vy = ux;
    const CADPoint c{position.x, position.y};
    auto lokal = [&](double a, double b) { return CADPoint{c.x + a * ux + b * vx, c.y + a * uy + b * vy}; };

    switch (art) {
    case Art::quader: {
        if (!breite || !tiefe || !(*breite > 0) || !(*tiefe > 0)) return std::nullopt;
        const double a = *breite / 2, b = *tiefe / 2;
        return std::vector<CADPoint>{lokal(-a, -b), lokal(a, -b), lokal(a, b), lokal(-a, b)};
    }
    case Art::zylinder: {
        if (!durchmesser || !(*durchmesser > 0)) return std::nullopt;
        const double r = *durchmesser / 2;
        std::vector<CADPoint> punkte;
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

CADKoerper CADKoerper::vorlage(Art art, UUID geschossId, UUID ebeneId, std::string name,
                               CADPoint3D position) {
    CADKoerper k;
    k.geschossId = geschossId;
    k.ebeneId = ebeneId;
    k.name = std::move(name);
    k.art = art;
    k.position = position;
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
