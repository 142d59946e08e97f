// Runs Debian's Blender for real: tiny pictures and few samples keep each run to a few seconds.
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/blender/CADRenderEngine.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace SB = kelvo::cad::CADBlenderSzenenBau;
namespace BF = kelvo::cad::CADBlenderFormate;

// The controller reads and cuts meshes through the services the blender library fills.
const bool blenderEchtMeshDienste = (kelvo::cad::CADMeshReferenzAnbindung::alsStandardAnbinden(), true);

namespace {

// Tests start with this: a missing Blender ends the test (a failure under CI).
#define BLENDER_ODER_ENDE(name)                                                                              \
    const auto name##Pfad = SB::blenderPfad();                                                               \
    if (!name##Pfad) KELVO_WERKZEUG_FEHLT("blender");                                                        \
    const std::string name = *name##Pfad

// Width and height from the PNG header.
std::pair<int, int> pngGroesse(const fs::path& p) {
    const auto d = lies(p);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be = [&](std::size_t i) {
        return (static_cast<unsigned char>(d[i]) << 24) | (static_cast<unsigned char>(d[i + 1]) << 16) |
               (static_cast<unsigned char>(d[i + 2]) << 8) | static_cast<unsigned char>(d[i + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

CADMesh wuerfel() {
    CADMesh m{"Wuerfel", "", {0.5, 0.5, 0.5}, {}, {}, {}, {}};
    const double k = 1000;
    const double e[8][3] = {{0, 0, 0}, {k, 0, 0}, {0, k, 0}, {k, k, 0},
                            {0, 0, k}, {k, 0, k}, {0, k, k}, {k, k, k}};
    const int seiten[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& s : seiten)
        for (int t : {0, 1, 2, 0, 2, 3})
            for (int i = 0; i < 3; ++i) {
                m.positionen.push_back(e[s[t]][i]);
                m.normalen.push_back(0);
            }
    return m;
}

} // namespace

TEST(BlenderEcht, StillMitCyclesAusDemGefundenenBlender) {
    BLENDER_ODER_ENDE(programm);
    const auto ordner = frischerOrdner("echt");
    const UUID holz = UUID::generate();
    auto d = haus("Haus", holz);
    d.materialien.push_back(material(holz, "Eiche", "holz", 0.6));
    auto o = blendertest::schnelleOptionen();
    o.aufloesung = CADBlenderBildgroesse{64, 48};
    const auto e = SB::render(d, ordner, o, programm);
    EXPECT_EQ(e.blend, ordner / "Haus.blend");
    EXPECT_EQ(e.glb, ordner / "Haus.glb");
    ASSERT_EQ(e.bilder.size(), 1u); // the texture tile shares the prefix but is no picture of the run
    EXPECT_EQ(e.bilder[0], ordner / "kelvocad-0001.png");
    EXPECT_EQ(pngGroesse(e.bilder[0]), std::make_pair(64, 48));
}

TEST(BlenderEcht, TurntableMitFortschrittUndZusatzskript) {
    BLENDER_ODER_ENDE(programm);
    const auto ordner = frischerOrdner("echt");
    const UUID holz = UUID::generate();
    auto d = haus("Haus", holz);
    d.materialien.push_back(material(holz, "Eiche", "holz", 0.6));
    auto o = blendertest::schnelleOptionen();
    o.engine = CADRenderEngineArt::eevee; // the engine forces its own kind (Cycles is the quicker here)
    o.aufloesung = CADBlenderBildgroesse{32, 24};
    o.turntable = 4;
    const auto zusatz = ordner / "zusatz.py";
    schreibe(zusatz, "import os\nopen(os.path.join(os.environ['KELVOCAD_AUSGABE'], 'bauteile.txt'), 'w')"
                     ".write(os.environ['KELVOCAD_BAUTEILE'])\n");
    o.blenderSkript = zusatz.string();
    std::vector<CADBlenderRenderFortschritt> berichte;
    const auto e = CADBlenderCyclesEngine().render(
        d, ordner, o, nullptr, [&](const CADBlenderRenderFortschritt& f) { berichte.push_back(f); });
    ASSERT_EQ(e.bilder.size(), 4u);
    EXPECT_EQ(e.bilder[3].filename(), "turntable-004.png");
    EXPECT_EQ(berichte, (std::vector<CADBlenderRenderFortschritt>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_NE(lies(ordner / "kelvocad-szene.py").find("engine = \"CYCLES\""), std::string::npos);
    EXPECT_EQ(pngGroesse(e.bilder[0]), std::make_pair(32, 24));
    // The four walls and the room reached the extra script by their ids.
    const auto bauteile = lies(ordner / "bauteile.txt");
    EXPECT_NE(bauteile.find(d.waende[0].id.uuidString()), std::string::npos);
    EXPECT_NE(bauteile.find(d.raeume[0].id.uuidString()), std::string::npos);
}

TEST(BlenderEcht, KonvertierungUndRueckweg) {
    BLENDER_ODER_ENDE(programm);
    const auto ordner = frischerOrdner("formate");
    const auto glb = CADGLTFExport::glb({wuerfel()});
    schreibe(ordner / "Haus.neu.GLB", std::string(glb.begin(), glb.end()));
    for (const auto format : {BF::ExportFormat::obj, BF::ExportFormat::fbx}) {
        const fs::path ziel = ordner / "aus" / (std::string("m.") + std::string(BF::rawValue(format)));
        EXPECT_EQ(BF::konvertieren(ordner / "Haus.neu.GLB", ziel, format, programm), ziel);
        EXPECT_GT(fs::file_size(ziel), 100u);
    }
    EXPECT_NE(lies(ordner / "aus" / "m.obj").find("\nf "), std::string::npos);
    const auto r = BF::referenzLesen(ordner / "Haus.neu.GLB", 1000, std::nullopt, programm);
    EXPECT_EQ(r.name, "Haus.neu");
    EXPECT_EQ(r.quelle, "Haus.neu.GLB");
    EXPECT_EQ(r.quelleURL, (ordner / "Haus.neu.GLB").string());
    ASSERT_EQ(r.positionen.size(), 108u); // 12 triangles
    EXPECT_EQ(r.normalen.size(), 108u);
    double hoechstes = 0;
    for (std::size_t i = 2; i < r.positionen.size(); i += 3)
        hoechstes = std::max(hoechstes, r.positionen[i]);
    EXPECT_NEAR(hoechstes, 1000, 0.01); // metres back to millimetres, z up
}

TEST(BlenderEcht, NachladenLiestDieGeaenderteQuelle) {
    BLENDER_ODER_ENDE(programm);
    const auto ordner = frischerOrdner("nachladen");
    const auto schreibeGLB = [&](std::vector<CADMesh> meshes) {
        const auto glb = CADGLTFExport::glb(meshes);
        schreibe(ordner / "teil.glb", std::string(glb.begin(), glb.end()));
    };
    schreibeGLB({wuerfel()});
    CADWerkzeugController c;
    const auto alt = c.meshReferenzEinlesen(BF::referenzLesen(ordner / "teil.glb", 1000, "Teil", programm));
    c.aktualisiereReferenzLizenz(alt.id, std::string("CC0"));
    ASSERT_EQ(alt.positionen.size(), 108u);

    // The file changes on disk: a second cube beside the first.
    auto zweiter = wuerfel();
    for (std::size_t i = 0; i < zweiter.positionen.size(); i += 3)
        zweiter.positionen[i] += 3000;
    schreibeGLB({wuerfel(), zweiter});
    reactive::MainExecutor haupt;
    reactive::SerialQueue hintergrund("blender-nachladen");
    std::optional<CADNachladenErgebnis> e;
    c.meshReferenzNachladen(alt.id, 10, programm, hintergrund, haupt,
                            [&](const CADNachladenErgebnis& x) { e = x; });
    ASSERT_TRUE(haupt.runUntil([&] { return e.has_value(); }, std::chrono::minutes(5)));
    const auto neu = e->wert();
    ASSERT_EQ(c.dokument().meshReferenzen.size(), 1u);
    EXPECT_EQ(c.dokument().meshReferenzen[0], neu);
    EXPECT_EQ(neu.id, alt.id);
    EXPECT_EQ(neu.name, "Teil");
    EXPECT_EQ(neu.massstab, 10);
    EXPECT_FALSE(neu.lizenz);
    ASSERT_EQ(neu.positionen.size(), 216u); // 24 triangles
    double hoechstesX = 0;
    for (std::size_t i = 0; i < neu.positionen.size(); i += 3)
        hoechstesX = std::max(hoechstesX, neu.positionen[i]);
    EXPECT_NEAR(hoechstesX, 40, 0.01); // 4 m at 10 mm per Blender unit
}

TEST(BlenderEcht, ZweiGeschosseStehenSichtbarAufDemHellenBoden) {
    BLENDER_ODER_ENDE(programm);
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) KELVO_WERKZEUG_FEHLT("python3-pil");
    const auto ordner = frischerOrdner("echt");
    // The house of four walls, a window and a room, with an upper storey of the same walls; no
    // element names a material.
    auto d = haus("Zwei");
    d.geschosse.push_back({UUID::generate(), "OG", 2800, 2800});
    for (int i = 0; i < 4; ++i) {
        auto w = d.waende[i];
        w = w.mitId(UUID::generate());
        w.geschossId = d.geschosse[1].id;
        d.waende.push_back(w);
    }
    // Where the ground-floor and upper walls' south faces (beside the window) and a patch of open
    // ground meet the picture (Blender's axes are the model's in metres), by Blender's own camera
    // projection, and which object the camera sees first there (a ray along its view from behind it).
    const auto zusatz = ordner / "proben.py";
    schreibe(
        zusatz,
        "import bpy, json, os\n"
        "from mathutils import Vector\n"
        "from bpy_extras.object_utils import world_to_camera_view\n"
        "s = bpy.context.scene\n"
        "bpy.context.view_layer.update()\n"
        "proben = {'eg': (1.0, -0.121, 1.3), 'og': (1.0, -0.121, 4.2), 'boden': (-2.0, -2.0, 0.0)}\n"
        "aus = {}\n"
        "sicht = s.camera.matrix_world.to_quaternion() @ Vector((0.0, 0.0, -1.0))\n"
        "treffer = []\n"
        "for k, p in sorted(proben.items()):\n"
        "    u, v, _ = world_to_camera_view(s, s.camera, Vector(p))\n"
        "    aus[k] = [int(u * s.render.resolution_x), int((1 - v) * s.render.resolution_y)]\n"
        "    t = s.ray_cast(bpy.context.evaluated_depsgraph_get(), Vector(p) - 100.0 * sicht, sicht)\n"
        "    treffer.append(k + '=' + (t[4].name if t[0] else '-'))\n"
        "json.dump(aus, open(os.path.join(os.environ['KELVOCAD_AUSGABE'], 'proben.json'), 'w'))\n"
        "open(os.path.join(os.environ['KELVOCAD_AUSGABE'], 'treffer.txt'), 'w').write(' '.join(treffer))\n"
        "f = bpy.data.objects['Boden'].data.materials[0].diffuse_color\n"
        "open(os.path.join(os.environ['KELVOCAD_AUSGABE'], 'boden.txt'), 'w')"
        ".write(' '.join('%.3f' % k for k in f))\n");
    auto o = blendertest::schnelleOptionen();
    o.aufloesung = CADBlenderBildgroesse{96, 72};
    o.blenderSkript = zusatz.string();
    const auto e = SB::render(d, ordner, o, programm);
    ASSERT_EQ(e.bilder.size(), 1u);

    // The hand-over: every storey's walls in the glTF file; none names a material, so the manifest
    // names none and each keeps the glTF file's.
    const auto glb = lies(e.glb);
    EXPECT_EQ(lies(ordner / "kelvocad-materialien.json"), R"({"bauteile":{},"materialien":{}})");
    for (const auto& w : d.waende)
        EXPECT_NE(glb.find(w.id.uuidString()), std::string::npos);

    // The floor wears its light grey viewport colour.
    EXPECT_EQ(lies(ordner / "boden.txt"), "0.900 0.900 0.900 1.000");

    // Both storeys are what the camera sees at their faces, the floor beside them.
    const auto treffer = lies(ordner / "treffer.txt");
    const auto wand = [&](std::size_t i) { return d.waende[i].id.uuidString(); };
    const std::string erwartet = "boden=Boden eg=" + wand(0) + " og=" + wand(4);
    EXPECT_EQ(treffer, erwartet);

    // The floor shows light in the picture.
    const auto pruefer = ordner / "hell.py";
    schreibe(pruefer, "import json, sys\n"
                      "from PIL import Image\n"
                      "b = Image.open(sys.argv[1]).convert('L')\n"
                      "p = json.load(open(sys.argv[2]))\n"
                      "print(' '.join('%s=%d' % (k, b.getpixel(tuple(v))) for k, v in sorted(p.items())))\n");
    const auto aus = ordner / "hell.txt";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + pruefer.string() + "' '" + e.bilder[0].string() + "' '" +
                           (ordner / "proben.json").string() + "' > '" + aus.string() + "'")
                              .c_str()),
              0);
    int boden = -1, eg = -1, og = -1;
    ASSERT_EQ(std::sscanf(lies(aus).c_str(), "boden=%d eg=%d og=%d", &boden, &eg, &og), 3) << lies(aus);
    EXPECT_GT(boden, 170) << lies(aus);
}

namespace {

std::optional<BF::Fehler> echtFehler(const std::function<void()>& f) {
    try {
        f();
    } catch (const BF::Fehler& e) {
        return e;
    }
    return std::nullopt;
}

// One triangle (0,0,0), (1,0,0), (0,1,0) whose buffer has the given uri.
std::string dreieckGltf(const std::string& uri) {
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
           R"("min":[0,0,0],"max":[1,1,0]}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
           R"("buffers":[{"uri":")" +
           uri + R"(","byteLength":36}]})";
}

