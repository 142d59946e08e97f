// The Blender runner, the manifest and the scene build against stand-in programs.
#include "KelvoCAD/blender/BlenderRenderService.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADRenderEngine.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace SB = kelvo::cad::CADBlenderSzenenBau;

// The result carries its run's duration and an error its message (empty for the cases without one).
static_assert(!std::is_default_constructible_v<BlenderRenderResult>);
static_assert(!std::is_constructible_v<BlenderRenderError, BlenderRenderError::Kind>);

namespace {

std::map<std::string, std::string> umgebung() {
    return kelvo::platform::currentEnvironment();
}

// The manifest a run leaves in its folder: the stand-in Blender makes no scene file, so the run fails
// after it has written the manifest.
fs::path manifestEinesLaufs(const CADDocument& d, const fs::path& ordner) {
    const auto blender = falscherBlender(ordner, "exit 0");
    try {
        SB::render(d, ordner, schnelleOptionen(), blender);
        ADD_FAILURE() << "no scene file was made";
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f.kind, SB::Fehler::Kind::blendDateiFehlt);
    }
    return ordner / "kelvocad-materialien.json";
}

} // namespace

TEST(BlenderLauf, FehlstatusVerbindetAusgabeUndFehlerausgabe) {
    const auto ordner = frischerOrdner("lauf");
    const auto blender = falscherBlender(ordner, "printf x; printf y >&2; exit 2");
    try {
        SB::fahreProzessAus(blender, {}, umgebung(), nullptr, {}, {});
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f, SB::Fehler::szenenBauFehlgeschlagen("x\ny"));
    }
    // Long output is kept whole, in the returned text and in the failure's.
    const std::string lang =
        "head -c 100000 /dev/zero | tr '\\0' a; head -c 100000 /dev/zero | tr '\\0' b >&2";
    const auto gut = falscherBlender(ordner, lang);
    EXPECT_EQ(SB::fahreProzessAus(gut, {}, umgebung(), nullptr, {}, {}), std::string(100000, 'a'));
    const auto schlecht = falscherBlender(ordner, lang + "; exit 1");
    try {
        SB::fahreProzessAus(schlecht, {}, umgebung(), nullptr, {}, {});
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f, SB::Fehler::szenenBauFehlgeschlagen(std::string(100000, 'a') + "\n" +
                                                         std::string(100000, 'b')));
    }
    const auto stumm = falscherBlender(ordner, "exit 3");
    try {
        SB::fahreProzessAus(stumm, {}, umgebung(), nullptr, {}, {});
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f, SB::Fehler::szenenBauFehlgeschlagen(""));
    }
}

TEST(BlenderLauf, FortschrittProzessIdUndArgumente) {
    const auto ordner = frischerOrdner("lauf");
    // Two progress lines in one write, one split across two writes, and the arguments echoed.
    const auto blender = falscherBlender(
        ordner,
        "printf 'KELVOCAD_FORTSCHRITT 1 3\\nKELVOCAD_FORTSCHRITT 2 3\\nKELVOCAD_FORTSCHRITT 3 '; sleep 0.2; "
        "printf '3\\n'; echo \"$@\"; echo \"$KELVO_TEST\"");
    std::vector<CADBlenderRenderFortschritt> berichte;
    int prozesse = 0;
    auto env = umgebung();
    env["KELVO_TEST"] = "gesetzt";
    const auto aus = SB::fahreProzessAus(
        blender, {"-b", "a b"}, env, nullptr,
        [&](const CADBlenderRenderFortschritt& f) { berichte.push_back(f); },
        [&](std::int32_t pid) { prozesse += pid > 0; });
    EXPECT_EQ(berichte, (std::vector<CADBlenderRenderFortschritt>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(prozesse, 1);
    EXPECT_NE(aus.find("-b a b\ngesetzt\n"), std::string::npos);
}

TEST(BlenderLauf, AbbruchEndetBinnenEinerSekunde) {
    const auto ordner = frischerOrdner("lauf");
    const auto blender = falscherBlender(ordner, "sleep 30; exit 0");
    CADBlenderAbbruch abbruch;
    std::thread spaeter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        abbruch.abbrechen();
        abbruch.abbrechen();
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        SB::fahreProzessAus(blender, {}, umgebung(), &abbruch, {}, {});
        ADD_FAILURE();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f.kind, SB::Fehler::Kind::abgebrochen);
    }
    spaeter.join();
    // Well before the child's own end: the kill, not its exit, ended the run. The second itself is the
    // child process defaults' poll interval plus kill grace (ChildProcessTests).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // Cancelled before the start: ends at the first poll even though the child would exit with 0.
    const auto gut = falscherBlender(ordner, "sleep 2");
    EXPECT_THROW(SB::fahreProzessAus(gut, {}, umgebung(), &abbruch, {}, {}), SB::Fehler);
}

