// The mesh readers against files other programs wrote: Blender's STL, OBJ and COLLADA of the same
// scene (committed fixtures, see fixtures/meshes/blender_meshes.py), and what assimp exports of it.
#include "KelvoCAD/exchange/CADDAEImport.hpp"
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace cad_mesh_import_werkzeug_tests {

using namespace kelvo::cad;

namespace {

std::vector<std::uint8_t> lade(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::string fixture(const std::string& name) {
    return std::string(KELVO_FIXTURES_DIR) + "/meshes/" + name;
}

CADMeshReferenz lies(const std::string& pfad) {
    const auto daten = lade(pfad);
    EXPECT_FALSE(daten.empty()) << pfad;
    const auto endung = pfad.substr(pfad.rfind('.') + 1);
    if (endung == "obj") return CADOBJImport::lesen(daten, "m", "m.obj");
    if (endung == "dae") return CADDAEImport::lesen(daten, "m", "m.dae");
    return CADSTLImport::lesen(daten, "m", "m.stl");
}

// Bounds (min x, y, z, max x, y, z) and the summed triangle area: independent of triangle order.
struct Befund {
    std::size_t dreiecke = 0;
    std::array<double, 6> grenzen{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    double flaeche = 0;
};

Befund befund(const CADMeshReferenz& r, double massstab = 1) {
    Befund b;
    const auto& p = r.positionen;
    EXPECT_EQ(p.size() % 9, 0u);
    EXPECT_EQ(r.normalen.size(), p.size());
    b.dreiecke = p.size() / 9;
    for (std::size_t i = 0; i < p.size(); ++i) {
        b.grenzen[i % 3] = std::min(b.grenzen[i % 3], p[i] / massstab);
        b.grenzen[3 + i % 3] = std::max(b.grenzen[3 + i % 3], p[i] / massstab);
    }
    for (std::size_t k = 0; k + 9 <= p.size(); k += 9) {
        const double ux = p[k + 3] - p[k], uy = p[k + 4] - p[k + 1], uz = p[k + 5] - p[k + 2];
        const double vx = p[k + 6] - p[k], vy = p[k + 7] - p[k + 1], vz = p[k + 8] - p[k + 2];
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        b.flaeche += std::sqrt(nx * nx + ny * ny + nz * nz) / 2 / massstab / massstab;
    }
    return b;
}

void gleich(const Befund& a, const Befund& b) {
    EXPECT_EQ(a.dreiecke, b.dreiecke);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a.grenzen[i], b.grenzen[i], 1e-4) << i;
    EXPECT_NEAR(a.flaeche, b.flaeche, 1e-3);
}

constexpr std::size_t blenderDreiecke = 280;

} // namespace

TEST(CADMeshImportWerkzeug, BlenderFilesOfOneSceneAgree) {
    const auto stl = befund(lies(fixture("blender-binaer.stl")));
    EXPECT_EQ(stl.dreiecke, blenderDreiecke);
    // The cube's lower corner and the sphere's far side, in the file's units.
    EXPECT_NEAR(stl.grenzen[0], -1, 1e-6);
    EXPECT_NEAR(stl.grenzen[3], 5, 1e-6);
    gleich(befund(lies(fixture("blender-ascii.stl"))), stl);
    // OBJ is written y-up and turned back; COLLADA states metres and z-up.
    gleich(befund(lies(fixture("blender.obj"))), stl);
    gleich(befund(lies(fixture("blender.dae")), 1000), stl);
}

TEST(CADMeshImportWerkzeug, AssimpExportsImportWithTheirTriangles) {
    if (dxftest::ausfuehren("command -v assimp").first != 0)
        KELVO_WERKZEUG_FEHLT("assimp (assimp-utils) is missing");
    const auto stl = befund(lies(fixture("blender-binaer.stl")));
    dxftest::TempOrdner ordner;
    const std::string quelle = fixture("blender.obj");
    for (const auto& [format, datei] : std::vector<std::pair<std::string, std::string>>{
             {"stlb", "a.stl"}, {"stl", "b.stl"}, {"obj", "c.obj"}, {"collada", "d.dae"}}) {
        SCOPED_TRACE(format);
        const std::string ziel = (ordner.path / datei).string();
        const auto [status, aus] =
            dxftest::ausfuehren("assimp export '" + quelle + "' '" + ziel + "' -f" + format);
        ASSERT_EQ(status, 0) << aus;
        // assimp's COLLADA states metres.
        auto b = befund(lies(ziel), format == "collada" ? 1000 : 1);
        EXPECT_EQ(b.dreiecke, blenderDreiecke);
        // assimp keeps the OBJ's y-up: its OBJ and its COLLADA (which says Y_UP) come back to the
        // scene as Blender wrote it; STL has no axis of its own and is taken as it stands.
        if (format == "obj" || format == "collada")
            gleich(b, stl);
        else
            EXPECT_NEAR(b.flaeche, stl.flaeche, 1e-3);
    }
}

} // namespace cad_mesh_import_werkzeug_tests
