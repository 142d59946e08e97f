// A session signal while Blender renders the still, on a real X server under a real window manager
// with the real Blender: the program is handed a saved document, the user clicks the header's render
// button, picks the largest preset in the render sheet and clicks Render; once the program's Blender
// child renders the picture, the program gets TERM. It must be gone soon after, its Blender with
// it, and the document must be as it was. The program is the probe, whose report tells where the
// buttons lie and whether the sheet renders.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace kelvocad_render_signal_xvfb_tests {

namespace fs = std::filesystem;
using namespace kelvo::cad;

// The steps print "schritt N ok" as they pass; the first failure ends the script with its reason and
// the program with KILL (its Blender dies with it). `blender` lists the program's Blender children;
// `lebt` tells a running process from a gone or dead one (a killed Blender handed to a parent that
// does not reap it stays a zombie).
constexpr const char* ablauf = R"sh(
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
wert() { grep "^$1 " "$D/bericht.txt" | head -n 1 | cut -d' ' -f"$2"; }
fehler() { echo "fehler: $1"; cat "$D/bericht.txt"; kill -KILL $P 2>/dev/null; exit 1; }
lebt() { z=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1); [ -n "$z" ] && [ "$z" != Z ]; }
blender() {
  for d in /proc/[0-9]*; do
    [ "$(cat "$d/comm" 2>/dev/null)" = blender ] || continue
    [ "$(sed 's/.*) //' "$d/stat" 2>/dev/null | cut -d' ' -f2)" = "$P" ] && lebt "${d#/proc/}" && echo "${d#/proc/}"
  done
}
# Every living Blender whose command line names this run's folder, whoever its parent is now.
streuner() {
  for d in /proc/[0-9]*; do
    [ "$(cat "$d/comm" 2>/dev/null)" = blender ] || continue
    lebt "${d#/proc/}" && tr '\0' ' ' < "$d/cmdline" 2>/dev/null | grep -qF "$D" && echo "${d#/proc/}"
  done
}

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
cp "$DATEI" "$D/vorher.qvcad"
KELVO_PROBE_NEU=1 "$PROBE" > "$D/probe.log" 2>&1 & P=$!
warte 'fenster=$(xdotool search --onlyvisible --name "^KelvoCAD$" 2>/dev/null | head -n 1); [ -n "$fenster" ]' 120 ||
  fehler "no main window"
# Handed over as a second start does; a program still busy with its own start may not answer yet.
ruhe
warte '"$KELVOCAD" "$DATEI" >> "$D/zweiter.log" 2>&1' 120 || fehler "the document was not handed over"
warte 'bericht "^sitzung Haus" && bericht "^knopfRendern "' 120 || fehler "the document or its render button is not shown"
echo "schritt 1 ok"

# 1. The header's render button opens the render sheet.
xdotool mousemove --window "$fenster" 1 1; ruhe
vorn "$fenster"
xdotool mousemove --window "$fenster" "$(wert knopfRendern 2)" "$(wert knopfRendern 3)" click 1
warte 'bericht "^renderKnopf " && [ -n "$(dialog)" ]' 120 || fehler "no render sheet"
blatt=$(dialog)
echo "schritt 2 ok"

# 2. The largest preset, through the picker's list: a still that renders for minutes.
ruhe; vorn "$blatt"
xdotool mousemove --window "$blatt" "$(wert renderPreset 2)" "$(wert renderPreset 3)" click 1
ruhe; xdotool key End; xdotool key Return
warte 'bericht "^renderPreset .* praesentation$"' 60 || fehler "the preset did not change"
echo "schritt 3 ok"

# 3. Render. The sheet renders its picture in the Blender that builds the scene, once the scene file
# is saved; a second later Blender is well inside the picture.
ruhe; vorn "$blatt"
xdotool mousemove --window "$blatt" "$(wert renderKnopf 2)" "$(wert renderKnopf 3)" click 1
warte 'bericht "^rendert 1$"' 60 || fehler "no render started"
warte '[ -n "$(blender)" ] && [ -s "$D/Haus-render/Haus.blend" ]' 300 || fehler "Blender did not begin the picture"
sleep 1
blender=$(blender)
[ -n "$blender" ] || fehler "Blender ended on its own"
echo "blender $blender"
echo "schritt 4 ok"

