// One QApplication for every test of this program. Before it starts, a variable test font is made
// with fontTools and fontconfig is pointed at a private configuration that adds its folder.
#include "KelvoUI/qt/tests/text/TextTestSchrift.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo::ui::test {

namespace {

// Turns true in the last step of schriftMachen, so a failed run of the script leaves it false. As
// a local static it is ready whenever it is first asked for.
bool& schriftDa() {
    static bool da = false;
    return da;
}

// Takes the output path and the family name as arguments. The axis tuples give tag, minimum,
// default, maximum and name, and the editor tests count on these numbers: GRAD from -200 to 150 is
// expected as a slider from -200000 to 150000.
constexpr const char* skript = R"(import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(['.notdef', 'A'])
fb.setupCharacterMap({0x41: 'A'})
pen = TTGlyphPen(None)
pen.moveTo((100, 0)); pen.lineTo((100, 700)); pen.lineTo((500, 700)); pen.lineTo((500, 0)); pen.closePath()
fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'A': pen.glyph()})
fb.setupHorizontalMetrics({'.notdef': (600, 0), 'A': (600, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': sys.argv[2], 'styleName': 'Regular'})
fb.setupOS2()
fb.setupPost()
fb.setupFvar([('wght', 100, 400, 900, 'Weight'), ('opsz', 8, 12, 72, 'Optical size'),
              ('GRAD', -200, 0, 150, 'Grade'), ('KRVE', 0, 50.5, 100, 'Kurve')], [])
fb.setupGvar({})
fb.save(sys.argv[1])
)";

void schriftMachen() {
    namespace fs = std::filesystem;
    // The font's folder goes when the program ends.
    static const kelvo::testwerkzeuge::TempOrdner schriftOrdner("kelvo-text-tests");
    const fs::path& ordner = schriftOrdner.path;
    { std::ofstream(ordner / "machen.py") << skript; }
    // The script's stream is closed at the end of its own statement, so Python finds the whole
    // text on disk. The family goes in without quotes and must stay free of spaces, or argv[2]
    // would hold its first word alone.
    const std::string befehl = "/usr/bin/python3 '" + (ordner / "machen.py").string() + "' '" +
                               (ordner / "KelvoAchsenTest.ttf").string() + "' " + testFontFamily +
                               " >/dev/null 2>&1";
    // Leaving here keeps FONTCONFIG_FILE untouched, so fontconfig is not pointed at a
    // configuration without its font.
    if (std::system(befehl.c_str()) != 0) return;
    std::ofstream(ordner / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        << "  <dir>" << ordner.string() << "</dir>\n  <cachedir>" << (ordner / "cache").string()
        << "</cachedir>\n"
        // A family that is not installed, which fontconfig answers with the variable test font.
        << "  <alias binding=\"same\"><family>" << testSubstitutedFamily << "</family><prefer><family>"
        << testFontFamily << "</family></prefer></alias>\n</fontconfig>\n";
    // Must be set before fontconfig loads its configuration; child processes inherit it too, which
    // the fc-match test relies on.
    setenv("FONTCONFIG_FILE", (ordner / "fonts.conf").c_str(), 1);
    schriftDa() = true;
}

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new OffscreenTestUmgebung(
        "offscreen", "KelvoUITextTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            // LC_ALL outranks LANG and the other LC_ variables, so the machine's locale does not
            // decide how the tests run.
            setenv("LC_ALL", "C", 1);
            schriftMachen();
        },
        [] { L10n::setOverrideLanguage(AppLanguage::en); }));

} // namespace

// Answers false until the environment has been set up, so it is of use inside tests but not in
// static initialisers.
bool testFontAvailable() {
    return schriftDa();
}

} // namespace kelvo::ui::test
