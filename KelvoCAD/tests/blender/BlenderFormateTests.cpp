// Conversion and read-back checks that need no Blender: refusals in their order, the reader's
// answer, placing references and the window command.
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoCAD/blender/CADBlenderFormate.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace BF = kelvo::cad::CADBlenderFormate;

namespace {

BF::Fehler fehlerVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const BF::Fehler& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return BF::Fehler(BF::Fehler::Kind::referenzOhneQuelle);
}

} // namespace

TEST(BlenderFormate, PruefungenInIhrerReihenfolge) {
    using K = BF::Fehler::Kind;
    const auto ordner = frischerOrdner("formate");
    schreibe(ordner / "Haus.GLB", "glb");
    const auto sh = std::optional<std::string>("/bin/sh");
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.stl", ordner / "x.fbx", BF::ExportFormat::fbx, sh);
              }),
              BF::Fehler(K::ungueltigeQuelle, "Haus.stl"));
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.GLB", ordner / "x.usdz", BF::ExportFormat::usd, sh);
              }),
              BF::Fehler(K::ungueltigesZiel, "x.usdz"));
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Fehlt.glb", ordner / "x.USDZ", BF::ExportFormat::usdz, sh);
              }),
              BF::Fehler(K::ungueltigeQuelle, "Fehlt.glb"));
    // An explicitly empty Blender path is not found, whatever the search would say.
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.GLB", ordner / "x.obj", BF::ExportFormat::obj, "");
              }),
              BF::Fehler(K::blenderNichtGefunden));
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Fehlt.glb", 0, std::nullopt, sh); }),
              BF::Fehler(K::massstabUngueltig));
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Haus.GLB", std::nan(""), std::nullopt, sh); }),
              BF::Fehler(K::massstabUngueltig));
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Haus.obj", 1000, std::nullopt, sh); }),
              BF::Fehler(K::ungueltigeQuelle, "Haus.obj"));
}

TEST(BlenderFormate, SkripteImportierenUsdNurFuerUsdz) {
    EXPECT_EQ(BF::konvertierenSkript(BF::ExportFormat::fbx).find("pxr"), std::string::npos);
    EXPECT_EQ(BF::konvertierenSkript(BF::ExportFormat::obj).find("pxr"), std::string::npos);
    EXPECT_NE(BF::konvertierenSkript(BF::ExportFormat::usdz).find("from pxr import UsdUtils"),
              std::string::npos);
    EXPECT_NE(BF::konvertierenSkript(BF::ExportFormat::obj).find("bpy.ops.wm.obj_export(filepath=ziel)"),
              std::string::npos);
    EXPECT_EQ(BF::formatAus("FBX"), std::nullopt);
    EXPECT_EQ(BF::formatAus("usdz"), BF::ExportFormat::usdz);
    EXPECT_EQ(BF::zahlText(1000), "1000.0");
    EXPECT_EQ(BF::zahlText(25.4), "25.4");
    EXPECT_EQ(BF::zahlText(1e-7), "1e-07");
}

TEST(BlenderFormate, LeserAntwort) {
    using K = BF::Fehler::Kind;
    const fs::path q = "/a/b/Haus.neu.glb";
    const std::string gut = R"({"objekte": 1, "positionen": [1, 2, 3], "normalen": [0, 0, 1]})";
    const auto r = BF::referenzAusAusgabe("Blender 3.4\nKELVOCAD_MESCH " + gut + "\nKELVOCAD_MESCH {}\n", q,
                                          25.4, std::nullopt);
    EXPECT_EQ(r.name, "Haus.neu");
    EXPECT_EQ(r.quelle, "Haus.neu.glb");
    EXPECT_EQ(r.quelleURL, "/a/b/Haus.neu.glb");
    EXPECT_EQ(r.positionen, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(r.massstab, 25.4);
    EXPECT_EQ(BF::referenzAusAusgabe("KELVOCAD_MESCH " + gut, q, 1, std::string("Name")).name, "Name");
    EXPECT_EQ(fehlerVon([&] { BF::referenzAusAusgabe("nichts", q, 1, std::nullopt); }),
              BF::Fehler(K::leserZeileFehlt));
    EXPECT_EQ(fehlerVon([&] {
                  BF::referenzAusAusgabe(R"(KELVOCAD_MESCH {"objekte": 1, "positionen": [1]})", q, 1,
                                         std::nullopt);
              }),
              BF::Fehler(K::leserAntwortUnlesbar));
    EXPECT_EQ(fehlerVon([&] {
                  BF::referenzAusAusgabe(
                      R"(KELVOCAD_MESCH {"objekte": 1.5, "positionen": [], "normalen": []})", q, 1,
                      std::nullopt);
              }),
              BF::Fehler(K::leserAntwortUnlesbar));
    EXPECT_EQ(fehlerVon([&] {
                  BF::referenzAusAusgabe(R"(KELVOCAD_MESCH {"objekte": 0, "positionen": [], "normalen": []})",
                                         q, 1, std::nullopt);
              }),
              BF::Fehler(K::keinMeshInhalt, "Haus.neu.glb"));
    // Cut off in the middle: the parser's own error, not one of ours.
    EXPECT_ANY_THROW(BF::referenzAusAusgabe(R"(KELVOCAD_MESCH {"objekte": 1, "posi)", q, 1, std::nullopt));
    try {
        BF::referenzAusAusgabe(R"(KELVOCAD_MESCH {"objekte": 1, "posi)", q, 1, std::nullopt);
    } catch (const BF::Fehler&) {
        ADD_FAILURE();
    } catch (...) {
    }
}

TEST(BlenderFormate, EinordnenUndFensterbefehl) {
    CADMeshReferenz a, b, c;
    a.quelle = "x.glb";
    b.quelle = "x.glb";
    c.quelle = "y.glb";
    a.lizenz = "CC";
    a.fremddatei = std::vector<std::uint8_t>{1};
    CADMeshReferenz neu;
    neu.quelle = "x.glb";
    neu.name = "Neu";
    const auto liste = BF::einordnen(neu, {a, b, c});
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].id, a.id);
    EXPECT_EQ(liste[0].name, "Neu");
    EXPECT_FALSE(liste[0].lizenz);
    EXPECT_FALSE(liste[0].fremddatei);
    EXPECT_EQ(liste[1], b);
    neu.quelle = "z.glb";
    EXPECT_EQ(BF::einordnen(neu, {a}).back().id, neu.id);

    EXPECT_EQ(BF::guiOeffnenBefehl("/p/x.blend", std::string("/usr/bin/blender")),
              (std::vector<std::string>{"/usr/bin/blender", "/p/x.blend"}));
    EXPECT_EQ(BF::guiOeffnenBefehl("/p/x.blend", std::string()),
              (std::vector<std::string>{"xdg-open", "/p/x.blend"}));
}