# 4. TERM to the program; how long until it and its Blender are gone.
start=$(date +%s%N)
kill -TERM $P
weg=0
while [ "$(date +%s%N)" -lt $((start + 10000000000)) ]; do
  offen=0
  lebt $P && offen=1
  for b in $blender; do lebt "$b" && offen=1; done
  [ $offen = 0 ] && { weg=1; break; }
  sleep 0.02
done
echo "weg nach $(( ($(date +%s%N) - start) / 1000000 )) ms"
[ $weg = 1 ] || { lebt $P && echo "the program runs on"; for b in $blender; do lebt "$b" && echo "blender $b renders on"; done; }
kill -KILL $P 2>/dev/null; wait $P; echo "status $?"
for b in $(streuner); do echo "streuner $b"; kill -KILL "$b"; done
cmp -s "$DATEI" "$D/vorher.qvcad" && echo "dokument gleich"
ls -a "$(dirname "$DATEI")" | grep -q 'lock~' && echo "sperre bleibt"
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

TEST(KelvoCADRenderSignalXvfb, TermDuringTheStillEndsTheProgramAndItsBlender) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox", "cmp"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    if (!CADBlenderSzenenBau::blenderPfad()) KELVO_WERKZEUG_FEHLT("blender is not installed");
    // A short folder name: the hand-over's socket lies under it, and a socket's path has room for
    // 107 bytes only.
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-rendern-term");
    const fs::path pfad = ordner.path;
    fs::create_directories(pfad / "home");
    fs::create_directories(pfad / "tmp");
    const fs::path datei = pfad / "Haus.qvcad";
    {
        CADWerkzeugController c;
        kelvo::app::test::testWand(c, {0, 0}, {6000, 0});
        kelvo::app::test::testWand(c, {6000, 0}, {6000, 4000});
        kelvo::app::test::testWand(c, {6000, 4000}, {0, 4000});
        kelvo::app::test::testWand(c, {0, 4000}, {0, 0});
        auto d = c.dokument();
        d.titel = "Haus";
        CADDocumentStore::save(d, datei, nullptr, CADVersion::current);
    }
    {
        std::ofstream s(pfad / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ablauf;
    }
    // The run's scratch folders stay in its own folder.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(pfad / "home") + " TMPDIR='" + (pfad / "tmp").string() +
        "' PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT='" +
        (pfad / "bericht.txt").string() + "' DATEI='" + datei.string() +
        "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (pfad / "ablauf.sh").string() + "' '" +
        pfad.string() + "' 2>&1");
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(pfad / "probe.log") + "\n--- hand-over\n" +
               kelvo::app::test::xvfbLies(pfad / "zweiter.log");
    };
    for (int schritt = 1; schritt <= 4; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    // Within 2 s is what the program promises: its watcher ends it 500 ms after the signal whatever its
    // threads do, and Blender, killed when its parent dies, goes with it. The ten seconds the script
    // waits only keep a loaded machine from failing the test.
    EXPECT_EQ(text.find("runs on"), std::string::npos) << protokoll();
    EXPECT_EQ(text.find("renders on"), std::string::npos) << protokoll();
    // Ended as by the signal.
    EXPECT_NE(text.find("status 143\n"), std::string::npos) << protokoll();
    EXPECT_EQ(text.find("streuner "), std::string::npos) << protokoll();
    EXPECT_NE(text.find("dokument gleich\n"), std::string::npos) << protokoll();
    EXPECT_EQ(text.find("sperre bleibt"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
    // For a look at how long it took.
    if (const auto weg = text.find("weg nach "); weg != std::string::npos)
        std::cout << text.substr(weg, text.find('\n', weg) - weg) << "\n";
}

} // namespace kelvocad_render_signal_xvfb_tests