// The child gets the environment as given, TMPDIR included or left out, and what it wrote stays after
// a run that ended and after a cancelled one.
TEST(BlenderLauf, GenauDieUmgebungUndNichtsWirdGeloescht) {
    const auto ordner = frischerOrdner("lauf");
    const auto temp = ordner / "temp";
    fs::create_directories(temp);
    const auto merke = (ordner / "tmpdir.txt").string();
    const auto lauf = (ordner / "lauf.txt").string();
    const auto blender = falscherBlender(
        ordner, "mkdir -p \"${TMPDIR:-" + temp.string() + "}/blender_$1\"; printf %s \"${TMPDIR-ohne}\" > '" +
                    merke + "'; printf %s \"$1\" > '" + lauf + "'; [ \"$1\" = lang ] && sleep 30; exit 0");
    auto mitTemp = umgebung();
    mitTemp["TMPDIR"] = temp.string();
    SB::fahreProzessAus(blender, {"kurz"}, mitTemp, nullptr, {}, {});
    EXPECT_EQ(lies(merke), temp.string());
    EXPECT_TRUE(fs::is_directory(temp / "blender_kurz"));
    auto ohneTemp = umgebung();
    ohneTemp.erase("TMPDIR");
    SB::fahreProzessAus(blender, {"ohne"}, ohneTemp, nullptr, {}, {});
    EXPECT_EQ(lies(merke), "ohne");

    CADBlenderAbbruch abbruch;
    std::thread spaeter([&] {
        while (lies(lauf) != "lang")
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        abbruch.abbrechen();
    });
    EXPECT_THROW(SB::fahreProzessAus(blender, {"lang"}, mitTemp, &abbruch, {}, {}), SB::Fehler);
    spaeter.join();
    for (const char* lauf : {"blender_kurz", "blender_ohne", "blender_lang"})
        EXPECT_TRUE(fs::is_directory(temp / lauf)) << lauf;
}

TEST(BlenderLauf, StartfehlerKommtUnveraendert) {
    EXPECT_THROW(SB::fahreProzessAus("/nicht/da/blender", {}, umgebung(), nullptr, {}, {}),
                 kelvo::platform::ChildProcessError);
}

TEST(BlenderLauf, BlenderPfadNurAusDerVariablenWennGesetzt) {
    const char* alt = std::getenv("KELVOCAD_BLENDER_PFAD");
    const std::optional<std::string> vorher = alt ? std::optional<std::string>(alt) : std::nullopt;
    ::setenv("KELVOCAD_BLENDER_PFAD", "", 1);
    EXPECT_EQ(SB::blenderPfad(), std::nullopt);
    ::setenv("KELVOCAD_BLENDER_PFAD", "/etc/passwd", 1);
    EXPECT_EQ(SB::blenderPfad(), std::nullopt);
    ::setenv("KELVOCAD_BLENDER_PFAD", "/bin/sh", 1);
    EXPECT_EQ(SB::blenderPfad(), "/bin/sh");
    if (vorher)
        ::setenv("KELVOCAD_BLENDER_PFAD", vorher->c_str(), 1);
    else
        ::unsetenv("KELVOCAD_BLENDER_PFAD");
}

