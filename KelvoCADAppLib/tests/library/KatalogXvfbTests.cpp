// The catalogue end to end on a real X server with a fresh profile: the program with its reporter
// opens a new document and says where the first row of the dock's catalogue lies; xdotool
// double-clicks it, saves through the save panel and quits. Python's zipfile judges the file.
#include "KelvoPlatform/UUID.hpp"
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
    const fs::path ordner =
        fs::temp_directory_path() / ("kelvo-katalog-" + kelvo::UUID::generate().lowercaseString());
    fs::create_directories(ordner / "home");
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
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " KELVO_PROBE_NEU=1 PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT=" +
        (ordner / "bericht.txt").string() + " DATEI='" + datei + "'" +
        " " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "probe.log");
    const std::string symbole = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "print(' '.join(s['symbolId'] for s in d.get('symbole', [])))\" '" +
        datei + "'");
    EXPECT_EQ(symbole, "door-swing-left\n") << text;
    if (::testing::Test::HasFailure())
        std::cout << "kept: " << ordner.string() << "\n";
    else
        fs::remove_all(ordner);
}

} // namespace katalog_xvfb_tests
