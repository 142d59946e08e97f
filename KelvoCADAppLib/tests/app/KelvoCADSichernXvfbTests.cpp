// A document replaced under its name while the program has it open, on a real X server under a real
// window manager: another program renames a copy of a second document over the opened file, the user
// draws a wall and presses Ctrl+S. The save is refused with a message that says why, the other
// document stays byte for byte, and the drawn wall stays in the program, still unsaved. The program
// is the probe, whose report tells the wall count, whether the document is changed and what an
// open alert says.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvocad_sichern_xvfb_tests {

namespace fs = std::filesystem;
using namespace kelvo::cad;

void dokumentSichern(const fs::path& datei, const std::string& titel, int waende) {
    CADWerkzeugController c;
    for (int i = 0; i < waende; ++i)
        kelvo::app::test::testWand(c, {0, 1000.0 * i}, {4000, 1000.0 * i});
    auto d = c.dokument();
    d.titel = titel;
    CADDocumentStore::save(d, datei, nullptr, CADVersion::current);
}

// The steps print "schritt N ok" as they pass; the first failure ends the script with its reason.
constexpr const char* ablauf = R"sh(
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
fehler() { echo "fehler: $1"; cat "$D/bericht.txt"; exit 1; }

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
KELVO_PROBE_NEU=1 "$PROBE" > "$D/probe.log" 2>&1 & P=$!
warte 'fenster=$(xdotool search --onlyvisible --name "^KelvoCAD$" 2>/dev/null | head -n 1); [ -n "$fenster" ]' 120 ||
  fehler "no main window"

# 1. The document handed to the running program.
"$KELVOCAD" "$DATEI" > "$D/zweiter.log" 2>&1
warte 'bericht "^sitzung A" && bericht "^waende 1$" && bericht "^geaendert 0"' 120 || fehler "A is not shown"
echo "schritt 1 ok"

# 2. Another program puts a copy of B under A's name; then a wall is drawn.
cp "$ANDERES" "$D/kopie.tmp" && mv "$D/kopie.tmp" "$DATEI"
touch "$D/wand"
warte 'bericht "^waende 2$" && bericht "^geaendert 1"' 60 || fehler "no wall drawn"
echo "schritt 2 ok"

# 3. Ctrl+S: an alert that names the file, and nothing written.
xdotool mousemove --window "$fenster" 1 1; ruhe
vorn "$fenster"; xdotool key ctrl+s
warte 'bericht "^meldung "' 60 || fehler "no alert"
grep '^meldung ' "$D/bericht.txt"
cmp -s "$DATEI" "$ANDERES" || fehler "the file put under the name was written over"
echo "schritt 3 ok"

# 4. The alert answered: the wall stays, still unsaved.
vorn; xdotool key Return
warte '! bericht "^meldung "' 60 || fehler "the alert stays"
bericht "^waende 2$" && bericht "^geaendert 1" || fehler "the edit is gone"
cmp -s "$DATEI" "$ANDERES" || fehler "written after the alert"
echo "schritt 4 ok"

kill -KILL $P; wait $P 2>/dev/null
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

TEST(KelvoCADSichernXvfb, ADocumentReplacedUnderItsNameIsNotWrittenOver) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox", "cmp"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-sichern-ersetzt");
    fs::create_directories(ordner / "home");
    const fs::path a = ordner / "A.qvcad", b = ordner / "B.qvcad";
    dokumentSichern(a, "A", 1);
    dokumentSichern(b, "B", 3);
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ablauf;
    }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT='" +
        (ordner / "bericht.txt").string() + "' KELVO_PROBE_WAND='" + (ordner / "wand").string() +
        "' DATEI='" + a.string() + "' ANDERES='" + b.string() +
        "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log");
    };
    for (int schritt = 1; schritt <= 4; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    // The reason in the run's language (C: English), naming the name and the file opened.
    EXPECT_NE(text.find("meldung The document could not be saved"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("“A.qvcad”"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

} // namespace kelvocad_sichern_xvfb_tests
