// The whole program end to end on a real X server with fresh profiles: the probe first reports where
// a new document's plan canvas and its origin lie in the main window; then the real program is
// started and driven by xdotool: a new document, walls drawn with typed lengths from the origin,
// openings and a roof, saved through the save panel and quit. kelvocad-cli, Python's zipfile, poppler
// (the plan the save drew) and a window grab read with Pillow judge the result.
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"

#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// Where a new document's canvas, its origin and its scale lie in a main window 700 points high (1600
// wide unless told), from the probe on the same screen and profile kind. The window is wide and low: the
// empty plan is fitted by its height, so a house of a few metres still ends inside the canvas beside the 3D
// panel. With `wand` the probe then draws a wall and selects it, and "wanddicke" tells where the
// inspector's thickness field lies; the canvas lines are those from before the wall.
std::map<std::string, std::vector<double>> leinwandBericht(const fs::path& ordner,
                                                           const std::string& bildschirm,
                                                           std::string& bericht, int breite = 1600,
                                                           bool wand = false) {
    fs::create_directories(ordner / "home-probe");
    {
        std::ofstream s(ordner / "probe.sh");
        s << R"(set -u
D="$1"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
# The program may still set its own size after it shows: the size is asked for again until it holds,
# of the window the program reports as its own once it does (the probe also resizes itself).
i=0; while [ $i -lt 1200 ]; do
  grep -q "^groesse $B 700" "$D/bericht.txt" 2>/dev/null && grep -q '^ursprung' "$D/bericht.txt" && break
  if [ $((i % 20)) -eq 0 ]; then
    eigen=$(sed -n 's/^fenster //p' "$D/bericht.txt" 2>/dev/null | tail -n 1)
    [ -n "$eigen" ] && fenster=$eigen
    g=$(xdotool getwindowgeometry "$fenster" 2>&1 | tr '\n' ' '); echo "$i $fenster $g" >> "$D/fenster.txt"
    xdotool windowsize "$fenster" $B 700
  fi
  sleep 0.1; i=$((i+1))
done
if [ -n "${KELVO_PROBE_WAND:-}" ]; then
  cp "$D/bericht.txt" "$D/bericht-leer.txt"
  touch "$KELVO_PROBE_WAND"
  i=0; while [ $i -lt 600 ]; do
    grep -q '^wanddicke' "$D/bericht.txt" 2>/dev/null && break
    sleep 0.1; i=$((i+1))
  done
fi
kill -TERM $P
i=0; while [ $i -lt 300 ]; do kill -0 $P 2>/dev/null || break; sleep 0.1; i=$((i+1)); done
kill -9 $P 2>/dev/null; wait $P 2>/dev/null
)";
    }
    kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home-probe") + " B=" + std::to_string(breite) +
        " KELVO_PROBE_GROESSE=" + std::to_string(breite) + "x700" +
        (wand ? " KELVO_PROBE_WAND='" + (ordner / "wand").string() + "'" : std::string()) +
        " KELVO_PROBE_NEU=1 PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT=" +
        (ordner / "bericht.txt").string() + bildschirm + "sh '" + (ordner / "probe.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
    bericht = kelvo::app::test::xvfbLies(ordner / "bericht.txt") +
              kelvo::app::test::xvfbLies(ordner / "probe.log") +
              kelvo::app::test::xvfbLies(ordner / "fenster.txt");
    if (!wand) return ablaufZeilen(kelvo::app::test::xvfbLies(ordner / "bericht.txt"));
    auto zeilen = ablaufZeilen(kelvo::app::test::xvfbLies(ordner / "bericht-leer.txt"));
    zeilen.erase("wanddicke");
    if (auto nachher = ablaufZeilen(kelvo::app::test::xvfbLies(ordner / "bericht.txt"));
        nachher.count("wanddicke"))
        zeilen["wanddicke"] = nachher["wanddicke"];
    return zeilen;
}

