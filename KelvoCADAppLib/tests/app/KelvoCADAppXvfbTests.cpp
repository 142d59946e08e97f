// The program on a real X server with a fresh profile: the start screen at 1400 × 900, a second start
// handing its file over, a start after a killed one (in French, Qt's own texts included), and starts
// over settings that are no file to read.
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string lies(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(KelvoCADAppXvfb, StartScreenHandOverAndRestartAfterAKill) {
    for (const char* werkzeug : {"Xvfb", "import"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-app");
    fs::create_directories(ordner / "home");
    fs::create_directories(ordner / "docs");
    kelvo::cad::CADDocument haus = kelvo::cad::testhilfen::leeresDokument();
    haus.titel = "Haus";
    kelvo::cad::CADDocumentStore::save(haus, ordner / "docs" / "Haus.qvcad", nullptr,
                                       kelvo::cad::CADVersion::current);
    const std::string skript = ordner / "ablauf.sh";
    {
        std::ofstream s(skript);
        s << R"(set -u
D="$1"
warte() { i=0; while [ $i -lt 600 ]; do grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt" && return 0; sleep 0.1; i=$((i+1)); done; echo "zeitueberschreitung $1"; return 1; }
"$PROBE" > "$D/probe1.log" 2>&1 & P=$!
warte '^seite start' || exit 0
cp "$D/bericht.txt" "$D/bericht-start.txt"
import -window root "$D/start.png"
"$KELVOCAD" "$D/docs/Haus.qvcad" > "$D/zweiter.log" 2>&1; echo "zweiter $?"
warte '^sitzung Haus' && cp "$D/bericht.txt" "$D/bericht-haus.txt"
kill -9 $P; wait $P 2>/dev/null
rm -f "$D/bericht.txt"
LANGUAGE=fr "$PROBE" > "$D/probe2.log" 2>&1 & P=$!
warte '^seite start' && cp "$D/bericht.txt" "$D/bericht-neu.txt" && echo "neustart ok"
kill -TERM $P; wait $P; echo "ende $?"
)";
    }
    const std::string umgebung =
        "HOME=" + (ordner / "home").string() + " XDG_CONFIG_HOME=" + (ordner / "home/.config").string() +
        " XDG_DATA_HOME=" + (ordner / "home/.local/share").string() +
        " XDG_CACHE_HOME=" + (ordner / "home/.cache").string() +
        " XDG_RUNTIME_DIR= DBUS_SESSION_BUS_ADDRESS= KELVOCAD_TESTLAUF=1 LANGUAGE= LC_ALL=C.UTF-8 "
        "LANG=C.UTF-8"
        " KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb"
        " PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT=" +
        (ordner / "bericht.txt").string();
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + umgebung + " " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh " + skript + " " +
        ordner.string() + " 2>&1");
    const std::string start = lies(ordner / "bericht-start.txt");
    ASSERT_NE(start.find("seite start\n"), std::string::npos) << text << lies(ordner / "probe1.log");
    EXPECT_NE(start.find("groesse 1400 900\n"), std::string::npos) << start;
    // The four CAD entries come first, in their order, then the resources.
    const auto pos = [&](const std::string& zeile) { return start.find(zeile); };
    EXPECT_NE(pos("einstieg 0 Start a new project"), std::string::npos) << start;
    EXPECT_NE(pos("einstieg 1 New document"), std::string::npos) << start;
    EXPECT_NE(pos("einstieg 2 Open"), std::string::npos) << start;
    EXPECT_NE(pos("einstieg 3 A room in five minutes"), std::string::npos) << start;
    EXPECT_NE(pos("einstieg 4 "), std::string::npos) << "the manual entry" << start;
    for (const char* art :
         {"wohnung", "einfamilienhaus", "werkstatt", "einzelraum", "tisch", "regal", "schrank", "druckteil"})
        EXPECT_NE(pos(std::string("karte vorlage.cad.vorlage.") + art + "\n"), std::string::npos) << art;

    EXPECT_NE(text.find("zweiter 0\n"), std::string::npos) << text << lies(ordner / "zweiter.log");
    EXPECT_NE(lies(ordner / "bericht-haus.txt").find("sitzung Haus\n"), std::string::npos) << text;
    EXPECT_NE(text.find("neustart ok\n"), std::string::npos) << text << lies(ordner / "probe2.log");
    // Qt's own dialogs speak the interface language: English, then French from the system's language.
    EXPECT_NE(start.find("qtAbbrechen Cancel\n"), std::string::npos) << start;
    // What workers hand to the main queue runs in the program's loop.
    EXPECT_NE(start.find("hauptschleife 1\n"), std::string::npos) << start;
    EXPECT_NE(lies(ordner / "bericht-neu.txt").find("qtAbbrechen Annuler\n"), std::string::npos)
        << lies(ordner / "bericht-neu.txt") << lies(ordner / "probe2.log");
    // A session signal ends the loop with 128 + SIGTERM, leaving the copies for the next start.
    EXPECT_NE(text.find("ende 143\n"), std::string::npos) << text << lies(ordner / "probe2.log");
    EXPECT_TRUE(fs::exists(ordner / "start.png"));
    // The picture stays for review when KELVO_BILDER names a folder.
    if (const char* bilder = std::getenv("KELVO_BILDER"); bilder && *bilder)
        fs::copy_file(ordner / "start.png", fs::path(bilder) / "kelvocad-start.png",
                      fs::copy_options::overwrite_existing);
}

// Whatever sits at the settings' name, the program starts and shows its start screen: a folder, a
// FIFO, a link to /dev/zero and a 200 MB file are set aside as an unreadable file is, the defaults
// used; nothing is written into what a link names.
TEST(KelvoCADAppXvfb, StartsWhateverIsAtTheSettingsName) {
    if (!kelvo::testwerkzeuge::programmVorhanden("Xvfb")) KELVO_WERKZEUG_FEHLT("Xvfb is not installed");
    const struct {
        const char* was;
        std::function<void(const fs::path&)> anlegen;
    } faelle[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"200 MB",
         [](const fs::path& p) {
             std::ofstream(p) << "{";
             fs::resize_file(p, 200u << 20);
         }},
    };
    for (const auto& fall : faelle) {
        const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-app-einstellungen");
        const fs::path einstellungen = ordner / "home/.config/KelvoCREATE/com.kelvocreate.kelvocad.json";
        fs::create_directories(einstellungen.parent_path());
        fall.anlegen(einstellungen);
        {
            std::ofstream s(ordner / "ablauf.sh");
            s << R"(set -u
D="$1"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
i=0; while [ $i -lt 600 ]; do
  grep -q '^seite start' "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt" && echo "gestartet" && break
  kill -0 $P 2>/dev/null || { echo "beendet"; break; }
  sleep 0.1; i=$((i+1))
done
kill -TERM $P 2>/dev/null; wait $P; echo "ende $?"
)";
        }
        const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
            "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
            " PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT=" + (ordner / "bericht.txt").string() +
            " " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
            ordner.string() + "' 2>&1");
        EXPECT_NE(text.find("gestartet\n"), std::string::npos) << fall.was << "\n"
                                                               << text << lies(ordner / "probe.log");
        EXPECT_NE(text.find("ende 143\n"), std::string::npos) << fall.was << "\n" << text;
    }
}
