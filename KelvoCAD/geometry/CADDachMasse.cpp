// Roof measures: base area, sloped surface, volume and the living-area share by clear height.
#include "model/CADDach.hpp"

#include "basis/CADGeometrie.hpp"

#include <cmath>

namespace kelvo::cad {

double CADDach::grundflaecheQuadratmeter() const {
    if (polygonUmriss) return CADGeometrie::polygonFlaeche(grundriss()) / 1e6;
    if (form == Form::krueppelwalm) return CADGeometrie::polygonFlaeche(krueppelAchteck(0)) / 1e6;
    return laenge * breite / 1e6;
}

double CADDach::dachflaecheQuadratmeter() const {
    if (polygonUmriss) return polygonDachflaeche();
    const double cosP = std::cos(wirksameNeigungRad());
    if (form == Form::krueppelwalm)
        return CADGeometrie::polygonFlaeche(krueppelAchteck(ueberstandMm)) / cosP / 1e6;
    const auto [l, b, r] = wirksam();
    return (l + 2 * ueberstandMm) * (b + 2 * ueberstandMm) / cosP / 1e6;
}

double CADDach::volumenKubikmeter() const {
    const double H = traufhoeheMm;
    if (polygonUmriss) return grundflaecheQuadratmeter() * H / 1000 + polygonVolumenKoerper();
    if (form == Form::krueppelwalm)
        return grundflaecheQuadratmeter() * H / 1000 + krueppelVolumenKoerper() / 1e9;
    const auto [l, b, r] = wirksam();
    const double t = steigung();
    switch (form) {
    case Form::satteldach:
        return (l * b * H + b * b * l * t / 4) / 1e9;
    case Form::pultdach:
        return (l * b * H + b * b * l * t / 2) / 1e9;
    default:
        return (l * b * H + (3 * l - b) * b * b * t / 12) / 1e9;
    }
}

namespace {
// Area (mm²) of `umriss` inside the parts of the roof at least d from its eaves.
double flaecheAbTraufabstand(const CADDach& dach, const std::vector<CADPoint>& umriss, double d) {
    using namespace CADGeometrie;
    if (!dach.polygonUmriss) {
        const auto R = dach.innenRechteck(d);
        if (R.size() < 3) return 0;
        return polygonFlaeche(polygonBeschneiden(umriss, R));
    }
    double summe = 0;
    for (const auto& stueck : dach.polygonInnenStuecke(d)) {
        if (umriss.size() < 3 || stueck.size() < 3) continue;
        if (stueck.size() == 3) {
            summe += polygonFlaeche(polygonBeschneiden(umriss, stueck));
            continue;
        }
        for (const auto& dr : trianguliere(stueck))
            summe += polygonFlaeche(polygonBeschneiden(umriss, {stueck[dr.a], stueck[dr.b], stueck[dr.c]}));
    }
    return summe;
}
} // namespace

double CADDach::woflvFlaeche(const std::vector<CADPoint>& umriss) const {
    const double t = steigung();
    double d1 = (1000 - traufhoeheMm) / t, d2 = (2000 - traufhoeheMm) / t;
    if (d1 <= 0) d1 = 0;
    if (d2 <= 0) d2 = 0;
    const double A2 = flaecheAbTraufabstand(*this, umriss, d2);
    const double A1 = flaecheAbTraufabstand(*this, umriss, d1);
    return (A2 + 0.5 * (A1 - A2)) / 1e6;
}

double CADDach::woflvFlaecheQuadratmeter() const {
    return woflvFlaeche(grundriss());
}

} // namespace kelvo::cad
