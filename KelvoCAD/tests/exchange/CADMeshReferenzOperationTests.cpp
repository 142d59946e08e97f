// Mesh references through the controller: reader choice by extension, one undo step per change,
// nothing changed on a reader's error, the usage text, merging a reference read elsewhere and the
// section taken into the plan.
#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"
#include "KelvoCAD/model/CADReferenzSchutz.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

namespace cad_mesh_referenz_operation_tests {

// The controller reads and cuts meshes through the services the blender library fills.
const bool operationMeshDienste = (kelvo::cad::CADMeshReferenzAnbindung::alsStandardAnbinden(), true);

using namespace kelvo::cad;
using kelvo::UUID;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
const std::string stl = "solid\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendsolid\n";

CADMeshReferenz referenz(const std::string& quelle, std::vector<double> positionen) {
    CADMeshReferenz r(UUID::generate(), quelle, quelle, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt);
    r.normalen.assign(positionen.size(), 0);
    r.positionen = std::move(positionen);
    return r;
}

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
    // The text it has already, however padded, changes nothing and takes no step.
    const int schritte = c.anzahlUndoSchritte();
    c.aktualisiereReferenzLizenz(r.id, std::string("CC BY 4.0\n\t"));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.aktualisiereReferenzLizenz(r.id, std::string(" \t "));
    EXPECT_FALSE(c.dokument().meshReferenzen[0].lizenz);
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().meshReferenzen[0].lizenz, "CC BY 4.0\n");
    const auto vorher = c.dokument();
    c.aktualisiereReferenzLizenz(kelvo::UUID::generate(), std::string("x"));
    EXPECT_EQ(c.dokument(), vorher);
}

TEST(CADMeshReferenzOperation, TakingInMergesBySource) {
    CADWerkzeugController c;
    auto a = referenz("haus.glb", meshtest::dreieck());
    a.lizenz = "CC0";
    a.fremddatei = std::vector<std::uint8_t>{1, 2};
    const auto b = referenz("garage.blend", meshtest::dreieck(5000));
    EXPECT_EQ(c.meshReferenzEinlesen(a), a); // no match: appended unchanged
    c.meshReferenzEinlesen(b);
    // Taking in what the document holds already changes nothing: no step.
    const int vorher = c.anzahlUndoSchritte();
    EXPECT_EQ(c.meshReferenzEinlesen(b), b);
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher);

    auto neu = referenz("haus.glb", meshtest::wuerfel());
    neu.name = "Haus neu";
    neu.massstab = 10;
    neu.quelleURL = "/tmp/haus.glb";
    const int schritte = c.anzahlUndoSchritte();
    const auto gespeichert = c.meshReferenzEinlesen(neu);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    const auto& liste = c.dokument().meshReferenzen;
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0], gespeichert);
    EXPECT_EQ(gespeichert.id, a.id);
    EXPECT_EQ(gespeichert.name, "Haus neu");
    EXPECT_EQ(gespeichert.positionen, neu.positionen);
    EXPECT_EQ(gespeichert.massstab, 10);
    EXPECT_EQ(gespeichert.quelleURL, "/tmp/haus.glb");
    EXPECT_FALSE(gespeichert.lizenz);
    EXPECT_FALSE(gespeichert.fremddatei);
    EXPECT_EQ(liste[1], b);

    EXPECT_EQ(ausText<CADReferenzSchutz>("nichtBearbeitbar"), CADReferenzSchutz::nichtBearbeitbar);
    EXPECT_FALSE(ausText<CADReferenzSchutz>("NichtBearbeitbar"));
}

TEST(CADMeshReferenzOperation, SectionBecomesClosedPolylinesOnTheActiveLayer) {
    CADWerkzeugController c;
    const auto wuerfel = c.meshReferenzEinlesen(referenz("w.stl", meshtest::wuerfel()));
    const auto zweiter = c.meshReferenzEinlesen(referenz("zwei.stl", meshtest::wuerfel(500)));
    const UUID ebene = c.dokument().ebenen[1].id;
    c.aktiveEbeneId.setze(ebene);
    const int schritte = c.anzahlUndoSchritte();
    const auto linien = c.meshSchnittUebernehmen(wuerfel.id, 500);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].punkte.size(), 4u);
    EXPECT_EQ(linien[0].ebeneId, ebene);
    EXPECT_EQ(linien[0].z, 500);
    EXPECT_TRUE(linien[0].geschlossen);
    EXPECT_EQ(c.dokument().polylinien.flach(), linien);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_EQ(c.dokument().meshReferenzen[0], wuerfel); // the reference itself stays

    // Above the mesh, a plane that is no number, an unknown reference: nothing, no undo step.
    const auto vorher = c.dokument();
    EXPECT_TRUE(c.meshSchnittUebernehmen(zweiter.id, 800).empty());
    EXPECT_TRUE(c.meshSchnittUebernehmen(wuerfel.id, std::nan("")).empty());
    EXPECT_TRUE(c.meshSchnittUebernehmen(UUID::generate(), 500).empty());
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);

    // Without any layer.
    CADDocument ohne = CADWerkzeugController::standardDokument();
    ohne.ebenen.clear();
    CADWerkzeugController leer(ohne);
    const auto r = leer.meshReferenzEinlesen(referenz("w.stl", meshtest::wuerfel()));
    EXPECT_TRUE(leer.meshSchnittUebernehmen(r.id, 500).empty());
    EXPECT_TRUE(leer.dokument().polylinien.empty());
}

} // namespace cad_mesh_referenz_operation_tests
