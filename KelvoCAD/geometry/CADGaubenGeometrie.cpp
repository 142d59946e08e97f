// Dormers: footprint, cross-section and volume.
#include "KelvoCAD/geometry/CADGaubenGeometrie.hpp"

#include "KelvoCAD/model/CADDach.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelvo::cad::CADGaubenGeometrie {

namespace {
double gaubenSeite(const CADGaube& g) {
    return g.wMitte >= 0 ? 1 : -1;
}
} // namespace

double wVorne(const CADGaube& g) {
    return g.wMitte + gaubenSeite(g) * g.tiefe / 2;
}

double wHinten(const CADGaube& g) {
    return g.wMitte - gaubenSeite(g) * g.tiefe / 2;
}

double breiteAn(const CADGaube& g, double s) {
    if (g.typ == CADGaube::Typ::fledermausgaube && g.tiefe > 0)
        return g.breite * std::max(0.5, 1 - s / (2 * g.tiefe));
    return g.breite;
}

std::vector<CADPoint> grundriss(const CADGaube& g, const CADDach& dach) {
    const double hv = g.breite / 2, hh = breiteAn(g, g.tiefe) / 2;
    const CADPoint vr = CADDachKoordinaten::punkt(dach, g.uMitte + hv, wVorne(g)),
                   vl = CADDachKoordinaten::punkt(dach, g.uMitte - hv, wVorne(g));
    const CADPoint hl = CADDachKoordinaten::punkt(dach, g.uMitte - hh, wHinten(g)),
                   hr = CADDachKoordinaten::punkt(dach, g.uMitte + hh, wHinten(g));
    if (gaubenSeite(g) > 0) return {vr, vl, hl, hr};
    return {vl, vr, hr, hl};
}

std::vector<std::pair<double, double>> querschnitt(const CADGaube& g, double t) {
    const double T = g.tiefe, H = g.hoehe;
    switch (g.typ) {
    case CADGaube::Typ::schleppgaube:
        return {{0, -300}, {0, H}, {T, H + t * T}, {T, -300}};
    case CADGaube::Typ::flachdachgaube:
        return {{0, -300}, {0, H}, {T, H}, {T, -300}};
    case CADGaube::Typ::giebelgaube:
    case CADGaube::Typ::fledermausgaube:
        break;
    }
    return {{0, -300}, {0, H}, {T / 2, H + t * T / 2}, {T, H}, {T, -300}};
}

double volumenKubikmeter(const CADGaube& g, const CADDach& dach) {
    const auto profil = querschnitt(g, CADDachKoordinaten::steigung(dach));
    double summe = 0;
    for (std::size_t i = 0; i < profil.size(); ++i) {
        const auto& [s0, z0] = profil[i];
        const auto& [s1, z1] = profil[(i + 1) % profil.size()];
        summe += s0 * z1 - s1 * z0;
    }
    const double A = std::abs(summe) / 2;
    const double W =
        g.typ == CADGaube::Typ::fledermausgaube ? (g.breite + breiteAn(g, g.tiefe)) / 2 : g.breite;
    return (W / 1000) * (A / 1e6);
}

} // namespace kelvo::cad::CADGaubenGeometrie
