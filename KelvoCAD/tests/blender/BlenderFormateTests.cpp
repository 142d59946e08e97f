// Conversion and read-back checks that need no Blender: refusals in their order, the reader's
// answer, placing references and the window command.
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace BF = kelvo::cad::CADBlenderFormate;

namespace {

// Returns the caught error by value, so a test can compare its kind and its file name in one step.
// Any other exception type leaves through here and fails the test. When nothing is thrown,
// ADD_FAILURE records that and lets the function go on, where FAIL would not compile in a function
// with a return value; the error returned after it only fills the gap.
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

// Each call breaks one rule or several, and the error that comes out shows which check answers
// first.
TEST(BlenderFormate, PruefungenInIhrerReihenfolge) {
    using K = BF::Fehler::Kind;
    const auto ordner = frischerOrdner("formate");
    schreibe(ordner / "Haus.GLB", "glb");
    // An existing executable stands in for Blender, so a missing Blender cannot be the reason for
    // a refusal in the calls that pass it.
    const auto sh = std::optional<std::string>("/bin/sh");
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.stl", ordner / "x.fbx", BF::ExportFormat::fbx, sh);
              }),
              BF::Fehler(K::ungueltigeQuelle, "Haus.stl"));
    // The source's upper-case .GLB is accepted, so the target is what gets refused: .usdz does not
    // fit the format usd.
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.GLB", ordner / "x.usdz", BF::ExportFormat::usd, sh);
              }),
              BF::Fehler(K::ungueltigesZiel, "x.usdz"));
    // The target's .USDZ fits usdz despite its case. A source with the right ending that is not on
    // disk gets the same kind of error as one with a wrong ending.
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Fehlt.glb", ordner / "x.USDZ", BF::ExportFormat::usdz, sh);
              }),
              BF::Fehler(K::ungueltigeQuelle, "Fehlt.glb"));
    // An explicitly empty Blender path is not found, whatever the search would say.
    EXPECT_EQ(fehlerVon([&] {
                  BF::konvertieren(ordner / "Haus.GLB", ordner / "x.obj", BF::ExportFormat::obj, "");
              }),
              BF::Fehler(K::blenderNichtGefunden));
    // Both the scale and the source are bad here; the scale is reported, so it is checked before
    // the file.
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Fehlt.glb", 0, std::nullopt, sh); }),
              BF::Fehler(K::massstabUngueltig));
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Haus.GLB", std::nan(""), std::nullopt, sh); }),
              BF::Fehler(K::massstabUngueltig));
    // With a valid scale the source's ending decides: OBJ can be written by a conversion but is
    // not taken as a reference.
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Haus.obj", 1000, std::nullopt, sh); }),
              BF::Fehler(K::ungueltigeQuelle, "Haus.obj"));
}