// Has Blender write `ziel`, which links the triangle "Teil" from the file `bibliothek` it writes first
// and holds an image with the path `bild`; `relativ` stores the paths relative to `ziel`.
void blendBauen(const std::string& blender, const fs::path& ziel, const fs::path& bibliothek,
                const std::string& bild, bool relativ) {
    const fs::path skript = ziel.parent_path() / "bauen.py";
    schreibe(skript, "import bpy, sys\n"
                     "ziel, bibliothek, bild, relativ = sys.argv[sys.argv.index('--') + 1:]\n"
                     "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                     "netz = bpy.data.meshes.new('Teil')\n"
                     "netz.from_pydata([(0, 0, 0), (1, 0, 0), (0, 1, 0)], [], [(0, 1, 2)])\n"
                     "bpy.context.scene.collection.objects.link(bpy.data.objects.new('Teil', netz))\n"
                     "bpy.ops.wm.save_as_mainfile(filepath=bibliothek)\n"
                     "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                     "with bpy.data.libraries.load(bibliothek, link=True) as (von, nach):\n"
                     "    nach.objects = ['Teil']\n"
                     "for o in nach.objects:\n"
                     "    bpy.context.scene.collection.objects.link(o)\n"
                     "b = bpy.data.images.new('Bild', 4, 4)\n"
                     "b.source = 'FILE'\n"
                     "b.filepath = bild\n"
                     "b.use_fake_user = True\n"
                     "bpy.ops.wm.save_as_mainfile(filepath=ziel, relative_remap=relativ == '1')\n");
    platform::ChildProcessOptions o;
    o.program = blender;
    o.arguments = {"-b",          "--disable-autoexec", "--python", skript.string(),    "--",
                   ziel.string(), bibliothek.string(),  bild,       relativ ? "1" : "0"};
    const auto r = platform::runChildProcess(o);
    ASSERT_TRUE(r.succeeded() && fs::is_regular_file(ziel)) << r.standardOutput << r.standardError;
    fs::remove(skript);
}

} // namespace

