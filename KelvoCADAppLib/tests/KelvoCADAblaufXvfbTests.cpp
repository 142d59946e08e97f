// The whole program end to end on a real X server with fresh profiles: the probe first reports where
// a new document's plan canvas and its origin lie in the main window; then the real program is
// started and driven by xdotool: a new document, four walls drawn with typed lengths from the origin,
// saved through the save panel and quit. kelvocad-cli and Python's zipfile judge the file.
#include "testsupport/KelvoTestTools.hpp"
#include "KelvoPlatform/UUID.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"

#include "KelvoCADAppLib/tests/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kelvocad_ablauf_xvfb_tests {

namespace fs = std::filesystem;

// "name a b c …" lines of the probe's report, by name.
std::map<std::string, std::vector<double>> ablaufZeilen(const std::string& text) {
    std::map<std::string, std::vector<double>> zeilen;
    std::istringstream in(text);
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream z(zeile);
        std::string name;
        z >> name;
        std::vector<double> werte;
        double w = 0;
        while (z >> w)
            werte.push_back(w);
        if (!werte.empty()) zeilen[name] = werte;
    }
    return zeilen;
}

TEST(KelvoCADAblaufXvfb, NewDocumentFourWallsSavedAndQuit) {
    for (const char* werkzeug : {"xvfb-run", "xdotool", "python3"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const fs::path ordner =
        fs::temp_directory_path() / ("kelvo-ablauf-" + kelvo::UUID::generate().lowercaseString());
    fs::create_directories(ordner / "home-probe");
    fs::create_directories(ordner / "home");
    const std::string bildschirm = " xvfb-run -a -s '-screen 0 1600x1000x24' ";

    // 1. Where the canvas of a new document lies, from the probe on the same screen and profile kind.
    // The window is made wide and low: the empty plan is fitted by its height, so a 5 m wall still
    // ends inside the canvas beside the 3D panel.
    {
        std::ofstream s(ordner / "probe.sh");
        s << R"(set -u
D="$1"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
# The program may still set its own size after it shows: the size is asked for again until it holds.
i=0; while [ $i -lt 1200 ]; do
  grep -q '^groesse 1600 700' "$D/bericht.txt" 2>/dev/null && grep -q '^ursprung' "$D/bericht.txt" && break
  [ $((i % 20)) -eq 0 ] && xdotool windowsize "$fenster" 1600 700
  sleep 0.1; i=$((i+1))
done
kill -TERM $P
i=0; while [ $i -lt 300 ]; do kill -0 $P 2>/dev/null || break; sleep 0.1; i=$((i+1)); done
kill -9 $P 2>/dev/null; wait $P 2>/dev/null
)";
    }
    kelvo::testwerkzeuge::befehlsAusgabe("env " + kelvo::app::test::xvfbUmgebung(ordner / "home-probe") +
                                         " KELVO_PROBE_NEU=1 PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT=" +
                                         (ordner / "bericht.txt").string() + bildschirm + "sh '" +
                                         (ordner / "probe.sh").string() + "' '" + ordner.string() + "' 2>&1");
    const std::string bericht = kelvo::app::test::xvfbLies(ordner / "bericht.txt");
    auto zeilen = ablaufZeilen(bericht);
    ASSERT_EQ(zeilen["leinwand"].size(), 4u) << bericht << kelvo::app::test::xvfbLies(ordner / "probe.log");
    ASSERT_EQ(zeilen["ursprung"].size(), 2u) << bericht;
    ASSERT_EQ(zeilen["massstab"].size(), 1u) << bericht;
    const auto& l = zeilen["leinwand"];
    const double ux = zeilen["ursprung"][0], uy = zeilen["ursprung"][1], s = zeilen["massstab"][0];

    // 2. The walls start at the plan's origin (the view then stays where it is while they grow), so
    // every corner's place in the window is known; each direction is shown from 40 and 80 points.
    struct Punkt {
        double x, y;
    };
    const Punkt ecken[] = {
        {ux, uy}, {ux + 5000 * s, uy}, {ux + 5000 * s, uy - 4000 * s}, {ux, uy - 4000 * s}};
    const auto innen = [&](const Punkt& p) {
        if (p.x < l[0] + 30 || p.x > l[0] + l[2] - 30 || p.y < l[1] + 30 || p.y > l[1] + l[3] - 30)
            return false;
        if (const auto m = zeilen.find("masspalette"); m != zeilen.end() && m->second.size() == 4)
            if (p.x >= m->second[0] && p.x <= m->second[0] + m->second[2] && p.y >= m->second[1] &&
                p.y <= m->second[1] + m->second[3])
                return false;
        return true;
    };
    for (const auto& e : ecken)
        ASSERT_TRUE(innen(e)) << e.x << "," << e.y << " lies outside the free canvas\n" << bericht;
    const auto px = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const Punkt richtung[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    // A new document without a template shows metres, so the millimetres are typed with their unit.
    const char* laengen[] = {"5000mm", "4000mm", "5000mm", "4000mm"};
    std::string zuege;
    for (int i = 0; i < 4; ++i) {
        const Punkt& a = ecken[i];
        for (double d : {40.0, 80.0})
            zuege += "xdotool mousemove --window \"$fenster\" " + px(a.x + richtung[i].x * d) + " " +
                     px(a.y + richtung[i].y * d) + "\n";
        // Qt drops a pointer move when a later one waits in its queue, even behind keys: each
        // direction is read before the next one is sent.
        zuege += "ruhe\n";
        zuege += std::string("xdotool type --delay 60 ") + laengen[i] + "; xdotool key Return\n";
    }
    const std::string datei = (ordner / "Haus.qvcad").string();
    {
        // Windows coming and going and the program going idle are polled for, each with a generous
        // bound; keys need no wait, as X hands them over in order.
        std::ofstream skript(ordner / "ablauf.sh");
        skript << "set -u\nD=\"$1\"\n"
               << R"sh("$KELVOCAD" > "$D/kelvocad.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
)sh" << kelvo::app::test::xvfbSkriptFunktionen << R"sh(# The size the probe measured the canvas in, asked for until the program has taken it.
groesse() {
  i=0; while [ $i -lt 60 ]; do
    xdotool windowsize --sync "$fenster" 1600 700
    ruhe
    xdotool getwindowgeometry "$fenster" | grep -q 'Geometry: 1600x700' && return 0
    sleep 1; i=$((i+1))
  done
  echo "the window keeps another size"; return 1
}
groesse
# A fresh profile shows the start assistant at once, and the New command shows it again.
warte '[ -n "$(dialog)" ]' 120 && { vorn; xdotool key Escape; warte '[ -z "$(dialog)" ]' 60; }
vorn; xdotool key ctrl+n
warte '[ -n "$(dialog)" ]' 120 && { vorn; xdotool key Escape; warte '[ -z "$(dialog)" ]' 60; }
groesse; vorn; xdotool key w
)sh"
               << "xdotool mousemove --window \"$fenster\" " << px(ux) << " " << px(uy) << "\n"
               << "xdotool click 1; ruhe\n"
               << zuege << R"sh(xdotool key Escape
sichern "$DATEI"
vorn; xdotool key ctrl+q
warte '! kill -0 $P 2>/dev/null' 120 || { echo "still running"; kill -TERM $P; }
wait $P; echo "ende $?"
)sh";
    }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") + " KELVOCAD=" KELVOCAD_PFAD " DATEI='" + datei + "'" +
        bildschirm + "sh '" + (ordner / "ablauf.sh").string() + "' '" + ordner.string() + "' 2>&1");
    EXPECT_NE(text.find("ende 0\n"), std::string::npos) << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");

    const std::string gelesen =
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + datei + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("ok")->boolValue(), std::optional<bool>(true)) << gelesen;
    const auto* zaehlung = antwort.asObject()->get("zaehlung")->asObject();
    ASSERT_NE(zaehlung, nullptr) << gelesen;
    EXPECT_EQ(zaehlung->get("waende")->intValue(), 4) << gelesen;
    EXPECT_EQ(zaehlung->get("raeume")->intValue(), 1) << gelesen;
    const std::string achsen = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,math,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "p=lambda v: (v['x'],v['y']) if isinstance(v,dict) else tuple(v[:2])\n"
        "print(' '.join('%g' % round(math.dist(p(w['achseStart']),p(w['achseEnde'])),6) for w in "
        "d['waende']))\" '" +
        datei + "'");
    EXPECT_EQ(achsen, "5000 4000 5000 4000\n") << text;
    // A failed run keeps its folder (file, logs, scripts) for a look.
    if (::testing::Test::HasFailure())
        std::cout << "kept: " << ordner.string() << "\n";
    else
        fs::remove_all(ordner);
}

} // namespace kelvocad_ablauf_xvfb_tests
