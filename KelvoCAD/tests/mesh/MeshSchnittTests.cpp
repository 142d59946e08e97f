// Horizontal sections through imported meshes: crossing points, edges in the plane, chaining and
// the removal of straight-through points.
#include "mesh/CADMeshSchnitt.hpp"

#include <gtest/gtest.h>

using namespace kelvo::cad;
namespace MS = kelvo::cad::CADMeshSchnitt;

namespace {

// A closed cube 1000 mm wide from z 0 to 1000, each face two triangles.
CADMeshReferenz wuerfel() {
    const CADPoint3D e[8] = {{0, 0, 0},    {1000, 0, 0},    {1000, 1000, 0},    {0, 1000, 0},
                             {0, 0, 1000}, {1000, 0, 1000}, {1000, 1000, 1000}, {0, 1000, 1000}};
    const int flaechen[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    CADMeshReferenz r;
    for (const auto& f : flaechen)
        for (const int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            r.positionen.insert(r.positionen.end(), {e[k].x, e[k].y, e[k].z});
    return r;
}

// The ring as a set of corners, whatever point it starts at.
bool istQuadrat(const std::vector<CADPoint>& ring) {
    if (ring.size() != 4) return false;
    for (const CADPoint& p : {CADPoint{0, 0}, CADPoint{1000, 0}, CADPoint{1000, 1000}, CADPoint{0, 1000}}) {
        bool da = false;
        for (const auto& q : ring)
            da = da || (std::abs(q.x - p.x) < 1e-9 && std::abs(q.y - p.y) < 1e-9);
        if (!da) return false;
    }
    return true;
}

} // namespace

TEST(MeshSchnitt, WuerfelInDerMitteUndAmBoden) {
    for (const double z : {500.0, 0.0}) {
        const auto linien = MS::schnitt(wuerfel(), z);
        ASSERT_EQ(linien.size(), 1u) << z;
        EXPECT_TRUE(istQuadrat(linien[0])) << z;
    }
    EXPECT_TRUE(MS::schnitt(wuerfel(), 1500).empty());
    EXPECT_TRUE(MS::schnitt({}, 0).empty());
    auto kurz = wuerfel();
    kurz.positionen.resize(8);
    EXPECT_TRUE(MS::schnitt(kurz, 0).empty());
}

TEST(MeshSchnitt, OffeneLinieVonDerMitteAusInStuecken) {
    // Three segments of one open line, given middle first: lines only grow at their end.
    const auto linien = MS::verketten({{{10, 0}, {20, 0}}, {{20, 0}, {30, 5}}, {{0, 5}, {10, 0}}});
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0], (std::vector<CADPoint>{{10, 0}, {20, 0}, {30, 5}}));
    EXPECT_EQ(linien[1], (std::vector<CADPoint>{{0, 5}, {10, 0}}));
}

TEST(MeshSchnitt, GeradeDurchlaufendePunkteFallenWeg) {
    EXPECT_EQ(MS::bereinigeKollinear({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}),
              (std::vector<CADPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(MS::bereinigeKollinear({{0, 0}, {5, 0}, {10, 0}}),
              (std::vector<CADPoint>{{0, 0}, {5, 0}, {10, 0}}));
}
