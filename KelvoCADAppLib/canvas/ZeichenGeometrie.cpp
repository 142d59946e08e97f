#include "canvas/ZeichenGeometrie.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace kelvo::app {

using cad::CADPoint;

std::vector<cad::Oeffnung> oeffnungenAufSichtbarenGeschossen(const cad::CADWerkzeugController& controller) {
    return ZeichenGeometrie::sichtbareOeffnungen(controller.dokument(), controller.ausgeblendeteGeschosse());
}

namespace ZeichenGeometrie {

namespace {

CADPoint plus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint mal(const CADPoint& a, double f) {
    return {a.x * f, a.y * f};
}

} // namespace

std::vector<cad::Oeffnung> sichtbareOeffnungen(const cad::CADDocument& dokument,
                                               const std::set<UUID>& ausgeblendet) {
    std::vector<cad::Oeffnung> ergebnis;
    if (dokument.oeffnungen.empty()) return ergebnis;
    // One pass over the walls instead of a search per opening: large plans hold thousands of both.
    std::unordered_map<UUID, UUID> wandGeschoss;
    wandGeschoss.reserve(dokument.waende.size());
    for (const auto& wand : dokument.waende)
        wandGeschoss.try_emplace(wand.id, wand.geschossId);
    for (const auto& o : dokument.oeffnungen) {
        std::optional<UUID> geschoss;
        if (!o.dachOeffnung) {
            if (o.wandId) {
                if (const auto it = wandGeschoss.find(*o.wandId); it != wandGeschoss.end())
                    geschoss = it->second;
            }
        } else if (dokument.daecher) {
            for (const auto& dach : *dokument.daecher) {
                if (dach.id == o.dachOeffnung->dachId) {
                    geschoss = dach.geschossId;
                    break;
                }
            }
        }
        if (geschoss && !ausgeblendet.contains(*geschoss)) ergebnis.push_back(o);
    }
    return ergebnis;
}

bool ebeneZeigt(const cad::CADDocument& dokument, const UUID& ebeneId) {
    const auto* ebene = dokument.ebene(ebeneId);
    return !ebene || ebene->sichtbar;
}

std::array<CADPoint, 4> oeffnungsRechteck(const cad::Oeffnung& o, const cad::Wand& w) {
    const CADPoint n = cad::CADWerkzeugController::normale(w);
    const CADPoint m = cad::CADWerkzeugController::mitte(o, w);
    const double laenge = w.achseStart.abstand(w.achseEnde);
    const CADPoint d =
        mal({w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y}, 1.0 / std::max(1.0, laenge));
    const CADPoint h = mal(d, o.breite / 2);
    const CADPoint t = mal(n, w.dicke / 2);
    return {plus(plus(m, h), t), plus(plus(m, h), mal(t, -1)), plus(plus(m, mal(h, -1)), mal(t, -1)),
            plus(plus(m, mal(h, -1)), t)};
}

std::array<CADPoint, 13> tuerBogen(const cad::Oeffnung& o, const cad::Wand& w, const ZeichenTransform& t) {
    const CADPoint n = cad::CADWerkzeugController::normale(w);
    const CADPoint m = cad::CADWerkzeugController::mitte(o, w);
    const double laenge = w.achseStart.abstand(w.achseEnde);
    const CADPoint d =
        mal({w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y}, 1.0 / std::max(1.0, laenge));
    const double sigma = o.anschlag == cad::AnschlagSeite::rechts ? 1 : -1;
    const double tau = o.oeffnetNachInnen ? 1 : -1;
    const CADPoint scharnier = plus(m, mal(d, sigma * o.breite / 2));
    const CADPoint gegen = plus(m, mal(d, -sigma * o.breite / 2));
    // Angles in view space, where y points down.
    const double a0 = std::atan2(-(gegen.y - scharnier.y), gegen.x - scharnier.x);
    const double a1 = std::atan2(-tau * n.y, tau * n.x);
    double sweep = a1 - a0;
    if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    const CADPoint h = t.zuAnsicht(scharnier);
    const double r = o.breite * t.punkteProMM;
    std::array<CADPoint, 13> punkte;
    for (int k = 0; k <= 12; ++k) {
        const double theta = a0 + sweep * k / 12;
        punkte[static_cast<std::size_t>(k)] = {h.x + r * std::cos(theta), h.y + r * std::sin(theta)};
    }
    return punkte;
}

std::vector<double> rasterPositionen(double min, double max, double g) {
    std::vector<double> positionen;
    if (!(g > 0) || !std::isfinite(min) || !std::isfinite(max)) return positionen;
    for (double k = std::floor(min / g);; k += 1) {
        const double x = k * g;
        if (x > max) break;
        positionen.push_back(x);
    }
    return positionen;
}

bool rasterSichtbar(double schrittMm, double punkteProMM) {
    return schrittMm * punkteProMM > 8;
}

CADPoint beschriftungsPunkt(const std::vector<CADPoint>& umriss) {
    if (umriss.empty()) return {};
    double x = 0, y = 0;
    for (const auto& p : umriss) {
        x += p.x;
        y += p.y;
    }
    const auto n = static_cast<double>(umriss.size());
    return {x / n, y / n};
}

std::string flaechenZahl(double quadratmeter) {
    return festeZahl(quadratmeter, 2);
}

std::string festeZahl(double wert, int stellen) {
    char puffer[352]; // room for the largest double in fixed notation
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc{})
        return stellen > 0 ? "0." + std::string(static_cast<std::size_t>(stellen), '0') : "0";
    return std::string(puffer, ende);
}