// The start of every session script: the program in a fresh profile at the probe's window size, the
// start assistant shown at once and again by New dismissed, a new blank document open.
std::string programmStart(int breite = 1600) {
    const std::string b = std::to_string(breite);
    return std::string("set -u\nD=\"$1\"\n") + R"sh("$KELVOCAD" > "$D/kelvocad.log" 2>&1 & P=$!
fenster=$(xdotool search --sync --onlyvisible --name '^KelvoCAD$' | head -n 1)
)sh" + kelvo::app::test::xvfbSkriptFunktionen +
           R"sh(# The size the probe measured the canvas in, asked for until the program has taken it.
groesse() {
  i=0; while [ $i -lt 60 ]; do
    f=$(xdotool search --onlyvisible --name '^KelvoCAD$' 2>/dev/null | head -n 1); [ -n "$f" ] && fenster=$f
    xdotool windowsize --sync "$fenster" )sh" +
           b + R"sh( 700
    ruhe
    xdotool getwindowgeometry "$fenster" | grep -q 'Geometry: )sh" +
           b + R"sh(x700' && return 0
    sleep 1; i=$((i+1))
  done
  echo "the window keeps another size"; return 1
}
groesse
warte '[ -n "$(dialog)" ]' 120 && { vorn; xdotool key Escape; warte '[ -z "$(dialog)" ]' 60; }
vorn; xdotool key ctrl+n
warte '[ -n "$(dialog)" ]' 120 && { vorn; xdotool key Escape; warte '[ -z "$(dialog)" ]' 60; }
)sh";
}

// Dark pixels of a PDF's first page at 20 dpi, by poppler.
std::size_t dunklePunkte(const fs::path& pdf) {
    const auto pgm = kelvo::testwerkzeuge::befehlsAusgabe("pdftoppm -f 1 -l 1 -r 20 -gray '" + pdf.string() +
                                                          "' 2>/dev/null");
    std::size_t zeilen = 0, pos = 0, dunkel = 0;
    while (zeilen < 3 && pos < pgm.size())
        if (pgm[pos++] == '\n') ++zeilen;
    for (; pos < pgm.size(); ++pos)
        dunkel += static_cast<unsigned char>(pgm[pos]) < 128;
    return dunkel;
}

// Today in the plan stamp's form and as an ISO date, in the local time the program runs in.
struct Tag {
    std::string stempel;
    std::string iso;
};
Tag heute() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    char stempel[16], iso[16];
    std::strftime(stempel, sizeof stempel, "%d.%m.%Y", &t);
    std::strftime(iso, sizeof iso, "%Y-%m-%d", &t);
    return {stempel, iso};
}

TEST(KelvoCADAblaufXvfb, NewDocumentFourWallsSavedAndQuit) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "python3", "unzip", "pdfinfo", "pdftotext", "pdftoppm"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::app::test::XvfbOrdner platz("ablauf");
    const fs::path& ordner = platz.pfad();
    const std::string bildschirm = " " KELVO_XVFB " -s '-screen 0 1600x1000x24' ";

    // 1. Where the canvas of a new document lies.
    std::string bericht;
    auto zeilen = leinwandBericht(ordner, bildschirm, bericht);
    ASSERT_EQ(zeilen["leinwand"].size(), 4u) << bericht;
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
        skript << programmStart() << "groesse; vorn; xdotool key w\n"
               << "xdotool mousemove --window \"$fenster\" " << px(ux) << " " << px(uy) << "\n"
               << "xdotool click 1; ruhe\n"
               << zuege << R"sh(xdotool key Escape
