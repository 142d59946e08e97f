// PAT fill: candidate lines across the bounding box, clipped per triangle, joined, dashed.
#include "KelvoCAD/patterns/CADPatFuellung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kelvo::cad::CADPatFuellung {

namespace {

constexpr double winzig = 1e-9;
constexpr double hoechsteLinienSpanne = 99'999;

bool endlich(const CADPatMuster::Familie& f) {
    auto ok = [](double d) { return std::isfinite(d); };
    return ok(f.winkelGrad) && ok(f.delta.x) && ok(f.delta.y) &&
           std::all_of(f.striche.begin(), f.striche.end(), ok);
}

// Length of one dash cycle and dashes in it, for the work estimate.
std::pair<double, double> zyklus(const std::vector<double>& striche, double faktor, double laenge) {
    const double punkt = std::max(1e-6 * laenge, 0.1);
    double lang = 0;
    for (const double s : striche) {
        const double v = std::fabs(s * faktor);
        lang += v > winzig ? v : punkt;
    }
    return {lang, static_cast<double>(striche.size())};
}

} // namespace

std::vector<Strich> gestrichelt(const Strich& strich, const std::vector<double>& striche, double skalierung) {
    if (striche.empty()) return {strich};
    const CADPoint d{strich.bis.x - strich.von.x, strich.bis.y - strich.von.y};
    const double laenge = std::hypot(d.x, d.y);
    if (!(laenge > winzig)) return {};
    double summe = 0;
    for (const double s : striche)
        summe += std::fabs(s) * skalierung;
    if (!(summe > winzig)) return {strich};
    // The walk below would never reach the end of an endless segment.
    if (!std::isfinite(laenge) || !std::isfinite(summe)) return {};

    const CADPoint r{d.x / laenge, d.y / laenge};
    const double punkt = std::max(1e-6 * laenge, 0.1);
    auto bei = [&](double u) { return CADPoint{strich.von.x + u * r.x, strich.von.y + u * r.y}; };
    std::vector<Strich> out;
    double u = 0;
    std::size_t i = 0;
    while (u < laenge - winzig) {
        const double v = striche[i] * skalierung;
        double t;
        if (std::fabs(v) > winzig) {
            t = std::min(laenge, u + std::fabs(v));
            if (v > 0) out.push_back({bei(u), bei(t)});
        } else {
            t = u + punkt;
            out.push_back({bei(std::min(laenge, u)), bei(std::min(laenge, t))});
        }
        u = t;
        i = (i + 1) % striche.size();
    }
    return out;
}

