// Body meshes: sizes and counts of the worked examples, facing of the faces, and closed solids.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace koerper_mesh_tests {

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Leaves the optional sizes, profile and path empty, so a test sets just what its kind of body
// needs and can leave out one value on purpose.
CADKoerper koerper(CADKoerper::Art art) {
    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", art, CADPoint3D{}, 0,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt);
    return k;
}

CADKoerper quader(double b, double t, double h) {
    auto k = koerper(CADKoerper::Art::quader);
    k.breite = b;
    k.tiefe = t;
    k.hoehe = h;
    return k;
}

// Every normal points away from the vertical axis through (cx, cy) or straight up or down.
bool seitenNachAussen(const CADMesh& m, double cx, double cy) {
    // Compares each sideways normal with the direction from the axis to its corner; a negative dot
    // product means the face looks inward. This suits shapes that are convex around the axis, not
    // the L profile used further down.
    for (std::size_t i = 0; i < m.eckenAnzahl(); ++i) {
        const double nx = m.normalen[3 * i], ny = m.normalen[3 * i + 1];
        if (std::abs(nx) + std::abs(ny) < 1e-9) continue;
        if (nx * (m.positionen[3 * i] - cx) + ny * (m.positionen[3 * i + 1] - cy) < -1e-6) return false;
    }
    return true;
}

} // namespace

TEST(KoerperMesh, QuaderDesBeispiels) {
    const auto m = CADModellMeshes::mesh(quader(1000, 500, 2500), CADDruckPreset::standard);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->dreiecksAnzahl(), 12u);
    EXPECT_EQ(m->ebeneName, "koerper");
    EXPECT_EQ(m->farbe, (CADFarbe{0.62, 0.66, 0.72}));
    EXPECT_TRUE(m->uvs.empty());
    for (std::size_t i = 0; i < m->eckenAnzahl(); ++i) {
        // The box is centred on its position in x and y but stands on it in z, so the corners lie
        // at ±500, ±250 and at 0 or 2500.
        EXPECT_EQ(std::abs(m->positionen[3 * i]), 500);
        EXPECT_EQ(std::abs(m->positionen[3 * i + 1]), 250);
        const double z = m->positionen[3 * i + 2];
        EXPECT_TRUE(z == 0 || z == 2500);
    }
    // bottom first, then top
    EXPECT_EQ(m->normalen[2], -1);
    // The two bottom triangles take 6 corners of 3 doubles, so index 18 starts the first top
    // triangle.
    EXPECT_EQ(m->normalen[18 + 2], 1);
    EXPECT_TRUE(seitenNachAussen(*m, 0, 0));
    meshtest::erwarteGeschlossen(*m, "quader");
}

TEST(KoerperMesh, FehlendeOderNichtPositiveMasseGebenKeinMesh) {
    // Each body in this test has one fault: a missing depth, a missing height, a profile or path
    // with too few points, or a size that is zero or negative.
    auto ohneTiefe = quader(1000, 500, 2500);
    ohneTiefe.tiefe.reset();
    auto zylinder = koerper(CADKoerper::Art::zylinder);
    zylinder.durchmesser = 100;
    auto revolve = koerper(CADKoerper::Art::revolve);
    revolve.profil = std::vector<CADPoint>{{100, 0}};
    auto sweep = koerper(CADKoerper::Art::sweep);
    sweep.profil = std::vector<CADPoint>{{0, 0}, {100, 0}, {0, 100}};
    sweep.pfad = std::vector<CADPoint3D>{{0, 0, 0}};
    auto extrusion = koerper(CADKoerper::Art::extrusion);
    extrusion.profil = std::vector<CADPoint>{{0, 0}, {100, 0}};
    extrusion.hoehe = 100;
    for (const auto& k :
         {ohneTiefe, quader(1000, 500, 0), quader(-1, 500, 100), zylinder, revolve, sweep, extrusion}) {
        EXPECT_FALSE(CADModellMeshes::mesh(k, CADDruckPreset::standard));
    }
}

TEST(KoerperMesh, ZylinderTeilungNachPreset) {
    auto z = koerper(CADKoerper::Art::zylinder);
    z.durchmesser = 600;
    z.hoehe = 900;
    z.position = {100, 200, 50};
    // Each sector takes four triangles, two on the wall and one per cap, so the presets divide the
    // circle into 72, 24 and 12 sectors.
    const std::pair<CADDruckPreset, std::size_t> faelle[] = {
        {CADDruckPreset::fein, 288}, {CADDruckPreset::standard, 96}, {CADDruckPreset::schnell, 48}};
    for (const auto& [preset, dreiecke] : faelle) {
        const auto m = CADModellMeshes::mesh(z, preset);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->dreiecksAnzahl(), dreiecke);
        EXPECT_TRUE(seitenNachAussen(*m, 100, 200));
    }
    meshtest::erwarteGeschlossen(*CADModellMeshes::mesh(z, CADDruckPreset::schnell), "zylinder");
}

