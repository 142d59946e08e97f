/*
 * Checks how terrain survey points become triangles and then heights, and how terrains are stored
 * and found in a document. The triangulation is tested first, on worked cases and against scipy,
 * since the area triangles and the interpolated heights depend on it. The terrain tests share one
 * three-point slope whose heights can be worked out by hand, and change its areas or outline to
 * reach the edge cases. The last tests cover the JSON form, the reuse of the terrain layer and the
 * search by name or id.
 */
#include "KelvoCAD/basis/CADGelaendeDelaunay.hpp"
#include "KelvoCAD/geometry/CADGelaendeVerzeichnis.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"

#include "KelvoCAD/geometry/CADGelaendeGeometrie.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

using namespace kelvo::cad;
using kelvo::UUID;
using D = CADGelaendeDelaunay::Dreieck;

TEST(CADGelaendeDelaunay, WorkedTriangulations) {
    struct Fall {
        std::vector<CADGelaendeDelaunay::Punkt> punkte;
        std::vector<D> erwartet;
    };
    // Results are compared exactly, so triangle order and starting corner count too. Clockwise
    // input comes back turned, as {1, 0, 2}. The square's four corners lie on one circle, where
    // both diagonals are valid, and the case pins the one from 1 to 3. A repeated point, or one
    // 4e-7 away, is dropped without shifting the other indices. Points on one line, or fewer than
    // three, give no triangles.
    const std::vector<Fall> faelle = {
        {{{0, 0}, {10, 0}, {0, 10}}, {{0, 1, 2}}},
        {{{0, 0}, {0, 10}, {10, 0}}, {{1, 0, 2}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 1, 3}, {1, 2, 3}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}, {{0, 1, 4}, {3, 0, 4}, {1, 2, 4}, {2, 3, 4}}},
        {{{0, 0}, {10, 0}, {0, 10}, {0, 0}}, {{0, 1, 2}}},
        {{{0, 0}, {10, 0}, {0, 10}, {0, 0.0000004}}, {{0, 1, 2}}},
        {{{0, 0}, {5, 5}, {10, 10}}, {}},
        {{{0, 0}, {5, 5}}, {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CADGelaendeDelaunay::triangulieren(f.punkte), f.erwartet);
}

namespace {

// Sorts the corners of each triangle and collects them in a set, so two results can be compared
// without regard to triangle order, starting corner or winding.
std::set<std::array<int, 3>> alsMenge(const std::vector<D>& ds) {
    std::set<std::array<int, 3>> m;
    for (const auto& d : ds) {
        std::array<int, 3> t{d.a, d.b, d.c};
        std::sort(t.begin(), t.end());
        m.insert(t);
    }
    return m;
}

} // namespace

TEST(CADGelaendeDelaunay, RandomPointsAreDelaunayAndCounterClockwise) {
    // A fixed seed keeps the points the same from run to run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 50000);
    std::vector<CADGelaendeDelaunay::Punkt> pts(200);
    for (auto& p : pts)
        p = {u(rng), u(rng)};
    const auto ds = CADGelaendeDelaunay::triangulieren(pts);
    ASSERT_FALSE(ds.empty());
    for (const auto& d : ds) {
        const auto &A = pts[d.a], &B = pts[d.b], &C = pts[d.c];
        // Twice the signed area: positive means counter-clockwise, and zero would be a degenerate
        // triangle.
        EXPECT_GT((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x), 0);
    }

    // The same triangle set as an independent implementation, when scipy is installed.
    if (std::system("/usr/bin/python3 -c 'import scipy.spatial' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("scipy not installed");
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-gelaende");
    {
        // The inner block closes and flushes the file before Python reads it. Seventeen
        // significant digits bring each double back exactly, so both sides triangulate the same
        // points.
        std::ofstream out(dir / "pts.txt");
        out.precision(17);
        for (const auto& p : pts)
            out << p.x << ' ' << p.y << '\n';
    }
    // Python prints each triangle with its indices sorted, the same form alsMenge builds. The sets
    // can be compared because a Delaunay triangulation is unique when no four points share an
    // empty circle, which random coordinates practically ensure.
    const std::string cmd = "/usr/bin/python3 -c \"import numpy,scipy.spatial;p=numpy.loadtxt('" +
                            (dir / "pts.txt").string() +
                            "');[print(*sorted(s)) for s in scipy.spatial.Delaunay(p).simplices]\" > " +
                            (dir / "tri.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::set<std::array<int, 3>> scipy;
    std::ifstream in(dir / "tri.txt");
    std::array<int, 3> t;
    while (in >> t[0] >> t[1] >> t[2])
        scipy.insert(t);
    EXPECT_EQ(alsMenge(ds), scipy);
}

namespace {

// The heights lie on the plane 100 + x / 100 + y / 50, which gives expected values by hand. The
// outline reaches 1 beyond the two legs of the triangle, while its long side runs along the
// triangle's own, x + y = 10000.
CADGelaende dreiPunktGelaende() {
    CADGelaende g(UUID::generate(), "Hang", std::nullopt, std::nullopt, {}, {});
    const UUID a = UUID::generate(), b = UUID::generate(), c = UUID::generate();
    g.punkte = {{a, {0, 0}, 100}, {b, {10000, 0}, 200}, {c, {0, 10000}, 300}};
    g.flaechen = {{UUID::generate(), "Wiese", {{-1, -1}, {10001, -1}, {-1, 10001}}, {a, b, c}}};
    return g;
}

} // namespace

TEST(CADGelaende, HeightIsBarycentric) {
    const CADGelaende g = dreiPunktGelaende();
    ASSERT_TRUE(CADGelaendeGeometrie::hoehe(g, {2500, 2500}));
    // The weights are 0.5, 0.25 and 0.25, so the height is 50 + 50 + 75 = 175.
    EXPECT_NEAR(*CADGelaendeGeometrie::hoehe(g, {2500, 2500}), 175, 1e-9);
    EXPECT_FALSE(CADGelaendeGeometrie::hoehe(g, {9000, 9000}));
    // Just outside an edge (within the weight tolerance) still takes the triangle.
    ASSERT_TRUE(CADGelaendeGeometrie::hoehe(g, {5000, -1e-4}));
    // The third corner's weight is -1e-4 / 10000 = -1e-8 here, slightly negative but accepted. The
    // outline does not interfere, as it extends to y = -1.
    EXPECT_NEAR(*CADGelaendeGeometrie::hoehe(g, {5000, -1e-4}), 150, 1e-3);
}

TEST(CADGelaende, UnderdeterminedAreasAndUnknownIds) {
    CADGelaende g = dreiPunktGelaende();
    CADGelaendeFlaeche zwei = g.flaechen[0];
    zwei.id = UUID::generate();
    zwei.punktIds = {g.punkte[0].id, g.punkte[1].id};
    // Placed in front so that the search meets the area with two points before the usable one. The
    // original area moves to index 1.
    g.flaechen.insert(g.flaechen.begin(), zwei);
    EXPECT_TRUE(CADGelaendeGeometrie::dreiecke(g, zwei.id).empty());
    // The first area has no triangles, so the height comes from the later one.
    EXPECT_NEAR(*CADGelaendeGeometrie::hoehe(g, {2500, 2500}), 175, 1e-9);

    // An id that matches no point is passed over, and the three known points still form their
    // triangle.
    g.flaechen[1].punktIds.push_back(UUID::generate());
    EXPECT_EQ(CADGelaendeGeometrie::dreiecke(g, g.flaechen[1].id).size(), 1u);
    EXPECT_TRUE(CADGelaendeGeometrie::dreiecke(g, UUID::generate()).empty());
}

TEST(CADGelaende, CornersPutHeightSecond) {
    const CADGelaende g = dreiPunktGelaende();
    const auto ecken = CADGelaendeGeometrie::dreiecksEcken(g, g.flaechen[0].id);
    ASSERT_EQ(ecken.size(), 1u);
    // Plan y becomes the third coordinate and the height the second: the point (0, 10000) at 300
    // turns into (0, 300, 10000).
    EXPECT_EQ(ecken[0].a, (CADPoint3D{0, 100, 0}));
    EXPECT_EQ(ecken[0].b, (CADPoint3D{10000, 200, 0}));
    EXPECT_EQ(ecken[0].c, (CADPoint3D{0, 300, 10000}));
}

TEST(CADGelaende, OutlineTestCountsEdgesButNotTheirExtensions) {
    const std::vector<CADPoint> quadrat{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(CADGelaendeGeometrie::imUmriss({5, 5}, quadrat));
    EXPECT_TRUE(CADGelaendeGeometrie::imUmriss({5, 0}, quadrat));
    EXPECT_TRUE(CADGelaendeGeometrie::imUmriss({10, 10}, quadrat));
    // On the straight line through an edge, beyond the outline: outside.
    EXPECT_FALSE(CADGelaendeGeometrie::imUmriss({20, 0}, quadrat));
    // Level with the top edge but left of its start, so lying on the same line is not enough.
    EXPECT_FALSE(CADGelaendeGeometrie::imUmriss({-5, 10}, quadrat));
    EXPECT_FALSE(CADGelaendeGeometrie::imUmriss({15, 5}, quadrat));

    // An outline smaller than the triangle: a point on an edge's extension, inside the triangle but
    // outside the outline, gets no height; one on the edge itself does.
    CADGelaende g = dreiPunktGelaende();
    g.flaechen[0].umriss = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
    ASSERT_EQ(CADGelaendeGeometrie::dreiecke(g, g.flaechen[0].id).size(), 1u);
    // 5000 + 4000 is below 10000, so the triangle covers this point, and the outline is what
    // rejects it.
    EXPECT_FALSE(CADGelaendeGeometrie::hoehe(g, {5000, 4000}));
    const auto h = CADGelaendeGeometrie::hoehe(g, {3000, 4000});
    ASSERT_TRUE(h);
    // The point (3000, 4000) has the weights 0.3, 0.3 and 0.4, giving 210.
    EXPECT_NEAR(*h, 0.3 * 100 + 0.3 * 200 + 0.4 * 300, 1e-9);
}

TEST(CADGelaende, JSONRoundTripLeavesAbsentIdsOut) {
    CADGelaende g = dreiPunktGelaende();
    const auto json = zuJSON(g);
    // An absent storey leaves its key out instead of writing null.
    EXPECT_FALSE(json.asObject()->contains("geschossId"));
    EXPECT_EQ(ausJSON<CADGelaende>(json), g);
    g.geschossId = UUID::generate();
    EXPECT_EQ(ausJSON<CADGelaende>(zuJSON(g)), g);
    EXPECT_THROW(ausJSON<CADGelaende>(kelvo::json::JSONValue::parse(R"({"id":"x"})")), CADJSONFehler);
}

TEST(CADGelaendeVerzeichnis, LayerOnceAndLookupByNameOrIdPrefix) {
    CADDocument dok = CADDocument::neu("Unbenannt");
    const auto anzahl = dok.ebenen.size();
    Ebene fast(UUID::generate(), "Gelaende", true, false, std::nullopt, std::nullopt, std::nullopt);
    dok.ebenen.push_back(fast);
    const UUID id = CADGelaendeVerzeichnis::gelaendeEbeneSicher(dok);
    EXPECT_EQ(CADGelaendeVerzeichnis::gelaendeEbeneSicher(dok), id);
    // One layer added by hand and one by the first call; the second call finds that layer again.
    // The similarly named layer is not taken for it.
    EXPECT_EQ(dok.ebenen.size(), anzahl + 2);
    EXPECT_NE(id, fast.id);

    EXPECT_FALSE(CADGelaendeVerzeichnis::finde(dok, ""));
    CADGelaende a = dreiPunktGelaende(), b = dreiPunktGelaende();
    b.name = "hang";
    dok.gelaende = CADListe<CADGelaende>{a, b};
    // Case is ignored, so both names match and the earlier terrain wins.
    EXPECT_EQ(CADGelaendeVerzeichnis::finde(dok, "HANG")->id, a.id);
    EXPECT_EQ(CADGelaendeVerzeichnis::finde(dok, b.id.lowercaseString().substr(0, 8))->id, b.id);
    EXPECT_EQ(CADGelaendeVerzeichnis::finde(dok, "")->id, a.id);
    // S is not a hexadecimal digit, so this text cannot match a random id prefix by chance.
    EXPECT_FALSE(CADGelaendeVerzeichnis::finde(dok, "See"));
}