namespace {

// A polygon ready to be hatched: its triangles and the box's diagonal and corners.
struct PatFlaeche {
    std::vector<CADGeometrie::Dreieck> dreiecke;
    double g = 0;
    CADPoint ecken[4];
};

std::optional<PatFlaeche> patFlaeche(const CADPatMuster& muster, const std::vector<CADPoint>& polygon) {
    if (polygon.size() < 3 || muster.familie.empty()) return std::nullopt;
    // A point that is not a number has no place to hatch.
    for (const auto& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    if (CADGeometrie::polygonFlaecheVorzeichen(polygon) == 0) return std::nullopt;
    PatFlaeche f;
    f.dreiecke = CADGeometrie::trianguliere(polygon);
    if (f.dreiecke.size() != polygon.size() - 2) return std::nullopt;
    const auto [minX, minY, maxX, maxY] = CADPunktRahmen::von(polygon);
    f.g = std::hypot(maxX - minX, maxY - minY);
    f.ecken[0] = {minX, minY};
    f.ecken[1] = {maxX, minY};
    f.ecken[2] = {maxX, maxY};
    f.ecken[3] = {minX, maxY};
    return f;
}

// One family's frame at scale U: directions, spacing and the range of candidate lines.
struct Linienschar {
    CADPoint d, n;
    double s = 0, A = 0, B = 0, j0 = 0, j1 = 0;
};
std::optional<Linienschar> linienschar(const CADPatMuster::Familie& f, const PatFlaeche& flaeche, double U,
                                       double winkelZusatzGrad) {
    if (!endlich(f)) return std::nullopt;
    const double phi = (f.winkelGrad + winkelZusatzGrad) * std::numbers::pi / 180;
    Linienschar l;
    l.d = {std::cos(phi), std::sin(phi)};
    l.n = {-std::sin(phi), std::cos(phi)};
    l.s = std::fabs(U * f.delta.y);
    if (!(l.s > winzig) || !std::isfinite(l.s)) return std::nullopt;
    double F = INFINITY, E = -INFINITY;
    l.A = INFINITY, l.B = -INFINITY;
    for (const auto& e : flaeche.ecken) {
        const double laengs = e.x * l.d.x + e.y * l.d.y;
        const double quer = e.x * l.n.x + e.y * l.n.y;
        l.A = std::min(l.A, laengs);
        l.B = std::max(l.B, laengs);
        F = std::min(F, quer);
        E = std::max(E, quer);
    }
    l.j0 = std::floor((F - flaeche.g) / l.s) - 1;
    l.j1 = std::ceil((E + flaeche.g) / l.s) + 1;
    return l;
}

// The fill at scale U. A family with too many candidate lines draws nothing; beyond the budget (when
// one is given) the whole fill gives nothing and `ueber` holds the work reached (else 0).
std::vector<Strich> patFuellen(const CADPatMuster& muster, const std::vector<CADPoint>& polygon,
                               const PatFlaeche& flaeche, double U, double winkelZusatzGrad, double budget,
                               double& ueber) {
    std::vector<Strich> out;
    double arbeit = 0;
    ueber = 0;
    const double g = flaeche.g;
    for (const auto& f : muster.familie) {
        const auto l = linienschar(f, flaeche, U, winkelZusatzGrad);
        if (!l) continue;
        if (!(l->j1 - l->j0 <= hoechsteLinienSpanne)) continue;

        for (double j = l->j0; j <= l->j1; ++j) {
            const double quer = j * l->s;
            const CADPoint p0{(l->A - g) * l->d.x + quer * l->n.x, (l->A - g) * l->d.y + quer * l->n.y};
            const CADPoint p1{(l->B + g) * l->d.x + quer * l->n.x, (l->B + g) * l->d.y + quer * l->n.y};
            const CADPoint richtung{p1.x - p0.x, p1.y - p0.y};
            std::vector<Strich> stuecke;
            for (const auto& dr : flaeche.dreiecke) {
                const CADPoint k[3] = {polygon[dr.a], polygon[dr.b], polygon[dr.c]};
                const auto bereich = CADMusterFuellung::imDreieck(k, p0, richtung);
                if (!bereich) continue;
                const auto [lo, hi] = *bereich;
                stuecke.push_back({{p0.x + lo * richtung.x, p0.y + lo * richtung.y},
                                   {p0.x + hi * richtung.x, p0.y + hi * richtung.y}});
            }
            for (const auto& seg : CADMusterFuellung::verschmelze(stuecke)) {
                if (!f.striche.empty()) {
                    const double laenge = seg.von.abstand(seg.bis);
                    const auto [zl, anzahl] = zyklus(f.striche, U, laenge);
                    arbeit += zl > winzig ? laenge / zl * anzahl : 1;
                } else {
                    arbeit += 1;
                }
                if (!(arbeit <= budget)) {
                    ueber = arbeit;
                    return {};
                }
                auto teile = gestrichelt(seg, f.striche, U);
                out.insert(out.end(), teile.begin(), teile.end());
            }
        }
    }
    return out;
}

double patSkalierung(double skalierung) {
    return skalierung > 0 && std::isfinite(skalierung) ? skalierung : 1;
}

} // namespace

std::vector<Strich> segmente(const CADPatMuster& muster, const std::vector<CADPoint>& polygon,
                             double skalierung, double winkelZusatzGrad) {
    const auto flaeche = patFlaeche(muster, polygon);
    if (!flaeche || !std::isfinite(winkelZusatzGrad)) return {};
    double ueber = 0;
    return patFuellen(muster, polygon, *flaeche, patSkalierung(skalierung), winkelZusatzGrad, INFINITY,
                      ueber);
}

CADMusterFuellung::Vergroeberung segmenteImBudget(const CADPatMuster& muster,
                                                  const std::vector<CADPoint>& polygon, double skalierung,
                                                  double winkelZusatzGrad, double budget) {
    const auto flaeche = patFlaeche(muster, polygon);
    if (!flaeche || !std::isfinite(winkelZusatzGrad)) return {};
    const double U = patSkalierung(skalierung);
    // First so coarse that every family has few enough candidate lines, then doubled until the strokes
    // and dashes fit the budget: the lines thin out with the scale, and so do the dashes along them.
    double k = 1;
    for (const auto& f : muster.familie) {
        const auto l = linienschar(f, *flaeche, U, winkelZusatzGrad);
        if (l && !(l->j1 - l->j0 <= hoechsteLinienSpanne))
            k = std::max(k, (l->j1 - l->j0) / (hoechsteLinienSpanne - 10));
    }
    for (int runde = 0; runde < 64 && std::isfinite(k); ++runde) {
        double ueber = 0;
        auto out = patFuellen(muster, polygon, *flaeche, U * k, winkelZusatzGrad, budget, ueber);
        if (!(ueber > 0)) return {std::move(out), k};
        k *= 2;
    }
    // Only a budget smaller than the few strokes of the coarsest repetition ends here.
    return {};
}

} // namespace kelvo::cad::CADPatFuellung
