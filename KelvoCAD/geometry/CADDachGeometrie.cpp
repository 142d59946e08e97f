// Rectangle roof geometry: surface heights and elements, outlines, ridge and hip lines, inner outlines.
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include "KelvoCAD/basis/CADDachVektor.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

using namespace dachvektor;

// Turns a roof record into surface heights, 3D points, plan outlines and ridge or hip lines. The
// work is done in roof coordinates, u along l and w across b from the roof's centre, and punkt()
// carries the results into the plan. oberflaechenPunkt takes the eaves-side height from
// flaechenHoehe and lowers it at hip ends; flaechenElement samples that surface three times to get
// tangents and a normal. Polygon outlines and the corner-cut form branch off to their own
// functions where the rectangle formulas do not hold.
double CADDachGeometrie::flaechenHoehe(const CADDach& dach, double u, double w) {
    const auto [l, b, r] = wirksam(dach);
    const double t = steigung(dach);
    switch (dach.form) {
    case CADDach::Form::satteldach:
    case CADDach::Form::walmdach:
        return dach.traufhoeheMm + t * (b / 2 - std::abs(w));
    case CADDach::Form::pultdach:
        return dach.traufhoeheMm + t * (b / 2 + w);
    case CADDach::Form::krueppelwalm:
        return dach.traufhoeheMm + t * krueppelMinDistanz(dach, u, w);
    }
    return dach.traufhoeheMm;
}

std::optional<CADPoint3D> CADDachGeometrie::oberflaechenPunkt(const CADDach& dach, double u, double w) {
    if (dach.polygonUmriss) return std::nullopt;
    const double t = steigung(dach);
    const double H = dach.traufhoeheMm;
    if (dach.form == CADDach::Form::krueppelwalm) {
        const double d = krueppelMinDistanz(dach, u, w);
        if (d < -dach.ueberstandMm - 0.000001) return std::nullopt;
        const CADPoint p = punkt(dach, u, w);
        return CADPoint3D{p.x, p.y, H + t * d};
    }
    const auto [l, b, r] = wirksam(dach);
    // The tiny slack keeps points exactly on the overhang's edge on the roof despite rounding.
    if (std::abs(u) > l / 2 + dach.ueberstandMm + 0.000001 ||
        std::abs(w) > b / 2 + dach.ueberstandMm + 0.000001)
        return std::nullopt;
    double z = flaechenHoehe(dach, u, w);
    // flaechenHoehe knows no hip ends, so past the ridge end hf the lower of the two planes wins.
    // The hip plane falls from ridge height zF at hf to zA at the overhang's edge L2. With l =
    // 10000, b = 8000, overhang 500, pitch 1 and eaves at 2500, the point u = 4000, w = 0 gets
    // min(6500, 2000 + 1500) = 3500.
    if (dach.form == CADDach::Form::walmdach) {
        const double hf = std::max(l - b, 0.0) / 2;
        const double L2 = l / 2 + dach.ueberstandMm;
        const double zF = H + t * b / 2;
        const double zA = H - t * dach.ueberstandMm;
        // Keeps the divisor L2 - hf below positive.
        if (L2 <= hf) return std::nullopt;
        if (u > hf) z = std::min(z, zA + (L2 - u) * (zF - zA) / (L2 - hf));
        if (u < -hf) z = std::min(z, zA + (L2 + u) * (zF - zA) / (L2 - hf));
    }
    const CADPoint p = punkt(dach, u, w);
    return CADPoint3D{p.x, p.y, z};
}

