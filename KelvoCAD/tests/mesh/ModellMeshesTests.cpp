// The model as meshes for exporters: scene read-back, wall boxes and storey gaps, the wall union of
// a house (judged by admesh and Blender), the driver's order and storeys, and the overlap report.
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace modell_meshes_tests {

using namespace kelvo;
using namespace kelvo::cad;
namespace MM = kelvo::cad::CADModellMeshes;

namespace {

Wand wand(const UUID& geschoss, const UUID& ebene, CADPoint a, CADPoint b, double dicke = 240,
          double hoehe = 2750) {
    Wand w(UUID::generate(), geschoss, ebene, a, b, dicke, hoehe, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

Oeffnung oeffnung(const Wand& w, OeffnungsArt art, double abstand, double breite, double bruestung,
                  double hoehe) {
    Oeffnung o(UUID::generate(), w.id, w.ebeneId, abstand, breite, hoehe, bruestung, art,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    return o;
}

// Two storeys of four outer walls, an inner wall in a T on the ground floor, a window, a door and a
// passage; a room and a body on the ground floor. `winkel` turns the plan about the origin (degrees).
CADDocument haus(double winkel = 0) {
    CADDocument d = CADDocument::neu("Haus");
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    const UUID ebene = d.ebenen[0].id;
    const CADPoint ecken[] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    for (const auto& g : {d.geschosse[0].id, d.geschosse[1].id})
        for (int i = 0; i < 4; ++i)
            d.waende.push_back(wand(g, ebene, ecken[i], ecken[(i + 1) % 4]));
    d.waende.push_back(wand(d.geschosse[0].id, ebene, {5000, 0}, {5000, 8000}, 115));
    d.oeffnungen.push_back(oeffnung(d.waende[0], OeffnungsArt::fenster, 3000, 1200, 900, 1300));
    d.oeffnungen.push_back(oeffnung(d.waende[1], OeffnungsArt::tuer, 4000, 1010, 0, 2135));
    d.oeffnungen.push_back(oeffnung(d.waende[8], OeffnungsArt::durchgang, 2000, 900, 0, 2000));
    Raum r(UUID::generate(), d.geschosse[0].id, ebene, {{120, 120}, {4940, 120}, {4940, 7880}, {120, 7880}},
           "Wohnen", "0.01", 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
           "Wohnraum", {}, {}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    d.koerper.push_back(
        CADKoerper::vorlage(CADKoerper::Art::quader, d.geschosse[0].id, ebene, "Block", {2000, 2000, 0}));
    if (winkel != 0) {
        const double c = std::cos(winkel * std::numbers::pi / 180),
                     s = std::sin(winkel * std::numbers::pi / 180);
        const auto dreh = [&](CADPoint p) { return CADPoint{c * p.x - s * p.y, s * p.x + c * p.y}; };
        for (std::size_t i = 0; i < d.waende.size(); ++i) {
            auto& w = d.waende.bearbeiten(i);
            w.achseStart = dreh(w.achseStart);
            w.achseEnde = dreh(w.achseEnde);
        }
    }
    return d;
}

std::vector<CADMesh> waendeAus(const std::vector<CADMesh>& meshes, const CADDocument& d) {
    std::vector<CADMesh> aus;
    for (const auto& m : meshes)
        for (const auto& w : d.waende)
            if (w.id.uuidString() == m.name) {
                aus.push_back(m);
                break;
            }
    return aus;
}

std::string ausfuehren(const std::string& befehl) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(befehl.c_str(), "r"), pclose);
    if (!p) return text;
    char puffer[4096];
    while (const auto n = std::fread(puffer, 1, sizeof puffer, p.get()))
        text.append(puffer, n);
    return text;
}

} // namespace

TEST(SzenenRueckgabe, KastenUndDreiecke) {
    auto kasten = std::make_shared<CADSzenenGeometrie>();
    kasten->art = CADSzenenGeometrie::Art::quader;
    kasten->breite = 1000;
    kasten->hoehe = 400;
    kasten->laenge = 200;
    CADSzenenKnoten k;
    k.geometrie = kasten;
    MM::Sammlung s;
    MM::sammle(k, k.transform, s);
    EXPECT_EQ(s.positionen.size(), 108u);
    EXPECT_EQ(s.normalen.size(), 108u);
    EXPECT_EQ(s.uvs.size(), 72u);
    // Corner (−W/2, −H/2, −L/2) on the first face.
    EXPECT_DOUBLE_EQ(s.uvs[0], -1.0);
    EXPECT_DOUBLE_EQ(s.uvs[1], -0.4);
    EXPECT_EQ((CADPoint3D{s.normalen[0], s.normalen[1], s.normalen[2]}), (CADPoint3D{0, 0, -1}));

    // Triangles without normals; the second triangle has an index past the vertices and is skipped
    // whole. A picture above a colour: the child's colour with the parent's picture.
    auto dreiecke = std::make_shared<CADSzenenGeometrie>();
    dreiecke->ecken = {{0, 0, 0}, {500, 0, 0}, {0, 500, 0}, {500, 500, 0}};
    dreiecke->elemente = {{0, 1, 2, 1, 3, 9, 2, 1, 3, 0}};
    const auto bild = CADDruckTextur::ausBild(1, 1, {1, 2, 3, 255});
    dreiecke->materialien = {std::make_shared<const CADSzenenMaterial>(CADSzenenMaterial{{0, 0, 0}, bild})};
    CADSzenenKnoten eltern;
    eltern.geometrie = dreiecke;
    eltern.transform[14] = 100;
    CADSzenenKnoten kind;
    auto farbig = std::make_shared<CADSzenenGeometrie>(*kasten);
    farbig->materialien = {
        std::make_shared<const CADSzenenMaterial>(CADSzenenMaterial{{0.2, 0.4, 0.6}, std::nullopt})};
    kind.geometrie = farbig;
    eltern.kinder.push_back(kind);
    MM::Sammlung t;
    MM::sammle(eltern, eltern.transform, t);
    EXPECT_EQ(t.positionen.size(), 6u * 3 + 108);
    EXPECT_EQ((CADPoint3D{t.normalen[0], t.normalen[1], t.normalen[2]}), (CADPoint3D{0, 0, 1}));
    EXPECT_DOUBLE_EQ(t.positionen[2], 100);
    EXPECT_EQ(t.farbe, (CADFarbe{0.2, 0.4, 0.6}));
    EXPECT_EQ(t.textur, bild);
    // The child box inherits the parent's lift of 100 mm.
    EXPECT_DOUBLE_EQ(t.positionen[18 + 2], 0 - 100 + 100);
}

TEST(WandKaesten, RichtungenUndGeschossLuecken) {
    auto kasten = std::make_shared<CADSzenenGeometrie>();
    kasten->art = CADSzenenGeometrie::Art::quader;
    kasten->breite = 2000;
    kasten->hoehe = 2500;
    kasten->laenge = 240;
    CADSzenenKnoten k;
    k.geometrie = kasten;
    // Own x along the plan's y, own y up, own z to the right; the third row is zero.
    k.transform = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 5, 6, 1250, 1};
    const auto b = MM::wandKaesten({{&k, "w"}});
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].u, (CADPoint3D{0, 1, 0}));
    EXPECT_EQ(b[0].z, (CADPoint3D{0, 0, 1}));
    EXPECT_EQ(b[0].t, (CADPoint3D{0, 0, -1})); // the zero column falls back to (0, 0, 1)
    EXPECT_EQ(b[0].mitte, (CADPoint3D{5, 6, 1250}));
    EXPECT_EQ(b[0].hu, 1000);
    EXPECT_EQ(b[0].ht, 120);
    EXPECT_EQ(b[0].hz, 1250);

    CADDocument d = CADDocument::neu("Luecken");
    EXPECT_EQ(MM::geschossLueften(b, d), b); // one storey: unchanged
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    d.waende.push_back(wand(d.geschosse[0].id, d.ebenen[0].id, {0, 0}, {1, 0}, 240, 2500));
    auto boxes = b;
    boxes.push_back(b[0]);
    boxes[1].mitte.z = 2750 + 1375; // reaches the top level 5500: top kept
    boxes[1].hz = 1375;
    boxes.push_back(b[0]);
    boxes[2].hz = 0.6;
    d.waende.push_back(wand(d.geschosse[1].id, d.ebenen[0].id, {0, 0}, {1, 0}, 240, 2500)); // top at 5250
    boxes.push_back(b[0]); // a lintel from 2100 to the wall top at 2500
    boxes[3].mitte.z = 2300;
    boxes[3].hz = 200;
    boxes.push_back(b[0]); // the upper storey's wall, from its level 2750 to its top at 5250
    boxes[4].mitte.z = 4000;
    boxes[4].hz = 1250;
    const auto g = MM::geschossLueften(boxes, d);
    // On the ground level and under the wall top at 2500: both ends on levels, like any other.
    EXPECT_DOUBLE_EQ(g[0].mitte.z, 1250.5);
    EXPECT_DOUBLE_EQ(g[0].hz, 1249);
    // The upper storey's bottom at 2750 goes up by 1; the top level stays.
    EXPECT_DOUBLE_EQ(g[1].mitte.z - g[1].hz, 2751);
    EXPECT_DOUBLE_EQ(g[1].mitte.z + g[1].hz, 5500);
    EXPECT_EQ(g[2], boxes[2]);
    // Only the top on a level: the box loses 0.5 at either end, its centre stays.
    EXPECT_DOUBLE_EQ(g[3].mitte.z, 2300);
    EXPECT_DOUBLE_EQ(g[3].hz, 199.5);
    // Both ends on levels: top 0.5 lower, bottom 1.5 higher.
    EXPECT_DOUBLE_EQ(g[4].mitte.z - g[4].hz, 2751.5);
    EXPECT_DOUBLE_EQ(g[4].mitte.z + g[4].hz, 5249.5);
}

