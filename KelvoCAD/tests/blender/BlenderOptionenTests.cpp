// Options, progress lines, the baked scene script and file names from titles.
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADRenderEngine.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;
namespace SB = kelvo::cad::CADBlenderSzenenBau;

// A picture size and the shader pair are made with both of their values.
static_assert(!std::is_default_constructible_v<CADBlenderBildgroesse>);
static_assert(!std::is_default_constructible_v<CADBlenderRenderOptionen::Eigenschaften>);

TEST(BlenderOptionen, RohwerteSindGenauUndGrossKleinEmpfindlich) {
    using O = CADBlenderRenderOptionen;
    // The match on the raw text is exact: one capital letter is enough for nullopt, so callers
    // must handle text that names no preset.
    EXPECT_EQ(O::presetAus("praesentation"), O::Preset::praesentation);
    EXPECT_EQ(O::presetAus("Praesentation"), std::nullopt);
    EXPECT_EQ(O::kameraAus("raumpunkt"), O::Kamera::raumpunkt);
    EXPECT_EQ(CADRenderEngineArten::ausRawValue("eevee"), CADRenderEngineArt::eevee);
    // "CYCLES" is the name the scene script writes for Blender, not a raw value of the enum, so it
    // must not parse here.
    EXPECT_EQ(CADRenderEngineArten::ausRawValue("CYCLES"), std::nullopt);
    EXPECT_EQ(CADRenderEngineArten::l10nKey(CADRenderEngineArt::zyklen), "cad.render.engine.zyklen");
}

// Preset, camera and engine have no default: every rendering names them.
static_assert(!std::is_default_constructible_v<CADBlenderRenderOptionen>);
static_assert(!std::is_default_constructible_v<CADBlenderRenderFortschritt>);

TEST(BlenderOptionen, AlleFelderInIhrerReihenfolge) {
    using O = CADBlenderRenderOptionen;
    // The arguments are positional, and schnelleOptionen fills the same six slots by position, so
    // a changed field order breaks both.
    const O o(O::Preset::gut, O::Kamera::raumpunkt, CADBlenderBildgroesse{800, 600}, 5,
              CADRenderEngineArt::eevee, "/x.py");
    EXPECT_EQ(o.preset, O::Preset::gut);
    EXPECT_EQ(o.kamera, O::Kamera::raumpunkt);
    EXPECT_EQ(o.aufloesung, (CADBlenderBildgroesse{800, 600}));
    EXPECT_EQ(o.turntable, 5);
    EXPECT_EQ(o.engine, CADRenderEngineArt::eevee);
    EXPECT_EQ(o.blenderSkript, "/x.py");
}

TEST(BlenderOptionen, AufloesungGleichheitUndMaterialwerte) {
    auto o = blendertest::schnelleOptionen();
    o.preset = CADBlenderRenderOptionen::Preset::gut;
    // schnelleOptionen leaves aufloesung empty, so the size comes from the preset; once a size is
    // set, as below, it wins over the preset.
    EXPECT_EQ(o.effektiveAufloesung(), (CADBlenderBildgroesse{1920, 1080}));
    o.aufloesung = CADBlenderBildgroesse{800, 600};
    EXPECT_EQ(o.effektiveAufloesung(), (CADBlenderBildgroesse{800, 600}));
    auto a = o, b = o;
    b.blenderSkript = "/x.py";
    EXPECT_NE(a, b);
    // Copying o again drops the script path, which leaves turntable as the only difference between
    // a and b.
    b = o;
    b.turntable = 0;
    EXPECT_NE(a, b);
    // A turntable count of 0 is a set value, yet it means no turntable.
    EXPECT_FALSE(b.mitTurntable());
    EXPECT_EQ(CADBlenderRenderOptionen::blenderEigenschaften("metall"),
              (CADBlenderRenderOptionen::Eigenschaften{0.35, 0.9}));
    for (const char* art : {"ohne", "holz", "putz", "beton"})
        EXPECT_EQ(CADBlenderRenderOptionen::blenderEigenschaften(art).metall, 0.0) << art;
}

