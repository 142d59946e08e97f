// A document that a live program on another machine holds, opened in the program on a real X server
// under a real window manager: the program asks what to do, naming the holder's computer and user,
// and Escape cancels the open, leaving the holder's lock file byte for byte. The program is the probe,
// whose report tells the open documents and what an open alert says.
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/tests/support/XvfbTestHilfen.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvocad_fremde_sperre_xvfb_tests {

namespace fs = std::filesystem;
using kelvo::ui::KelvoDokumentSperre;

constexpr const char* ablauf = R"sh(
bericht() { grep -q "$1" "$D/bericht.txt" 2>/dev/null && grep -q '^ende$' "$D/bericht.txt"; }
fehler() { echo "fehler: $1"; cat "$D/bericht.txt"; exit 1; }

openbox --sm-disable > "$D/openbox.log" 2>&1 & O=$!
P=$O
warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 60 || fehler "no window manager"
"$PROBE" > "$D/probe.log" 2>&1 & P=$!
warte 'fenster=$(xdotool search --onlyvisible --name "^KelvoCAD$" 2>/dev/null | head -n 1); [ -n "$fenster" ]' 120 ||
  fehler "no main window"

# 1. The held document handed to the running program: a question naming the holder.
"$KELVOCAD" "$DATEI" > "$D/zweiter.log" 2>&1
warte 'bericht "^meldung "' 60 || fehler "no question"
grep '^meldung ' "$D/bericht.txt"
echo "schritt 1 ok"

# 2. Escape cancels: no session, the holder's lock file as it was.
ruhe; vorn; xdotool key Escape
warte '! bericht "^meldung "' 60 || fehler "the question stays"
ruhe
bericht "^sitzung A" && fehler "opened after cancel"
cmp -s "$SPERRE" "$D/sperre.original" || fehler "the holder's lock file changed"
echo "schritt 2 ok"

kill -KILL $P; wait $P 2>/dev/null
kill $O 2>/dev/null; wait $O 2>/dev/null
echo "ende"
)sh";

TEST(KelvoCADFremdeSperreXvfb, ADocumentHeldElsewhereAsksAndEscapeCancels) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xprop", "openbox", "cmp"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-fremde-sperre");
    fs::create_directories(ordner / "home");
    const fs::path a = ordner / "A.qvcad";
    kelvo::cad::CADDocument dokument = kelvo::cad::testhilfen::leeresDokument();
    dokument.titel = "A";
    kelvo::cad::CADDocumentStore::save(dokument, a, nullptr, kelvo::cad::CADVersion::current);
    // A live holder on another machine: only its fresh heartbeat counts.
    const auto jetzt = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const KelvoDokumentSperre::Inhaber fremd{"Nachbarrechner", 4242,        "berta", jetzt, jetzt,
                                             "geraet-nachbar", std::nullopt};
    const fs::path sperre = KelvoDokumentSperre::sperrdatei(a);
    std::ofstream(sperre, std::ios::binary) << KelvoDokumentSperre::kodiere(fremd);
    fs::copy_file(sperre, ordner / "sperre.original");
    {
        std::ofstream s(ordner / "ablauf.sh");
        s << "set -u\nD=\"$1\"\n" << kelvo::app::test::xvfbSkriptFunktionen << ablauf;
    }
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + kelvo::app::test::xvfbUmgebung(ordner / "home") +
        " PROBE=" KELVO_APP_PROBE " KELVOCAD=" KELVOCAD_PFAD " KELVO_PROBE_BERICHT='" +
        (ordner / "bericht.txt").string() + "' DATEI='" + a.string() + "' SPERRE='" + sperre.string() +
        "' " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
    const auto protokoll = [&] {
        return text + "\n--- probe\n" + kelvo::app::test::xvfbLies(ordner / "probe.log");
    };
    for (int schritt = 1; schritt <= 2; ++schritt)
        ASSERT_NE(text.find("schritt " + std::to_string(schritt) + " ok\n"), std::string::npos)
            << protokoll();
    // The run's language is English: the file's name in the title, the holder's computer and user.
    EXPECT_NE(text.find("meldung “A.qvcad” is already being edited"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("“Nachbarrechner” by berta"), std::string::npos) << protokoll();
    EXPECT_NE(text.find("ende\n"), std::string::npos) << protokoll();
}

} // namespace kelvocad_fremde_sperre_xvfb_tests