TEST(ModellMeshes, HausWaendeSindGeschlossenOhneInnenflaechen) {
    const auto d = haus();
    const auto meshes = MM::meshes(d, CADDruckPreset::standard, {});
    const auto waende = waendeAus(meshes, d);
    // One closed surface per storey, the ground floor (more walls) first.
    ASSERT_EQ(waende.size(), 2u);
    EXPECT_EQ(waende[0].geschossName, "EG");
    EXPECT_EQ(waende[1].geschossName, "OG");
    EXPECT_EQ(waende[0].name, d.waende[0].id.uuidString());
    EXPECT_EQ(waende[0].uvs.size() * 3, waende[0].positionen.size() * 2);
    // The window's pane is part of the union but does not recolour the wall.
    EXPECT_EQ(waende[0].farbe, CADSceneMaterialien::wand()->farbe);
    EXPECT_NE(waende[0].farbe, CADSceneMaterialien::oeffnung()->farbe);
    // Texture pairs follow the dominant normal axis: tops show (x, y), faces across x show (y, z).
    int oben = 0, quer = 0;
    for (std::size_t v = 0; v < waende[0].eckenAnzahl(); ++v) {
        const double* n = &waende[0].normalen[3 * v];
        const double* p = &waende[0].positionen[3 * v];
        const double* uv = &waende[0].uvs[2 * v];
        if (n[2] == 1) {
            ++oben;
            EXPECT_DOUBLE_EQ(uv[0], p[0] / 500);
            EXPECT_DOUBLE_EQ(uv[1], p[1] / 500);
        } else if (n[0] == 1) {
            ++quer;
            EXPECT_DOUBLE_EQ(uv[0], p[1] / 500);
            EXPECT_DOUBLE_EQ(uv[1], p[2] / 500);
        }
    }
    EXPECT_GT(oben, 0);
    EXPECT_GT(quer, 0);
    for (const auto& w : waende)
        meshtest::erwarteGeschlossen(w, "haus-" + *w.geschossName);
    // Blender's own view: no non-manifold edge, no face intersecting another, on both storeys at once.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-haus");
    const auto pfad = ordner / "waende.stl";
    {
        const auto stl = CADSTLExport::stl(waende, "haus");
        std::ofstream(pfad, std::ios::binary)
            .write(reinterpret_cast<const char*>(stl.data()), static_cast<std::streamsize>(stl.size()));
    }
    const std::string skript = "import bpy, bmesh, sys\n"
                               "from mathutils.bvhtree import BVHTree\n"
                               "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                               "bpy.ops.import_mesh.stl(filepath=sys.argv[-1])\n"
                               "o = bpy.context.selected_objects[0]\n"
                               "bm = bmesh.new(); bm.from_mesh(o.data)\n"
                               "bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)\n"
                               "nm = sum(1 for e in bm.edges if not e.is_manifold or not e.is_contiguous)\n"
                               "t = BVHTree.FromBMesh(bm, epsilon=0.00001)\n"
                               "x = len(t.overlap(t))\n"
                               "print('BEFUND', nm, x, len(bm.faces))\n";
    const auto skriptPfad = ordner / "pruefung.py";
    std::ofstream(skriptPfad) << skript;
    const auto text = ausfuehren("blender -b --factory-startup --python '" + skriptPfad.string() + "' -- '" +
                                 pfad.string() + "' 2>&1");
    const auto stelle = text.find("BEFUND ");
    ASSERT_NE(stelle, std::string::npos) << "Blender gave no result (scripts/install-deps):\n" << text;
    int nichtMannig = -1, schnitte = -1, flaechen = -1;
    std::sscanf(text.c_str() + stelle, "BEFUND %d %d %d", &nichtMannig, &schnitte, &flaechen);
    EXPECT_EQ(nichtMannig, 0);
    EXPECT_EQ(schnitte, 0);
    EXPECT_GT(flaechen, 0);
}

