// Polyhedron and stair meshes: rounding, texture axes, the stair profile and closed flights.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace polyeder_treppe_mesh_tests {

using namespace kelvo;
using namespace kelvo::cad;

namespace {

CADPolyeder wuerfel(double s = 1000) {
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.vertices = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    return p;
}

struct Haus {
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID eg;
    Haus() {
        eg = d.geschosse[0].id;
        d.geschosse.bearbeiten(0).hoehenlage = 3000;
        d.treppen.emplace();
    }
    CADTreppe treppe(std::int64_t steigungen, std::optional<double> hoehe, double breite = 1000) const {
        return {UUID::generate(), eg,         d.ebenen[0].id, "T",         {100, 200}, 90,
                breite,           steigungen, hoehe,          std::nullopt};
    }
};

} // namespace

TEST(PolyederMesh, WuerfelGeschlossenMitNormalenNachAussen) {
    const auto p = wuerfel();
    const auto m = CADModellMeshes::mesh(p);
    EXPECT_EQ(m.name, p.id.uuidString());
    EXPECT_EQ(m.ebeneName, "koerper");
    EXPECT_EQ(m.dreiecksAnzahl(), 12u);
    EXPECT_EQ(m.uvs.size(), 12u * 6);
    meshtest::erwarteGeschlossen(m, "polyeder");
}

TEST(PolyederMesh, RundungUndTexturachsen) {
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    // One triangle in the plane z = 0.05: its normal is +z, so the texture pair is (x, y).
    p.vertices = {{0.05, -0.05, 0.05}, {1.04, 0, 0.05}, {0, 1000, 0.05}, {1000, 1000, 0}};
    p.facetten = {{{0, 1, 2}}};
    auto m = CADModellMeshes::mesh(p);
    ASSERT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_EQ(m.positionen[0], 0.1);
    EXPECT_EQ(m.positionen[1], -0.1);
    EXPECT_EQ(m.positionen[3], 1.0);
    EXPECT_DOUBLE_EQ(m.uvs[0], 0.05 / 500); // texture pairs from the unrounded corner
    EXPECT_DOUBLE_EQ(m.uvs[5], 1000.0 / 500);

    // Normal with equal x and y parts above z: (y, z); equal y and z parts above x: (x, z).
    p.vertices = {{0, 0, 0}, {1000, -1000, 0}, {0, 0, 1000}, {0, 0, 0}};
    p.facetten = {{{0, 1, 2}}};
    m = CADModellMeshes::mesh(p);
    ASSERT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_DOUBLE_EQ(m.uvs[2], -1000.0 / 500); // (y, z) of the second corner
    EXPECT_DOUBLE_EQ(m.uvs[3], 0);
    p.vertices = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, -1000}, {0, 0, 0}};
    m = CADModellMeshes::mesh(p);
    ASSERT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_DOUBLE_EQ(m.uvs[4], 1000.0 / 500); // (x, z) of the third corner
    EXPECT_DOUBLE_EQ(m.uvs[5], -1000.0 / 500);

    // A triangle with two equal corners is left out; no facets still give a mesh.
    p.vertices = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    p.facetten = {{{0, 1, 2}}};
    EXPECT_EQ(CADModellMeshes::mesh(p).eckenAnzahl(), 0u);
    CADDocument d = testhilfen::leeresDokument();
    d.polyeder.push_back(
        CADPolyeder(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {}));
    ASSERT_EQ(CADModellMeshes::polyederMeshes(d).size(), 1u);
    EXPECT_TRUE(CADModellMeshes::polyederMeshes(d)[0].positionen.empty());
}

TEST(TreppenMesh, Profil) {
    Haus h;
    EXPECT_EQ(CADModellMeshes::treppenProfil(h.treppe(2, 350), h.d),
              (std::vector<CADPoint>{{0, 0}, {0, 175}, {280, 175}, {280, 0}}));
    EXPECT_EQ(CADModellMeshes::treppenProfil(h.treppe(1, 175), h.d),
              (std::vector<CADPoint>{{0, 0}, {0, 175}, {280, 175}, {280, 0}}));
    const auto p = CADModellMeshes::treppenProfil(h.treppe(16, 2800), h.d);
    ASSERT_EQ(p.size(), 32u);
    EXPECT_EQ(p[30], (CADPoint{4200, 2625}));
    EXPECT_EQ(p[31], (CADPoint{4200, 0}));
}

TEST(TreppenMesh, LaufIstGeschlossenUndNachAussenGerichtet) {
    Haus h;
    auto t = h.treppe(16, 2800);
    const auto m = CADModellMeshes::treppenMesh(t, h.d);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, t.id.uuidString());
    EXPECT_EQ(m->ebeneName, h.d.ebenen[0].name);
    // 30 side triangles on each side, 2 per profile edge
    EXPECT_EQ(m->dreiecksAnzahl(), 2u * 30 + 2u * 32);
    double zMin = 1e9, zMax = -1e9, yMax = -1e9;
    for (std::size_t i = 0; i < m->eckenAnzahl(); ++i) {
        zMin = std::min(zMin, m->positionen[3 * i + 2]);
        zMax = std::max(zMax, m->positionen[3 * i + 2]);
        yMax = std::max(yMax, m->positionen[3 * i + 1]);
    }
    EXPECT_EQ(zMin, 3000);
    EXPECT_EQ(zMax, 3000 + 2625);
    EXPECT_NEAR(yMax, 200 + 4200, 1e-9); // runs along +y at 90 degrees
    // Every tread faces up, also the low ones below the flight's middle height.
    for (std::size_t k = 0; k < m->eckenAnzahl(); ++k) {
        if (std::abs(m->normalen[3 * k + 2]) > 0.5) {
            const double z = m->positionen[3 * k + 2];
            if (z > 3000) {
                EXPECT_GT(m->normalen[3 * k + 2], 0) << z;
            }
        }
    }
    meshtest::erwarteGeschlossen(*m, "treppe");

    // Missing storey: on z 0; missing layer: "treppe".
    t.geschossId = UUID::generate();
    t.ebeneId = UUID::generate();
    const auto lose = CADModellMeshes::treppenMesh(t, h.d);
    ASSERT_TRUE(lose);
    EXPECT_EQ(lose->ebeneName, "treppe");
    double zLose = 1e9;
    for (std::size_t i = 0; i < lose->eckenAnzahl(); ++i)
        zLose = std::min(zLose, lose->positionen[3 * i + 2]);
    EXPECT_EQ(zLose, 0);
}

TEST(TreppenMesh, OhneMeshUndUeberhoheSteigung) {
    Haus h;
    EXPECT_FALSE(CADModellMeshes::treppenMesh(h.treppe(1, 175), h.d));
    EXPECT_FALSE(CADModellMeshes::treppenMesh(h.treppe(16, 2800, 0), h.d));
    // 630 − 2 · 400 < 0: tread 0, only the bands along the first riser remain.
    const auto steil = CADModellMeshes::treppenMesh(h.treppe(2, 800), h.d);
    ASSERT_TRUE(steil);
    for (std::size_t i = 0; i < steil->eckenAnzahl(); ++i)
        EXPECT_NEAR(steil->positionen[3 * i + 1], 200, 1e-9);

    h.d.treppen->push_back(h.treppe(16, 2800));
    h.d.treppen->push_back(h.treppe(1, 175));
    EXPECT_EQ(CADModellMeshes::treppenMeshes(h.d).size(), 1u);
}

} // namespace polyeder_treppe_mesh_tests
