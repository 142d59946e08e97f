// The corner-cut form: a hip roof over the rectangle with its four corners cut at 45 degrees, giving an
// octagonal plan and eight faces of equal pitch.
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include "KelvoCAD/basis/CADDachVektor.hpp"
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

using namespace dachvektor;

namespace {
// Models the corner-cut roof as eight planes of equal pitch, so the height at a point is the pitch
// times its distance from the eaves of the face above it. masse() derives the shared lengths from
// the record, flaechenDistanz gives the distance for one numbered face, and krueppelRegionen
// splits the plan into the faces with the same numbers. Lines, volume and 3D faces are all built
// from these, so face numbers and formulas have to change together.
const double wurzel2 = std::sqrt(2.0);
const double q = 2 - std::sqrt(2.0);

struct Masse {
    // Half length, half width, cut along each eaves, inset of the corner apex, and half ridge
    // length. This r is a length, unlike the angle r that wirksam() returns.
    double hl, hb, e, s, r;
};

Masse masse(const CADDach& d) {
    const auto w = CADDachGeometrie::wirksam(d);
    const double hl = w.l / 2, hb = w.b / 2;
    const double e = CADDachGeometrie::krueppelEinzug(d);
    // The apex lies at distance s from both eaves and from the corner face: (2s - e) / sqrt(2) =
    // s, hence s = e * (2 + sqrt(2)) / 2. A cut of 1000 puts it 1707 in from each side.
    return {hl, hb, e, e * (2 + wurzel2) / 2, std::max(hl - hb, 0.0)};
}

// Distance from the eaves of face `ebene` for the octagon hl × hb with cut e.
double flaechenDistanz(int ebene, double hl, double hb, double e, double u, double w) {
    switch (ebene) {
    case 0:
        return hb - w;
    case 1:
        return hb + w;
    case 2:
        return hl - u;
    case 3:
        return hl + u;
    default: {
        // For faces 4 to 7, bit 2 mirrors u and bit 1 mirrors w: face 5 lies at +u, -w and face 6
        // at -u, +w. Dividing by sqrt(2) turns the coordinate sum into a perpendicular distance.
        const double su = (ebene & 2) ? -u : u;
        const double sw = (ebene & 1) ? -w : w;
        return (hl + hb - e - su - sw) / wurzel2;
    }
    }
}
} // namespace

double CADDachGeometrie::krueppelEinzug(const CADDach& dach) {
    const double hb = wirksam(dach).b / 2;
    // At the cap hb * q the corner faces just reach the ridge ends; a larger cut would lower the
    // ridge. For hb = 4000 the cap is about 2343. A missing or negative value counts as 0.
    return std::min(hb * q, std::max(dach.krueppelEinzugMm.value_or(0), 0.0));
}

double CADDachGeometrie::krueppelMinDistanz(const CADDach& dach, double u, double w) {
    const auto [hl, hb, e, s, r] = masse(dach);
    // All faces share one pitch, so the nearest eaves belongs to the lowest plane, which is the
    // roof surface.
    double d = std::min(hl - std::abs(u), hb - std::abs(w));
    for (const double sx : {1.0, -1.0})
        for (const double sy : {1.0, -1.0})
            d = std::min(d, (hl + hb - e - sx * u - sy * w) / wurzel2);
    return d;
}

std::vector<CADPoint> CADDachGeometrie::krueppelAchteck(const CADDach& dach, double abstand) {
    const auto [hl, hb, e, s, r] = masse(dach);
    const double a = std::max(abstand, 0.0);
    // Moving all eight sides out by a lengthens the cut by q * a: e = 1000 and a = 500 give c of
    // about 1293. Even a roof with e = 0 therefore gets cut corners in its overhang.
    const double L = hl + a, W = hb + a, c = e + q * a;
    return {punkt(dach, c - L, W),  punkt(dach, L - c, W),  punkt(dach, L, W - c),  punkt(dach, L, c - W),
            punkt(dach, L - c, -W), punkt(dach, c - L, -W), punkt(dach, -L, c - W), punkt(dach, -L, W - c)};
}

std::vector<CADDachGeometrie::KrueppelRegion> CADDachGeometrie::krueppelRegionen(double a, double b,
                                                                                 double k) {
    // Clamped here as well because callers pass their own half sizes and cut.
    const double kk = std::min(b * q, std::max(k, 0.0));
    const double s = kk * (2 + wurzel2) / 2;
    const double r = std::max(a - b, 0.0);
    using P = std::pair<double, double>;
    // The numbers match flaechenDistanz. Winding is mixed, face 0 counter-clockwise and face 2
    // clockwise in (u, w), so vertex order does not tell which side is up. With k = 0 the four
    // corner faces shrink to points.
    return {
        {0, {P{-r, 0}, P{r, 0}, P{a - s, b - s}, P{a - kk, b}, P{kk - a, b}, P{s - a, b - s}}},
        {1, {P{-r, 0}, P{s - a, s - b}, P{kk - a, -b}, P{a - kk, -b}, P{a - s, s - b}, P{r, 0}}},
        {2, {P{r, 0}, P{a - s, b - s}, P{a, b - kk}, P{a, kk - b}, P{a - s, s - b}}},
        {3, {P{-r, 0}, P{s - a, s - b}, P{-a, kk - b}, P{-a, b - kk}, P{s - a, b - s}}},
        {4, {P{a - kk, b}, P{a, b - kk}, P{a - s, b - s}}},
        {5, {P{a - kk, -b}, P{a, kk - b}, P{a - s, s - b}}},
        {6, {P{kk - a, b}, P{-a, b - kk}, P{s - a, b - s}}},
        {7, {P{kk - a, -b}, P{-a, kk - b}, P{s - a, s - b}}},
    };
}

