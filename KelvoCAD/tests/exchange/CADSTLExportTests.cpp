// Binary STL writer: layout, header, triangle counting, face normals; admesh reads the file back.
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace cad_stl_export_tests {

using namespace kelvo::cad;
using namespace meshtest;

namespace {

// The length comes from the range, so the zero bytes of a binary file stay in the string.
std::string text(const std::vector<std::uint8_t>& d) {
    return {d.begin(), d.end()};
}

} // namespace

TEST(CADSTLExport, CubeLayoutHeaderAndRecords) {
    const auto daten = CADSTLExport::stl({mesh("w", "grundriss", wuerfel())},
                                         CADSTLExport::solidName(CADDruckPreset::standard));
    // 80 bytes of header, 4 of count and 12 records of 50 bytes: 84 + 600 = 684. A wrong size ends
    // the test here, before the fixed offsets below are read.
    ASSERT_EQ(daten.size(), 684u);
    const std::string kopf = "KelvoCAD STL (binary) solid=kelvocad-standard";
    // Guards the 45 used as an offset below; the header's other 35 bytes must be zero.
    ASSERT_EQ(kopf.size(), 45u);
    EXPECT_EQ(text(daten).substr(0, 45), kopf);
    EXPECT_EQ(text(daten).substr(45, 35), std::string(35, '\0'));
    EXPECT_EQ(u32(daten, 80), 12u);
    // First record: bottom face (0,0,0),(a,a,0),(a,0,0) faces down.
    EXPECT_EQ(f32(daten, 84 + 8), -1.0f);
    // A record holds the normal in bytes 0 to 11 and the first corner in 12 to 23, so byte 24
    // starts the x of the second corner, here the cube's edge length.
    EXPECT_EQ(f32(daten, 84 + 12 + 12), 1000.0f);
    // The last two of the 50 bytes are the attribute count, which stays zero.
    EXPECT_EQ(daten[84 + 48], 0);
    EXPECT_EQ(daten[84 + 49], 0);
}

TEST(CADSTLExport, SolidNamesAndLongHeaderIsCutAt80Bytes) {
    EXPECT_EQ(CADSTLExport::solidName(CADDruckPreset::fein), "kelvocad-fein");
    EXPECT_EQ(CADSTLExport::solidName(CADDruckPreset::schnell), "kelvocad-schnell");
    // The fixed text before the name takes 28 bytes, so only 52 of the 100 letters fit.
    const auto daten = CADSTLExport::stl({mesh("d", "", dreieck())}, std::string(100, 'x'));
    EXPECT_EQ(daten.size(), 134u);
    EXPECT_EQ(daten[79], 'x');
    // The count right behind the header is intact, so the long name did not run into it.
    EXPECT_EQ(u32(daten, 80), 1u);
}

TEST(CADSTLExport, CountsOnlyWholeTriangles) {
    // Ten values are one triangle and a remainder, eight are none. The remainder must not be
    // filled up from the next mesh.
    auto zehn = dreieck();
    zehn.push_back(7);
    auto acht = dreieck();
    acht.pop_back();
    const auto daten = CADSTLExport::stl({mesh("a", "", zehn), mesh("b", "", acht)}, "s");
    EXPECT_EQ(u32(daten, 80), 1u);
    EXPECT_EQ(daten.size(), 134u);

    // No mesh at all and meshes without a whole triangle are refused with the same kind.
    for (const auto& liste : {std::vector<CADMesh>{}, std::vector<CADMesh>{mesh("b", "", acht)}}) {
        try {
            CADSTLExport::stl(liste, "s");
            ADD_FAILURE() << "no triangle must be refused";
        } catch (const CAD3DExportFehler& f) {
            EXPECT_EQ(f.kind, CAD3DExportFehler::Kind::keinInhalt);
        }
    }
}

TEST(CADSTLExport, FaceNormals) {
    struct Fall {
        CADPoint3D a, b, c, n;
    };
    // The normal follows the right-hand rule, so swapping b and c in the second case turns it
    // round. In the third the cross product is (-15, 0, 0), which divided by its length 15 gives
    // (-1, 0, 0). Corners that span no area, or are not numbers, give (0, 0, 1).
    const Fall faelle[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 5}, {0, 3, 0}, {-1, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 1}},            // one point
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 1}},            // collinear
        {{0, 0, 0}, {std::nan(""), 0, 0}, {0, 1, 0}, {0, 0, 1}}, // not a number
    };
    for (const auto& f : faelle) {
        const auto n = CADSTLExport::flaechenNormale(f.a, f.b, f.c);
        // This comparison takes 0 and -0 as equal, while a NaN that got through would fail it.
        EXPECT_DOUBLE_EQ(n.x, f.n.x);
        EXPECT_DOUBLE_EQ(n.y, f.n.y);
        EXPECT_DOUBLE_EQ(n.z, f.n.z);
    }
}

// Written while it is made, the file is the same, also with meshes of many runs and of no whole
// triangle between them; what stl refuses is refused before anything is written.
TEST(CADSTLExport, FileWrittenAsItIsMadeIsTheSame) {
    std::vector<double> p;
    for (int i = 0; i < 40000; ++i) {
        const auto d = dreieck(i);
        p.insert(p.end(), d.begin(), d.end());
    }
    // The second list has 12 + 0 + 40000 + 1 = 40013 triangles. The count stands before the
    // records, so it must be known before the first piece is handed on.
    const std::vector<std::vector<CADMesh>> listen{{mesh("a", "L", dreieck())},
                                                   {mesh("w", "L", wuerfel()), mesh("kurz", "L", {1, 2, 3}),
                                                    mesh("gross", "L", p), mesh("d", "L", dreieck())}};
    for (const auto& meshes : listen) {
        std::string datei;
        CADSTLExport::stlVorbereitet(meshes, "x")([&](std::string_view s) { datei += s; });
        const auto erwartet = CADSTLExport::stl(meshes, "x");
        EXPECT_TRUE(datei == std::string(erwartet.begin(), erwartet.end())) << meshes.size() << " meshes";
    }
    // The returned function is not called here, so the refusal has to come from the preparation
    // itself.
    EXPECT_THROW(CADSTLExport::stlVorbereitet({mesh("kurz", "L", {1, 2, 3})}, "x"), CAD3DExportFehler);
}

TEST(CADSTLExport, AdmeshReadsAClosedCube) {
    dxftest::TempOrdner ordner;
    const auto daten = CADSTLExport::stl({mesh("w", "", wuerfel())}, "kelvocad-fein");
    const auto pfad = ordner.schreibe("w.stl", text(daten));
    const auto [status, aus] = dxftest::ausfuehren("admesh " + pfad);
    ASSERT_EQ(status, 0) << aus;
    // Our normals and winding stand: admesh fixes, reverses and disconnects nothing.
    std::string knapp; // runs of spaces as one
    // admesh pads its columns with spaces; squeezed to one, the lines can be searched for without
    // knowing the widths.
    for (const char c : aus)
        if (c != ' ' || knapp.empty() || knapp.back() != ' ') knapp.push_back(c);
    // Where a line has two numbers, they are the values before and after admesh's repairs, so
    // equal ones mean nothing changed.
    for (const char* zeile : {"Number of facets : 12 12", "Total disconnected facets : 0 0",
                              "Facets reversed : 0", "Normals fixed : 0", "Backwards edges : 0"})
        EXPECT_NE(knapp.find(zeile), std::string::npos) << zeile << "\n" << aus;
}

} // namespace cad_stl_export_tests
