// Terrain meshes: one upward mesh per area with texture coordinates.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;

// Builds a square area rising from 100 at y = 0 to 600 at y = 10000, checks its mesh corner by
// corner, then checks which terrains of a document yield meshes.
TEST(GelaendeMesh, FlaecheDesBeispiels) {
    CADGelaende g(UUID::generate(), "", std::nullopt, UUID::generate(), {}, {});
    const CADPoint ecken[] = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    const double hoehen[] = {100, 100, 600, 600};
    CADGelaendeFlaeche f(UUID::generate(), "", {}, {});
    for (int i = 0; i < 4; ++i) {
        g.punkte.push_back({UUID::generate(), ecken[i], hoehen[i]});
        f.umriss.push_back(ecken[i]);
        // The area names its points by id, so the point must be in the terrain's list before its
        // id is read here.
        f.punktIds.push_back(g.punkte.back().id);
    }
    g.flaechen.push_back(f);
    const auto m = CADModellMeshes::mesh(g, f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->eckenAnzahl(), 6u);
    EXPECT_EQ(m->name, "gelaende-" + f.id.uuidString().substr(0, 8));
    EXPECT_EQ(m->name.size(), 17u);
    EXPECT_EQ(m->ebeneName, "gelaende");
    // Two texture values per corner. They are plan coordinates divided by 500, so 10000 gives the
    // upper bound of 20 tested below.
    ASSERT_EQ(m->uvs.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_GT(m->normalen[3 * i + 2], 0);
        EXPECT_GE(m->uvs[2 * i], 0);
        EXPECT_LE(m->uvs[2 * i], 20);
        EXPECT_DOUBLE_EQ(m->uvs[2 * i + 1], m->positionen[3 * i + 1] / 500);
        // plan x, y and the height as z
        const double z = m->positionen[3 * i + 2];
        EXPECT_EQ(z, m->positionen[3 * i + 1] == 0 ? 100 : 600);
    }

    CADDocument d = testhilfen::leeresDokument();
    EXPECT_TRUE(CADModellMeshes::gelaendeMeshes(d).empty());
    d.gelaende.emplace();
    auto leer = g;
    // An area without outline and points yields no mesh and does not stop the next terrain from
    // giving its own.
    leer.flaechen = {CADGelaendeFlaeche{UUID::generate(), "leer", {}, {}}};
    d.gelaende->push_back(leer);
    EXPECT_TRUE(CADModellMeshes::gelaendeMeshes(d).empty());
    d.gelaende->push_back(g);
    EXPECT_EQ(CADModellMeshes::gelaendeMeshes(d).size(), 1u);
}