std::vector<CADDachGeometrie::KrueppelRegion> CADDachGeometrie::krueppelKoerperRegionen(const CADDach& dach) {
    const auto [hl, hb, e, s, r] = masse(dach);
    const double ue = dach.ueberstandMm;
    // The same growth of the cut as in krueppelAchteck, so the faces end on the outline of the
    // bottom.
    const double k = std::min(q * (hb + ue), std::max(0.0, e + q * ue));
    return krueppelRegionen(hl + ue, hb + ue, k);
}

std::vector<CADDachGeometrie::Strecke> CADDachGeometrie::krueppelFirstUndGrate(const CADDach& dach) {
    const auto [hl, hb, e, s, r] = masse(dach);
    std::vector<Strecke> roh{
        {punkt(dach, -r, 0), punkt(dach, r, 0)},           {punkt(dach, r, 0), punkt(dach, hl - s, hb - s)},
        {punkt(dach, r, 0), punkt(dach, hl - s, s - hb)},  {punkt(dach, -r, 0), punkt(dach, s - hl, hb - s)},
        {punkt(dach, -r, 0), punkt(dach, s - hl, s - hb)},
    };
    for (const auto& [sx, sy] :
         {std::pair{1.0, 1.0}, std::pair{1.0, -1.0}, std::pair{-1.0, 1.0}, std::pair{-1.0, -1.0}}) {
        const CADPoint apex = punkt(dach, sx * (hl - s), sy * (hb - s));
        roh.push_back({punkt(dach, sx * hl, sy * (hb - e)), apex});
        roh.push_back({punkt(dach, sx * (hl - e), sy * hb), apex});
    }
    // Special cases collapse lines to points: the ridge when r = 0, both corner lines when e = 0,
    // the hips when s reaches hb on a roof at least as long as wide.
    std::vector<Strecke> linien;
    for (const Strecke& l : roh)
        if (l.first.abstand(l.second) > 0.000001) linien.push_back(l);
    return linien;
}

double CADDachGeometrie::krueppelVolumenKoerper(const CADDach& dach) {
    const auto [hl, hb, e, s, r] = masse(dach);
    const double t = steigung(dach);
    double summe = 0;
    for (const KrueppelRegion& region : krueppelRegionen(hl, hb, e)) {
        std::vector<CADPoint> poly;
        for (const auto& [u, w] : region.polygon)
            poly.push_back({u, w});
        for (const auto& dr : CADGeometrie::trianguliere(poly)) {
            const CADPoint &f = poly[dr.a], &g = poly[dr.b], &h = poly[dr.c];
            const double A = std::abs(vKreuz(vMinus(g, f), vMinus(h, f))) / 2;
            if (!(A > 0)) continue;
            const CADPoint m{(f.x + g.x + h.x) / 3, (f.y + g.y + h.y) / 3};
            // Height is linear over a triangle, so area times the height at its centroid is the
            // exact volume.
            summe += A * flaechenDistanz(region.ebene, hl, hb, e, m.x, m.y) * t;
        }
    }
    return summe;
}

std::vector<std::vector<CADPoint3D>> CADDachGeometrie::krueppelFlaechen3D(const CADDach& dach,
                                                                          const CADDocument& dokument) {
    const Geschoss* g = dokument.geschoss(dach.geschossId);
    const double z0 = (g ? g->hoehenlage : 0) + dach.traufhoeheMm;
    const double t = CADDachGeometrie::steigung(dach);
    const auto [hl, hb, e, s, r] = masse(dach);
    std::vector<std::vector<CADPoint3D>> flaechen;
    for (const KrueppelRegion& region : CADDachGeometrie::krueppelKoerperRegionen(dach)) {
        std::vector<CADPoint3D> f;
        for (const auto& [u, w] : region.polygon) {
            const CADPoint p = CADDachGeometrie::punkt(dach, u, w);
            // Distances use the sizes without overhang although the region includes it, so the
            // outer edge lands at -ueberstandMm and drops below the eaves plane.
            f.push_back({p.x, p.y, z0 + t * flaechenDistanz(region.ebene, hl, hb, e, u, w)});
        }
        flaechen.push_back(std::move(f));
    }
    // The bottom lies at the height of the faces' outer edges, which closes the body.
    std::vector<CADPoint3D> boden;
    for (const CADPoint& p : CADDachGeometrie::krueppelAchteck(dach, dach.ueberstandMm))
        boden.push_back({p.x, p.y, z0 - t * dach.ueberstandMm});
    flaechen.push_back(std::move(boden));
    return flaechen;
}

} // namespace kelvo::cad
