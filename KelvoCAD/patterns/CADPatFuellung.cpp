// PAT fill: candidate lines across the bounding box, clipped per triangle, joined, dashed.
#include "patterns/CADPatFuellung.hpp"

#include "basis/CADGeometrie.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    if (!std::isfinite(laenge) || !std::isfinite(summe)) return {};
    const auto [zyklusLaenge, proZyklus] = zyklus(striche, skalierung, laenge);
    const double arbeit = laenge / zyklusLaenge * proZyklus;
    if (!(arbeit <= CADMusterFuellung::arbeitsBudget)) {
        CADMusterFuellung::meldeUebersprungen("zu_viele_striche", arbeit);
        return {};
    }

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

std::vector<Strich> segmente(const CADPatMuster& muster, const std::vector<CADPoint>& polygon,
                             double skalierung, double winkelZusatzGrad) {
    if (polygon.size() < 3 || muster.familie.empty()) return {};
    for (const auto& p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            CADMusterFuellung::meldeUebersprungen("koordinaten", 0);
            return {};
        }
    }
    if (!CADMusterFuellung::imBereich(polygon)) {
        CADMusterFuellung::meldeUebersprungen("koordinaten", 0);
        return {};
    }
    if (CADGeometrie::polygonFlaecheVorzeichen(polygon) == 0) return {};
    const auto dreiecke = CADGeometrie::trianguliere(polygon);
    if (dreiecke.size() != polygon.size() - 2) return {};
    const double U = skalierung > 0 && std::isfinite(skalierung) ? skalierung : 1;
    if (!std::isfinite(winkelZusatzGrad)) return {};

    double minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
    for (const auto& p : polygon) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double g = std::hypot(maxX - minX, maxY - minY);
    const CADPoint ecken[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};

    std::vector<Strich> out;
    double arbeit = 0;
    for (const auto& f : muster.familie) {
        if (!endlich(f)) continue;
        const double phi = (f.winkelGrad + winkelZusatzGrad) * std::numbers::pi / 180;
        const CADPoint d{std::cos(phi), std::sin(phi)};
        const CADPoint n{-std::sin(phi), std::cos(phi)};
        const double s = std::fabs(U * f.delta.y);
        if (!(s > winzig) || !std::isfinite(s)) continue;
        double A = INFINITY, B = -INFINITY, F = INFINITY, E = -INFINITY;
        for (const auto& e : ecken) {
            const double laengs = e.x * d.x + e.y * d.y;
            const double quer = e.x * n.x + e.y * n.y;
            A = std::min(A, laengs);
            B = std::max(B, laengs);
            F = std::min(F, quer);
            E = std::max(E, quer);
        }
        const double j0 = std::floor((F - g) / s) - 1;
        const double j1 = std::ceil((E + g) / s) + 1;
        if (!(j1 - j0 <= hoechsteLinienSpanne)) continue;

        for (double j = j0; j <= j1; ++j) {
            const double quer = j * s;
            const CADPoint p0{(A - g) * d.x + quer * n.x, (A - g) * d.y + quer * n.y};
            const CADPoint p1{(B + g) * d.x + quer * n.x, (B + g) * d.y + quer * n.y};
            const CADPoint richtung{p1.x - p0.x, p1.y - p0.y};
            std::vector<Strich> stuecke;
            for (const auto& dr : dreiecke) {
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
                if (!(arbeit <= CADMusterFuellung::arbeitsBudget)) {
                    CADMusterFuellung::meldeUebersprungen("zu_viele_striche", arbeit);
                    return {};
                }
                auto teile = gestrichelt(seg, f.striche, U);
                out.insert(out.end(), teile.begin(), teile.end());
            }
        }
    }
    return out;
}

} // namespace kelvo::cad::CADPatFuellung
