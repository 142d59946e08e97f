// End to end on a real X server: in a document window under a View menu, one Ctrl+1 flips the stored
// sidebar flag exactly once, and Ctrl+3 (no panel key) reaches the content.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvo_shell_xvfb_tests {

size_t anzahl(const std::string& text, const std::string& teil) {
    size_t n = 0;
    for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1))
        ++n;
    return n;
}

TEST(KelvoShellXvfb, CtrlOneFlipsTheSidebarOnceAndCtrlThreeReachesTheContent) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "jq"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-shell");

    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
        " -s '-screen 0 1280x1024x24' " KELVO_FIXTURES_DIR "/xvfb-shell.sh " KELVO_SHELL_PROBE " " +
        ordner.string() + " 2>&1");
    EXPECT_NE(text.find("bereit "), std::string::npos) << text;
    EXPECT_EQ(anzahl(text, "sidebar "), 1u) << text;
    EXPECT_NE(text.find("sidebar 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("taste Ctrl+3\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("taste Ctrl+1"), std::string::npos) << text;

    const auto datei = ordner / "KelvoCREATE" / "com.kelvocreate.kelvocad.json";
    EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe("jq -c '.\"kelvo.KelvoCAD.panel.sidebar\"' '" +
                                                   datei.string() + "'"),
              "false\n");
}

} // namespace kelvo_shell_xvfb_tests