TreppenPfeil treppenPfeil(const CADPoint& antritt, double richtungGrad, double lauflaenge) {
    const double r = richtungGrad * std::numbers::pi / 180;
    const CADPoint richtung{std::cos(r), std::sin(r)};
    const CADPoint quer{-std::sin(r), std::cos(r)};
    const CADPoint basis = plus(antritt, mal(richtung, lauflaenge - 250));
    return {plus(antritt, mal(richtung, lauflaenge)), plus(basis, mal(quer, 90)),
            plus(basis, mal(quer, -90))};
}

std::vector<SchnittMarke> schnittMarken(const cad::CADSchnitt& s) {
    const double laenge = s.start.abstand(s.ende);
    if (!(laenge > 1e-6)) return {};
    const CADPoint d = mal({s.ende.x - s.start.x, s.ende.y - s.start.y}, 1 / laenge);
    const CADPoint n = s.blickLinks ? CADPoint{-d.y, d.x} : CADPoint{d.y, -d.x};
    std::vector<SchnittMarke> marken;
    for (const CADPoint& p : {s.start, s.ende}) {
        const CADPoint strich = plus(p, mal(n, 500));
        marken.push_back({p,
                          strich,
                          {plus(p, mal(n, 650)), plus(strich, mal(d, -100)), plus(strich, mal(d, 100))},
                          plus(p, mal(n, 800))});
    }
    return marken;
}

double bogenSweepGrad(double startGrad, double endGrad) {
    double sweep = std::fmod(endGrad - startGrad, 360.0);
    if (sweep < 0) sweep += 360;
    if (sweep == 0 && endGrad != startGrad) sweep = 360;
    return sweep;
}

std::vector<CADPoint> bemassungsGriffPunkte(const cad::CADBemassungsDarstellung& d) {
    std::vector<CADPoint> punkte{d.textPosition};
    const std::size_t n = d.masslinie.size();
    if (n >= 2) {
        const CADPoint& a = d.masslinie[n / 2 - 1];
        const CADPoint& b = d.masslinie[n / 2];
        punkte.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    return punkte;
}

} // namespace ZeichenGeometrie

} // namespace kelvo::app