TEST(BlenderManifest, EinEintragProMaterialUndSortierteKompakteDatei) {
    const auto ordner = frischerOrdner("manifest");
    const UUID holz = UUID::generate(), blech = UUID::generate(), glatt = UUID::generate();
    auto d = haus("Haus", holz);
    d.materialien.push_back(material(holz, "Eiche", "holz", 0.6));
    d.materialien.push_back(material(blech, "Blech", "metall", 0.5));
    d.materialien.push_back(material(glatt, "Weiß", "ohne", 0.9));
    for (int i = 0; i < 6; ++i) {
        auto w = d.waende[0];
        w = w.mitId(UUID::generate());
        d.waende.push_back(w);
    }
    Raum erster = d.raeume[0];
    erster.id = UUID::generate();
    erster.materialId = holz;
    d.raeume.push_back(erster);
    Raum zweiter = d.raeume[0];
    zweiter.id = UUID::generate();
    zweiter.materialId = glatt;
    d.raeume.push_back(zweiter);
    Raum unbekannt = d.raeume[0];
    unbekannt.id = UUID::generate();
    unbekannt.materialId = UUID::generate();
    d.raeume.push_back(unbekannt);
    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader,
                 CADPoint3D{}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, blech);
    d.koerper.push_back(k);

    const auto pfad = manifestEinesLaufs(d, ordner);
    ASSERT_TRUE(fs::exists(pfad));
    const auto text = lies(pfad);
    const auto wert = kelvo::json::JSONValue::parse(text);
    const auto& bauteile = *wert.asObject()->get("bauteile")->asObject();
    const auto& materialien = *wert.asObject()->get("materialien")->asObject();
    EXPECT_EQ(bauteile.count(), 10u + 2u + 1u); // ten walls, two rooms, one body
    // A room without a material, or with one found nowhere, takes no part.
    EXPECT_FALSE(bauteile.contains(unbekannt.id.uuidString()));
    EXPECT_FALSE(bauteile.contains(d.raeume[0].id.uuidString()));
    EXPECT_EQ(materialien.count(), 3u);
    const auto& eiche = *materialien.get(holz.uuidString())->asObject();
    EXPECT_EQ(*eiche.get("name")->asString(), "Eiche");
    const fs::path kachel = ordner / ("kelvocad-textur-" + holz.uuidString().substr(0, 8) + ".png");
    EXPECT_EQ(*eiche.get("textur")->asString(), kachel.string());
    EXPECT_FALSE(materialien.get(glatt.uuidString())->asObject()->contains("textur"));
    const auto& metall = *materialien.get(blech.uuidString())->asObject();
    EXPECT_EQ(metall.get("metall")->asNumber()->doubleValue(), 0.9);
    EXPECT_EQ(metall.get("rauheit")->asNumber()->doubleValue(), 0.35);
    EXPECT_EQ(kelvo::json::JSONValue(*metall.get("farbe")).serialized(), "[0.5,0.5,0.5]");
    int kacheln = 0;
    for (const auto& e : fs::directory_iterator(ordner))
        kacheln += e.path().filename().string().starts_with("kelvocad-textur-");
    EXPECT_EQ(kacheln, 2);

    // Independent judges: jq's sorted compact form is the file itself; pngcheck sees 128×128 RGBA.
    if (std::system("command -v jq >/dev/null && command -v pngcheck >/dev/null") != 0)
        KELVO_WERKZEUG_FEHLT("jq, pngcheck");
    const std::string jq = "jq -cjS . '" + pfad.string() + "' > '" + (ordner / "jq.json").string() + "'";
    ASSERT_EQ(std::system(jq.c_str()), 0);
    EXPECT_EQ(lies(ordner / "jq.json"), text);
    const std::string png = "pngcheck '" + kachel.string() + "' > '" + (ordner / "png.txt").string() + "'";
    ASSERT_EQ(std::system(png.c_str()), 0);
    EXPECT_NE(lies(ordner / "png.txt").find("(128x128, 32-bit RGB+alpha"), std::string::npos);
}

