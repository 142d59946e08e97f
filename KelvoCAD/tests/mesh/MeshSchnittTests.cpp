// Horizontal sections through imported meshes: crossing points, edges in the plane, chaining and
// the removal of straight-through points.
#include "KelvoCAD/mesh/CADMeshSchnitt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace mesh_schnitt_tests {

using namespace kelvo::cad;
namespace MS = kelvo::cad::CADMeshSchnitt;

namespace {

// A closed cube 1000 mm wide from z 0 to 1000, each face two triangles.
CADMeshReferenz wuerfel() {
    const CADPoint3D e[8] = {{0, 0, 0},    {1000, 0, 0},    {1000, 1000, 0},    {0, 1000, 0},
                             {0, 0, 1000}, {1000, 0, 1000}, {1000, 1000, 1000}, {0, 1000, 1000}};
    const int flaechen[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    CADMeshReferenz r(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt);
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
    EXPECT_TRUE(MS::schnitt(CADMeshReferenz(UUID::generate(), "Referenz", "", {}, {}, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt),
                            0)
                    .empty());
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

namespace {

// The plain scan in list order that the bucketed chaining must agree with.
std::vector<std::vector<CADPoint>> verkettenDurchSuche(std::vector<MS::Segment> offen) {
    const auto nah = [](const CADPoint& a, const CADPoint& b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) <= 1e-6;
    };
    std::vector<std::vector<CADPoint>> aus;
    while (!offen.empty()) {
        std::vector<CADPoint> linie{offen.front().a, offen.front().b};
        offen.erase(offen.begin());
        while (true) {
            const CADPoint ende = linie.back();
            auto it = std::find_if(offen.begin(), offen.end(),
                                   [&](const MS::Segment& s) { return nah(s.a, ende) || nah(s.b, ende); });
            if (it == offen.end()) break;
            const MS::Segment s = *it;
            offen.erase(it);
            const CADPoint naechster = nah(s.a, ende) ? s.b : s.a;
            if (nah(naechster, linie.front())) break;
            linie.push_back(naechster);
        }
        aus.push_back(MS::bereinigeKollinear(std::move(linie)));
    }
    return aus;
}

} // namespace

TEST(MeshSchnitt, VerkettungGleichDerSucheInListenfolge) {
    // Rings and open runs on a lattice, in shuffled order and directions, with ends jittered
    // within the tolerance and branch points where three segments meet.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wackeln(-3e-4, 3e-4);
    for (int runde = 0; runde < 20; ++runde) {
        std::vector<MS::Segment> segmente;
        for (int k = 0; k < 300; ++k) {
            const double x = static_cast<double>(zufall() % 12) * 0.5,
                         y = static_cast<double>(zufall() % 12) * 0.5;
            const bool waagrecht = zufall() % 2 == 0;
            CADPoint a{x + wackeln(zufall), y + wackeln(zufall)};
            CADPoint b{waagrecht ? x + 0.5 : x, waagrecht ? y : y + 0.5};
            if (zufall() % 2 == 0) std::swap(a, b);
            segmente.push_back({a, b});
        }
        EXPECT_EQ(MS::verketten(segmente), verkettenDurchSuche(segmente)) << "Runde " << runde;
    }
}

} // namespace mesh_schnitt_tests
