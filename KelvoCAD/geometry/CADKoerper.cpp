#include "geometry/CADKoerper.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {

constexpr std::array<std::string_view, 5> artNamen{"quader", "zylinder", "extrusion", "revolve", "sweep"};
constexpr std::array<std::string_view, 6> flaechenNamen{"plusX",  "minusX", "plusY",
                                                        "minusY", "plusZ",  "minusZ"};
constexpr std::array<std::string_view, 3> presetNamen{"fein", "standard", "schnell"};

template <typename E, size_t N>
std::optional<E> ausNamen(const std::array<std::string_view, N>& namen, std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (namen[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view CADKoerperArt::rawValue(CADKoerper::Art art) {
    return artNamen[static_cast<size_t>(art)];
}
std::optional<CADKoerper::Art> CADKoerperArt::fromRawValue(std::string_view text) {
    return ausNamen<CADKoerper::Art>(artNamen, text);
}

std::vector<CADKoerper::Flaeche> CADKoerperArt::pushPullFlaechen(CADKoerper::Art art) {
    switch (art) {
    case CADKoerper::Art::quader:
        return {CADKoerperFlaeche::allCases.begin(), CADKoerperFlaeche::allCases.end()};
    case CADKoerper::Art::zylinder:
    case CADKoerper::Art::extrusion:
        return {CADKoerper::Flaeche::plusZ, CADKoerper::Flaeche::minusZ};
    case CADKoerper::Art::revolve:
    case CADKoerper::Art::sweep:
        return {};
    }
    return {};
}

std::string_view CADKoerperFlaeche::rawValue(CADKoerper::Flaeche f) {
    return flaechenNamen[static_cast<size_t>(f)];
}
std::optional<CADKoerper::Flaeche> CADKoerperFlaeche::fromRawValue(std::string_view text) {
    return ausNamen<CADKoerper::Flaeche>(flaechenNamen, text);
}
std::string CADKoerperFlaeche::alltagsSchluessel(CADKoerper::Flaeche f) {
    return "cad.koerper.richtung." + std::string(rawValue(f));
}

std::string_view CADDruckPresets::rawValue(CADDruckPreset p) {
    return presetNamen[static_cast<size_t>(p)];
}
std::optional<CADDruckPreset> CADDruckPresets::fromRawValue(std::string_view text) {
    return ausNamen<CADDruckPreset>(presetNamen, text);
}
double CADDruckPresets::winkelSchrittGrad(CADDruckPreset p) {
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
int CADDruckPresets::kreisSegmente(CADDruckPreset p) {
    return std::max(3, static_cast<int>(std::round(360.0 / winkelSchrittGrad(p))));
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