// A buffer in a file of the source's folder and one in a data uri are read.
TEST(BlenderEcht, GlbMitPufferImOrdnerOderAlsDataUri) {
    BLENDER_ODER_ENDE(programm);
    const auto ordner = frischerOrdner("glbverweise");
    const std::string dreieck = std::string(12, '\0') + std::string("\0\0\x80\x3f", 4) +
                                std::string(16, '\0') + std::string("\0\0\x80\x3f", 4) + std::string(4, '\0');
    schreibe(ordner / "teil.bin", dreieck);
    for (const std::string uri : {"teil.bin", "data:application/octet-stream;base64,"
                                              "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}) {
        schreibe(ordner / "teil.glb", glbMit(dreieckGltf(uri)));
        const auto r = BF::referenzLesen(ordner / "teil.glb", 1000, std::nullopt, programm);
        EXPECT_EQ(r.positionen.size(), 9u) << uri;
    }
}

// A Blender file's linked library and image path must lie in its folder, checked before the reading or
// the conversion; a file whose references stay inside is read and converted as before.
TEST(BlenderEcht, BlendVerweiseAusserhalbDesOrdnersAbgelehnt) {
    BLENDER_ODER_ENDE(programm);
    using K = BF::Fehler::Kind;
    const auto wurzel = frischerOrdner("blendverweise");
    const fs::path quelle = wurzel / "quelle", draussen = wurzel / "draussen";
    fs::create_directories(quelle);
    fs::create_directories(draussen);

    blendBauen(programm, quelle / "bibliothek.blend", draussen / "teil.blend", "//bild.png", true);
    EXPECT_EQ(
        echtFehler([&] { BF::referenzLesen(quelle / "bibliothek.blend", 1000, std::nullopt, programm); }),
        BF::Fehler(K::verweisAusserhalb, "bibliothek.blend", "//../draussen/teil.blend"));

    blendBauen(programm, quelle / "bild.blend", quelle / "teil.blend", "/etc/passwd", false);
    EXPECT_EQ(echtFehler([&] {
                  BF::konvertieren(quelle / "bild.blend", wurzel / "bild.obj", BF::ExportFormat::obj,
                                   programm);
              }),
              BF::Fehler(K::verweisAusserhalb, "bild.blend", "/etc/passwd"));
    EXPECT_FALSE(fs::exists(wurzel / "bild.obj"));

    blendBauen(programm, quelle / "innen.blend", quelle / "teil2.blend", "//bild.png", true);
    EXPECT_EQ(BF::referenzLesen(quelle / "innen.blend", 1000, std::nullopt, programm).positionen.size(), 9u);
    EXPECT_EQ(BF::konvertieren(quelle / "innen.blend", wurzel / "innen.obj", BF::ExportFormat::obj, programm),
              wurzel / "innen.obj");
}