// The conversion script lies beside the target under a name of its own and stays there after the run.
// After a Blender run that failed, or one that could not start, the read-back's folder stays.
TEST(BlenderFormate, RueckwegOrdnerBleibtNachGescheitertemLauf) {
    const auto ordner = frischerOrdner("rueckweg");
    // TMPDIR points at this empty folder during the test, so the folders that the read-back makes
    // can be counted without those of other programs.
    const fs::path temp = ordner / "temp";
    fs::create_directories(temp);
    const char* alt = std::getenv("TMPDIR");
    // Copied into a string before setenv, because the pointer from getenv may no longer hold the
    // old value after the variable changes.
    const std::optional<std::string> altWert = alt ? std::optional<std::string>(alt) : std::nullopt;
    ::setenv("TMPDIR", temp.c_str(), 1);
    schreibe(ordner / "Haus.glb", glbMit(R"({"asset":{"version":"2.0"}})"));
    const auto leserOrdner = [&] {
        std::vector<fs::path> liste;
        for (const auto& e : fs::directory_iterator(temp))
            if (e.path().filename().string().starts_with("kelvocad-rueckweg-")) liste.push_back(e.path());
        return liste;
    };
    const auto blender = falscherBlender(ordner, "echo kaputt >&2; exit 1");
    // Only the kind is compared, so the test does not depend on what else the error carries.
    EXPECT_EQ(fehlerVon([&] { BF::referenzLesen(ordner / "Haus.glb", 1000, std::nullopt, blender); }).kind,
              BF::Fehler::Kind::einlesenFehlgeschlagen);
    auto liste = leserOrdner();
    // ASSERT rather than EXPECT, since the next lines index into the list.
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(liste[0] / "leser.py"));
    // Back to no folders, so the count of one further down can only come from the second run.
    fs::remove_all(liste[0]);
    // A Blender that cannot be started: the platform's start error, and the folder stays too.
    const fs::path ohneDeuter = ordner / "blender-ohne-deuter.sh";
    // The file exists and is executable, but its interpreter does not exist. The failure therefore
    // comes from starting the process and not from looking for the file.
    schreibe(ohneDeuter, "#!/nicht/da/sh\n");
    fs::permissions(ohneDeuter, fs::perms::owner_all);
    EXPECT_ANY_THROW(BF::referenzLesen(ordner / "Haus.glb", 1000, std::nullopt, ohneDeuter.string()));
    EXPECT_EQ(leserOrdner().size(), 1u);
    // The environment belongs to the whole test process, so later tests need the old state back,
    // including "not set" as distinct from empty.
    if (altWert)
        ::setenv("TMPDIR", altWert->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(BlenderFormate, KonvertierungsskriptBleibtNebenDemZiel) {
    const auto ordner = frischerOrdner("skriptort");
    schreibe(ordner / "Haus.glb", "glb");
    // The loop leaves the last argument, the target, in ziel. The fourth argument is the script's
    // path, which is noted in a file for the comparison at the end, and the target gets one
    // complete OBJ line.
    const auto blender =
        falscherBlender(ordner, "for a; do ziel=$a; done\n"
                                "printf '%s' \"$4\" > '" +
                                    (ordner / "skriptpfad.txt").string() + "'\nprintf 'o x\\n' > \"$ziel\"");
    fs::create_directories(ordner / "aus");
    const fs::path ziel = ordner / "aus" / "Haus.obj";
    ASSERT_EQ(BF::konvertieren(ordner / "Haus.glb", ziel, BF::ExportFormat::obj, blender), ziel);
    std::vector<fs::path> skripte;
    for (const auto& e : fs::directory_iterator(ordner / "aus"))
        if (e.path() != ziel) skripte.push_back(e.path());
    ASSERT_EQ(skripte.size(), 1u);
    const std::string name = skripte[0].filename().string();
    EXPECT_TRUE(name.starts_with("kelvocad-konvertieren-")) << name;
    // The prefix, eight varying characters and ".py": 22 + 8 + 3 = 33 characters.
    EXPECT_EQ(name.size(), std::string("kelvocad-konvertieren-").size() + 8 + 3) << name;
    EXPECT_TRUE(name.ends_with(".py")) << name;
    EXPECT_EQ(lies(skripte[0]), BF::konvertierenSkript(BF::ExportFormat::obj));
    EXPECT_EQ(fs::path(lies(ordner / "skriptpfad.txt")), fs::absolute(skripte[0]));
}

TEST(BlenderFormate, SkripteImportierenUsdNurFuerUsdz) {
    EXPECT_EQ(BF::konvertierenSkript(BF::ExportFormat::fbx).find("pxr"), std::string::npos);
    EXPECT_EQ(BF::konvertierenSkript(BF::ExportFormat::obj).find("pxr"), std::string::npos);
    EXPECT_NE(BF::konvertierenSkript(BF::ExportFormat::usdz).find("from pxr import UsdUtils"),
              std::string::npos);
    EXPECT_NE(BF::konvertierenSkript(BF::ExportFormat::obj).find("bpy.ops.wm.obj_export(filepath=ziel)"),
              std::string::npos);
    // Format names are matched in lower case only, unlike the endings of files.
    EXPECT_EQ(BF::formatAus("FBX"), std::nullopt);
    EXPECT_EQ(BF::formatAus("usdz"), BF::ExportFormat::usdz);
    // Numbers come out as Python's repr writes them: a whole number keeps its ".0" and a small
    // exponent has two digits.
    EXPECT_EQ(BF::zahlText(1000), "1000.0");
    EXPECT_EQ(BF::zahlText(25.4), "25.4");
    EXPECT_EQ(BF::zahlText(1e-7), "1e-07");
}

TEST(BlenderFormate, LeserAntwort) {
    using K = BF::Fehler::Kind;
    const fs::path q = "/a/b/Haus.neu.glb";
    const std::string gut = R"({"objekte": 1, "positionen": [1, 2, 3], "normalen": [0, 0, 1]})";
    // Lines before the marker are skipped, and the first marked line counts: the later one with an
    // empty object would lack every field.
    const auto r = BF::referenzAusAusgabe("Blender 3.4\nKELVOCAD_MESCH " + gut + "\nKELVOCAD_MESCH {}\n", q,
                                          25.4, std::nullopt);
    // Only the last ending is removed, so the inner dot stays in the name.
    EXPECT_EQ(r.name, "Haus.neu");
    EXPECT_EQ(r.quelle, "Haus.neu.glb");
    EXPECT_EQ(r.quelleURL, "/a/b/Haus.neu.glb");
    // The positions stay 1, 2, 3 although the scale is 25.4: the scale is recorded beside them and
    // not multiplied in here.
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
    // The fractional count is reported although the lists are empty too, so the shape of the
    // answer is checked before its content.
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
    // EXPECT_ANY_THROW accepts every type, so a second call is needed to rule out our own error
    // class.
    try {
        BF::referenzAusAusgabe(R"(KELVOCAD_MESCH {"objekte": 1, "posi)", q, 1, std::nullopt);
    } catch (const BF::Fehler&) {
        ADD_FAILURE();
    } catch (...) {
    }
}

// A corner beyond the model's limit (1000 km from zero, in millimetres after the scale) refuses the whole
// reference; the limit itself is within.
TEST(BlenderFormate, LeserAntwortJenseitsDerGrenze) {
    const fs::path q = "/a/Haus.glb";
    const auto antwort = [](const std::string& positionen) {
        return "KELVOCAD_MESCH {\"objekte\": 1, \"positionen\": [" + positionen +
               "], \"normalen\": [0, 0, 1]}";
    };
    // The scale of 1000 must not be applied again: 1e9 would become 1e12 and be refused, yet it is
    // accepted and returned unchanged.
    EXPECT_EQ(BF::referenzAusAusgabe(antwort("1e9, -1e9, 0"), q, 1000, std::nullopt).positionen,
              (std::vector<double>{1e9, -1e9, 0}));
    // The values cover all three axes and both signs. The first is 1 mm too far, the second 100
    // mm; the last is finite as a double but too large for a float.
    for (const char* p : {"0, 0, 1000000001", "-1.0000001e9, 0, 0", "0, 7.588e34, 0", "1e308, 0, 0"})
        EXPECT_EQ(fehlerVon([&] { BF::referenzAusAusgabe(antwort(p), q, 1000, std::nullopt); }),
                  BF::Fehler(BF::Fehler::Kind::ausserhalbDesModells, "Haus.glb"))
            << p;
}

TEST(BlenderFormate, EinordnenUndFensterbefehl) {
    const CADMeshReferenz a(UUID::generate(), "Referenz", "x.glb", {}, {}, std::nullopt, std::nullopt,
                            std::vector<std::uint8_t>{1}, "CC");
    const CADMeshReferenz b(UUID::generate(), "Referenz", "x.glb", {}, {}, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt);
    const CADMeshReferenz c(UUID::generate(), "Referenz", "y.glb", {}, {}, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt);
    CADMeshReferenz neu(UUID::generate(), "Neu", "x.glb", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    // Both a and b have the new reference's source. Only the first match is replaced: it keeps its
    // place and id, while name, licence and foreign file come from the new one, even where that
    // has none.
    const auto liste = BF::einordnen(neu, {a, b, c});
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].id, a.id);
    EXPECT_EQ(liste[0].name, "Neu");
    EXPECT_FALSE(liste[0].lizenz);
    EXPECT_FALSE(liste[0].fremddatei);
    EXPECT_EQ(liste[1], b);
    // Without a match the reference goes to the end under its own id.
    neu.quelle = "z.glb";
    EXPECT_EQ(BF::einordnen(neu, {a}).back().id, neu.id);

    EXPECT_EQ(BF::guiOeffnenBefehl("/p/x.blend", std::string("/usr/bin/blender")),
              (std::vector<std::string>{"/usr/bin/blender", "/p/x.blend"}));
    // An empty Blender path leaves the opening to the desktop's default program.
    EXPECT_EQ(BF::guiOeffnenBefehl("/p/x.blend", std::string()),
              (std::vector<std::string>{"xdg-open", "/p/x.blend"}));
}