// Walls that do not run along the plan's axes: each storey's wall mesh is closed, at every angle.
TEST(ModellMeshes, GedrehteWaendeSindGeschlossen) {
    for (const double winkel : {10.0, 17.3, 30.0, 33.3, 45.0, 60.0, 90.0, 123.4, 200.0}) {
        const auto d = haus(winkel);
        const auto waende = waendeAus(MM::meshes(d, CADDruckPreset::standard, {}), d);
        ASSERT_EQ(waende.size(), 2u) << winkel;
        for (const auto& w : waende)
            meshtest::erwarteGeschlossen(w, "haus-" + std::to_string(winkel) + "-" + *w.geschossName, false);
    }
    // A wall with a window and a T-wall ending on its middle, turned and placed off the grid.
    struct Fall {
        double winkel, x, y, laenge;
    };
    for (const auto& [winkel, x, y, laenge] : std::vector<Fall>{{7.5, 1234.56, -789.1, 4321.7},
                                                                {27, -15000.3, 8000.2, 3000},
                                                                {52.25, 333.3, 444.4, 5555.5},
                                                                {71.9, 10000, -10000, 2468.2},
                                                                {135, -42.42, 17.17, 6000},
                                                                {251.7, 9876.5, 5432.1, 7777.7},
                                                                {318.2, -3141.59, 2718.28, 3333.3}}) {
        const double c = std::cos(winkel * std::numbers::pi / 180),
                     s = std::sin(winkel * std::numbers::pi / 180);
        const auto ort = [&](double u, double v) { return CADPoint{x + c * u - s * v, y + s * u + c * v}; };
        CADDocument d = CADDocument::neu("T");
        const UUID g = d.geschosse[0].id, e = d.ebenen[0].id;
        d.waende.push_back(wand(g, e, ort(0, 0), ort(laenge, 0)));
        d.waende.push_back(wand(g, e, ort(laenge / 2, 0), ort(laenge / 2, 3000), 115));
        d.oeffnungen.push_back(oeffnung(d.waende[0], OeffnungsArt::fenster, laenge / 5, 900, 900, 1300));
        const auto waende = waendeAus(MM::meshes(d, CADDruckPreset::standard, {}), d);
        ASSERT_EQ(waende.size(), 1u) << winkel;
        meshtest::erwarteGeschlossen(waende[0], "t-" + std::to_string(winkel), false);
    }
}