std::optional<CADDachGeometrie::FlaechenElement> CADDachGeometrie::flaechenElement(const CADDach& dach,
                                                                                   double u, double w) {
    const auto p0 = oberflaechenPunkt(dach, u, w);
    // Both steps go in the positive direction, so a point within 25 mm of the far edge in u or w
    // yields none. A step across a ridge gives a secant, not the slope of one face.
    const auto pu = oberflaechenPunkt(dach, u + 25, w);
    const auto pw = oberflaechenPunkt(dach, u, w + 25);
    if (!p0 || !pu || !pw) return std::nullopt;
    CADPoint3D tU = vMinus(*pu, *p0);
    CADPoint3D tW = vMinus(*pw, *p0);
    const double lu = vLaenge(tU), lw = vLaenge(tW);
    if (lu <= 1e-9 || lw <= 1e-9) return std::nullopt;
    tU = vMal(tU, 1 / lu);
    tW = vMal(tW, 1 / lw);
    CADPoint3D n = vKreuz(tU, tW);
    // On a corner-cut face both tangents slope and are not perpendicular, so their cross product
    // is shorter than 1 and has to be normalised.
    const double ln = vLaenge(n);
    if (ln <= 1e-9) return std::nullopt;
    n = vMal(n, 1 / ln);
    if (n.z < 0) n = vMal(n, -1);
    return FlaechenElement{*p0, tU, tW, n};
}

namespace {
std::vector<CADPoint> rechteck(const CADDach& d, double hl, double hb) {
    return {CADDachGeometrie::punkt(d, -hl, -hb), CADDachGeometrie::punkt(d, hl, -hb),
            CADDachGeometrie::punkt(d, hl, hb), CADDachGeometrie::punkt(d, -hl, hb)};
}
} // namespace

std::vector<CADPoint> CADDachGeometrie::grundriss(const CADDach& dach) {
    // An outline without usable edges falls through to the plan of the roof's form.
    if (dach.polygonUmriss && polygonKanten(dach)) return *dach.polygonUmriss;
    if (dach.form == CADDach::Form::krueppelwalm) return krueppelAchteck(dach, 0);
    const auto [l, b, r] = wirksam(dach);
    return rechteck(dach, l / 2, b / 2);
}

std::vector<CADPoint> CADDachGeometrie::umrissMitUeberstand(const CADDach& dach) {
    // The overhang is not added to a polygon outline.
    if (dach.polygonUmriss) return grundriss(dach);
    if (dach.form == CADDach::Form::krueppelwalm) return krueppelAchteck(dach, dach.ueberstandMm);
    const auto [l, b, r] = wirksam(dach);
    return rechteck(dach, l / 2 + dach.ueberstandMm, b / 2 + dach.ueberstandMm);
}

std::vector<CADDachGeometrie::Strecke> CADDachGeometrie::firstUndGrate(const CADDach& dach) {
    if (dach.polygonUmriss) return polygonFirstUndGrate(dach);
    if (dach.form == CADDach::Form::krueppelwalm) return krueppelFirstUndGrate(dach);
    const auto [l, b, r] = wirksam(dach);
    const auto linie = [&](double u0, double w0, double u1, double w1) {
        return Strecke{punkt(dach, u0, w0), punkt(dach, u1, w1)};
    };
    switch (dach.form) {
    case CADDach::Form::satteldach:
        return {linie(-l / 2, 0, l / 2, 0)};
    case CADDach::Form::pultdach:
        return {linie(-l / 2, b / 2, l / 2, b / 2)};
    default: {
        // Half the ridge length: l = 10000 and b = 8000 give a ridge from -1000 to 1000. When l is
        // not greater than b it is 0, and the first line returned has no length.
        const double hf = std::max(l - b, 0.0) / 2;
        return {linie(-hf, 0, hf, 0), linie(-l / 2, -b / 2, -hf, 0), linie(-l / 2, b / 2, -hf, 0),
                linie(l / 2, -b / 2, hf, 0), linie(l / 2, b / 2, hf, 0)};
    }
    }
}

double CADDachGeometrie::firsthoehe(const CADDach& dach) {
    const double b = wirksam(dach).b;
    // A single-pitch roof climbs over the whole width, the others only to the middle.
    return dach.form == CADDach::Form::pultdach ? dach.traufhoeheMm + steigung(dach) * b
                                                : dach.traufhoeheMm + steigung(dach) * b / 2;
}

double CADDachGeometrie::abstandBeiHoehe(const CADDach& dach, double hoehe) {
    const double d = (hoehe - dach.traufhoeheMm) / steigung(dach);
    // The comparison is also false for NaN, so 0 / 0 at zero pitch ends as 0.
    return d > 0 ? d : 0;
}