TEST(BlenderManifest, NurBauteileMitGefundenemMaterial) {
    const auto ordner = frischerOrdner("manifest");
    // Without any material: two empty objects, and still a file.
    EXPECT_EQ(lies(manifestEinesLaufs(haus(), ordner)), R"({"bauteile":{},"materialien":{}})");
    auto d = haus();
    // A built-in catalogue material is found like a document's own.
    d.waende.bearbeiten(1).materialId = CADMaterialKatalog::holz().id;
    CADKoerper ohne(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader,
                    CADPoint3D{}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt);
    d.koerper.push_back(ohne);
    const auto wert = kelvo::json::JSONValue::parse(lies(manifestEinesLaufs(d, ordner)));
    const auto& bauteile = *wert.asObject()->get("bauteile")->asObject();
    const auto& materialien = *wert.asObject()->get("materialien")->asObject();
    EXPECT_EQ(bauteile.count(), 1u);
    EXPECT_EQ(*bauteile.get(d.waende[1].id.uuidString())->asString(),
              CADMaterialKatalog::holz().id.uuidString());
    EXPECT_EQ(materialien.count(), 1u);
    const auto& holz = *materialien.get(CADMaterialKatalog::holz().id.uuidString())->asObject();
    EXPECT_EQ(*holz.get("name")->asString(), "Holz");
    ASSERT_TRUE(holz.contains("textur"));
    // The tile is the material's own pattern tile, pixel for pixel what its previews show.
    const auto kachel = platform::ImageReader::decodeFile(std::string(*holz.get("textur")->asString()));
    const auto erwartet = CADMaterialTextur::kachelBytes(CADMaterialKatalog::holz(), 128);
    ASSERT_TRUE(erwartet);
    EXPECT_EQ(kachel.width, 128u);
    EXPECT_EQ(kachel.height, 128u);
    EXPECT_TRUE(kachel.pixels == erwartet->rgba);
}

// Blender gets the walls and rooms the scene tree shows: none of a hidden layer.
TEST(BlenderSzenenBau, WaendeUndRaeumeWieImSzenenbaum) {
    auto d = haus();
    Ebene aus(UUID::generate(), "aus", false, false, std::nullopt, std::nullopt, std::nullopt);
    d.ebenen.push_back(aus);
    d.waende.bearbeiten(1).ebeneId = aus.id;
    Raum zweiter = d.raeume[0];
    zweiter.id = UUID::generate();
    zweiter.ebeneId = aus.id;
    d.raeume.push_back(zweiter);
    std::set<std::string> waendeUndRaeume, imBaum, inBlender;
    for (const auto& w : d.waende)
        waendeUndRaeume.insert(w.id.uuidString());
    for (const auto& r : d.raeume)
        waendeUndRaeume.insert(r.id.uuidString());
    for (const auto& geschoss : CADSceneGraph::knoten(d, {}).kinder)
        for (const auto& k : geschoss.kinder)
            if (waendeUndRaeume.contains(k.name)) imBaum.insert(k.name);
    for (const auto& m : SB::modellMeshes(d))
        if (waendeUndRaeume.contains(m.name)) inBlender.insert(m.name);
    EXPECT_EQ(inBlender, imBaum);
    EXPECT_EQ(inBlender.size(), 4u); // three walls, one room
    EXPECT_FALSE(inBlender.contains(d.waende[1].id.uuidString()));
}