TEST(BlenderFortschritt, Zeilen) {
    struct Fall {
        const char* zeile;
        std::optional<CADBlenderRenderFortschritt> erwartet;
    };
    // The marker must open the line and be followed by a space. Of the words after it, those that
    // aren't integers are dropped, and exactly two numbers must remain. 12345678901 fits in 64
    // bits and counts as a third number, so that line gives nullopt; 99999999999999999999 doesn't
    // fit, is dropped like a word, and leaves 1 and 2.
    const Fall faelle[] = {
        {"KELVOCAD_FORTSCHRITT 3 24", CADBlenderRenderFortschritt{3, 24}},
        {"KELVOCAD_FORTSCHRITT a 1 b 2", CADBlenderRenderFortschritt{1, 2}},
        {"KELVOCAD_FORTSCHRITT  +1   -2", CADBlenderRenderFortschritt{1, -2}},
        {"KELVOCAD_FORTSCHRITT 3", std::nullopt},
        {"KELVOCAD_FORTSCHRITT 1 2 3", std::nullopt},
        {"KELVOCAD_FORTSCHRITT 1 2 12345678901", std::nullopt},
        {"KELVOCAD_FORTSCHRITT 3000000000 3000000001", CADBlenderRenderFortschritt{3000000000, 3000000001}},
        {"KELVOCAD_FORTSCHRITT 1 2 99999999999999999999", CADBlenderRenderFortschritt{1, 2}},
        {"KELVOCAD_FORTSCHRITT3 24", std::nullopt},
        {"Fra:1 KELVOCAD_FORTSCHRITT 3 24", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SB::fortschrittAusZeile(f.zeile), f.erwartet) << f.zeile;
}

TEST(BlenderSzenenSkript, BacktWerteEinUndIstGueltigesPython) {
    auto o = blendertest::schnelleOptionen();
    o.aufloesung = CADBlenderBildgroesse{10, 5};
    auto s = SB::szenenSkript(o);
    // Sides of 10 and 5 are both raised to 16. The newline in the searched text matters: without
    // it, 160 would match too.
    EXPECT_NE(s.find("resolution_x = 16\n"), std::string::npos);
    EXPECT_NE(s.find("resolution_y = 16\n"), std::string::npos);
    EXPECT_NE(s.find("samples = 16\n"), std::string::npos);
    EXPECT_NE(s.find("\"KELVOCAD_KAMERA\", \"vogel\""), std::string::npos);
    EXPECT_NE(s.find("    elif False:\n"), std::string::npos);
    EXPECT_NE(s.find("engine = \"CYCLES\""), std::string::npos);
    // Fractions round to the nearest pixel: 1919.5 becomes 1920 and 1080.4 becomes 1080.
    o.aufloesung = CADBlenderBildgroesse{1919.5, 1080.4};
    o.preset = CADBlenderRenderOptionen::Preset::praesentation;
    o.engine = CADRenderEngineArt::eevee;
    s = SB::szenenSkript(o);
    EXPECT_NE(s.find("resolution_x = 1920\n"), std::string::npos);
    EXPECT_NE(s.find("resolution_y = 1080\n"), std::string::npos);
    EXPECT_NE(s.find("samples = 512\n"), std::string::npos);
    EXPECT_NE(s.find("    elif True:\n"), std::string::npos);
    EXPECT_NE(s.find("engine = \"BLENDER_EEVEE\""), std::string::npos);
    // Blender releases differ in which of the two EEVEE names they accept, so the script has to
    // carry both.
    EXPECT_NE(s.find("engine = \"BLENDER_EEVEE_NEXT\""), std::string::npos);
    // A marker left inside quotes would still be valid Python, so the compile step below wouldn't
    // notice it.
    for (const char* marke : {"@KAMERA@", "@ENGINE@", "@SAMPLES@", "@BREITE@", "@HOEHE@", "@ENTRAUSCHEN@"})
        EXPECT_EQ(s.find(marke), std::string::npos) << marke;

    // The folder is deleted with this variable, so it must stay in scope until Python has read the
    // file.
    const auto ordner = blendertest::frischerOrdner("skript");
    blendertest::schreibe(ordner / "s.py", s);
    if (!std::filesystem::exists("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3");
    // py_compile only compiles the script without running it, so modules it imports needn't be
    // installed.
    const std::string befehl = "/usr/bin/python3 -m py_compile '" + (ordner / "s.py").string() + "'";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
}

TEST(BlenderSzenenBau, TitelWirdEinSichererDateiname) {
    // Separators and line breaks become underscores, and a leading dot or dash gets one in front:
    // "../x" turns into ".._x", then "_.._x". Empty, "." and ".." name no usable file and fall
    // back to "Modell".
    const std::pair<const char*, const char*> faelle[] = {
        {"Haus", "Haus"}, {"../x", "_.._x"},    {"a/b\\c", "a_b_c"},
        {"", "Modell"},   {"..", "Modell"},     {".", "Modell"},
        {"-o", "_-o"},    {"Haus 2", "Haus 2"}, {"Zeile\nzwei", "Zeile_zwei"},
    };
    for (const auto& [titel, name] : faelle)
        EXPECT_EQ(SB::dateiName(titel), name) << titel;
    // 300 characters are cut to 200, below the 255 bytes common file systems allow for a name,
    // which leaves room for an extension.
    const std::string lang(300, 'a');
    EXPECT_EQ(SB::dateiName(lang).size(), 200u);
}