TEST(ModellMeshes, ReihenfolgeGeschosseUndAusgeblendet) {
    EXPECT_TRUE(MM::meshes(CADDocument::neu("leer"), CADDruckPreset::standard, {}).empty());
    auto d = haus();
    const auto alle = MM::meshes(d, CADDruckPreset::standard, {});
    // The room first, then walls, then the body.
    ASSERT_GE(alle.size(), 4u);
    EXPECT_EQ(alle[0].name, d.raeume[0].id.uuidString());
    EXPECT_EQ(alle[0].geschossName, "EG");
    EXPECT_EQ(alle[0].extras, (std::map<std::string, std::string>{
                                  {"nummer", "0.01"}, {"name", "Wohnen"}, {"nutzung", "Wohnraum"}}));
    EXPECT_EQ(alle[0].ebeneName, d.ebenen[0].name);
    EXPECT_EQ(alle.back().name, d.koerper[0].id.uuidString());
    EXPECT_FALSE(alle.back().geschossName); // bodies are not among the kinds given a storey

    // Hidden ground floor: its room and walls are gone, the body stays.
    const auto ohneEG = MM::meshes(d, CADDruckPreset::standard, {d.geschosse[0].id});
    ASSERT_EQ(ohneEG.size(), 2u);
    EXPECT_EQ(ohneEG[0].geschossName, "OG");
    EXPECT_EQ(ohneEG[1].name, d.koerper[0].id.uuidString());

    // A room whose layer is missing is still shown, on the layer "ebene".
    d.raeume.bearbeiten(0).ebeneId = UUID::generate();
    EXPECT_EQ(MM::meshes(d, CADDruckPreset::standard, {})[0].ebeneName, "ebene");
    EXPECT_EQ(MM::bauteilEbene(d, d.waende[0].id.uuidString()), d.waende[0].ebeneId);
    EXPECT_FALSE(MM::bauteilEbene(d, d.oeffnungen[0].id.uuidString()));
}