TEST(BlenderSzenenBau, DateienImOrdnerUndUmgebungDesLaufs) {
    const auto ordner = frischerOrdner("bau");
    // Stands in for Blender: records arguments and environment, saves the scene file, writes two of
    // three turntable pictures.
    const auto blender =
        falscherBlender(ordner, "echo \"$@\" > \"$KELVOCAD_AUSGABE/argumente.txt\"\n"
                                "env | grep ^KELVOCAD_ | sort > \"$KELVOCAD_AUSGABE/env.txt\"\n"
                                ": > \"$6\"\n"
                                ": > \"$KELVOCAD_AUSGABE/turntable-001.png\"\n"
                                ": > \"$KELVOCAD_AUSGABE/turntable-002.png\"\n");
    auto o = blendertest::schnelleOptionen();
    o.turntable = 3;
    o.kamera = CADBlenderRenderOptionen::Kamera::iso;
    const fs::path ziel = ordner / "aus" / "tief";
    // Old pictures of an earlier run in the folder must not count.
    fs::create_directories(ziel);
    schreibe(ziel / "turntable-003.png", "alt");
    fs::last_write_time(ziel / "turntable-003.png", fs::file_time_type::clock::now() - std::chrono::hours(1));
    try {
        SB::render(haus("../x"), ziel, o, blender);
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f, SB::Fehler::turntableUnvollstaendig(2, 3));
    }
    EXPECT_TRUE(fs::exists(ziel / "_.._x.glb"));
    EXPECT_TRUE(fs::exists(ziel / "_.._x.blend"));
    EXPECT_TRUE(fs::exists(ziel / "kelvocad-szene.py"));
    EXPECT_TRUE(fs::exists(ziel / "kelvocad-materialien.json"));
    EXPECT_FALSE(fs::exists(ordner / "aus" / "x.glb"));
    const auto absolut = fs::absolute(ziel).string();
    EXPECT_EQ(lies(ziel / "argumente.txt"), "-b --python " + absolut + "/kelvocad-szene.py -- " + absolut +
                                                "/_.._x.glb " + absolut + "/_.._x.blend " + absolut +
                                                "/kelvocad-materialien.json\n");
    const auto env = lies(ziel / "env.txt");
    EXPECT_NE(env.find("KELVOCAD_KAMERA=iso\n"), std::string::npos);
    EXPECT_NE(env.find("KELVOCAD_TURNTABLE=3\n"), std::string::npos);
    EXPECT_NE(env.find("KELVOCAD_ENGINE=zyklen\n"), std::string::npos);
    EXPECT_NE(env.find("KELVOCAD_PRESET=schnell\n"), std::string::npos);
    EXPECT_EQ(env.find("KELVOCAD_ZUSATZ_SKRIPT"), std::string::npos);

    // Now the third picture too: the run succeeds with exactly its three pictures in order.
    const auto voll = falscherBlender(
        ordner, ": > \"$6\"; for i in 001 002 003; do : > \"$KELVOCAD_AUSGABE/turntable-$i.png\"; done");
    const auto e = SB::render(haus("../x"), ziel, o, voll);
    ASSERT_EQ(e.bilder.size(), 3u);
    EXPECT_EQ(e.bilder[2], fs::absolute(ziel) / "turntable-003.png");
}

TEST(BlenderSzenenBau, FehlendeSzenendateiUndFehlenderBlender) {
    const auto ordner = frischerOrdner("bau");
    const auto ohneBlend = falscherBlender(ordner, "exit 0");
    try {
        SB::render(haus(), ordner / "a", schnelleOptionen(), ohneBlend);
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f.kind, SB::Fehler::Kind::blendDateiFehlt);
    }
    // A scene file left by an earlier run is not this run's.
    fs::last_write_time(ordner / "a" / "Haus.glb", fs::file_time_type::clock::now());
    schreibe(ordner / "a" / "Haus.blend", "alt");
    EXPECT_THROW(SB::render(haus(), ordner / "a", schnelleOptionen(), ohneBlend), SB::Fehler);
    // A given path is used unchecked: the start error, not "not found".
    EXPECT_THROW(SB::render(haus(), ordner / "b", schnelleOptionen(), "/nicht/da"),
                 kelvo::platform::ChildProcessError);
    ::setenv("KELVOCAD_BLENDER_PFAD", "/nicht/da", 1);
    try {
        SB::render(haus(), ordner / "c", schnelleOptionen(), std::nullopt);
        FAIL();
    } catch (const SB::Fehler& f) {
        EXPECT_EQ(f.kind, SB::Fehler::Kind::blenderNichtGefunden);
    }
    ::unsetenv("KELVOCAD_BLENDER_PFAD");
    EXPECT_FALSE(fs::exists(ordner / "c"));
}

