// End to end on a real X server: a window moved to (300, 200) stands there again after a restart,
// as the server reports it; the stored memory is read back with jq.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

TEST(KelvoFensterXvfb, MovedWindowStandsThereAgainAfterRestart) {
    for (const char* werkzeug : {"Xvfb", "xwininfo", "jq"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-xvfb");

    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
        " -s '-screen 0 1280x1024x24' " KELVO_FIXTURES_DIR "/xvfb-neustart.sh " KELVO_FENSTER_PROBE " " +
        ordner.string() + " 2>&1");
    std::smatch treffer;
    ASSERT_TRUE(std::regex_search(text, treffer, std::regex(R"(Absolute upper-left X:\s+(-?\d+))"))) << text;
    EXPECT_EQ(treffer[1], "300") << text;
    ASSERT_TRUE(std::regex_search(text, treffer, std::regex(R"(Absolute upper-left Y:\s+(-?\d+))"))) << text;
    EXPECT_EQ(treffer[1], "200") << text;

    // Stored y-up: 1024 − (200 + 300).
    const auto datei = ordner / "KelvoCREATE" / "com.kelvocreate.kelvocad.json";
    const std::string absolut = kelvo::testwerkzeuge::befehlsAusgabe(
        "jq -r '.\"kelvo.fenster.gedaechtnis\".\"$data\"' '" + datei.string() +
        "' | base64 -d | jq -c '.anordnungen[][] | .absolut'");
    EXPECT_EQ(absolut, "{\"x\":300,\"y\":524,\"width\":400,\"height\":300}\n");
}