std::vector<CADPoint> CADDachGeometrie::innenRechteck(const CADDach& dach, double abstandVonTraufe) {
    if (dach.polygonUmriss) {
        if (!polygonKanten(dach) || abstandVonTraufe <= 0) return *dach.polygonUmriss;
        // Only the first polygon of the union is returned; flaecheAbTraufabstand in
        // CADDachMasse.cpp sums the pieces itself.
        const auto vereint = CADGeometrie::vereinige(polygonInnenStuecke(dach, abstandVonTraufe));
        return vereint.empty() ? std::vector<CADPoint>{} : vereint.front();
    }
    const auto [l, b, r] = wirksam(dach);
    const double a = std::max(abstandVonTraufe, 0.0);
    // Starts with the gable case: only the two long sides are eaves and move inwards, while the
    // gable ends stay at full length.
    double u0 = -l / 2, u1 = l / 2, w0 = a - b / 2, w1 = b / 2 - a;
    switch (dach.form) {
    case CADDach::Form::satteldach:
        break;
    case CADDach::Form::pultdach:
        // The high edge is no eaves, so it stays in place.
        w1 = b / 2;
        break;
    case CADDach::Form::walmdach:
    case CADDach::Form::krueppelwalm:
        u0 = a - l / 2;
        u1 = l / 2 - a;
        break;
    }
    if (dach.form == CADDach::Form::krueppelwalm) {
        if (l - 2 * a <= 1e-9 || b - 2 * a <= 1e-9) return {};
    } else if (u1 - u0 <= 1e-9 || w1 - w0 <= 1e-9) {
        return {};
    }
    std::vector<CADPoint> rechteckPunkte{punkt(dach, u0, w0), punkt(dach, u1, w0), punkt(dach, u1, w1),
                                         punkt(dach, u0, w1)};
    if (dach.form != CADDach::Form::krueppelwalm) return rechteckPunkte;

    // Corner cuts: the half-planes of the four corner faces at distance a.
    const double rad = r * std::numbers::pi / 180;
    const CADPoint U{std::cos(rad), std::sin(rad)}, V{-std::sin(rad), std::cos(rad)};
    const double hl = l / 2, hb = std::min(dach.laenge, dach.breite) / 2;
    const double q = 2 - std::sqrt(2.0);
    // The same clamp as in krueppelEinzug; the two must agree, or this outline no longer fits the
    // octagon.
    const double e = std::min(hb * q, std::max(dach.krueppelEinzugMm.value_or(0), 0.0));
    std::vector<CADPoint> poly = std::move(rechteckPunkte);
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, -1}}) {
        const CADPoint n = vPlus(vMal(U, sx), vMal(V, sy));
        // n has length sqrt(2), so moving the face inwards by a lowers the limit by a * sqrt(2).
        // With hl = 5000, hb = 4000, e = 1000 and a = 1000 the limit is 6586 from the centre, and
        // the inset rectangle's corner at 4000 + 3000 = 7000 is cut off.
        const double grenze = vSkalar(n, dach.mitte) + hl + hb - e - a * std::sqrt(2.0);
        std::vector<CADPoint> neu;
        // Starting from the last point includes the closing edge in the clipping.
        CADPoint vor = poly.back();
        double dv = vSkalar(n, vor) - grenze;
        for (const CADPoint& p : poly) {
            const double dc = vSkalar(n, p) - grenze;
            // Exactly one of the two ends is inside here, so dv and dc differ and the division is
            // defined. The crossing goes in before p to keep the outline's order.
            if ((dv <= 1e-9) != (dc <= 1e-9)) neu.push_back(vPlus(vor, vMal(vMinus(p, vor), dv / (dv - dc))));
            if (dc <= 1e-9) neu.push_back(p);
            vor = p;
            dv = dc;
        }
        if (neu.size() < 3) return {};
        poly = std::move(neu);
    }
    return poly;
}

} // namespace kelvo::cad
