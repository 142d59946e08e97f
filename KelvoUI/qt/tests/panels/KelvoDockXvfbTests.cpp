// End to end on a real X server: a floating panel window moved by xdotool with the pointer then over
// the right dock docks there; another one reopens at its remembered frame after a restart.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

TEST(KelvoDockXvfb, DroppedWindowDocksAndAFloatingOneReopensWhereItWas) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "xwininfo", "jq"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-docks");

    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
        " -s '-screen 0 1280x1024x24' " KELVO_FIXTURES_DIR "/xvfb-docks.sh " KELVO_DOCK_PROBE " " +
        ordner.string() + " 2>&1");
    EXPECT_NE(text.find("links b\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rechts c,a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("schwebend b\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rahmen b 300 200 "), std::string::npos) << text;
    std::smatch treffer;
    ASSERT_TRUE(std::regex_search(text, treffer, std::regex(R"(Absolute upper-left X:\s+(-?\d+))"))) << text;
    EXPECT_EQ(treffer[1], "300") << text;
    ASSERT_TRUE(std::regex_search(text, treffer, std::regex(R"(Absolute upper-left Y:\s+(-?\d+))"))) << text;
    EXPECT_EQ(treffer[1], "200") << text;

    const auto datei = ordner / "KelvoCREATE" / "com.kelvocreate.kelvocad.json";
    EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe(
                  "jq -c '.\"kelvo.KelvoCAD.panels.dock\" | [.rechts, .schwebend]' '" + datei.string() + "'"),
              "[[\"c\",\"a\"],[\"b\"]]\n");
}