TEST(ModellMeshes, GeschossZuordnungUndReferenzen) {
    auto d = haus();
    CADMesh m{d.oeffnungen[0].id.uuidString(), "", {}, {}, {}, {}, {}};
    EXPECT_EQ(MM::geschossZuordnung(m, d).geschossName, "EG");
    m.name = "niemand";
    m.geschossName = "bleibt";
    m.extras = {{"a", "b"}};
    EXPECT_EQ(MM::geschossZuordnung(m, d), m);
    CADMeshReferenz leer(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt);
    CADMeshReferenz voll(UUID::generate(), "Scan", "", {0, 0, 0, 1, 0, 0, 0, 1, 0},
                         {0, 0, 1, 0, 0, 1, 0, 0, 1}, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    d.meshReferenzen.push_back(leer);
    d.meshReferenzen.push_back(voll);
    const auto r = MM::referenzMeshes(d);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, "Scan");
    EXPECT_EQ(r[0].ebeneName, "referenzen");
    EXPECT_EQ(r[0].farbe, (CADFarbe{0.95, 0.55, 0.1}));
}

TEST(WandUeberlappungen, NurImSelbenGeschoss) {
    CADDocument d = CADDocument::neu("Kreuz");
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    const UUID eg = d.geschosse[0].id, og = d.geschosse[1].id, e = d.ebenen[0].id;
    d.waende.push_back(wand(eg, e, {0, 0}, {5000, 0}));
    d.waende.push_back(wand(eg, e, {2500, -2000}, {2500, 2000}));
    d.waende.push_back(wand(og, e, {0, 0}, {5000, 0}));
    const auto paare = MM::wandUeberlappungen(d);
    ASSERT_EQ(paare.size(), 1u);
    EXPECT_EQ(paare[0], std::make_pair(d.waende[0].id.uuidString(), d.waende[1].id.uuidString()));
    // A wall on a hidden layer is not examined.
    d.ebenen.bearbeiten(0).sichtbar = false;
    EXPECT_TRUE(MM::wandUeberlappungen(d).empty());
}

// Walls drawn over each other: every pair counts in the hint, the storeys stay apart, and the meshes
// are those of one such wall.
TEST(WandUeberlappungen, DeckungsgleicheWaendeZaehlenJedesPaar) {
    CADDocument d = CADDocument::neu("Stapel");
    d.geschosse.push_back({UUID::generate(), "OG", 0, 2750}); // level with EG: the boxes are alike
    const UUID eg = d.geschosse[0].id, og = d.geschosse[1].id, e = d.ebenen[0].id;
    for (int i = 0; i < 5; ++i)
        d.waende.push_back(wand(eg, e, {0, 0}, {8000, 0}));
    d.waende.push_back(wand(eg, e, {4000, -2000}, {4000, 2000}));
    d.waende.push_back(wand(og, e, {0, 0}, {8000, 0}));
    d.waende.push_back(wand(og, e, {0, 0}, {8000, 0}));
    const auto alle = MM::wandUeberlappungen(d);
    // EG: 10 pairs among the five, 5 with the crossing wall; OG: 1.
    ASSERT_EQ(alle.size(), 16u);
    const auto id = [&](std::size_t i) { return d.waende[i].id.uuidString(); };
    EXPECT_EQ(alle[0], std::make_pair(id(0), id(1)));
    EXPECT_EQ(alle[4], std::make_pair(id(0), id(5)));
    EXPECT_EQ(alle[15], std::make_pair(id(6), id(7)));
    MM::CADWandUeberlappungen hinweis;
    auto folge = MM::meshFolge(d, CADDruckPreset::standard, {}, &hinweis);
    EXPECT_EQ(hinweis.anzahl, 16u);
    EXPECT_EQ(hinweis.erste,
              (std::vector<std::pair<std::string, std::string>>{alle.begin(), alle.begin() + 3}));

    CADDocument einzeln = d;
    einzeln.waende = CADListe<Wand>(std::vector<Wand>{d.waende[0], d.waende[5], d.waende[6]});
    const auto ecken = [](const std::vector<CADMesh>& meshes) {
        std::size_t n = 0;
        for (const auto& m : meshes)
            n += m.positionen.size();
        return n;
    };
    EXPECT_EQ(ecken(std::move(folge).alsListe()), ecken(MM::meshes(einzeln, CADDruckPreset::standard, {})));
}

} // namespace modell_meshes_tests
