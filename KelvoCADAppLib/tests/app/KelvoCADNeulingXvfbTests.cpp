// A newcomer's first minutes on a real X server under a real window manager (openbox), with a fresh
// profile: the start assistant comes up above the main window with the keyboard focus and is answered by
// a key to whatever window has the focus; then a two-storey house handed over to the program, the upper
// storey made active, the ground floor hidden, and a click on the upper room where a ground-floor wall
// lies beneath it. The program is the probe, whose report tells where the storey buttons and the plan's
// origin lie and what is selected; every step waits for the report or the window it needs.
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvocad_neuling_xvfb_tests {

namespace fs = std::filesystem;
using namespace kelvo::cad;
using kelvo::UUID;

// The ground floor's wall runs through the middle of the upper storey's room, (2000, 1500).
void hausSichern(const fs::path& datei, std::size_t& eg, std::size_t& og) {
    // A new controller already brings an active storey and an active layer: the next lines use
    // both without a check, so the house is built onto them and not into an empty document.
    CADWerkzeugController c;
    // Taken before the second storey is added, so it stands for the first one whichever of the two
    // is active afterwards.
    const UUID unten = c.aktivesGeschoss()->id;
    // The axis runs along x = 2000 from y = -500 to y = 3500, so it passes the room's edges at y =
    // 0 and y = 3000 by 500 at each end. The script clicks (2000, 1500), half-way along it, in
    // steps 5 and 7; if the wall or the room moves, the 2000 and 1500 in the script have to move
    // with it.
    Wand w(UUID::generate(), unten, c.aktiveEbene()->id, {2000, -500}, {2000, 3500}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    const UUID oben = c.geschossAnlegen("OG", std::nullopt)->id;
    // The corners span 4000 by 3000, which puts the middle at (2000, 1500). The room takes its
    // layer from the wall, so the two differ by storey and not by layer: what step 7 sees after
    // the ground floor is hidden comes from the storey.
    Raum r(UUID::generate(), oben, w.ebeneId, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Oben", {}, 2500,
           {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    // Wall and room name their storey by id, so this comes after geschossAnlegen, when both
    // storeys are in the document.
    aendereDokument(c, [&](CADDocument& d) {
        d.waende.push_back(w);
        d.raeume.push_back(r);
    });
    const auto& geschosse = c.dokument().geschosse;
    // The script finds a storey's report line by its number, as in "geschoss 1 ...", and these
    // positions in the document's list are the numbers it is given. They are looked up by id, so
    // nothing here depends on whether the new storey was put before or after the first. An id that
    // is not found leaves the caller's value as it was.
    for (std::size_t i = 0; i < geschosse.size(); ++i) {
        if (geschosse[i].id == unten) eg = i;
        if (geschosse[i].id == oben) og = i;
    }
    // The running program gets the house through this file alone, so it has to be written after
    // the last change and before the script starts.
    CADDocumentStore::save(c.dokument(), datei, nullptr, CADVersion::current);
}

// The steps print "schritt N ok" as they pass; the first failure ends the script with its reason.
constexpr const char* ablauf = R"sh(
# The windows of the program other than the main window, the newest last.
dialog() { for w in $(xdotool search --onlyvisible --pid "$P" 2>/dev/null); do [ "$w" != "$fenster" ] && echo "$w"; done | tail -n 1; }
# Whether the window manager stacks window $1 above the main window.
oben() {
  l=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //; s/,/ /g')
  ha=$(printf '0x%x' "$1"); hf=$(printf '0x%x' "$fenster")
  ia=0; ifx=0; n=0
  for w in $l; do n=$((n+1)); [ "$w" = "$ha" ] && ia=$n; [ "$w" = "$hf" ] && ifx=$n; done
  [ $ifx -gt 0 ] && [ $ia -gt $ifx ]
}
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
wert() { grep "$1" "$D/bericht.txt" | head -n 1 | cut -d' ' -f"$2"; }
klick() { xdotool mousemove --window "$fenster" "$1" "$2"; ruhe; xdotool click 1; }
fehler() { echo "fehler: $1"; xprop -root _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW; echo "focus $(xdotool getwindowfocus)"; cat "$D/bericht.txt"; exit 1; }

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
warte 'fenster=$(xdotool search --onlyvisible --name "^KelvoCAD$" 2>/dev/null | head -n 1); [ -n "$fenster" ]' 120 ||
  fehler "no main window"

# 1. The assistant above the main window with the focus, by the window manager's own doing.
warte '[ -n "$(dialog)" ]' 120 || fehler "no start assistant"
a=$(dialog)
warte '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$a" ] && oben "$a"' 60 ||
  fehler "the start assistant lacks the focus or lies under the main window"
echo "schritt 1 ok"

# 2. Answered by a key to the focused window alone.
xdotool key Escape
warte '[ -z "$(dialog)" ]' 60 || fehler "the assistant stays"
echo "schritt 2 ok"

# 3. The house handed over to the running program.
"$KELVOCAD" "$DATEI" > "$D/zweiter.log" 2>&1
warte 'bericht "^sitzung Haus" && bericht "^ursprung" && bericht "^geschoss $OG [01] 0 [0-9]" && bericht "^geschoss $EG [01] 0 [0-9]"' 120 ||
  fehler "the house is not shown"
echo "schritt 3 ok"

# 4. The upper storey made active.
klick $(wert "^geschoss $OG " 5) $(wert "^geschoss $OG " 6)
warte 'bericht "^geschoss $OG 1 0"' 60 || fehler "the upper storey is not active"
echo "schritt 4 ok"

# 5. With both shown, the ground floor's wall lies on top at the room's middle.
ux=$(wert '^ursprung' 2); uy=$(wert '^ursprung' 3); s=$(wert '^massstab' 2)
mx=$(awk -v u="$ux" -v s="$s" 'BEGIN { printf "%d", u + 2000 * s + 0.5 }')
my=$(awk -v u="$uy" -v s="$s" 'BEGIN { printf "%d", u - 1500 * s + 0.5 }')
echo "mitte $mx $my"
klick "$mx" "$my"
warte 'bericht "^auswahl wand"' 60 || fehler "the wall is not under the pointer"
echo "schritt 5 ok"

# 6. The ground floor hidden.
klick $(wert "^geschoss $EG " 7) $(wert "^geschoss $EG " 8)
warte 'bericht "^geschoss $EG 0 1"' 60 || fehler "the ground floor is not hidden"
echo "schritt 6 ok"

# 7. The same click now picks the upper room.
klick "$mx" "$my"
warte 'bericht "^auswahl raum"' 60 || fehler "the upper room is not picked"
echo "schritt 7 ok"

kill -TERM $P; beende 60
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

// The script's steps build on each other. Step 5 shows that the wall is picked while both storeys
// are visible; only then does the same click picking the room in step 7 prove that hiding made the
// difference. The click point is worked out once, in step 5, and reused, so the view must not move
// in between. With the origin at pixel (700, 500) and a scale of 0.1 it is 700 + 200 = 900 across
// and 500 - 150 = 350 down; y is subtracted because the plan counts upwards and the window
// downwards.
TEST(KelvoCADNeulingXvfb, AssistantAboveWithFocusThenHiddenStoreyIsNotPicked) {
    // Checked before anything is built, so a missing tool is reported by name and not as the
    // timeout of some script step whose error output is thrown away.
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    // Everything the run writes lies in here: profile, document, script, report and logs. The
    // folder has to stay in scope until the last assertion, because protokoll reads the logs from
    // it.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-neuling");
    fs::create_directories(ordner / "home");
    // Filled in by hausSichern and handed to the script as EG and OG, where they select the
    // "geschoss" lines. In such a line field 3 says whether the storey is active and field 4
    // whether it is hidden; fields 5 and 6 are where the script clicks to make it active, 7 and 8
    // where it clicks to hide it.
    std::size_t eg = 0, og = 0;
    const fs::path datei = ordner / "Haus.qvcad";
    hausSichern(datei, eg, og);
    {
        // The block closes the stream, and so flushes it, before sh reads the file; left open, the
        // script could be cut short.
        std::ofstream s(ordner / "ablauf.sh");
        // With set -u a variable missing from the env line below ends the script at its first use
        // instead of passing as empty text. The shared functions go before the steps, which call
        // warte, ruhe and beende without defining them.
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ablauf;
    }
    // The window is 1400 × 900 on a larger screen, so the manager can place it whole with its frame.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT='" +
        (ordner / "bericht.txt").string() + "' DATEI='" + datei.string() + "' EG=" + std::to_string(eg) +
        " OG=" + std::to_string(og) + " " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" +
        (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    // A lambda, because GoogleTest evaluates what is streamed into an assertion only when it
    // fails: the logs are read then and not on a passing run. The openbox log is included since
    // step 1 turns on the window manager's focus and stacking.
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log") + "\n--- openbox\n" +
               kelvo::app::test::xvfbLies(ordner / "openbox.log");
    };
    // The script stops at its first failure, so the first mark missing is the step that failed: if
    // step 4 fails, the text holds "schritt 3 ok", then the reason, and the loop ends at 4. A step
    // added to the script needs the upper bound raised, or its mark goes unchecked.
    for (int schritt = 1; schritt <= 7; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    // Printed after the program and openbox were told to end. It has to follow the step checks: on
    // a failure the script prints the report, whose own last line is "ende" too, and this search
    // would find that one.
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

// A first start under Qt's own X11 GL integration (its GLX context in use on the main thread): the
// start assistant shows both previews, the plan and the 3D picture.
constexpr const char* vorschauAblauf = R"sh(
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
fehler() { echo "fehler: $1"; cat "$D/bericht.txt"; exit 1; }

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
warte 'bericht "^assistent "' 120 || fehler "no start assistant"
warte 'bericht "^assistent 1 1"' 60 || fehler "the assistant lacks a preview"
echo "schritt 1 ok"

kill -TERM $P; beende 60
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

// The script waits twice so that two failures stay apart. A report with "assistent 1 0" passes the
// first wait, which asks for the line alone, and fails the second, which wants both flags set,
// with "the assistant lacks a preview".
TEST(KelvoCADNeulingXvfb, TheStartAssistantShowsThePlanAndThe3DPreview) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-neuling-vorschau");
    fs::create_directories(ordner / "home");
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << vorschauAblauf;
    }
    // The two -u options drop values inherited from the environment the tests run in, which could
    // otherwise choose the GL path for Qt; env wants its options ahead of the assignments. No
    // document and no KELVOCAD are passed, as this script starts the probe and hands nothing over.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env -u QT_XCB_GL_INTEGRATION -u LIBGL_ALWAYS_SOFTWARE " +
        kelvo::app::test::xvfbUmgebung(ordner / "home") + " PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT='" +
        (ordner / "bericht.txt").string() + "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" +
        (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log");
    };
    // The one mark stands for both flags, so the transcript is what tells a missing assistant from
    // a missing preview.
    ASSERT_NE(text.find("schritt 1 ok\n"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

// A fresh document without the assistant: a click on the step bar's text with the wall tool, then a
// plain click with the stair tool and one with the dimension tool, each off the grid.
constexpr const char* klickAblauf = R"sh(
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
wert() { grep "$1" "$D/bericht.txt" | head -n 1 | cut -d' ' -f"$2"; }
klick() { xdotool mousemove --window "$fenster" "$1" "$2"; ruhe; xdotool click 1; ruhe; }
# A report written after everything sent so far was handled.
frisch() { rm -f "$D/bericht.txt"; warte 'bericht "^leinwand"' 60; }
fehler() { echo "fehler: $1"; cat "$D/bericht.txt"; exit 1; }

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
KELVO_PROBE_NEU=1 "$PROBE" > "$D/probe.log" 2>&1 & P=$!
# Without the assistant the main window is the program's only window.
warte 'bericht "^leinwand" && bericht "^ursprung"' 120 || fehler "no canvas"
warte 'fenster=$(xdotool search --onlyvisible --pid "$P" 2>/dev/null | head -n 1); [ -n "$fenster" ]' 60 ||
  fehler "no main window"
ux=$(wert '^ursprung' 2); uy=$(wert '^ursprung' 3); s=$(wert '^massstab' 2)
punkt() { awk -v u="$ux" -v v="$uy" -v s="$s" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", u + x * s + 0.5, v - y * s + 0.5 }'; }
# The canvas takes the keyboard with a click on an empty spot.
klick $(punkt 2000 4000)
vorn "$fenster"

# 1. The wall tool; a click on the bar's text draws nothing.
xdotool key w
warte 'bericht "^werkzeug wand" && bericht "^leistentext "' 60 || fehler "no wall tool with its step bar"
klick $(wert '^leistentext' 2) $(wert '^leistentext' 3)
frisch
bericht "^zeichnet 0" && bericht "^waende 0" || fehler "the click on the step bar started a wall"
echo "schritt 1 ok"

# 2. A click with the stair tool places a stair along +x.
xdotool key Escape; xdotool key s
warte 'bericht "^werkzeug treppe"' 60 || fehler "no stair tool"
klick $(punkt 1030 1040)
warte 'bericht "^treppe "' 60 || fehler "no stair"
[ "$(wert '^treppe' 2)" = 0 ] || fehler "the stair turned"
echo "schritt 2 ok"

# 3. A click with the dimension tool leaves its start pending.
xdotool key Escape; xdotool key b
warte 'bericht "^werkzeug bemassung"' 60 || fehler "no dimension tool"
klick $(punkt 3030 2040)
frisch
bericht "^bemassungen 0" && bericht "^bemassungVon 1" || fehler "the click made a dimension"
echo "schritt 3 ok"

kill -TERM $P; beende 60
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

// Steps 1 and 3 claim that something did not happen, which an old report would confirm at once.
// Therefore frisch deletes the report and waits for a new one before they look. Step 3 also wants
// "bemassungVon 1": no dimension alone would hold as well if the click had never arrived. Plan
// points become pixels through punkt; with the origin at (700, 500) and a scale of 0.1, (1030,
// 1040) gives 803.5 and 396.5, cut to 803 and 396.
TEST(KelvoCADNeulingXvfb, AClickOnTheStepBarDrawsNothingAndAClickGivesNoSecondPoint) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-neuling-klick");
    fs::create_directories(ordner / "home");
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << klickAblauf;
    }
    // KELVO_PROBE_NEU is set in the script, on the line that starts the probe, and so is not among
    // these variables.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT='" + (ordner / "bericht.txt").string() +
        "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log");
    };
    // The stair step needs no fresh report, as its line can appear only once a stair exists; a
    // mark missing at 2 therefore means no tool, no stair or a turned one, and the printed reason
    // says which.
    for (int schritt = 1; schritt <= 3; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

// The first start with a drawing that loses something: the loss alert and the start assistant come
// one at a time, and each is answered by its key.
constexpr const char* ersterStartAblauf = R"sh(
fehler() { echo "fehler: $1"; xprop -root _NET_CLIENT_LIST_STACKING; exit 1; }
# The two modal windows by their titles; the alert may come before the main window is mapped.
dialoge() {
  for w in $(xdotool search --onlyvisible --pid "$P" 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in "$VERLUST"*|"$ASSISTENT"*) echo "$w" ;; esac
  done
}
fenster=""

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
"$KELVOCAD" "$PLAN" > "$D/kelvocad.log" 2>&1 & P=$!
verlust=0; assistent=0; bis=$(($(date +%s) + 180))
while [ $verlust -eq 0 ] || [ $assistent -eq 0 ]; do
  [ "$(date +%s)" -lt $bis ] || fehler "verlust $verlust assistent $assistent"
  kill -0 $P 2>/dev/null || fehler "ended"
  d=$(dialoge | tail -n 1)
  if [ -z "$d" ]; then sleep 0.1; continue; fi
  # Read as a person would, longer than the window waits for its activation before its sheets open.
  sleep 7
  n=$(dialoge | wc -l)
  [ "$n" -le 1 ] || fehler "two modal windows at once"
  name=$(xdotool getwindowname "$d" 2>/dev/null)
  echo "dialog: $name"
  vorn "$d"
  case "$name" in
    "$VERLUST"*) xdotool key Return; verlust=1 ;;
    *) xdotool key Escape; assistent=1 ;;
  esac
  warte '! dialoge | grep -qx "$d"' 20 || fehler "$name cannot be answered"
  echo "beantwortet: $name"
done
echo "beide beantwortet"
kill -TERM $P; beende 60
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

// This runs the program itself and not the probe, so there is no report and the script knows the
// windows by the start of their titles; a changed title text has to be changed here too. Either
// window may come first. Each is left open for 7 seconds, then the open ones are counted, and two
// at once is a failure. The answered window must be gone before the next is looked for, and the
// loop goes on until both were answered or 180 seconds have passed.
TEST(KelvoCADNeulingXvfb, FirstStartWithADrawingShowsOneModalAtATime) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    // Looks where the system's Python keeps its packages, matching the /usr/bin/python3 called
    // below; another Python found first on the PATH plays no part.
    if (!fs::exists("/usr/lib/python3/dist-packages/ezdxf")) KELVO_WERKZEUG_FEHLT("python3-ezdxf missing");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-neuling-dxf");
    fs::create_directories(ordner / "home");
    // A hatch is what the reader cannot carry over.
    const fs::path dxf = ordner / "Plan.DXF";
    // The Python text sits in double quotes for the shell, so its own strings use single quotes,
    // and the path is set between single quotes as well. The line along x gives the drawing
    // something besides the hatch.
    kelvo::testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import ezdxf\n"
        "d = ezdxf.new('R2000'); m = d.modelspace()\n"
        "m.add_line((0, 0), (4000, 0))\n"
        "h = m.add_hatch(color=2); h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)\n"
        "d.saveas('" +
        dxf.string() + "')\"");
    // The output of the Python call is dropped, so the file is the one sign that it worked.
    // Without this check a failed call would show up only later, as an alert that never came.
    ASSERT_TRUE(fs::exists(dxf));
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ersterStartAblauf;
    }
    // The titles in the language of the run (LANG=C: the English texts).
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") + " KELVOCAD=" KELVOCAD_PFAD " PLAN='" +
        dxf.string() +
        "' VERLUST='Not everything was carried over' ASSISTENT='Start a new project' " KELVO_XVFB
        " -s '-screen 0 1600x1000x24' sh '" +
        (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    // Printed after the loop has seen both windows answered. The program's own output goes to
    // kelvocad.log and not into the text, so it is added for a failure.
    EXPECT_NE(text.find("beide beantwortet\n"), std::string::npos)
        << text << "\n--- kelvocad\n"
        << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    // The line break matters: the script's reason "fehler: ended", given when the program quits
    // too early, contains "ende" but not "ende" at the end of a line.
    EXPECT_NE(text.find("ende\n"), std::string::npos) << text;
}

} // namespace kelvocad_neuling_xvfb_tests