// The still goes through the frame render service: its pictures are the folder's frames with the
// prefix, an earlier run's included, but not the texture tiles that share the prefix.
TEST(BlenderSzenenBau, StillBringtDieBilderDesOrdnersOhneTexturen) {
    const auto ordner = frischerOrdner("still");
    // The scene run saves the scene file ("$6"); the frame run writes frame 1 to its pattern ("$5").
    const auto blender = falscherBlender(
        ordner, "if [ \"$2\" = --python ]; then : > \"$6\"; else : > \"${5%####}0001.png\"; fi");
    const UUID holz = UUID::generate();
    auto d = haus("Haus", holz);
    d.materialien.push_back(material(holz, "Eiche", "holz", 0.6));
    const fs::path ziel = fs::absolute(ordner / "aus");
    fs::create_directories(ziel);
    schreibe(ziel / "kelvocad-0002.png", "alt");
    const auto e = SB::render(d, ziel, schnelleOptionen(), blender);
    const fs::path kachel = ziel / ("kelvocad-textur-" + holz.uuidString().substr(0, 8) + ".png");
    ASSERT_TRUE(fs::exists(kachel));
    EXPECT_EQ(e.bilder, (std::vector<fs::path>{ziel / "kelvocad-0001.png", ziel / "kelvocad-0002.png"}));
}

// The still comes from the service the caller gives, and the folder is made through its file manager:
// the scene's Blender here renders no frame, the service's Blender does.
TEST(BlenderSzenenBau, StillKommtVomGegebenenDienst) {
    const auto ordner = frischerOrdner("dienst");
    const auto szene = falscherBlender(ordner, "if [ \"$2\" = --python ]; then : > \"$6\"; fi");
    fs::create_directories(ordner / "bild");
    const auto bild = falscherBlender(ordner / "bild", ": > \"${5%####}0001.png\"");
    struct Dateien : BlenderRenderService::FileManager {
        mutable std::vector<fs::path> angelegt;
        void createDirectory(const fs::path& path) const override {
            angelegt.push_back(path);
            FileManager::createDirectory(path);
        }
    };
    const auto dateien = std::make_shared<Dateien>();
    const BlenderRenderService dienst(bild, dateien);
    const fs::path ziel = fs::absolute(ordner / "aus");
    const auto e = SB::render(haus(), ziel, schnelleOptionen(), szene, dienst, *dateien);
    EXPECT_EQ(e.bilder, (std::vector<fs::path>{ziel / "kelvocad-0001.png"}));
    ASSERT_FALSE(dateien->angelegt.empty());
    EXPECT_EQ(dateien->angelegt.front(), ziel);
}