namespace blender_formate_tests {

// Lowest byte first: 7400 is 0x1CE8, so four bytes give E8 1C 00 00. At most eight bytes, since a
// shift by 64 or more is undefined.
std::string le(std::uint64_t wert, int bytes) {
    std::string t;
    for (int i = 0; i < bytes; ++i)
        t += static_cast<char>((wert >> (8 * i)) & 0xFF);
    return t;
}

// A binary FBX as the format lays it out: header with version, nodes, and the footer that repeats the
// version before 120 zero bytes and the fixed closing bytes.
std::string fbx() {
    const std::string schluss("\xf8\x5a\x8c\x6a\xde\xf5\xd9\x7e\xec\xe9\x0c\xe3\x75\x8f\x29\x0b", 16);
    // The explicit length 23 is needed because the literal contains zero bytes, at which a plain
    // conversion would stop. The thousand filler bytes are no real nodes.
    return std::string("Kaydara FBX Binary  \0\x1a\0", 23) + le(7400, 4) + std::string(1000, 'k') +
           le(7400, 4) + std::string(120, '\0') + schluss;
}

// USD's binary form: 88-byte start with the offset of the table of contents, two sections, the table
// (count, then per section a 16-byte name, start and size).
std::string usdc(std::uint64_t tabelleAngabe, std::uint64_t zweiterAnfang = 104) {
    // Each entry takes 16 + 8 + 8 = 32 bytes.
    const auto abschnitt = [](std::string name, std::uint64_t von, std::uint64_t groesse) {
        name.resize(16, '\0');
        return name + le(von, 8) + le(groesse, 8);
    };
    std::string kopf = std::string("PXR-USDC") + std::string("\0\x08\0\0\0\0\0\0", 8) + le(tabelleAngabe, 8);
    kopf.resize(88, '\0');
    // The sections fill bytes 88 to 104 and 104 to 120, so the table starts at 120. With 8 + 2 *
    // 32 bytes it ends at 192, the file's size.
    return kopf + std::string(16, 't') + std::string(16, 'p') + le(2, 8) + abschnitt("TOKENS", 88, 16) +
           abschnitt("PATHS", zweiterAnfang, 16);
}

} // namespace blender_formate_tests

