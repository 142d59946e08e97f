// The catalogue end to end on a real X server with a fresh profile: the program with its reporter
// opens a new document and says where the first row of the dock's catalogue lies; xdotool
// double-clicks it, saves through the save panel and quits. Python's zipfile judges the file.
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace katalog_xvfb_tests {

namespace fs = std::filesystem;

TEST(KatalogXvfb, DoppelklickImDockSetztEinSymbolDasGespeichertWird) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "python3"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::app::test::XvfbOrdner platz("katalog");
    const fs::path& ordner = platz.pfad();
    const std::string datei = (ordner / "Sofa.qvcad").string();
    {
        std::ofstream skript(ordner / "ablauf.sh");
        skript << R"sh(set -u
D="$1"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
)sh" << kelvo::app::test::xvfbSkriptFunktionen
               << R"sh(xdotool windowsize --sync "$fenster" 1600 1000; ruhe
warte 'grep -q "^katalogzeile" "$D/bericht.txt" 2>/dev/null' 40 || { cat "$D/bericht.txt"; kill -TERM $P; exit 1; }
ruhe
set -- $(grep '^katalogzeile' "$D/bericht.txt" | head -n 1)
echo "zeile $2 $3"
vorn
xdotool mousemove --window "$fenster" "$2" "$3"; ruhe
xdotool click --repeat 2 --delay 60 1; ruhe
sichern "$DATEI"
vorn; xdotool key ctrl+q
beende 120
wait $P; echo "ende $?"
)sh";
    }
    const std::string text = kelvo::app::test::xvfbProbeAblauf(ordner, datei);
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    const std::string symbole = kelvo::app::test::dokumentAbfrage(
        datei, "print(' '.join(s['symbolId'] for s in d.get('symbole', [])))");
    EXPECT_EQ(symbole, "door-swing-left\n") << text;
}

} // namespace katalog_xvfb_tests