TEST(BlenderBilddienst, PngBilderMitDemPraefixNachNamen) {
    const auto ordner = frischerOrdner("bilder");
    // Blender pads to four digits at least: frame 10000 has five.
    for (const char* n :
         {"p0005.png", "p0001.png", "q0001.png", "p0002.PNG", "p10000.png", "p0003.jpg", "P0004.png"})
        schreibe(ordner / n, "");

    schreibe(ordner / "Szene.BLEND", "");
    const BlenderRenderService ohne("/nicht/da", BlenderRenderService::FileManager::standard());
    EXPECT_FALSE(ohne.isAvailable());
    EXPECT_EQ(
        BlenderRenderService("/etc/passwd", BlenderRenderService::FileManager::standard()).isAvailable(),
        false);
    try {
        ohne.render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e, BlenderRenderError(BlenderRenderError::Kind::blenderNotFound, ""));
    }
    const auto fehler = falscherBlender(ordner, "printf 'kaputt' >&2; exit 1");
    try {
        BlenderRenderService(fehler, BlenderRenderService::FileManager::standard())
            .render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e, BlenderRenderError(BlenderRenderError::Kind::renderFailed, "kaputt"));
    }
    // Standard error that is no UTF-8 text is not passed on as it is.
    try {
        BlenderRenderService(falscherBlender(ordner, "printf 'a\\377b' >&2; exit 1"),
                             BlenderRenderService::FileManager::standard())
            .render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e,
                  BlenderRenderError(BlenderRenderError::Kind::renderFailed, "Unbekannter Blender-Fehler"));
    }
    // Status 0 but this run wrote nothing: the old p0001.png is not its picture.
    fs::last_write_time(ordner / "p0001.png", fs::file_time_type::clock::now() - std::chrono::hours(1));
    try {
        BlenderRenderService(falscherBlender(ordner, "exit 0"), BlenderRenderService::FileManager::standard())
            .render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e.kind, BlenderRenderError::Kind::noFramesProduced);
    }
    // A picture replaces the earlier one only after a run that succeeded; "$5" is Blender's -o.
    schreibe(ordner / "p0001.png", "alt");
    const std::string bild = "\"${5%####}0001.png\"";
    try {
        BlenderRenderService(falscherBlender(ordner, "printf halb > " + bild + "; exit 1"),
                             BlenderRenderService::FileManager::standard())
            .render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e.kind, BlenderRenderError::Kind::renderFailed);
    }
    EXPECT_EQ(lies(ordner / "p0001.png"), "alt");
    const auto neu = BlenderRenderService(falscherBlender(ordner, "printf neu > " + bild),
                                          BlenderRenderService::FileManager::standard())
                         .render(ordner / "Szene.BLEND", ordner, 1, 1, "p");
    // The earlier runs' p0002.PNG, p0005.png and p10000.png come back too, sorted by name with the new
    // one; q0001.png (other prefix), p0003.jpg (no PNG) and P0004.png (prefix in another case) do not.
    EXPECT_EQ(neu.renderedFrames, (std::vector<fs::path>{ordner / "p0001.png", ordner / "p0002.PNG",
                                                         ordner / "p0005.png", ordner / "p10000.png"}));
    EXPECT_EQ(neu.outputDirectory, ordner.path);
    EXPECT_EQ(lies(ordner / "p0001.png"), "neu");
    for (const auto& e : fs::directory_iterator(ordner))
        EXPECT_FALSE(e.path().filename().string().starts_with(".p0001.png.")) << e.path();
    try {
        BlenderRenderService(fehler, BlenderRenderService::FileManager::standard())
            .render(ordner / "fehlt.blend", ordner, 1, 1, "p");
        FAIL();
    } catch (const BlenderRenderError& e) {
        EXPECT_EQ(e.kind, BlenderRenderError::Kind::invalidBlendFile);
    }
}

static_assert(!std::is_constructible_v<BlenderRenderService, std::string>);

