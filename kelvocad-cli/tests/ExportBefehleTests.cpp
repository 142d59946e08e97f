// ifc-, glb-, obj-, stl- and 3mf-exportieren through the real program, each file judged by an
// independent reader (web-ifc, the Khronos validator, assimp, admesh, Python's zipfile).
#include "KelvoCAD/exchange/CADOBJImport.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace kelvo::cli::test {

namespace export_befehle_tests {
namespace {

namespace fs = std::filesystem;
// Exports a small house into several formats through the command line and has other programs read
// the results back. A helper builds the house in memory, the fixture saves it, starte runs an
// export on the saved file, and ausfuehren hands the exported file to the external reader and
// returns its exit status and text. A test that changes the in-memory document must save it again
// before exporting, because the commands read the file. Other tests cover refusals, a house drawn
// through the commands themselves, crossing walls, empty documents and values beyond the model's
// limits.
const std::string skripte = KELVO_FIXTURES_DIR "/../../../scripts/node/";

// Runs a shell command and returns its exit status with stdout and stderr merged, so a failing
// check can print the tool's own error text. The status is -1 when the pipe cannot be opened or
// the command was ended by a signal. A tool that is not installed gives the shell's 127, so a
// check for 0 fails on it too.
std::pair<int, std::string> ausfuehren(const std::string& befehl) {
    std::string text;
    FILE* p = popen((befehl + " 2>&1").c_str(), "r");
    if (!p) return {-1, text};
    char puffer[4096];
    // fread returns 0 at the end of the stream, which ends the loop. Reading everything before
    // pclose matters: a child with more output than the pipe holds would otherwise wait for a
    // reader while pclose waits for the child.
    while (const auto n = std::fread(puffer, 1, sizeof puffer, p))
        text.append(puffer, n);
    // pclose returns a wait status and not the exit code, so it has to be unpacked with WIFEXITED
    // and WEXITSTATUS. An exit code of 1 would otherwise not compare equal to 1.
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// Builds a centred wall on the storey with the given index and on the document's first layer. The
// storey and at least one layer must exist already, since their ids are read by index. Each wall
// gets a fresh id, so two calls with the same points give two different walls.
cad::Wand wand(const cad::CADDocument& d, std::size_t geschoss, cad::CADPoint a, cad::CADPoint b) {
    cad::Wand w(UUID::generate(), d.geschosse[geschoss].id, d.ebenen[0].id, a, b, 240, 2750,
                cad::WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// Storeys EG and OG, four outer walls each, a window and a room on EG, a slab-like body on OG.
cad::CADDocument haus() {
    auto d = cad::CADDocument::neu("Haus");
    // EG gets the height 2750 so that it ends exactly where OG, placed at 2750 below, begins.
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    // The modulo closes the ring: for i = 3 the wall runs from {0, 6000} back to {0, 0}. EG's
    // walls take the indexes 0 to 3 and OG's 4 to 7, and the tests below pick walls by these
    // numbers.
    const cad::CADPoint e[] = {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
    for (std::size_t g = 0; g < 2; ++g)
        for (int i = 0; i < 4; ++i)
            d.waende.push_back(wand(d, g, e[i], e[(i + 1) % 4]));
    // The opening refers to its wall by id, so the walls have to be in the document first. It sits
    // on EG's wall along y = 0, 3000 from the start of the axis.
    cad::Oeffnung o(UUID::generate(), d.waende[0].id, d.ebenen[0].id, 3000, 1200, 1300, 900,
                    cad::OeffnungsArt::fenster, cad::AnschlagSeite::links, false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    // The outline is the inner face of the walls: half of 240 is 120, so 8000 becomes 7880 and
    // 6000 becomes 5880.
    cad::Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id,
                {{120, 120}, {7880, 120}, {7880, 5880}, {120, 5880}}, "Wohnen", {}, 2500, {}, std::nullopt,
                std::nullopt, std::nullopt, cad::FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                std::nullopt);
    d.raeume.push_back(r);
    return d;
}

// Gives each test its own folder with the house already saved in it. Changes to dokument stay in
// memory until speichere is called again.
class ExportBefehle : public ::testing::Test {
protected:
    // Must stay declared before doc, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    TempOrdner ordner;
    std::string doc = ordner / "haus.qvcad";
    cad::CADDocument dokument = haus();
    void SetUp() override { speichere(); }
    void speichere() { cad::CADDocumentStore::save(dokument, doc, nullptr, cad::CADVersion::current); }
    // Runs an export that has to succeed and returns its answer for further checks. The
    // expectation does not stop the test, so the remaining formats are still tried after one
    // fails.
    Lauf exportiere(const std::vector<std::string>& argumente) {
        const Lauf l = starte(argumente);
        EXPECT_EQ(l.status, 0) << l.ausgabe << l.fehler;
        return l;
    }
};

} // namespace

// Checks that the arguments are examined before the document is opened. The document path does not
// exist, so a command that opened it first would answer "Dokument nicht gefunden" in place of the
// option's message.
TEST(ExportBefehleAblehnung, VorDemLesenDesDokuments) {
    TempOrdner tmp;
    const std::string fehlt = tmp / "fehlt.qvcad";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // Covers a missing path, a missing --ziel, a --ziel without a value and an unknown
    // --genauigkeit. 'Fein' is refused although fein is accepted, so the preset names are
    // case-sensitive.
    const Fall faelle[] = {
        {{"ifc-exportieren"}, "Dokumentpfad fehlt: ifc-exportieren <pfad.qvcad> --ziel <pfad.ifc>"},
        {{"glb-exportieren"}, "Dokumentpfad fehlt: glb-exportieren <pfad.qvcad> --ziel <pfad.glb>"},
        {{"obj-exportieren"}, "Dokumentpfad fehlt: obj-exportieren <pfad.qvcad> --ziel <pfad.obj>"},
        {{"stl-exportieren"},
         "Dokumentpfad fehlt: stl-exportieren <pfad.qvcad> --ziel <pfad.stl> [--genauigkeit "
         "fein|standard|schnell]"},
        {{"3mf-exportieren"},
         "Dokumentpfad fehlt: 3mf-exportieren <pfad.qvcad> --ziel <pfad.3mf> [--genauigkeit "
         "fein|standard|schnell]"},
        {{"ifc-exportieren", fehlt}, "--ziel <pfad.ifc> fehlt"},
        {{"3mf-exportieren", fehlt, "--ziel"}, "--ziel <pfad.3mf> fehlt"},
        {{"stl-exportieren", fehlt, "--ziel", tmp / "a.stl", "--genauigkeit", "Fein"},
         "--genauigkeit muss fein, standard oder schnell sein, war 'Fein'"},
        {{"3mf-exportieren", fehlt, "--ziel", tmp / "a.3mf", "--genauigkeit", ""},
         "--genauigkeit muss fein, standard oder schnell sein, war ''"},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.meldung;
        EXPECT_EQ(l.meldung(), f.meldung);
    }
    // The counterpart to the table: with complete arguments the same absent path is reported as
    // the missing document.
    const Lauf l = starte({"obj-exportieren", fehlt, "--ziel", tmp / "a.obj"});
    EXPECT_EQ(l.meldung(), "Dokument nicht gefunden: " + fehlt);
}

// Exports the same house to OBJ, STL, GLB, 3MF and IFC and checks each file with a program of its
// own. The GLB, OBJ and STL files are also compared with each other, so those three must exist
// before Blender is started.
TEST_F(ExportBefehle, JedeDateiBestehtIhrenLeser) {
    // Options may stand before the path.
    const Lauf obj = exportiere({"obj-exportieren", "--ziel", ordner / "h.obj", doc});
    EXPECT_EQ(obj.meldung(), "OBJ exportiert");
    EXPECT_EQ(antwortText(obj, "datei"), ordner / "h.obj");
    EXPECT_EQ(antwortText(obj, "dokument"), doc);
    // status and aus are declared here and reassigned with std::tie for the later tools. The
    // single quotes keep the path one shell argument.
    auto [status, aus] = ausfuehren("assimp info '" + (ordner / "h.obj") + "'");
    EXPECT_EQ(status, 0) << aus;
    EXPECT_NE(aus.find("Meshes:"), std::string::npos) << aus;

    const Lauf stl =
        exportiere({"stl-exportieren", doc, "--ziel", ordner / "h.stl", "--genauigkeit", "fein"});
    // The answer names the preset in use, which shows that --genauigkeit fein reached the export
    // and was not replaced by the standard.
    EXPECT_EQ(stl.meldung(), "STL (binär, Preset fein) exportiert");
    std::tie(status, aus) = ausfuehren("admesh '" + (ordner / "h.stl") + "'");
    EXPECT_EQ(status, 0) << aus;
    EXPECT_NE(aus.find("Number of facets"), std::string::npos) << aus;
    // Every part is a closed, consistently wound shell.
    EXPECT_NE(aus.find("Total disconnected facets        :     0"), std::string::npos) << aus;
    // The searched text contains admesh's column padding, so the number of spaces is part of the
    // check.
    EXPECT_NE(aus.find("Backwards edges       :     0"), std::string::npos) << aus;

    const Lauf glb = exportiere({"glb-exportieren", doc, "--ziel", ordner / "h.glb"});
    EXPECT_EQ(glb.meldung(), "glTF 2.0 (Binary) exportiert");
    std::tie(status, aus) = ausfuehren("node " + skripte + "gltf-pruefen.js '" + (ordner / "h.glb") + "'");
    EXPECT_EQ(status, 0) << aus;
    // The space after the 0 ends the number.
    EXPECT_NE(aus.find("errors=0 "), std::string::npos) << aus;

    // Blender's importers see the same parts and faces in all three.
    const auto skript = ordner.pfad() / "import.py";
    // For each file given after "--" the script compares the scene's objects before and after the
    // import and prints one IMPORT line with the number of new mesh objects and the sum of their
    // faces. Objects from earlier files are thus not counted again.
    schreibeDatei(skript, "import bpy, sys, numpy\n"
                          "# Debian's glTF importer still names numpy.bool, which newer numpy dropped.\n"
                          "if not hasattr(numpy, 'bool'): numpy.bool = bool\n"
                          "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                          "for f in sys.argv[sys.argv.index('--') + 1:]:\n"
                          "    vorher = set(bpy.data.objects)\n"
                          "    if f.endswith('.glb'): bpy.ops.import_scene.gltf(filepath=f)\n"
                          "    elif f.endswith('.obj'): bpy.ops.wm.obj_import(filepath=f)\n"
                          "    else: bpy.ops.import_mesh.stl(filepath=f)\n"
                          "    neu = [o for o in bpy.data.objects if o not in vorher and o.type == 'MESH']\n"
                          "    print('IMPORT', len(neu), sum(len(o.data.polygons) for o in neu))\n");
    // The order of the paths fixes the indexes used below: 0 is GLB, 1 is OBJ and 2 is STL.
    std::tie(status, aus) =
        ausfuehren("blender -b --factory-startup --python '" + skript.string() + "' -- '" +
                   (ordner / "h.glb") + "' '" + (ordner / "h.obj") + "' '" + (ordner / "h.stl") + "'");
    // A line that sscanf cannot read leaves -1 behind, which the check for more than 0 faces then
    // rejects for the GLB.
    int teile[3] = {-1, -1, -1}, flaechen[3] = {-1, -1, -1};
    std::size_t stelle = 0;
    // Takes the three IMPORT lines in turn out of Blender's other output. stelle is moved one past
    // each hit, since the next search would otherwise find the same line again. A missing line
    // stops the test, because the offset could not be used for sscanf.
    for (int i = 0; i < 3; ++i) {
        stelle = aus.find("IMPORT ", stelle);
        ASSERT_NE(stelle, std::string::npos) << "Blender imported nothing (scripts/install-deps):\n" << aus;
        std::sscanf(aus.c_str() + stelle, "IMPORT %d %d", &teile[i], &flaechen[i]);
        ++stelle;
    }
    EXPECT_EQ(teile[0], teile[1]) << aus;
    // Blender reads the STL as a single object, so its part count cannot match the other two; its
    // face count still has to.
    EXPECT_EQ(teile[2], 1) << aus;
    // Without this check three empty imports would count as equal.
    EXPECT_GT(flaechen[0], 0) << aus;
    EXPECT_EQ(flaechen[0], flaechen[1]) << aus;
    EXPECT_EQ(flaechen[0], flaechen[2]) << aus;

    const Lauf mf = exportiere({"3mf-exportieren", doc, "--ziel", ordner / "h.3mf"});
    EXPECT_EQ(mf.meldung(), "3MF (Preset standard) exportiert");
    // testzip returns None when every entry matches its checksum. The script then prints how many
    // object elements the model has, and that number is the whole output in the good case, so stoi
    // can read it.
    std::tie(status, aus) = ausfuehren("/usr/bin/python3 -c \"import sys,zipfile\n"
                                       "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                                       "print(z.read('3D/3dmodel.model').count(b'<object '))\" '" +
                                       (ordner / "h.3mf") + "'");
    EXPECT_EQ(status, 0) << aus;
    EXPECT_GE(std::stoi(aus), 3) << aus; // room, two wall storeys

    const Lauf ifc = exportiere({"ifc-exportieren", doc, "--ziel", ordner / "h.ifc"});
    // The counts follow from haus(): two storeys with four walls each make 8, plus one window and
    // one room.
    EXPECT_EQ(ifc.meldung(), "IFC4 exportiert: 8 Wände, 1 Öffnungen, 1 Räume, 2 Geschosse");
    std::tie(status, aus) = ausfuehren("node " + skripte + "ifc-zaehlen.js '" + (ordner / "h.ifc") + "'");
    EXPECT_EQ(status, 0) << aus;
    // The trailing space ends the number, so a count of 20 storeys would not pass as 2. The two
    // checks below work the same way.
    EXPECT_NE(aus.find("IFCBUILDINGSTOREY=2 "), std::string::npos) << aus;
    EXPECT_NE(aus.find("IFCOPENINGELEMENT=1 "), std::string::npos) << aus;
    EXPECT_NE(aus.find("IFCSPACE=1 "), std::string::npos) << aus;
}

// The lowest and highest value of one axis in assimp's "Minimum point" and "Maximum point" lines.
std::pair<double, double> assimpSpanne(const std::string& aus, int achse) {
    double klein[3] = {}, gross[3] = {};
    const auto a = aus.find("Minimum point"), b = aus.find("Maximum point");
    // Without both lines the range comes back inverted, with 1e300 as the lowest value, so a
    // comparison with a real coordinate fails and does not pass by accident on zeros.
    if (a == std::string::npos || b == std::string::npos) return {1e300, -1e300};
    // achse selects from these triples and must be 0, 1 or 2 for x, y or z.
    std::sscanf(aus.c_str() + a, "Minimum point (%lf %lf %lf)", &klein[0], &klein[1], &klein[2]);
    std::sscanf(aus.c_str() + b, "Maximum point (%lf %lf %lf)", &gross[0], &gross[1], &gross[2]);
    return {klein[achse], gross[achse]};
}

// Draws a house with the creation commands and checks that the OBJ is upright and as high as the
// roof mesh, and that the IFC carries the wall material. The expected height comes from the
// model's own roof mesh, so no ridge height is written down here.
TEST(ExportBefehleCLIHaus, ObjStehtAufrechtUndJedeWandHatIhrMaterialImIfc) {
    TempOrdner o;
    const std::string doc = o / "haus.qvcad";
    const auto lauf = [](const std::vector<std::string>& a) {
        const Lauf l = starte(a);
        EXPECT_EQ(l.status, 0) << l.ausgabe;
        return l;
    };
    lauf({"neu", "--titel", "Haus", "--ziel", doc});
    lauf({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
    // The first corner is repeated at the end, so ecken[i + 1] closes the ring for i = 3.
    const char* ecken[] = {"0,0", "8000,0", "8000,6000", "0,6000", "0,0"};
    for (const char* g : {"EG", "OG"})
        for (int i = 0; i < 4; ++i)
            lauf({"wand-anlegen", doc, "--von", ecken[i], "--bis", ecken[i + 1], "--dicke", "240",
                  "--material", "Ziegel", "--geschoss", g});
    lauf({"raum-anlegen", doc, "--umriss", "120,120;7880,120;7880,5880;120,5880"});
    lauf({"dach-anlegen", doc, "--von", "0,0", "--bis", "8000,6000", "--geschoss", "OG", "--traufhoehe",
          "2800"});
    // lesen counts every kind the house holds, the roof included.
    const Lauf gelesen = lauf({"lesen", doc});
    // This is a reference into the answer held by gelesen, so gelesen has to stay alive as long as
    // it is used.
    const auto& zaehlung = *antwortFeld(gelesen, "zaehlung")->asObject();
    for (const auto& [art, anzahl] : std::vector<std::pair<const char*, int>>{
             {"geschosse", 2}, {"waende", 8}, {"raeume", 1}, {"daecher", 1}, {"treppen", 0}, {"gelaende", 0}})
        EXPECT_EQ(zaehlung.get(art) ? zaehlung.get(art)->intValue() : -1, anzahl) << art;
    // The positions lie flat as x, y, z, so starting at 2 and stepping by 3 visits the heights:
    // indexes 2, 5, 8 and so on.
    double dachFirst = 0;
    for (const auto& m : cad::CADModellMeshes::dachMeshes(cad::CADDocumentStore::load(doc)))
        for (std::size_t i = 2; i < m.positionen.size(); i += 3)
            dachFirst = std::max(dachFirst, m.positionen[i]);
    // OG stands at 2800 and the eaves are 2800 above it, so a roof with any pitch has to rise
    // above 5600. The test stops here otherwise, because the later comparisons rest on this
    // height.
    ASSERT_GT(dachFirst, 5600);

    lauf({"obj-exportieren", doc, "--ziel", o / "h.obj"});
    const std::string text = dateiInhalt(o / "h.obj");
    const auto ref =
        cad::CADOBJImport::lesen(std::vector<std::uint8_t>(text.begin(), text.end()), "h", "h.obj");
    // The limits start inverted, so a file without points fails both comparisons below.
    double unten = 1e300, oben = -1e300;
    for (std::size_t i = 2; i < ref.positionen.size(); i += 3) {
        unten = std::min(unten, ref.positionen[i]);
        oben = std::max(oben, ref.positionen[i]);
    }
    // Our reader turns the file's y-up back: the house stands on z = 0 and reaches the ridge.
    EXPECT_NEAR(unten, 0, 0.001);
    EXPECT_NEAR(oben, dachFirst, 0.001);
    // assimp keeps the file's y-up axes: height along y, the plan's y along −z.
    const auto [status, aus] = ausfuehren("assimp info '" + (o / "h.obj") + "'");
    ASSERT_EQ(status, 0) << aus;
    const auto [yUnten, yOben] = assimpSpanne(aus, 1);
    EXPECT_NEAR(yUnten, 0, 0.001) << aus;
    EXPECT_NEAR(yOben, dachFirst, 0.001) << aus;
    // The plan's y runs from -500 to 6500 with the overhang. Negated, this becomes -6500 to 500
    // along z; a mirrored export would give -500 to 6500.
    const auto [zUnten, zOben] = assimpSpanne(aus, 2);
    EXPECT_NEAR(zUnten, -6500, 0.001) << aus; // the roof's overhang
    EXPECT_NEAR(zOben, 500, 0.001) << aus;

    // The saved document's entries carry the save time as a real DOS date (zipinfo and Python agree).
    const auto [s1, daten] = ausfuehren("zipinfo '" + doc +
                                        "' && /usr/bin/python3 -c \"import sys, zipfile, "
                                        "datetime\n"
                                        "jetzt = datetime.datetime.now()\n"
                                        "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                        "    d = datetime.datetime(*i.date_time)\n"
                                        "    assert abs((jetzt - d).total_seconds()) < 600, (i.filename, d)\n"
                                        "print('daten gut')\" '" +
                                        doc + "'");
    // The two commands are joined with &&, so 0 means that both zipinfo and the Python check
    // succeeded. Python also fails on a month or day of 0, because datetime refuses them.
    EXPECT_EQ(s1, 0) << daten;
    EXPECT_NE(daten.find("daten gut"), std::string::npos) << daten;
    EXPECT_EQ(daten.find("80-000-00"), std::string::npos) << daten;

    lauf({"ifc-exportieren", doc, "--ziel", o / "h.ifc"});
    const auto [s2, m] = ausfuehren("node " + skripte + "ifc-materialien.js '" + (o / "h.ifc") + "'");
    ASSERT_EQ(s2, 0) << m;
    // Checks that all eight walls carry a layer set. The layer's 0.24 in the next check is the
    // --dicke of 240 mm written in metres.
    EXPECT_NE(m.find("waende=8 mitSchichtsatz=8\n"), std::string::npos) << m;
    EXPECT_NE(m.find("Wand 8: Ziegel Ziegel:0.24\n"), std::string::npos) << m;
}

// Checks two separate things: which parts --geschoss lets into the file, and the hint about walls
// that run through each other.
TEST_F(ExportBefehle, GeschossWahlUndUeberlappungsHinweis) {
    // Four crossing walls on OG: each penetrates two outer walls → more than three pairs.
    for (double x : {2000.0, 4000.0})
        dokument.waende.push_back(wand(dokument, 1, {x, -1000}, {x, 7000}));
    // The walls at x = 2000 and x = 4000 each cross OG's sides at y = 0 and y = 6000, which gives
    // 2 × 2 = 4 pairs. They take the indexes 8 and 9, after the eight outer walls.
    speichere();
    // The crossing walls stand on OG while only EG is exported, so the hint covers the whole
    // document and not just the chosen storey.
    const Lauf l = exportiere({"glb-exportieren", doc, "--ziel", ordner / "eg.glb", "--geschoss", "EG"});
    const std::string m = l.meldung();
    EXPECT_EQ(m.rfind("glTF 2.0 (Binary) exportiert — Hinweis: 4 Wandpaar(e) durchdringen sich (", 0), 0u)
        << m;
    EXPECT_NE(m.find(", …); das Netz kann offene Kanten haben, Wände zusammenfassen oder kürzen"),
              std::string::npos)
        << m;
    // The hint names walls by the first eight characters of their id. Wall 4 is OG's side along y
    // = 0 and wall 8 the new one at x = 2000.
    const auto kurz = [&](std::size_t i) { return dokument.waende[i].id.uuidString().substr(0, 8); };
    EXPECT_NE(m.find(kurz(4) + "↔" + kurz(8)), std::string::npos) << m;
    // The 3MF finds the same pairs with its meshes.
    const std::string m3 = exportiere({"3mf-exportieren", doc, "--ziel", ordner / "h.3mf"}).meldung();
    // The hint is cut out of the GLB answer from its separator onwards, so both commands must word
    // it identically, including the order of the pairs.
    EXPECT_EQ(m3, "3MF (Preset standard) exportiert" + m.substr(m.find(" — Hinweis: "))) << m3;
    // Only EG's parts are in the file.
    const std::string glb = dateiInhalt(ordner / "eg.glb");
    // A GLB keeps its JSON part as plain text, so an element's id can be found by searching the
    // raw bytes.
    EXPECT_NE(glb.find(dokument.waende[0].id.uuidString()), std::string::npos);
    EXPECT_EQ(glb.find(dokument.waende[4].id.uuidString()), std::string::npos);

    const Lauf falsch = starte({"glb-exportieren", doc, "--ziel", ordner / "x.glb", "--geschoss", "DG"});
    EXPECT_EQ(falsch.status, 1);
    EXPECT_EQ(falsch.meldung().rfind("Geschoss 'DG' nicht im Dokument (vorhanden: EG, OG)", 0), 0u);
    // An unknown storey must be refused before a target file is created.
    EXPECT_FALSE(fs::exists(ordner / "x.glb"));
}

// The mesh formats refuse a document without geometry, while IFC writes it, since a storey alone
// is enough there.
TEST_F(ExportBefehle, OhneInhaltUndOhneOrdnerWirdNichtsGeschrieben) {
    dokument = cad::CADDocument::neu("Leer");
    speichere();
    for (const auto& [befehl, name] :
         std::vector<std::pair<std::string, std::string>>{{"glb-exportieren", "glb"},
                                                          {"obj-exportieren", "OBJ"},
                                                          {"stl-exportieren", "STL"},
                                                          {"3mf-exportieren", "3MF"}}) {
        const auto ziel = ordner / ("leer-" + befehl);
        const Lauf l = starte({befehl, doc, "--ziel", ziel});
        EXPECT_EQ(l.status, 1) << befehl;
        EXPECT_EQ(l.meldung().rfind(name + " konnte nicht geschrieben werden: ", 0), 0u) << l.meldung();
        // The fixed text after the name is 34 characters long, so a longer message means that a
        // reason follows the colon.
        EXPECT_GT(l.meldung().size(), name.size() + 34) << "the reason is named";
        EXPECT_FALSE(fs::exists(ziel)) << befehl;
    }
    const Lauf ifc = exportiere({"ifc-exportieren", doc, "--ziel", ordner / "leer.ifc"});
    // A new document already has one storey, hence the 1 beside three zeros.
    EXPECT_EQ(ifc.meldung(), "IFC4 exportiert: 0 Wände, 0 Öffnungen, 0 Räume, 1 Geschosse");

    const Lauf ohneOrdner = starte({"ifc-exportieren", doc, "--ziel", ordner / "gibtsnicht/x.ifc"});
    EXPECT_EQ(ohneOrdner.status, 1);
    EXPECT_EQ(ohneOrdner.meldung().rfind("IFC konnte nicht geschrieben werden: ", 0), 0u)
        << ohneOrdner.meldung();
}

// Values the model cannot hold leave their element out at opening, and every export says so; a
// thickness of 0 or below and a negative width stay, and every export writes them alike.
TEST_F(ExportBefehle, WerteJenseitsDerGrenzenUndNichtPositiveMasseBeiJedemExport) {
    struct Fall {
        const char* name;
        std::function<void(cad::CADDocument&)> aendern;
        std::string hinweis; // empty: none
    };
    // Changes EG's second wall, which has no window, so one wall out of range costs exactly one
    // element. The function is captured by value because the returned lambda is called after
    // wandMit has ended.
    const auto wandMit = [](std::function<void(cad::Wand&)> f) {
        return [f](cad::CADDocument& d) { f(d.waende.bearbeiten(1)); };
    };
    const auto fensterMit = [](double abstand, double breite) {
        return [=](cad::CADDocument& d) {
            d.oeffnungen.bearbeiten(0).abstandAufAchse = abstand;
            d.oeffnungen.bearbeiten(0).breite = breite;
        };
    };
    // The shared middle part of the hint. The limit of 1000 km is 1e9 mm, so 1e12 is refused
    // although it is an ordinary finite number.
    const std::string jenseits =
        " Element(e) jenseits der Grenzen des Modells (nicht endlich oder weiter als 1000 km) übersprungen, "
        "fehlen nach dem Sichern (";
    const std::vector<Fall> faelle{
        {"Dicke 1e308", wandMit([](cad::Wand& w) { w.dicke = 1e308; }),
         " — Hinweis: 1" + jenseits + "wand ×1)"},
        {"Ende bei 1e12", wandMit([](cad::Wand& w) {
             w.achseEnde = {1e12, 0};
         }),
         " — Hinweis: 1" + jenseits + "wand ×1)"},
        {"Ende bei ±1e308", wandMit([](cad::Wand& w) {
             // Moves the start of the axis, where the case before moves the end, so both points
             // are checked.
             w.achseStart = {-1e308, 1e308};
         }),
         " — Hinweis: 1" + jenseits + "wand ×1)"},
        {"Fenster am Wandanfang, Abstand 1e308, Breite -1",
         [](cad::CADDocument& d) {
             // Here the window and the wall it sits in are both out of range. The hint counts them
             // separately, giving 2.
             d.oeffnungen.bearbeiten(0).abstandAufAchse = 1e308;
             d.oeffnungen.bearbeiten(0).breite = -1;
             d.waende.bearbeiten(0).dicke = 1e308;
         },
         " — Hinweis: 2" + jenseits + "oeffnung ×1, wand ×1)"},
        {"Skalierung 1e300",
         [](cad::CADDocument& d) {
             // The position is harmless; the scale of 1e300 alone puts the symbol beyond the
             // limits.
             cad::CADSymbol s(UUID::generate(), "tisch", d.geschosse[0].id, d.ebenen[0].id, {2000, 2000, 0},
                              0, 1e300, std::nullopt, std::nullopt, std::nullopt);
             d.symbole.push_back(s);
         },
         " — Hinweis: 1" + jenseits + "symbol ×1)"},
        {"Dicke 0", wandMit([](cad::Wand& w) { w.dicke = 0; }), ""},
        {"Dicke -200", wandMit([](cad::Wand& w) { w.dicke = -200; }), ""},
        {"Breite -1", fensterMit(3000, -1), ""},
    };
    // Pairs each command with the start of its success message. The IFC entry stops before the
    // counts, because those differ between the cases.
    const std::vector<std::pair<std::string, std::string>> befehle{
        {"obj-exportieren", "OBJ exportiert"},
        {"stl-exportieren", "STL (binär, Preset standard) exportiert"},
        {"glb-exportieren", "glTF 2.0 (Binary) exportiert"},
        {"3mf-exportieren", "3MF (Preset standard) exportiert"},
        {"ifc-exportieren", "IFC4 exportiert: "},
        {"dxf-exportieren", "DXF AC1009 exportiert"},
        {"bild-export", "Bild exportiert"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The house is built anew for each case, so one case's change does not carry over into the
        // next.
        dokument = haus();
        f.aendern(dokument);
        speichere();
        for (const auto& [befehl, anfang] : befehle) {
            // All commands write to the same name without an extension, so the format follows from
            // the command and not from the file name.
            const Lauf l = exportiere({befehl, doc, "--ziel", ordner / "aus"});
            const std::string m = l.meldung();
            EXPECT_EQ(m.rfind(anfang, 0), 0u) << befehl << ": " << m;
            // An expected hint must stand at the very end of the message. An empty hint would
            // match any ending, so those cases check instead that the phrase about the limits is
            // absent.
            const bool mitHinweis = m.size() >= f.hinweis.size() && m.ends_with(f.hinweis);
            EXPECT_TRUE(f.hinweis.empty() ? m.find("jenseits der Grenzen") == std::string::npos : mitHinweis)
                << befehl << ": " << m;
        }
    }
}

} // namespace export_befehle_tests

} // namespace kelvo::cli::test
