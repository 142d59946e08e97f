// A document replaced under its name, or renamed away, while the program has it open, on a real X
// server under a real window manager: another program renames a copy of a second document over the
// opened file (or moves the file away, beside it or into a trash folder), the user draws a wall and
// presses Ctrl+S. The save is refused with a message that says why, the files stay byte for byte,
// and the drawn wall stays in the program, still unsaved. The program is the probe, whose report
// tells the wall count, whether the document is changed and what an open alert says.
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

# 2. Another program does $EINGRIFF (puts a copy of B under A's name, or moves A away); then a wall
# is drawn. $UNVERAENDERT holds while nothing was written.
eval "$EINGRIFF"
touch "$D/wand"
warte 'bericht "^waende 2$" && bericht "^geaendert 1"' 60 || fehler "no wall drawn"
echo "schritt 2 ok"

# 3. Ctrl+S: an alert that names the file, and nothing written.
xdotool mousemove --window "$fenster" 1 1; ruhe
vorn "$fenster"; xdotool key ctrl+s
warte 'bericht "^meldung "' 60 || fehler "no alert"
grep '^meldung ' "$D/bericht.txt"
eval "$UNVERAENDERT" || fehler "written after the change under the name"
echo "schritt 3 ok"

# 4. The alert answered: the wall stays, still unsaved.
vorn; xdotool key Return
warte '! bericht "^meldung "' 60 || fehler "the alert stays"
bericht "^waende 2$" && bericht "^geaendert 1" || fehler "the edit is gone"
eval "$UNVERAENDERT" || fehler "written after the alert"
echo "schritt 4 ok"

kill -KILL $P; wait $P 2>/dev/null
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

// The script's run over A (one wall) and B (three walls) in a fresh folder, with `eingriff` as what
// another program does to A and `unveraendert` as the shell test that nothing was written; the steps
// passed and the alert's text.
void sichernNach(const std::string& eingriff, const std::string& unveraendert) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox", "cmp"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-sichern-ersetzt");
    fs::create_directories(ordner / "home");
    fs::create_directories(ordner / "Trash" / "files");
    const fs::path a = ordner / "A.qvcad", b = ordner / "B.qvcad";
    dokumentSichern(a, "A", 1);
    dokumentSichern(b, "B", 3);
    fs::copy_file(a, ordner / "A.original");
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ablauf;
    }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT='" +
        (ordner / "bericht.txt").string() + "' KELVO_PROBE_WAND='" + (ordner / "wand").string() +
        "' DATEI='" + a.string() + "' ANDERES='" + b.string() + "' EINGRIFF='" + eingriff +
        "' UNVERAENDERT='" + unveraendert + "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" +
        (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    const auto protokoll = [&] {
        return eingriff + "\n" + text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log");
    };
    for (int schritt = 1; schritt <= 4; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    // The reason in the run's language (C: English), naming the file opened.
    EXPECT_NE(text.find("meldung The document could not be saved"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("“A.qvcad”"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

TEST(KelvoCADSichernXvfb, ADocumentReplacedUnderItsNameIsNotWrittenOver) {
    sichernNach(R"(cp "$ANDERES" "$D/kopie.tmp" && mv "$D/kopie.tmp" "$DATEI")",
                R"(cmp -s "$DATEI" "$ANDERES")");
}

// Moved away, the document lives on under its new name: a save under the old one would split it.
TEST(KelvoCADSichernXvfb, ADocumentRenamedAwayOrTrashedIsNotSavedAnew) {
    for (const std::string weg : {"$D/A.weg", "$D/Trash/files/A.qvcad"})
        sichernNach("mv \"$DATEI\" \"" + weg + "\"",
                    "[ ! -e \"$DATEI\" ] && cmp -s \"" + weg + "\" \"$D/A.original\"");
}

} // namespace kelvocad_sichern_xvfb_tests