// What Blender's exporters leave on a full disk: files cut anywhere, or empty.
TEST(BlenderFormate, ZieldateiNurVollstaendigNachIhremFormat) {
    using namespace blender_formate_tests;
    using F = BF::ExportFormat;
    const auto ordner = frischerOrdner("vollstaendig");
    const std::string ganzesFbx = fbx();
    const std::string ganzesUsdc = usdc(120);
    // The cut at 182 bytes falls in the table's last entry, and the cut at 120 leaves no table at
    // all. A second section from 110 would run to 126, past the table's start at 120.
    const struct {
        const char* was;
        F format;
        std::string inhalt;
        bool ganz;
    } faelle[] = {
        {"fbx", F::fbx, ganzesFbx, true},
        {"fbx ohne letztes Byte", F::fbx, ganzesFbx.substr(0, ganzesFbx.size() - 1), false},
        {"fbx halb", F::fbx, ganzesFbx.substr(0, 600), false},
        {"fbx leer", F::fbx, "", false},
        {"obj", F::obj, "o Wand\nv 0 0 0\n", true},
        {"obj in einer vt-Zeile geschnitten", F::obj, "o Wand\nv 0 0 0\nvt 0.5", false},
        {"obj leer", F::obj, "", false},
        {"usdc", F::usd, ganzesUsdc, true},
        {"usdc ohne Ende der Tabelle", F::usd, ganzesUsdc.substr(0, ganzesUsdc.size() - 10), false},
        {"usdc ohne Tabelle", F::usd, ganzesUsdc.substr(0, 120), false},
        {"usdc, Anfang nie nachgetragen", F::usd, usdc(0), false},
        {"usdc, Abschnitt in der Tabelle", F::usd, usdc(120, 110), false},
        {"usda", F::usd, "#usda 1.0\n(\n    defaultPrim = \"Haus\"\n)\n", true},
        {"usda geschnitten", F::usd, "#usda 1.0\n(\n    defaultPrim = \"Ha", false},
    };
    for (const auto& f : faelle) {
        // The name has no ending, so the format passed in decides how the content is judged.
        const fs::path datei = ordner / "ziel";
        schreibe(datei, f.inhalt);
        EXPECT_EQ(BF::zieldateiVollstaendig(datei, f.format), f.ganz) << f.was;
    }
    // A missing file counts as incomplete and does not throw.
    EXPECT_FALSE(BF::zieldateiVollstaendig(ordner / "fehlt.obj", F::obj));

    // USDZ is a ZIP archive: written by Python's zipfile, whole, cut, and without entries.
    if (!testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3");
    const fs::path usdz = ordner / "haus.usdz", leer = ordner / "leer.usdz";
    // The entry's content is only repeated filler, so a whole archive passes on its ZIP structure.
    // The second archive is valid ZIP but has no entries, and that is refused.
    ASSERT_EQ(
        std::system(("python3 -c \"import sys, zipfile\n"
                     "with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('Haus.usdc', 'PXR-USDC' * 64)\n"
                     "zipfile.ZipFile(sys.argv[2], 'w').close()\" '" +
                     usdz.string() + "' '" + leer.string() + "'")
                        .c_str()),
        0);
    EXPECT_TRUE(BF::zieldateiVollstaendig(usdz, F::usdz));
    EXPECT_FALSE(BF::zieldateiVollstaendig(leer, F::usdz));
    const std::string ganz = lies(usdz);
    // The end record of a ZIP without a comment is 22 bytes long, so losing ten bytes cuts into
    // it.
    schreibe(usdz, ganz.substr(0, ganz.size() - 10));
    EXPECT_FALSE(BF::zieldateiVollstaendig(usdz, F::usdz));
}