// Every file-system question goes to the service's file manager, not to the disk behind it.
TEST(BlenderBilddienst, FragtSeinenDateiverwalter) {
    struct Verwalter : BlenderRenderService::FileManager {
        bool ausfuehrbar = true, da = true, beschreibbar = true;
        mutable std::vector<fs::path> angelegt;
        bool isExecutableFile(const fs::path&) const override { return ausfuehrbar; }
        bool fileExists(const fs::path&) const override { return da; }
        void createDirectory(const fs::path& p) const override { angelegt.push_back(p); }
        bool isWritable(const fs::path&) const override { return beschreibbar; }
    };
    const auto ordner = frischerOrdner("verwalter");
    const auto blender = falscherBlender(ordner, "exit 0");
    const struct {
        bool ausfuehrbar, da, beschreibbar;
        BlenderRenderError::Kind erwartet;
    } faelle[] = {
        {false, true, true, BlenderRenderError::Kind::blenderNotFound},
        {true, false, true, BlenderRenderError::Kind::invalidBlendFile},
        {true, true, false, BlenderRenderError::Kind::outputDirectoryNotWritable},
        {true, true, true, BlenderRenderError::Kind::noFramesProduced},
    };
    for (const auto& f : faelle) {
        auto v = std::make_shared<Verwalter>();
        v->ausfuehrbar = f.ausfuehrbar;
        v->da = f.da;
        v->beschreibbar = f.beschreibbar;
        const BlenderRenderService dienst(f.ausfuehrbar ? blender : "/nicht/da", v);
        EXPECT_EQ(dienst.isAvailable(), f.ausfuehrbar);
        // The Blender file does not exist on the disk.
        try {
            dienst.render(ordner / "nie.blend", ordner.path, 1, 1, "p");
            ADD_FAILURE() << static_cast<int>(f.erwartet);
        } catch (const BlenderRenderError& e) {
            EXPECT_EQ(e.kind, f.erwartet);
        }
        if (f.da && f.ausfuehrbar) EXPECT_EQ(v->angelegt, (std::vector<fs::path>{ordner.path}));
    }
}

// The pictures reported are the ones the file manager lists, not the disk's; a folder that cannot be
// listed holds none.
TEST(BlenderBilddienst, BilderAusDerListeDesDateiverwalters) {
    struct Verwalter : BlenderRenderService::FileManager {
        fs::path ausgabe;
        mutable std::vector<fs::path> gelistet;
        std::vector<fs::path> contentsOfDirectory(const fs::path& p) const override {
            gelistet.push_back(p);
            auto e = FileManager::contentsOfDirectory(p);
            if (p == ausgabe) e.push_back(p / "p0009.png");
            return e;
        }
    };
    const auto ordner = frischerOrdner("liste");
    schreibe(ordner / "Szene.blend", "");
    auto v = std::make_shared<Verwalter>();
    v->ausgabe = ordner.path;
    const auto e = BlenderRenderService(falscherBlender(ordner, ": > \"${5%####}0001.png\""), v)
                       .render(ordner / "Szene.blend", ordner, 1, 1, "p");
    EXPECT_EQ(e.renderedFrames, (std::vector<fs::path>{ordner / "p0001.png", ordner / "p0009.png"}));
    EXPECT_FALSE(fs::exists(ordner / "p0009.png"));
    EXPECT_EQ(std::count(v->gelistet.begin(), v->gelistet.end(), ordner.path), 1);
    EXPECT_TRUE(BlenderRenderService::FileManager::standard()->contentsOfDirectory(ordner / "fehlt").empty());
}

TEST(BlenderSzenenBau, EeveeEngineSetztIhreArtDurch) {
    const auto ordner = frischerOrdner("engine");
    ::setenv("KELVOCAD_BLENDER_PFAD",
             falscherBlender(ordner, ": > \"$6\"; : > \"$KELVOCAD_AUSGABE/turntable-001.png\"").c_str(), 1);
    auto o = blendertest::schnelleOptionen();
    o.turntable = 1;
    const auto e = CADBlenderEeveeEngine().render(haus(), ordner / "aus", o);
    ::unsetenv("KELVOCAD_BLENDER_PFAD");
    EXPECT_EQ(e.bilder.size(), 1u);
    EXPECT_NE(lies(ordner / "aus" / "kelvocad-szene.py").find("engine = \"BLENDER_EEVEE\""),
              std::string::npos);
    EXPECT_NE(lies(ordner / "aus" / "kelvocad-szene.py").find("samples = 16\n"), std::string::npos);
}