TEST(KoerperMesh, ExtrusionUnabhaengigVonUmlaufUndDrehung) {
    // An L-shaped profile: not convex, so the caps come from the ear clipping.
    const std::vector<CADPoint> ccw{{0, 0}, {2000, 0}, {2000, 500}, {500, 500}, {500, 1500}, {0, 1500}};
    auto cw = ccw;
    // The same body is meshed with both point orders, so the profile's direction is the sole
    // difference and the meshes must be equal down to the order of their triangles.
    std::reverse(cw.begin(), cw.end());
    auto e = koerper(CADKoerper::Art::extrusion);
    e.hoehe = 300;
    e.profil = ccw;
    const auto a = CADModellMeshes::mesh(e, CADDruckPreset::standard);
    e.profil = cw;
    const auto b = CADModellMeshes::mesh(e, CADDruckPreset::standard);
    ASSERT_TRUE(a && b);
    // Six points give four triangles per cap and two per side: 8 + 12 = 20.
    EXPECT_EQ(a->dreiecksAnzahl(), 2u * 4 + 12);
    EXPECT_EQ(*a, *b);
    meshtest::erwarteGeschlossen(*a, "extrusion");

    e.drehungGrad = 180;
    const auto gedreht = CADModellMeshes::mesh(e, CADDruckPreset::standard);
    ASSERT_TRUE(gedreht);
    meshtest::erwarteGeschlossen(*gedreht, "extrusion-gedreht");

    // A repeated point gives no side for its zero-length edge.
    auto doppelt = ccw;
    // Inserts a second (2000, 0) next to the first. The standard allows inserting an element of
    // the same vector.
    doppelt.insert(doppelt.begin() + 1, doppelt[1]);
    e.drehungGrad = 0;
    e.profil = doppelt;
    const auto d = CADModellMeshes::mesh(e, CADDruckPreset::standard);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dreiecksAnzahl(), a->dreiecksAnzahl());
    meshtest::erwarteGeschlossen(*d, "extrusion-doppelt");
}

TEST(KoerperMesh, RevolveIstUntenGeschlossen) {
    auto r = koerper(CADKoerper::Art::revolve);
    // The points are radius and height. Turned around the axis, the second edge gives the wall and
    // the first and third give the discs; the last lies on the axis and has no area.
    r.profil = std::vector<CADPoint>{{0, 0}, {500, 0}, {500, 1000}, {0, 1000}};
    r.position = {1000, 0, 0};
    const auto m = CADModellMeshes::mesh(r, CADDruckPreset::standard);
    ASSERT_TRUE(m);
    // outer wall 48, top disc 24, and the bottom disc 24 so that the solid is closed
    EXPECT_EQ(m->dreiecksAnzahl(), 96u);
    std::size_t oben = 0, unten = 0;
    for (std::size_t t = 0; t < m->dreiecksAnzahl(); ++t) {
        // The comparison adds 1 for a flat face; nine doubles per triangle lead to its first
        // normal.
        oben += m->normalen[9 * t + 2] > 0.999;
        unten += m->normalen[9 * t + 2] < -0.999;
    }
    EXPECT_EQ(oben, 24u);
    EXPECT_EQ(unten, 24u);
    meshtest::erwarteGeschlossen(*m, "revolve");
}

TEST(KoerperMesh, SweepSenkrechtIstPrisma) {
    auto s = koerper(CADKoerper::Art::sweep);
    s.profil = std::vector<CADPoint>{{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    // Straight up, the sweep is a plain prism: four sides and two caps of two triangles each, 12
    // in all.
    s.pfad = std::vector<CADPoint3D>{{0, 0, 0}, {0, 0, 3000}};
    s.position = {9999, 9999, 9999}; // placement does not act on a sweep
    s.drehungGrad = 30;
    const auto m = CADModellMeshes::mesh(s, CADDruckPreset::standard);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->dreiecksAnzahl(), 12u);
    // The extremes are taken over x, y and z together. A turn by 30 degrees would move the corner
    // (0, 300) to x = −150, and the position would push the highest value far above 3000, so 0 and
    // 3000 show that neither acts.
    const auto [lo, hi] = std::minmax_element(m->positionen.begin(), m->positionen.end());
    EXPECT_EQ(*lo, 0);
    EXPECT_EQ(*hi, 3000);
    meshtest::erwarteGeschlossen(*m, "sweep");
}

} // namespace koerper_mesh_tests
