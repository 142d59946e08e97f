// Polygon measures, offset, clipping and triangulation.
#include "KelvoCAD/basis/CADGeometrie.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace polygon_helpers_tests {

using namespace kelvo::cad;
using namespace kelvo::cad::CADGeometrie;

namespace {

using Polygon = std::vector<CADPoint>;

// Corners run with y pointing up, so this order is counter-clockwise and has a signed area of +1.
// einheitCW holds the same square the other way round and gives -1.
const Polygon einheitCCW{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Polygon einheitCW{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// The indices in d count into p, so p must be the list the triangulation numbered its points from.
// After trianguliereMitLoechern that is r->punkte, not the outer polygon. A clockwise triangle
// comes out negative.
double dreiecksFlaeche(const Polygon& p, const Dreieck& d) {
    return polygonFlaecheVorzeichen({p[d.a], p[d.b], p[d.c]});
}

// Adds signed areas and reports each clockwise triangle on the way. A zero-area triangle passes
// the check here, so a test that forbids those has to compare with GT itself. The sum alone can't
// tell an overlap from a gap of the same size.
double summeDreiecke(const Polygon& p, const std::vector<Dreieck>& ds) {
    double s = 0;
    for (const auto& d : ds) {
        const double a = dreiecksFlaeche(p, d);
        EXPECT_GE(a, 0) << "triangle not counter-clockwise";
        s += a;
    }
    return s;
}

// Compares point by point, so the starting point and the direction of the outline have to match as
// well as its shape. ASSERT_EQ leaves only this helper and keeps the loop from reading past the
// end of soll.
void erwartePunkte(const Polygon& ist, const Polygon& soll, double tol = 1e-9) {
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
        EXPECT_NEAR(ist[i].x, soll[i].x, tol) << "point " << i;
        EXPECT_NEAR(ist[i].y, soll[i].y, tol) << "point " << i;
    }
}

} // namespace

// Degenerate outlines have defined results. Two points enclose nothing, yet the perimeter still
// closes the ring: from (0, 0) to (3, 4) and back is 5 + 5 = 10. A single point closes on itself
// with length 0.
TEST(PolygonMasse, FlaecheUmfangUndOrientierung) {
    EXPECT_DOUBLE_EQ(polygonFlaecheVorzeichen(einheitCCW), 1);
    EXPECT_DOUBLE_EQ(polygonFlaecheVorzeichen(einheitCW), -1);
    EXPECT_DOUBLE_EQ(polygonFlaeche(einheitCW), 1);
    EXPECT_DOUBLE_EQ(polygonUmfang(einheitCW), 4);
    EXPECT_EQ(polygonFlaeche({{0, 0}, {3, 4}}), 0);
    EXPECT_DOUBLE_EQ(polygonUmfang({{0, 0}, {3, 4}}), 10);
    EXPECT_EQ(polygonUmfang({{5, 5}}), 0);
    EXPECT_EQ(polygonFlaecheVorzeichen({}), 0);
}

TEST(PolygonMasse, SchwerpunktUndPunktImPolygon) {
    const auto s = polygonSchwerpunkt({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, 2, 1e-12);
    EXPECT_NEAR(s->y, 1, 1e-12);
    // An L shape: the centroid is not the vertex mean.
    const auto l = polygonSchwerpunkt({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Split into a 2 by 1 rectangle centred at x = 1 and a unit square centred at x = 0.5, the L
    // has its centroid at (2 * 1 + 1 * 0.5) / 3 = 5/6. The vertex mean would be 6 / 6 = 1.
    EXPECT_NEAR(l->x, 5.0 / 6, 1e-12);
    EXPECT_NEAR(l->y, 5.0 / 6, 1e-12);
    // Two points have no area to divide by, so the point halfway between them is expected. Only an
    // empty polygon has no centroid.
    EXPECT_EQ(polygonSchwerpunkt({{0, 0}, {2, 2}}), (CADPoint{1, 1}));
    EXPECT_FALSE(polygonSchwerpunkt({}));

    // A U whose notch lies between x = 1 and x = 2 above y = 1. A point in it is inside the
    // bounding box but outside the polygon, which a plain box test would get wrong.
    const Polygon u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_TRUE(punktInPolygon({0.5, 2}, u));
    EXPECT_FALSE(punktInPolygon({1.5, 2}, u)); // in the notch
    EXPECT_FALSE(punktInPolygon({4, 1}, u));
    EXPECT_FALSE(punktInPolygon({0, 0}, {}));
}

TEST(PolygonInnenOffset, QuadratInBeidenOrientierungen) {
    // Distance i belongs to the edge from point i to point i + 1. With {-1, 0, 2, 0} the bottom
    // edge goes down to y = -1, the top edge comes down to y = 8 and both sides stay. The result
    // keeps the direction and starting point of the input, so the clockwise case expects a
    // clockwise list.
    const Polygon ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    erwartePunkte(polygonInnenOffset(ccw, {1, 1, 1, 1}), {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    const Polygon cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    erwartePunkte(polygonInnenOffset(cw, {1, 1, 1, 1}), {{1, 1}, {1, 9}, {9, 9}, {9, 1}});
    // Negative distances move outwards; one distance per edge.
    erwartePunkte(polygonInnenOffset(ccw, {-1, 0, 2, 0}), {{0, -1}, {10, -1}, {10, 8}, {0, 8}});
    // When the number of distances differs from the number of edges, or there are fewer than three
    // points, the input comes back unchanged rather than empty.
    EXPECT_EQ(polygonInnenOffset(ccw, {1, 1, 1}), ccw);
    EXPECT_EQ(polygonInnenOffset({{0, 0}, {1, 0}}, {1, 1}), (Polygon{{0, 0}, {1, 0}}));
}

TEST(PolygonInnenOffset, KollinearUndNullkante) {
    // Point 1 lies in the middle of the straight bottom edge, so its two edges are parallel and
    // have no single intersection. With equal distances it simply moves along the normal, from (5,
    // 0) to (5, 1).
    const Polygon p{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto gleich = polygonInnenOffset(p, {1, 1, 1, 1, 1});
    EXPECT_NEAR(gleich[1].x, 5, 1e-12);
    EXPECT_NEAR(gleich[1].y, 1, 1e-12);
    // Distances 1 and 2 put the two parallel edges on different lines that never meet, so the
    // point stays exactly where it was.
    const auto ungleich = polygonInnenOffset(p, {1, 2, 1, 1, 1});
    EXPECT_EQ(ungleich[1], (CADPoint{5, 0}));
    // A repeated point keeps itself and its neighbour stays where the zero edge cuts it off.
    const Polygon d{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Edge 1 runs from (10, 0) to (10, 0) and has no direction to offset along. Both of its end
    // points stay in place, and the result still has one point for each input point.
    const auto r = polygonInnenOffset(d, {1, 1, 1, 1, 1});
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1], (CADPoint{10, 0}));
    EXPECT_EQ(r[2], (CADPoint{10, 0}));
}

// The window may run either way round. In the last case the triangle has area 50, and the window
// drops the tip beyond x = 5, a triangle with two legs of 5 and area 12.5, which leaves 37.5.
TEST(PolygonBeschneiden, KonvexesFensterBeiderOrientierungen) {
    // The square and either window share the region from (5, 5) to (10, 10), hence the area of 25
    // in both checks.
    const Polygon quadrat{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon fensterCCW{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const Polygon fensterCW{{5, 5}, {5, 15}, {15, 15}, {15, 5}};
    EXPECT_DOUBLE_EQ(polygonFlaeche(polygonBeschneiden(quadrat, fensterCCW)), 25);
    EXPECT_DOUBLE_EQ(polygonFlaeche(polygonBeschneiden(quadrat, fensterCW)), 25);
    // Nothing clipped keeps the points and their order exactly.
    EXPECT_EQ(polygonBeschneiden(fensterCCW, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}), fensterCCW);
    // A window that misses the polygon and a window of fewer than three points both leave an empty
    // result, not the unclipped polygon.
    EXPECT_TRUE(polygonBeschneiden(quadrat, {{20, 20}, {30, 20}, {30, 30}}).empty());
    EXPECT_TRUE(polygonBeschneiden(quadrat, {{0, 0}, {1, 1}}).empty());
    // A triangle cut by a half-square window.
    EXPECT_DOUBLE_EQ(
        polygonFlaeche(polygonBeschneiden({{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {5, 0}, {5, 10}, {0, 10}})),
        37.5);
}

// The exact index triples are checked here, so a change in the order in which ears are cut shows
// up even when the area stays right.
TEST(Trianguliere, BeispieleDerReihenfolge) {
    EXPECT_TRUE(trianguliere({{0, 0}, {1, 1}}).empty());
    // The input is clockwise, but the triangle comes back counter-clockwise, with indices that
    // still refer to the caller's list.
    EXPECT_EQ(trianguliere({{0, 0}, {0, 1}, {1, 0}}), (std::vector<Dreieck>{{2, 1, 0}}));
    // An ear is listed as previous corner, corner, next corner. Corner 0 goes first as {3, 0, 1},
    // and the remaining ring 1, 2, 3 is the last triangle.
    EXPECT_EQ(trianguliere(einheitCCW), (std::vector<Dreieck>{{3, 0, 1}, {1, 2, 3}}));
    // A collinear middle point: never clipped as a zero-area ear, still complete.
    const Polygon k{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto t = trianguliere(k);
    // Five points give 5 - 2 = 3 triangles, the collinear one included. The loop below uses GT,
    // since summeDreiecke would let a zero-area triangle through.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(summeDreiecke(k, t), 100);
    for (const auto& d : t)
        EXPECT_GT(dreiecksFlaeche(k, d), 0);
}

TEST(Trianguliere, NichtKonvexUndUnvollstaendig) {
    // A comb with two notches, each 2 wide and 8 high, so 100 - 2 * 16 = 68 is left. An ear that
    // reached across a notch would spoil this sum.
    const Polygon kamm{{0, 0},  {10, 0}, {10, 10}, {8, 10}, {8, 2},  {6, 2},
                       {6, 10}, {4, 10}, {4, 2},   {2, 2},  {2, 10}, {0, 10}};
    const auto t = trianguliere(kamm);
    ASSERT_EQ(t.size(), kamm.size() - 2);
    EXPECT_NEAR(summeDreiecke(kamm, t), polygonFlaeche(kamm), 1e-9);
    // A self-intersecting outline gets stuck after one ear; that ear still comes back.
    const Polygon schleife{{1, 2}, {4, 3}, {0, 2}, {4, 2}, {3, 3}, {3, 0}};
    // A complete cut of these six points would have four triangles. A caller can recognise a
    // partial result by a count below the number of points minus two.
    EXPECT_EQ(trianguliere(schleife).size(), 1u);
    // All points on one line: no convex corner at all.
    EXPECT_TRUE(trianguliere({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).empty());
}

// Outlines of 300,000 points: a circle is cut completely; with two points swapped it crosses itself, and
// the clipping stops where it gets stuck instead of testing the whole ring again after each ear.
TEST(Trianguliere, GrosseUmrisseAuchSelbstkreuzend) {
    constexpr std::size_t n = 300000;
    Polygon kreis(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The angle grows with i, so the circle is counter-clockwise and its indices come back in
        // input order.
        const double w = 2 * 3.14159265358979323846 * static_cast<double>(i) / n;
        kreis[i] = {10000 * std::cos(w), 10000 * std::sin(w)};
    }
    const auto ganz = trianguliere(kreis);
    ASSERT_EQ(ganz.size(), n - 2);
    // The tolerance is relative because the area is about 3.14e8 and the sum has almost 300,000
    // terms; a fixed 1e-9 would fail on rounding alone.
    EXPECT_NEAR(summeDreiecke(kreis, ganz), polygonFlaeche(kreis), 1e-6 * polygonFlaeche(kreis));
    // The first corner's ear, then always the next corner's.
    EXPECT_EQ(ganz[0], (Dreieck{n - 1, 0, 1}));
    // With corner 0 gone, the previous corner of corner 1 is still n - 1, so this ear starts with
    // n - 1 as well.
    EXPECT_EQ(ganz[1], (Dreieck{n - 1, 1, 2}));

    auto gekreuzt = kreis;
    // Point 10 trades places with a point almost opposite on the circle, so the edges at both
    // places now cross the whole figure.
    std::swap(gekreuzt[10], gekreuzt[n / 2]);
    const auto haengt = trianguliere(gekreuzt);
    EXPECT_LT(haengt.size(), n - 2);
    EXPECT_GT(haengt.size(), n / 2);
    // The sum is not needed; the call is made for the check inside it that every triangle of the
    // partial result is counter-clockwise.
    summeDreiecke(gekreuzt, haengt);
}

TEST(TrianguliereMitLoechern, QuadratMitLochWieBeschrieben) {
    const Polygon aussen{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon loch{{4, 4}, {4, 6}, {6, 6}, {6, 4}};
    // The hole is joined to the outline by a bridge from (10, 10) to (6, 6), walked there and
    // back. Both end points therefore appear twice, which makes 4 + 4 + 2 = 10 points. Within the
    // ring the hole runs clockwise, against the outline.
    const Polygon ring{{0, 0}, {10, 0}, {10, 10}, {6, 6}, {6, 4}, {4, 4}, {4, 6}, {6, 6}, {10, 10}, {0, 10}};
    for (const Polygon& l : {loch, Polygon(loch.rbegin(), loch.rend())}) {
        const auto r = trianguliereMitLoechern(aussen, {l});
        ASSERT_TRUE(r);
        if (&l == &loch) {
            EXPECT_EQ(r->punkte, ring);
        }
        // Ten ring points give 10 - 2 = 8 triangles, and their area is 100 - 4 = 96.
        EXPECT_EQ(r->dreiecke.size(), 8u);
        EXPECT_DOUBLE_EQ(summeDreiecke(r->punkte, r->dreiecke), 96);
    }
    // loch is already clockwise. Its reversed copy must lead to the very same ring, so the
    // direction in which a hole is given has no influence.
    const Polygon lochCCW(loch.rbegin(), loch.rend());
    EXPECT_EQ(trianguliereMitLoechern(aussen, {lochCCW})->punkte, ring);
}

TEST(TrianguliereMitLoechern, RandfaelleOhneLoecher) {
    EXPECT_FALSE(trianguliereMitLoechern({{0, 0}, {1, 0}}, {}));
    const Polygon cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const auto r = trianguliereMitLoechern(cw, {{{1, 1}, {2, 2}}}); // a two-point hole is ignored
    ASSERT_TRUE(r);
    // A clockwise outline comes back reversed. The indices in dreiecke refer to this list and not
    // to the caller's cw.
    EXPECT_EQ(r->punkte, (Polygon{{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_EQ(r->dreiecke.size(), 2u);
    // For the same outline trianguliere hands back the one ear it managed. Here an incomplete cut
    // gives no result at all.
    EXPECT_FALSE(trianguliereMitLoechern({{1, 2}, {4, 3}, {0, 2}, {4, 2}, {3, 3}, {3, 0}}, {}));
}

namespace {

// An L-shaped outline with several square holes in random places (non-overlapping by construction).
struct LochFall {
    Polygon aussen;
    std::vector<Polygon> loecher;
};

LochFall zufallsFall(std::mt19937& rng) {
    LochFall f;
    // The L covers 100 * 40 + 40 * 60 = 6400.
    f.aussen = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    // Free cells of a 10-wide grid inside the L, one hole per chosen cell.
    std::vector<std::pair<int, int>> zellen;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (i < 4 || j < 4) zellen.push_back({i, j});
    // Holes take the first cells of the shuffled list, so no cell is used twice and no two holes
    // can overlap.
    std::shuffle(zellen.begin(), zellen.end(), rng);
    // Each side keeps 1.5 to 3.5 away from its cell border. A hole is thus at least 10 - 2 * 3.5 =
    // 3 wide and high, and two neighbours are at least 3 apart.
    std::uniform_real_distribution<double> rand(1.5, 3.5);
    const int anzahl = 1 + static_cast<int>(rng() % 6);
    for (int k = 0; k < anzahl; ++k) {
        const auto [i, j] = zellen[static_cast<std::size_t>(k)];
        const double x0 = i * 10 + rand(rng), y0 = j * 10 + rand(rng);
        const double x1 = i * 10 + 10 - rand(rng), y1 = j * 10 + 10 - rand(rng);
        // The fourth point lies 1 below the middle of the top edge and makes the hole non-convex.
        // As the hole is at least 3 high, the dent can't reach the bottom edge.
        Polygon h{{x0, y0}, {x1, y0}, {x1, y1}, {(x0 + x1) / 2, y1 - 1}, {x0, y1}};
        if (rng() % 2) std::reverse(h.begin(), h.end());
        f.loecher.push_back(h);
    }
    return f;
}

} // namespace

// Two holes whose bridges meet at one outer corner: the second bridge must leave from the copy of
// the corner that opens towards it.
TEST(TrianguliereMitLoechern, ZweiBrueckenAmSelbenPunkt) {
    const Polygon aussen{{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    const std::vector<Polygon> loecher{
        {{42.5, 13.4}, {48.2, 13.4}, {48.2, 17.2}, {45.3, 16.2}, {42.5, 17.2}},
        {{2.6, 57.8}, {5.1, 56.8}, {7.6, 57.8}, {7.6, 52.1}, {2.6, 52.1}},
    };
    const auto r = trianguliereMitLoechern(aussen, loecher);
    ASSERT_TRUE(r);
    // The corner is in the outline once, and each of the two bridges adds one copy of it.
    EXPECT_EQ(std::count(r->punkte.begin(), r->punkte.end(), CADPoint{40, 40}), 3);
    // The holes measure 18.81 and 26, so 6400 - 44.81 = 6355.19 is expected.
    const double soll = polygonFlaeche(aussen) - polygonFlaeche(loecher[0]) - polygonFlaeche(loecher[1]);
    EXPECT_NEAR(summeDreiecke(r->punkte, r->dreiecke), soll, 1e-9);
}

TEST(TrianguliereMitLoechern, FlaecheIstAussenMinusLoecher) {
    // The fixed seed makes a run repeatable with one standard library. std::shuffle and the
    // distribution may draw differently in another, so no check relies on particular coordinates.
    std::mt19937 rng(7);
    for (int fall = 0; fall < 40; ++fall) {
        const auto f = zufallsFall(rng);
        double soll = polygonFlaeche(f.aussen);
        for (const auto& l : f.loecher)
            soll -= polygonFlaeche(l);
        const auto r = trianguliereMitLoechern(f.aussen, f.loecher);
        ASSERT_TRUE(r) << "case " << fall;
        // punkte includes the bridge copies: a hole of five points adds seven. With one hole that
        // is 6 + 7 = 13 points and 11 triangles.
        EXPECT_EQ(r->dreiecke.size(), r->punkte.size() - 2);
        EXPECT_NEAR(summeDreiecke(r->punkte, r->dreiecke), soll, 1e-8) << "case " << fall;
    }
}

// Shapely judges the union of our triangles: it must equal the polygon with its holes.
TEST(TrianguliereMitLoechern, ShapelyBestaetigtUeberdeckung) {
    if (std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-shapely not installed");
    std::mt19937 rng(11);
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-geom");
    const auto pfad = ordner / "pruefe.py";
    std::ofstream py(pfad);
    // 17 significant digits let Python read back exactly the same doubles; the default of 6 would
    // shift the corners by more than the script tolerates.
    py.precision(17);
    py << "from shapely.geometry import Polygon\nfrom shapely.ops import unary_union\nfaelle = []\n";
    for (int fall = 0; fall < 20; ++fall) {
        const auto f = zufallsFall(rng);
        const auto r = trianguliereMitLoechern(f.aussen, f.loecher);
        ASSERT_TRUE(r);
        // Writes one point list in Python syntax. The comma after the last point is allowed there,
        // so no special case is needed.
        const auto liste = [&py](const Polygon& p) {
            py << "[";
            for (const auto& q : p)
                py << "(" << q.x << "," << q.y << "),";
            py << "]";
        };
        // Each case becomes a tuple of outline, list of holes and list of triangles, which is how
        // the loop at the end of the script unpacks it.
        py << "faelle.append((";
        liste(f.aussen);
        py << ", [";
        for (const auto& l : f.loecher) {
            liste(l);
            py << ",";
        }
        py << "], [";
        for (const auto& d : r->dreiecke) {
            liste({r->punkte[d.a], r->punkte[d.b], r->punkte[d.c]});
            py << ",";
        }
        py << "]))\n";
    }
    // The two assertions complement each other: equal area sums rule out overlapping triangles,
    // and an empty symmetric difference rules out gaps and parts that stick out.
    py << "for a, l, t in faelle:\n"
          "    soll = Polygon(a, l)\n"
          "    ist = unary_union([Polygon(d) for d in t])\n"
          "    assert abs(sum(Polygon(d).area for d in t) - soll.area) < 1e-7\n"
          "    assert ist.symmetric_difference(soll).area < 1e-7\n";
    // Closing writes out what is still buffered; without it Python could read a truncated script.
    py.close();
    const int rc = std::system(("/usr/bin/python3 " + pfad.string()).c_str());
    EXPECT_EQ(rc, 0);
}

} // namespace polygon_helpers_tests
