// A drawing handed to the program on its command line, on a real X server: the import's tab and its
// loss alert, then saved through the save panel and quit; kelvocad-cli and Python's zipfile read the
// saved file.
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fremdformat_xvfb_tests {

namespace fs = std::filesystem;

// Makes a small drawing, writes the session script, runs the program under it and then reads the
// saved file in two ways: through kelvocad-cli and straight from the zip.
TEST(CADFremdformatXvfb, DXFVonDerBefehlszeileGesichert) {
    for (const char* werkzeug : {"Xvfb", "xdotool"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    // The package's folder is looked up because the drawing is made with /usr/bin/python3, which
    // finds modules there; another python3 earlier in the PATH would not tell whether that one has
    // ezdxf.
    if (!fs::exists("/usr/lib/python3/dist-packages/ezdxf")) KELVO_WERKZEUG_FEHLT("python3-ezdxf missing");
    // A new UUID for each run keeps parallel runs apart and leaves the folder of an earlier failed
    // run untouched.
    const fs::path ordner =
        fs::temp_directory_path() / ("kelvo-import-" + kelvo::UUID::generate().lowercaseString());
    fs::create_directories(ordner / "home");
    // The upper-case ending checks that the format is recognised whatever its case. The stem
    // "Plan" is the title expected at the end.
    const fs::path dxf = ordner / "Plan.DXF";
    // Three lines forming a triangle and one hatch. The shell takes the script in double quotes,
    // so the Python text uses single quotes only.
    kelvo::testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import ezdxf\n"
        "d = ezdxf.new('R2000'); m = d.modelspace()\n"
        "m.add_line((0, 0), (4000, 0)); m.add_line((4000, 0), (4000, 3000)); m.add_line((4000, 3000), (0, "
        "0))\n"
        "h = m.add_hatch(color=2); h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)\n"
        "d.saveas('" +
        dxf.string() + "')\"");
    // The output of the Python call is not kept, so the file's existence is the sign that it
    // worked; without it the session would have nothing to open.
    ASSERT_TRUE(fs::exists(dxf));
    const fs::path datei = ordner / "Plan.qvcad";
    {
        // The block closes the stream, which writes the script out in full before the shell reads
        // it.
        std::ofstream s(ordner / "ablauf.sh");
        // The raw string needs its own delimiter, as the script itself contains a closing
        // parenthesis followed by a quote. The shared functions go in before the loop that calls
        // them. The loop ends when the alert has been answered, the main window is known and 20
        // passes in a row found no dialog, which takes at least 2 s at 0.1 s each; any dialog sets
        // that count back to 0. After 240 s it ends in any case.
        s << R"sh(set -u
D="$1"
"$KELVOCAD" "$PLAN" > "$D/kelvocad.log" 2>&1 & P=$!
# The loss alert may come before the main window shows, so neither is waited for alone.
fenster=""
)sh" << kelvo::app::test::xvfbSkriptFunktionen
          << R"sh(# The loss alert is answered with Return; anything else that opens first (the start assistant of a
# fresh profile) is closed with Escape. With both open, the one holding the focus is answered first. A
# key is sent once and the dialog given time to close: a second Return to an alert already closing
# would reach the assistant and make its sample project. A dialog that stays open after its key is
# blocked by a later one (both are modal; the later may lie beneath): the other is raised and answered
# first, then the blocked one again.
sichtbar() { xdotool search --onlyvisible --name '.+' 2>/dev/null | grep -qx "$1"; }
weg() { ! sichtbar "$1"; }
andererDialog() {
  for w in $(xdotool search --onlyvisible --name '.+' 2>/dev/null); do
    [ "$w" != "$fenster" ] && [ "$w" != "$stumm" ] && echo "$w"
  done | tail -n 1
}
gesehen=0; ruhig=0; stumm=""; bis=$(($(date +%s) + 240))
while [ "$(date +%s)" -lt $bis ] && { [ $gesehen -eq 0 ] || [ $ruhig -lt 20 ] || [ -z "$fenster" ]; }; do
  kill -0 $P 2>/dev/null || { echo "ended before its window was answered"; break; }
  fenster=$(xdotool search --onlyvisible --name '^KelvoCAD' 2>/dev/null | head -n 1)
  d=$(xdotool getwindowfocus 2>/dev/null)
  if ! { [ -n "$d" ] && [ "$d" != "$fenster" ] && [ "$d" != "$stumm" ] && sichtbar "$d"; }; then
    d=$(andererDialog)
    if [ -z "$d" ] && [ -n "$stumm" ] && sichtbar "$stumm"; then d=$stumm; fi
    stumm=""
    [ -z "$d" ] || vorn "$d"
  fi
  if [ -n "$d" ]; then
    ruhig=0; name=$(xdotool getwindowname "$d" 2>/dev/null)
    echo "dialog: $name"
    case "$name" in
      "$VERLUST"*) antwort=Return ;;
      *) antwort=Escape ;;
    esac
    if taste "$d" $antwort && warte "weg $d" 10; then
      stumm=""
      [ $antwort = Return ] && { echo "verlust gesehen"; gesehen=1; }
    else
      stumm=$d
    fi
  else
    ruhig=$((ruhig+1)); sleep 0.1
  fi
done
xdotool getwindowname "$fenster"
sichern "$DATEI"
vorn; xdotool key ctrl+q
beende 120
wait $P; echo "ende $?"
)sh";
    }
    const std::string umgebung = kelvo::app::test::xvfbUmgebung(ordner / "home");
    // The alert's title in the language of the run (LANG=C: the English texts).
    const std::string verlust = "Not everything was carried over";
    // The script compares the alert's title as a prefix, so text after it does no harm. With a
    // different title the alert would get Escape, and the loop would run to its time limit. The
    // program's own output goes to kelvocad.log, so this text holds what the script and its tools
    // print.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + umgebung + " KELVOCAD=" KELVOCAD_PFAD " PLAN='" + dxf.string() + "' DATEI='" +
        datei.string() + "' VERLUST='" + verlust + "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" +
        (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    // Printed only once the alert has closed after Return, so it shows that the alert came and was
    // answered.
    EXPECT_NE(text.find("verlust gesehen\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    // The number is the program's exit status as wait returned it: 0 means that it ended normally
    // after Ctrl+Q.
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    // Stops here if nothing was saved, as the checks below all read this file.
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");

    const std::string gelesen = kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) +
                                                                     " lesen '" + datei.string() + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("ok")->boolValue(), std::optional<bool>(true)) << gelesen;
    // The import takes the title from the drawing's file name without its ending.
    EXPECT_EQ(*antwort.asObject()->get("titel")->stringValue(), "Plan") << gelesen;
    // Counts the lines in the zip's document.json directly, so the result does not depend on the
    // program's own reader.
    const std::string linien = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "print(len(d['linien']))\" '" +
        datei.string() + "'");
    // The three lines drawn above must all be there; the newline comes from Python's print.
    EXPECT_EQ(linien, "3\n") << text;
    // A failed run keeps its folder with script, log and files. A failed ASSERT above leaves the
    // test before this point, so the folder stays then too, without the message.
    if (::testing::Test::HasFailure())
        std::cout << "kept: " << ordner.string() << "\n";
    else
        fs::remove_all(ordner);
}

} // namespace fremdformat_xvfb_tests
