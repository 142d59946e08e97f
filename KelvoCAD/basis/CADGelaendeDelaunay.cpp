/*
 * Builds the triangulation by inserting the points one after another into a large helper triangle.
 * For each new point, the triangles whose circumcircle holds it are taken out, and the border of
 * the hole is joined to the point. The three helper corners sit behind the input points, so input
 * indices stay valid and triangles touching a helper can be dropped at the end.
 */
#include "KelvoCAD/basis/CADGelaendeDelaunay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kelvo::cad {

namespace {

using Punkt = CADGelaendeDelaunay::Punkt;
using Dreieck = CADGelaendeDelaunay::Dreieck;

struct Kreis {
    double ux = 0, uy = 0, r2 = 0;
    bool entartet = false;
};

// D is four times the signed area, so nearly collinear points are flagged before anything is
// divided by it. (0, 0), (2, 0), (0, 2) give D = 8, centre (1, 1) and r2 = 2, the squared radius.
Kreis umkreis(const Punkt& A, const Punkt& B, const Punkt& C) {
    const double D = 2 * (A.x * (B.y - C.y) + B.x * (C.y - A.y) + C.x * (A.y - B.y));
    if (std::fabs(D) <= 1e-9) return {0, 0, 0, true};
    const double a2 = A.x * A.x + A.y * A.y, b2 = B.x * B.x + B.y * B.y, c2 = C.x * C.x + C.y * C.y;
    Kreis k;
    k.ux = (a2 * (B.y - C.y) + b2 * (C.y - A.y) + c2 * (A.y - B.y)) / D;
    k.uy = (a2 * (C.x - B.x) + b2 * (A.x - C.x) + c2 * (B.x - A.x)) / D;
    k.r2 = (k.ux - A.x) * (k.ux - A.x) + (k.uy - A.y) * (k.uy - A.y);
    return k;
}

std::pair<int64_t, int64_t> schluessel(const Punkt& p) {
    return {static_cast<int64_t>(std::round(p.x * 1'000'000.0)),
            static_cast<int64_t>(std::round(p.y * 1'000'000.0))};
}

} // namespace

std::vector<Dreieck> CADGelaendeDelaunay::triangulieren(const std::vector<Punkt>& punkte) {
    const int n = static_cast<int>(punkte.size());
    if (n < 3) return {};

    double minX = punkte[0].x, maxX = punkte[0].x, minY = punkte[0].y, maxY = punkte[0].y;
    for (const auto& p : punkte) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The added 1 keeps the helper triangle from collapsing when all points coincide. Points
    // spanning 0 to 10 on both axes give v = 161 and corners (-317, -156), (327, -156), (5, 327),
    // counter-clockwise.
    const double d = 16 * std::max(maxX - minX, maxY - minY);
    const double mx = (minX + maxX) / 2, my = (minY + maxY) / 2, v = d + 1;

    std::vector<Punkt> pts = punkte;
    pts.push_back({mx - 2 * v, my - v});
    pts.push_back({mx + 2 * v, my - v});
    pts.push_back({mx, my + 2 * v});

    // Circumcircles are cached beside their triangles: each is computed once.
    struct Eintrag {
        Dreieck t;
        Kreis k;
    };
    auto eintrag = [&](Dreieck t) { return Eintrag{t, umkreis(pts[t.a], pts[t.b], pts[t.c])}; };

    std::vector<Eintrag> dreiecke{eintrag({n, n + 1, n + 2})};
    std::set<std::pair<int64_t, int64_t>> eingefuegt;

    std::vector<Eintrag> behalten;
    std::vector<std::pair<int, int>> kanten;
    for (int i = 0; i < n; ++i) {
        const Punkt& p = pts[i];
        if (!eingefuegt.insert(schluessel(p)).second) continue;

        behalten.clear();
        kanten.clear();
        for (const auto& e : dreiecke) {
            bool schlecht = false;
            if (!e.k.entartet) {
                const double dp = (e.k.ux - p.x) * (e.k.ux - p.x) + (e.k.uy - p.y) * (e.k.uy - p.y);
                // A point on the circle counts as inside: after (0, 0), (2, 0), (0, 2), the point
                // (2, 2) has dp = 2 = r2 and reopens that triangle.
                schlecht = e.k.r2 + 1e-6 >= dp;
            }
            if (schlecht) {
                kanten.emplace_back(e.t.a, e.t.b);
                kanten.emplace_back(e.t.b, e.t.c);
                kanten.emplace_back(e.t.c, e.t.a);
            } else {
                behalten.push_back(e);
            }
        }

        // A hole edge has no reversed partner and occurs once.
        std::map<std::pair<int, int>, int> anzahl;
        for (const auto& k : kanten)
            ++anzahl[k];
        // Of the removed triangles (0, 1, 2) and (2, 1, 3), the edges 1-2 and 2-1 cancel, while
        // 0-1, 2-0, 1-3 and 3-2 remain.
        for (const auto& [a, b] : kanten) {
            if (anzahl.count({b, a}) != 0 || anzahl[{a, b}] != 1) continue;
            const Punkt& A = pts[a];
            const Punkt& B = pts[b];
            const double kreuz = (B.x - A.x) * (p.y - A.y) - (B.y - A.y) * (p.x - A.x);
            behalten.push_back(kreuz > 0 ? eintrag({a, b, i}) : eintrag({b, a, i}));
        }
        dreiecke.swap(behalten);
    }

    std::vector<Dreieck> ergebnis;
    for (const auto& e : dreiecke)
        if (e.t.a < n && e.t.b < n && e.t.c < n) ergebnis.push_back(e.t);
    return ergebnis;
}

} // namespace kelvo::cad
