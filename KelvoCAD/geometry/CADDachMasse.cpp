// Roof measures: base area, sloped surface, volume and the living-area share by clear height.
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"

#include <cmath>

namespace kelvo::cad {

// Computes areas in m² and volumes in m³ from a record in millimetres, choosing a closed formula
// for rectangle forms and the polygon or corner-cut functions otherwise. The living-area share
// works by plan distance: clear heights become distances from the eaves, and the given outline is
// clipped to the roof's inner area at each distance.
double CADDachGeometrie::grundflaecheQuadratmeter(const CADDach& dach) {
    if (dach.polygonUmriss) return CADGeometrie::polygonFlaeche(grundriss(dach)) / 1e6;
    if (dach.form == CADDach::Form::krueppelwalm)
        return CADGeometrie::polygonFlaeche(krueppelAchteck(dach, 0)) / 1e6;
    return dach.laenge * dach.breite / 1e6;
}

double CADDachGeometrie::dachflaecheQuadratmeter(const CADDach& dach) {
    if (dach.polygonUmriss) return polygonDachflaeche(dach);
    // Equal pitch on all faces makes the sloped area the plan area divided by the cosine.
    const double cosP = std::cos(wirksameNeigungRad(dach));
    if (dach.form == CADDach::Form::krueppelwalm)
        return CADGeometrie::polygonFlaeche(krueppelAchteck(dach, dach.ueberstandMm)) / cosP / 1e6;
    const auto [l, b, r] = wirksam(dach);
    return (l + 2 * dach.ueberstandMm) * (b + 2 * dach.ueberstandMm) / cosP / 1e6;
}

double CADDachGeometrie::volumenKubikmeter(const CADDach& dach) {
    const double H = dach.traufhoeheMm;
    if (dach.polygonUmriss) return grundflaecheQuadratmeter(dach) * H / 1000 + polygonVolumenKoerper(dach);
    if (dach.form == CADDach::Form::krueppelwalm)
        return grundflaecheQuadratmeter(dach) * H / 1000 + krueppelVolumenKoerper(dach) / 1e9;
    const auto [l, b, r] = wirksam(dach);
    const double t = steigung(dach);
    switch (dach.form) {
    case CADDach::Form::satteldach:
        // Box up to the eaves plus a triangular prism of height t * b / 2.
        return (l * b * H + b * b * l * t / 4) / 1e9;
    case CADDach::Form::pultdach:
        return (l * b * H + b * b * l * t / 2) / 1e9;
    default:
        // The gable volume less b³ * t / 12 for the two hip ends; this holds for l of at least b.
        return (l * b * H + (3 * l - b) * b * b * t / 12) / 1e9;
    }
}

namespace {
// Area (mm²) of `umriss` inside the parts of the roof at least d from its eaves.
double flaecheAbTraufabstand(const CADDach& dach, const std::vector<CADPoint>& umriss, double d) {
    using namespace CADGeometrie;
    if (!dach.polygonUmriss) {
        const auto R = CADDachGeometrie::innenRechteck(dach, d);
        if (R.size() < 3) return 0;
        return polygonFlaeche(polygonBeschneiden(umriss, R));
    }
    double summe = 0;
    for (const auto& stueck : CADDachGeometrie::polygonInnenStuecke(dach, d)) {
        if (umriss.size() < 3 || stueck.size() < 3) continue;
        if (stueck.size() == 3) {
            summe += polygonFlaeche(polygonBeschneiden(umriss, stueck));
            continue;
        }
        // Larger pieces are split so that the clip area passed here is a triangle.
        for (const auto& dr : trianguliere(stueck))
            summe += polygonFlaeche(polygonBeschneiden(umriss, {stueck[dr.a], stueck[dr.b], stueck[dr.c]}));
    }
    return summe;
}
} // namespace

double CADDachGeometrie::woflvFlaeche(const CADDach& dach, const std::vector<CADPoint>& umriss) {
    const double t = steigung(dach);
    // Plan distances at which the roof reaches 1 m and 2 m. Eaves already above a limit give 0, so
    // the whole plan counts for it.
    double d1 = (1000 - dach.traufhoeheMm) / t, d2 = (2000 - dach.traufhoeheMm) / t;
    if (d1 <= 0) d1 = 0;
    if (d2 <= 0) d2 = 0;
    const double A2 = flaecheAbTraufabstand(dach, umriss, d2);
    const double A1 = flaecheAbTraufabstand(dach, umriss, d1);
    // With eaves at 500, pitch 1 and a 10 m by 8 m gable roof, d1 = 500 and d2 = 1500 give A1 = 70
    // m² and A2 = 50 m², so 60 m² count.
    return (A2 + 0.5 * (A1 - A2)) / 1e6;
}

double CADDachGeometrie::woflvFlaecheQuadratmeter(const CADDach& dach) {
    return woflvFlaeche(dach, grundriss(dach));
}

} // namespace kelvo::cad
