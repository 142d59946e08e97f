// Mesh references through the controller: reader choice by extension, one undo step per change,
// nothing changed on a reader's error, the usage text.
#include "controller/CADWerkzeugController.hpp"
#include "exchange/CADOBJImport.hpp"
#include "exchange/CADSTLImport.hpp"

#include <gtest/gtest.h>

using namespace kelvo::cad;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
const std::string stl = "solid\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendsolid\n";

} // namespace

TEST(CADMeshReferenzOperation, ImportChoosesTheReaderAndNeverMerges) {
    CADWerkzeugController c;
    const auto a = c.meshReferenzImportieren(bytes(obj), "Teil", "Teil.OBJ");
    EXPECT_TRUE(a.fremddatei);     // only the OBJ reader keeps the bytes
    EXPECT_EQ(a.positionen[8], 1); // turned to z up
    c.meshReferenzImportieren(bytes(stl), "Teil", "Teil.OBJ.stl");
    c.meshReferenzImportieren(bytes(stl), "Teil", "ohne-endung");
    c.meshReferenzImportieren(bytes(obj), "Teil", "Teil.OBJ");
    ASSERT_EQ(c.dokument().meshReferenzen.size(), 4u);
    EXPECT_EQ(c.dokument().meshReferenzen[0], a);
    EXPECT_NE(c.dokument().meshReferenzen[3].id, a.id);

    // The STL reader refuses OBJ text: nothing changes, no undo step.
    CADWerkzeugController leer;
    EXPECT_THROW(leer.meshReferenzImportieren(bytes(obj), "x", "x.stl"), CADSTLImport::Fehler);
    EXPECT_THROW(leer.meshReferenzImportieren(bytes(stl), "x", "x.obj"), CADOBJImport::Fehler);
    EXPECT_TRUE(leer.dokument().meshReferenzen.empty());
    EXPECT_FALSE(leer.kannRueckgaengig());
    leer.meshReferenzImportieren(bytes(stl), "x", "x.stl");
    ASSERT_TRUE(leer.kannRueckgaengig());
    leer.rueckgaengig();
    EXPECT_TRUE(leer.dokument().meshReferenzen.empty());
}

TEST(CADMeshReferenzOperation, UsageText) {
    CADWerkzeugController c;
    const auto r = c.meshReferenzImportieren(bytes(stl), "x", "x.stl");
    c.aktualisiereReferenzLizenz(r.id, std::string(" \tCC BY 4.0\n \t"));
    EXPECT_EQ(c.dokument().meshReferenzen[0].lizenz, "CC BY 4.0\n");
    c.aktualisiereReferenzLizenz(r.id, std::string(" \t "));
    EXPECT_FALSE(c.dokument().meshReferenzen[0].lizenz);
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().meshReferenzen[0].lizenz, "CC BY 4.0\n");
    const auto vorher = c.dokument();
    c.aktualisiereReferenzLizenz(kelvo::UUID::generate(), std::string("x"));
    EXPECT_EQ(c.dokument(), vorher);
}
