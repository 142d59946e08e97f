// End to end on a real X server: real pointer events drag the tool palette's handle and drop it
// 24 points from the left limit, where it docks half way down; a real double click then switches it
// to two columns.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvo_werkzeugleiste_xvfb_tests {

TEST(KelvoWerkzeugleisteXvfb, HandleDragDocksWithTheDroppedHeightAndADoubleClickTogglesColumns) {
    for (const char* werkzeug : {"Xvfb", "xdotool"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-leiste");

    const std::string text =
        kelvo::testwerkzeuge::befehlsAusgabe("LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
                                             " -s '-screen 0 1280x1024x24' " KELVO_FIXTURES_DIR
                                             "/xvfb-werkzeugleiste.sh " KELVO_LEISTEN_X_PROBE " " +
                                             ordner.string() + " 2>&1");
    // The handle's centre: 8 + 21 across, 28 + 6 down.
    EXPECT_NE(text.find("bereit 29 34\n"), std::string::npos) << text;
    EXPECT_NE(text.find("lage links 0 0.5\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("lage frei"), std::string::npos) << "a drag stores only its drop\n" << text;
    EXPECT_NE(text.find("spalten 2\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("spalten 1"), std::string::npos) << "one double click, one toggle\n" << text;
}

} // namespace kelvo_werkzeugleiste_xvfb_tests