sichern "$DATEI"
vorn; xdotool key ctrl+q
beende 120
wait $P; echo "ende $?"
)sh";
    }
    // The save's day lies between these two (a run across midnight may take either).
    const Tag vorher = heute();
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") + " KELVOCAD=" KELVOCAD_PFAD " DATEI='" +
        datei + "'" + bildschirm + "sh '" + (ordner / "ablauf.sh").string() + "' '" + ordner.string() +
        "' 2>&1");
    const Tag nachher = heute();
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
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
    const std::string achsen = kelvo::app::test::dokumentAbfrage(datei, kelvo::app::test::wandLaengenAbfrage);
    EXPECT_EQ(achsen, "5000 4000 5000 4000\n") << text;

    // The save drew the file's plan of what it holds, dated the day of the save; poppler reads it.
    const fs::path plan = ordner / "plan.pdf";
    kelvo::testwerkzeuge::befehlsAusgabe("unzip -p '" + datei + "' assets/plan.pdf > '" + plan.string() +
                                         "'");
    const std::string info =
        kelvo::testwerkzeuge::befehlsAusgabe("pdfinfo -isodates '" + plan.string() + "' 2>&1");
    const auto erstellt = info.find("CreationDate:");
    ASSERT_NE(erstellt, std::string::npos) << info;
    const std::string erstelltAm = info.substr(info.find_first_not_of(' ', erstellt + 13), 10);
    EXPECT_TRUE(erstelltAm == vorher.iso || erstelltAm == nachher.iso) << info;
    const std::string planText =
        kelvo::testwerkzeuge::befehlsAusgabe("pdftotext '" + plan.string() + "' - 2>&1");
    EXPECT_TRUE(planText.find(vorher.stempel) != std::string::npos ||
                planText.find(nachher.stempel) != std::string::npos)
        << planText;
    // The room the ring of walls closed is labelled with its name and its area as the room schedule
    // measures it: the walls are on the sheet.
    const auto raumbuch = kelvo::json::JSONValue::parse(
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " raumbuch '" + datei + "'"));
    const auto* raumZeilen = raumbuch.asObject() ? raumbuch.asObject()->get("raumbuch") : nullptr;
    ASSERT_TRUE(raumZeilen && raumZeilen->asArray() && raumZeilen->asArray()->size() == 1)
        << raumbuch.serialized();
    const auto* raum = (*raumZeilen->asArray())[0].asObject();
    const std::string raumName = raum->get("name")->stringValue().value_or("");
    char zahl[32];
    const auto ende =
        std::to_chars(zahl, zahl + sizeof zahl, raum->get("flaecheQm")->doubleValue().value_or(0),
                      std::chars_format::fixed, 2)
            .ptr;
    const std::string flaeche = std::string(zahl, ende) + " m²";
    EXPECT_FALSE(raumName.empty());
    EXPECT_NE(planText.find(raumName), std::string::npos) << planText;
    EXPECT_NE(planText.find(flaeche), std::string::npos) << flaeche << "\n" << planText;
    // Drawn walls darken the sheet far beyond an empty one's frame and title block.
    const fs::path leer = ordner / "Leer.qvcad";
    kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " neu --ziel '" + leer.string() +
                                         "'");
    const fs::path leererPlan = ordner / "leer.pdf";
    kelvo::testwerkzeuge::befehlsAusgabe("unzip -p '" + leer.string() + "' assets/plan.pdf > '" +
                                         leererPlan.string() + "'");
    EXPECT_GT(dunklePunkte(plan), dunklePunkte(leererPlan) + 300) << "the walls are drawn";
}

// What `kelvocad-cli lesen` counts in a saved file, by kind.
std::map<std::string, long long> gezaehlt(const std::string& datei, std::string& gelesen) {
    gelesen = kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + datei + "'");
    std::map<std::string, long long> n;
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    if (!antwort.asObject() || !antwort.asObject()->get("zaehlung")) return n;
    const auto* z = antwort.asObject()->get("zaehlung")->asObject();
    if (!z) return n;
    for (const char* art : {"waende", "raeume", "oeffnungen", "daecher"})
        if (const auto* v = z->get(art); v && v->intValue()) n[art] = *v->intValue();
    return n;
}

