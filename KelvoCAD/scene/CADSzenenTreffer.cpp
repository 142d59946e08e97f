/*
 * Sends a ray through the scene tree and reports the nodes it meets with path, distance and point.
 * A view position becomes a ray, one recursive walk hands the world matrix down from node to node,
 * shapes are split into triangles in world space, and the distance to each triangle goes to one
 * collector. The collector keeps either the single nearest hit or the nearest hit per node; the
 * latter list is sorted once the walk is over.
 */
#include "KelvoCAD/scene/CADSzenenTreffer.hpp"

#include "KelvoCAD/mesh/CADSzenenGrundkoerper.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvo::cad::CADSzenenTrefferpruefung {

namespace {

using P = CADPoint3D;
using Matrix = std::array<double, 16>;

P minus(P a, P b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double punkt(P a, P b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P kreuz(P a, P b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
P einheit(P a) {
    const double l = std::sqrt(punkt(a, a));
    return l > 0 ? P{a.x / l, a.y / l, a.z / l} : a;
}

Matrix mal(const CADSzenenKnoten::Matrix& eigen, const Matrix& eltern) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[4 * i + j] += static_cast<double>(eigen[4 * i + k]) * eltern[4 * k + j];
    return r;
}

P anwenden(const Matrix& m, double x, double y, double z) {
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

// Möller–Trumbore; the distance along the ray, or a negative value for no hit.
double dreieck(const CADSzenenStrahl& s, P a, P b, P c) {
    const P e1 = minus(b, a), e2 = minus(c, a);
    const P p = kreuz(s.richtung, e2);
    const double det = punkt(e1, p);
    // A determinant near zero means that the ray runs parallel to the triangle or the triangle has
    // hardly any area. The sign is not tested, so a triangle can be hit from both sides.
    if (std::abs(det) < 1e-12) return -1;
    const P t = minus(s.ursprung, a);
    // A little slack: a ray through a shared edge or corner (a sphere's pole) must not slip between
    // the triangles meeting there.
    constexpr double rand = 1e-9;
    const double u = punkt(t, p) / det;
    if (u < -rand || u > 1 + rand) return -1;
    const P q = kreuz(t, e1);
    const double v = punkt(s.richtung, q) / det;
    if (v < -rand || u + v > 1 + rand) return -1;
    return punkt(e2, q) / det;
}

struct Suche {
    const CADSzenenStrahl& strahl;
    std::vector<std::size_t> pfad{};
    std::optional<CADSzenenTreffer> bester{};
    // With `alle`, the nearest hit of every node is kept in `jeKnoten` instead.
    bool alle = false;
    std::vector<CADSzenenTreffer> jeKnoten{};
    // Comparing with the last node hit is enough because a node's triangles are all tested before
    // its children are entered, so its hits come in one run.
    const CADSzenenKnoten* letzter = nullptr;

    void pruefe(double t, const CADSzenenKnoten& k) {
        // Refuses misses (-1), points behind the origin and NaN alike.
        if (!(t > 0)) return;
        const auto& s = strahl;
        const P p{s.ursprung.x + t * s.richtung.x, s.ursprung.y + t * s.richtung.y,
                  s.ursprung.z + t * s.richtung.z};
        if (alle) {
            if (letzter == &k) {
                if (t < jeKnoten.back().abstand) jeKnoten.back() = CADSzenenTreffer{pfad, k.name, t, p};
            } else {
                jeKnoten.push_back(CADSzenenTreffer{pfad, k.name, t, p});
                letzter = &k;
            }
            return;
        }
        // At equal distance the first hit found stays, so a parent wins over its child.
        if (bester && t >= bester->abstand) return;
        bester = CADSzenenTreffer{pfad, k.name, t, p};
    }

    void knoten(const CADSzenenKnoten& k, const Matrix& eltern) {
        if (k.verborgen) return;
        const Matrix welt = mal(k.transform, eltern);
        if (k.geometrie) geometrie(*k.geometrie, welt, k);
        for (std::size_t i = 0; i < k.kinder.size(); ++i) {
            // pruefe copies pfad into the hit, so pfad must name the node under test at that
            // moment; each push is matched by a pop.
            pfad.push_back(i);
            knoten(k.kinder[i], welt);
            pfad.pop_back();
        }
    }

    void geometrie(const CADSzenenGeometrie& g, const Matrix& m, const CADSzenenKnoten& k) {
        if (g.art == CADSzenenGeometrie::Art::quader) {
            const double x = g.breite / 2, y = g.hoehe / 2, z = g.laenge / 2;
            std::array<P, 8> e;
            for (int i = 0; i < 8; ++i)
                e[i] = anwenden(m, i & 1 ? x : -x, i & 2 ? y : -y, i & 4 ? z : -z);
            // Two triangles per face, corners by bit: 1 = +x, 2 = +y, 4 = +z.
            static constexpr int flaechen[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
            // The four corners run round the face, so a cut from the first to the third covers it:
            // {0, 2, 6, 4} becomes 0-2-6 and 0-6-4.
            for (const auto& f : flaechen) {
                pruefe(dreieck(strahl, e[f[0]], e[f[1]], e[f[2]]), k);
                pruefe(dreieck(strahl, e[f[0]], e[f[2]], e[f[3]]), k);
            }
            return;
        }
        if (g.art == CADSzenenGeometrie::Art::kugel || g.art == CADSzenenGeometrie::Art::zylinder ||
            g.art == CADSzenenGeometrie::Art::kegel) {
            // Round shapes are tested as a triangle mesh, so a hit lies on a facet, not on the
            // exact curve.
            const auto n = CADSzenenGrundkoerper::netz(g);
            std::vector<P> w(n.ecken.size());
            for (std::size_t i = 0; i < w.size(); ++i)
                w[i] = anwenden(m, n.ecken[i].x, n.ecken[i].y, n.ecken[i].z);
            for (std::size_t j = 0; j + 2 < n.indizes.size(); j += 3)
                pruefe(dreieck(strahl, w[n.indizes[j]], w[n.indizes[j + 1]], w[n.indizes[j + 2]]), k);
            return;
        }
        if (g.art != CADSzenenGeometrie::Art::dreiecke) return;
        std::vector<P> p(g.ecken.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = anwenden(m, g.ecken[i].x, g.ecken[i].y, g.ecken[i].z);
        // A triangle with an index outside the corner list is skipped alone; its neighbours still
        // count.
        const auto gueltig = [&](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < p.size(); };
        // The test j + 2 < size drops an incomplete last triple and, unlike size - 2, cannot wrap
        // round for an empty list.
        for (const auto& idx : g.elemente)
            for (std::size_t j = 0; j + 2 < idx.size(); j += 3)
                if (gueltig(idx[j]) && gueltig(idx[j + 1]) && gueltig(idx[j + 2]))
                    pruefe(dreieck(strahl, p[idx[j]], p[idx[j + 1]], p[idx[j + 2]]), k);
    }
};

} // namespace

std::optional<CADSzenenTreffer> treffer(const CADSzenenKnoten& wurzel, const CADSzenenStrahl& strahl) {
    Suche s{strahl};
    s.knoten(wurzel, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    return s.bester;
}

std::vector<CADSzenenTreffer> alleTreffer(const CADSzenenKnoten& wurzel, const CADSzenenStrahl& strahl) {
    // Filled by position, so the values must follow the member order of Suche; true switches on
    // alle.
    Suche s{strahl, {}, std::nullopt, true, {}, nullptr};
    s.knoten(wurzel, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Stable, so hits at equal distance keep the order of the walk, parent before child.
    std::stable_sort(
        s.jeKnoten.begin(), s.jeKnoten.end(),
        [](const CADSzenenTreffer& a, const CADSzenenTreffer& b) { return a.abstand < b.abstand; });
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(s.jeKnoten);
}

std::vector<CADSzenenTreffer> trefferAn(const CADSzene& szene, const CADSzenenKamera& kamera, double x,
                                        double y, double breite, double hoehe) {
    if (!(breite > 0) || !(hoehe > 0)) return {};
    // The ray through a view point: the picture ray of a picture of that size, without the pixel
    // centre offset.
    const auto s = strahlDurch(kamera, x, y, breite, hoehe);
    return alleTreffer(szene.wurzel, s);
}

// Divides by b and h, so callers must pass sizes above 0. The camera's nah and fern play no part
// in the ray.
CADSzenenStrahl strahlDurch(const CADSzenenKamera& k, double x, double y, double b, double h) {
    const P f = einheit(minus(k.ziel, k.position));
    P r = einheit(kreuz(f, k.oben));
    // The same fallback axis as in projiziere, so that picking and projection agree when the view
    // runs along oben.
    if (punkt(r, r) == 0) r = einheit(kreuz(f, std::abs(f.z) < 0.9 ? P{0, 0, 1} : P{0, 1, 0}));
    const P u = kreuz(r, f);
    const double ty = std::tan(k.sichtfeldGrad * std::numbers::pi / 360), tx = ty * b / h;
    // Undoes the mapping of projiziere: with b = 800, x = 600 gives sx = 0.5 * tx, and y = 0, the
    // top edge, gives sy = ty.
    const double sx = (2 * x / b - 1) * tx, sy = (1 - 2 * y / h) * ty;
    return {k.position,
            einheit({f.x + sx * r.x + sy * u.x, f.y + sx * r.y + sy * u.y, f.z + sx * r.z + sy * u.z})};
}

// x and y go on unchanged, so the centre of the first pixel is x = 0.5. Sizes below 1 count as 1,
// which keeps the divisions defined.
CADSzenenStrahl strahl(const CADSzenenKamera& k, double x, double y, int breite, int hoehe) {
    return strahlDurch(k, x, y, std::max(1, breite), std::max(1, hoehe));
}

} // namespace kelvo::cad::CADSzenenTrefferpruefung
