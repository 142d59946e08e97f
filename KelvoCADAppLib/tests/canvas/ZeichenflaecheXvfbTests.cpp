// A room drawn to measure on a real X server: xdotool clicks, moves and types into the canvas host,
// saves through its path field, and the saved file is judged by kelvocad-cli and Python's zipfile.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zeichenflaeche_xvfb_tests {

TEST(ZeichenflaecheXvfb, RoomDrawnToMeasureWithTypedLengths) {
    for (const char* programm : {"Xvfb", "xdotool", "python3"})
        if (!kelvo::testwerkzeuge::programmVorhanden(programm))
            KELVO_WERKZEUG_FEHLT(std::string(programm) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-zeichnen");
    const std::string datei = (ordner / "raum.qvcad").string();
    // The canvas lies 30 points below the window's top (the path field); the plan's origin is at
    // (220, 760) of the canvas, 0.16 points per millimetre. Each length starts from the last end.
    const std::string skript = R"(
set -u
"$HOST" > "$ORDNER/host.log" 2>&1 &
pid=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoZeichenHost$' | head -n 1)
xdotool windowfocus --sync "$fenster"
sleep 0.5
zug() { xdotool mousemove --window "$fenster" "$1" "$2"; sleep 0.2; xdotool mousemove --window "$fenster" "$3" "$4"; sleep 0.3; }
xdotool mousemove --window "$fenster" 220 790; sleep 0.3
xdotool click 1; sleep 0.3
zug 300 790 400 790; xdotool type --delay 50 5000; xdotool key Return; sleep 0.3
zug 1020 700 1020 600; xdotool type --delay 50 4000; xdotool key Return; sleep 0.3
zug 950 150 800 150; xdotool type --delay 50 5000; xdotool key Return; sleep 0.3
zug 220 220 220 300; xdotool type --delay 50 4000; xdotool key Return; sleep 0.3
xdotool key Escape; sleep 0.3
xdotool key ctrl+s; sleep 0.3
xdotool type --delay 20 "$DATEI"; xdotool key Return
# Saving and quitting may take long on a loaded machine; the limit only guards against a hang.
for i in $(seq 1 1200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
cat "$ORDNER/host.log"
)";
    { std::ofstream(ordner / "zeichnen.sh") << skript; }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "HOST=" KELVO_ZEICHEN_HOST " ORDNER='" + ordner.string() + "' DATEI='" + datei +
        "' KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb " KELVO_XVFB " -s '-screen 0 1280x1024x24' bash '" +
        (ordner / "zeichnen.sh").string() + "' 2>&1");
    ASSERT_NE(text.find("gespeichert " + datei), std::string::npos) << text;

    const std::string gelesen =
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + datei + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    const auto* zaehlung = antwort.asObject()->get("zaehlung")->asObject();
    EXPECT_EQ(zaehlung->get("waende")->intValue(), 4) << gelesen;
    EXPECT_EQ(zaehlung->get("raeume")->intValue(), 1) << gelesen;

    const std::string laengen = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,math,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "p=lambda v: (v['x'],v['y']) if isinstance(v,dict) else tuple(v[:2])\n"
        "print(' '.join('%g' % round(math.dist(p(w['achseStart']),p(w['achseEnde'])),6) for w in "
        "d['waende']))\" '" +
        datei + "'");
    EXPECT_EQ(laengen, "5000 4000 5000 4000\n") << text;
}

} // namespace zeichenflaeche_xvfb_tests