// A newcomer's session: the 6.24 × 4.365 m house typed in the blank sheet's metres from a click beside
// the origin, an inner wall from the front wall's middle (it divides the room), a door, a window, the
// inner wall's thickness typed in the inspector, a roof of two clicks, undo and redo of both, save and
// quit. The probe tells where the inspector's thickness field lies. The snap marker shows while the wall
// tool rests beside the origin. A second session with millimetres chosen in the settings takes a bare
// "6240" as millimetres.
TEST(KelvoCADAblaufXvfb, NewcomersHouseWithInnerWallOpeningsAndRoof) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "python3", "import"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    if (!kelvo::testwerkzeuge::programmVorhanden("/usr/bin/python3") ||
        kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c 'import PIL; print(1)' 2>&1") != "1\n")
        KELVO_WERKZEUG_FEHLT("python3-pil is not installed");
    const kelvo::app::test::XvfbOrdner platz("einsteiger");
    const fs::path& ordner = platz.pfad();
    fs::create_directories(ordner / "home-mm" / ".config" / "KelvoCREATE");
    // Wider than the first session, at the same height and so the same scale: the house fits.
    const int breite = 2300;
    const std::string bildschirm = " " KELVO_XVFB " -s '-screen 0 2400x1000x24' ";

    std::string bericht;
    auto zeilen = leinwandBericht(ordner, bildschirm, bericht, breite, true);
    ASSERT_EQ(zeilen["leinwand"].size(), 4u) << bericht;
    ASSERT_EQ(zeilen["ursprung"].size(), 2u) << bericht;
    ASSERT_EQ(zeilen["massstab"].size(), 1u) << bericht;
    ASSERT_EQ(zeilen["wanddicke"].size(), 2u) << bericht;
    const auto& l = zeilen["leinwand"];
    const double ux = zeilen["ursprung"][0], uy = zeilen["ursprung"][1], s = zeilen["massstab"][0];
    // Window points of model points (mm); the plan's y grows upwards.
    struct Punkt {
        double x, y;
    };
    const auto bei = [&](double x, double y) { return Punkt{ux + x * s, uy - y * s}; };
    const auto px = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    // The step bar lies over the canvas's top: the pointer stays clear of it.
    const auto innen = [&](const Punkt& p) {
        return p.x >= l[0] + 30 && p.x <= l[0] + l[2] - 30 && p.y >= l[1] + 80 && p.y <= l[1] + l[3] - 30;
    };
    std::vector<Punkt> gezeigt;
    const auto bewege = [&](const Punkt& p) {
        gezeigt.push_back(p);
        return "xdotool mousemove --window \"$fenster\" " + px(p.x) + " " + px(p.y) + "\n";
    };
    const Punkt ecken[] = {bei(0, 0), bei(6240, 0), bei(6240, 4365), bei(0, 4365)};
    // Within the snap radius (12 points) of the origin, off it by a few points.
    const Punkt nebenUrsprung{ux + 4, uy + 3};

    // Each direction is shown by the pointer a little below the stroke along the back wall, within
    // the angle that snaps to the axis, so it stays off the step bar.
    const Punkt richtung[] = {{1, 0}, {0, -1}, {-1, 0.105}, {0, 1}};
    const double weit[] = {300, 100, 300, 100};
    const char* laengen[] = {"6,24", "4,365", "6,24", "4,365"};
    std::string zuege;
    const auto zug = [&](const Punkt& von, const Punkt& r, double weite, const std::string& laenge) {
        // Qt drops a pointer move when a later one waits in its queue: each direction is read first.
        for (double d : {weite, 2 * weite})
            zuege += bewege({von.x + r.x * d, von.y + r.y * d});
        zuege += "ruhe\nxdotool type --delay 60 '" + laenge + "'; xdotool key Return; ruhe\n";
    };
    for (int i = 0; i < 4; ++i)
        zug(ecken[i], richtung[i], weit[i], laengen[i]);
    zuege += "xdotool key Escape; ruhe\n";
    // The inner wall from the front wall's middle, where the pointer snaps, up to the back wall.
    const Punkt mitte = bei(3120, 0);
    zuege += bewege({mitte.x + 3, mitte.y + 2}) + "ruhe; xdotool click 1; ruhe\n";
    zug(mitte, {0, -1}, 100, "4,365");
    zuege += "xdotool key Escape; ruhe\n";
    // A door in the front wall, a window in the right wall.
    zuege += "xdotool key t; ruhe\n" + bewege(bei(1500, 0)) + "ruhe; xdotool click 1; ruhe\n";
    zuege += "xdotool key f; ruhe\n" + bewege(bei(6240, 2000)) + "ruhe; xdotool click 1; ruhe\n";
    // The inner wall picked with the selection tool gets 115 mm in the inspector's thickness field (a
    // roof over it would take the click); a click on the empty plan gives the keys back to the plan.
    // The selection tool fits the plan to its walls widened by 500 mm; the drawing tools keep the view.
    const kelvo::app::ZeichenTransform passend =
        kelvo::app::ZeichenTransform::fuer(l[2], l[3], {-500, -500, 6240 + 1000, 4365 + 1000}, 0, 0, 1);
    const auto gewaehltBei = [&](double x, double y) {
        const auto v = passend.zuAnsicht({x, y});
        return Punkt{l[0] + v.x, l[1] + v.y};
    };
    // The program's reporter tells when the fit, the pick and the typed thickness have landed.
    std::ostringstream massstab;
    massstab << "massstab " << passend.punkteProMM;
    zuege += "xdotool key Escape; xdotool key v; ruhe\nwarte 'grep -qx \"" + massstab.str() +
             "\" \"$D/lauf.txt\"' 60\n" + bewege(gewaehltBei(3120, 3000)) +
             "ruhe; xdotool click 1; ruhe\n"
             "warte 'grep -qx \"gewaehlt wand 200 3120 0\" \"$D/lauf.txt\" && grep -q ^wanddicke "
             "\"$D/lauf.txt\"' 60\n";
    // The field is clicked where the program shows it now, and typed into once it has the focus.
    zuege += "set -- $(grep ^wanddicke \"$D/lauf.txt\"); xdotool mousemove --window \"$fenster\" $2 $3\n"
             "ruhe; xdotool click 1; ruhe\n"
             "warte 'grep -qx \"fokus wanddicke\" \"$D/lauf.txt\"' 30\n"
             "xdotool key ctrl+a; xdotool type --delay 60 '115'; xdotool key Return; ruhe\n"
             "warte 'grep -qx \"gewaehlt wand 115 3120 0\" \"$D/lauf.txt\"' 60\n";
    zuege += bewege(gewaehltBei(-1200, 2000)) + "ruhe; xdotool click 1; ruhe\n";
    // A roof from two clicks over the house.
    zuege += "xdotool key d; ruhe\n" + bewege(bei(-300, -300)) + "ruhe; xdotool click 1; ruhe\n" +
             bewege(bei(6540, 3800)) + "ruhe; xdotool click 1; ruhe\n";
    // Undo twice takes the roof and the thickness back, Redo twice brings both again.
    zuege += "xdotool key Escape; xdotool key v; ruhe\n";
    zuege += "xdotool key ctrl+z; ruhe; xdotool key ctrl+z; ruhe\n";
    zuege += "xdotool key ctrl+shift+z; ruhe; xdotool key ctrl+shift+z; ruhe\n";
    for (const auto& p : gezeigt)
        ASSERT_TRUE(innen(p)) << p.x << "," << p.y << " lies outside the free canvas\n" << bericht;

    const std::string datei = (ordner / "Haus.qvcad").string();
    {
        std::ofstream skript(ordner / "einsteiger.sh");
        skript << programmStart(breite) << "groesse; vorn; xdotool key w; ruhe\n"
               << bewege(nebenUrsprung) << "ruhe; sleep 0.5; import -window \"$fenster\" \"$D/marke.png\"\n"
               << "xdotool click 1; ruhe\n"
               << zuege << R"sh(sichern "$DATEI"
vorn; xdotool key ctrl+q
beende 120
wait $P; echo "ende $?"
)sh";
    }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " KELVOCAD=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT='" + (ordner / "lauf.txt").string() + "' DATEI='" +
        datei + "'" + bildschirm + "sh '" + (ordner / "einsteiger.sh").string() + "' '" + ordner.string() +
        "' 2>&1");
    EXPECT_NE(text.find("ende 0\n"), std::string::npos)
        << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    EXPECT_EQ(text.find("gave up waiting"), std::string::npos) << text;
    ASSERT_TRUE(fs::exists(datei)) << text << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");

    std::string gelesen;
    const auto n = gezaehlt(datei, gelesen);
    EXPECT_EQ(n, (std::map<std::string, long long>{
                     {"waende", 5}, {"raeume", 2}, {"oeffnungen", 2}, {"daecher", 1}}))
        << gelesen << text;
    // The first wall starts exactly at the origin and is 6.24 m long; the inner wall has the thickness
    // typed in the inspector (after undo and redo); the two rooms together are the clear area of the
    // ring less the inner wall's footprint.
    const std::string geometrie = kelvo::app::test::dokumentAbfrage(
        datei,
        "w=d['waende'][0]\n"
        "f=lambda u: abs(sum(p(u[i])[0]*p(u[(i+1)%len(u)])[1]-p(u[(i+1)%len(u)])[0]*p(u[i])[1] for i in "
        "range(len(u))))/2e6\n"
        "print('%g %g %g %g %.4f' % (p(w['achseStart'])[0], p(w['achseStart'])[1], "
        "round(math.dist(p(w['achseStart']),p(w['achseEnde'])),6), d['waende'][-1].get('dicke', 200), "
        "sum(f(r['umriss']) for r in d['raeume'])))");
    // The rooms keep the outlines the inner wall gave them when it was drawn: a property change of a
    // wall derives no rooms.
    const double dicke = 200;
    const double erwartet = ((6240 - dicke) * (4365 - dicke) - dicke * (4365 - dicke)) / 1e6;
    char soll[64];
    std::snprintf(soll, sizeof soll, "0 0 6240 115 %.4f\n", erwartet);
    EXPECT_EQ(geometrie, soll) << text;

    // The marker: orange strokes around the origin's place while the wall tool rests beside it.
    const std::string marke = kelvo::testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
        "b=Image.open(sys.argv[1]).convert('RGB'); x,y=int(sys.argv[2]),int(sys.argv[3])\n"
        "print(sum(1 for i in range(x-10,x+11) for j in range(y-10,y+11) "
        "if (lambda r,g,bl: r>200 and 100<g<200 and bl<90)(*b.getpixel((i,j)))))\" '" +
        (ordner / "marke.png").string() + "' " + px(ux) + " " + px(uy) + " 2>&1");
    EXPECT_GE(std::atoi(marke.c_str()), 12) << marke;

    // 2. Settings left by an earlier version with a drawing unit of their own, and millimetres as the
    // measurement unit: the program starts with them, and a bare number on a blank drawing is still
    // metres.
    {
        std::ofstream einstellungen(ordner / "home-mm" / ".config" / "KelvoCREATE" /
                                    "com.kelvocreate.kelvocad.json");
        einstellungen << R"({"kelvo.preferences.KelvoCAD": {"appID": "KelvoCAD", "drawingUnit": "mm", )"
                         R"("measurementUnit": "millimeters"}})";
    }
    const std::string mmDatei = (ordner / "mm.qvcad").string();
    {
        zuege.clear();
        zug(ecken[0], richtung[0], weit[0], "6,24");
        std::ofstream skript(ordner / "mm.sh");
        skript << programmStart(breite) << "groesse; vorn; xdotool key w; ruhe\n"
               << bewege(nebenUrsprung) << "ruhe; xdotool click 1; ruhe\n"
               << zuege << R"sh(xdotool key Escape; ruhe
sichern "$DATEI"
vorn; xdotool key ctrl+q
beende 120
wait $P; echo "ende $?"
)sh";
    }
    const std::string mmText = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home-mm") + " KELVOCAD=" KELVOCAD_PFAD " DATEI='" +
        mmDatei + "'" + bildschirm + "sh '" + (ordner / "mm.sh").string() + "' '" + ordner.string() +
        "' 2>&1");
    ASSERT_TRUE(fs::exists(mmDatei)) << mmText << kelvo::app::test::xvfbLies(ordner / "kelvocad.log");
    const std::string mmWand =
        kelvo::app::test::dokumentAbfrage(mmDatei, kelvo::app::test::wandLaengenAbfrage);
    EXPECT_EQ(mmWand, "6240\n") << mmText;
}

} // namespace kelvocad_ablauf_xvfb_tests
