// The plan work area end to end on a real X server with a fresh profile: a new document, the work
// area chosen from the View menu, the first sheet made with its button, saved through the save panel
// and quit. Python's zipfile judges the file.
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace plan_bereich_xvfb_tests {

namespace fs = std::filesystem;

// The app is driven from outside: a shell script is written, run against the app by
// xvfbProbeAblauf, and its output, the saved file and the sheet stored in it are then judged.
TEST(PlanBereichXvfb, ErstesBlattAusDemAnsichtMenueWirdGespeichert) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "python3"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::app::test::XvfbOrdner platz("planbereich");
    const fs::path& ordner = platz.pfad();
    const std::string datei = (ordner / "Plan.qvcad").string();
    {
        std::ofstream skript(ordner / "ablauf.sh");
        // Positions come from bericht.txt: a line "planAnlegen 300 200" makes punkt return "300
        // 200", which klick splits into x and y. An empty answer means the control is not
        // reported. The script therefore waits for a name before clicking it, and after
        // planAnlegen waits until that name is gone. A wait for a control that runs out prints the
        // report, stops the app and exits 1.
        skript << R"sh(set -u
D="$1"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
)sh" << kelvo::app::test::xvfbSkriptFunktionen
               << R"sh(xdotool windowsize --sync "$fenster" 1600 1000; ruhe
punkt() { grep "^$1 " "$D/bericht.txt" 2>/dev/null | head -n 1 | cut -d' ' -f2-; }
klick() { set -- $1; vorn; xdotool mousemove --window "$fenster" "$1" "$2"; ruhe; xdotool click 1; ruhe; }
warte '[ -n "$(punkt menueAnsicht)" ]' 40 || { cat "$D/bericht.txt"; kill -TERM $P; exit 1; }
klick "$(punkt menueAnsicht)"
warte '[ -n "$(punkt ansichtPlan)" ]' 40 || { cat "$D/bericht.txt"; kill -TERM $P; exit 1; }
ziel=$(punkt ansichtPlan)
set -- $ziel; xdotool mousemove --window "$fenster" "$1" "$2"; ruhe; xdotool click 1; ruhe
warte '[ -n "$(punkt planAnlegen)" ]' 40 || { cat "$D/bericht.txt"; kill -TERM $P; exit 1; }
klick "$(punkt planAnlegen)"
warte '[ -z "$(punkt planAnlegen)" ]' 40 || { cat "$D/bericht.txt"; kill -TERM $P; exit 1; }
sichern "$DATEI"
vorn; xdotool key ctrl+q
warte '! kill -0 $P 2>/dev/null' 120 || { echo "still running"; kill -TERM $P; }
wait $P; echo "ende $?"
)sh";
    }
    const std::string text = kelvo::app::test::xvfbProbeAblauf(ordner, datei);
    // The number after "ende" is the app's own exit status from wait; a script that gave up on a
    // control ends before this line.
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    // One line is printed per sheet, so the single expected line also proves that exactly one
    // sheet was saved and that it is the active one.
    const std::string blaetter = kelvo::app::test::dokumentAbfrage(
        datei, "for b in d.get('plaene', []):\n"
               "  e=b['einstellungen']\n"
               "  print(e['blattformat'], e['ausrichtung'], b['id'] == d.get('aktiverPlanId'))");
    EXPECT_EQ(blaetter, "a4 quer True\n") << text;
}

} // namespace plan_bereich_xvfb_tests
