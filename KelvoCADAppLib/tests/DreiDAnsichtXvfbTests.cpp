// The 3D pane end to end on a real X server with Mesa's software OpenGL: the probe shows a sample
// house and reports the camera fits, the right-click menu and the read-out; the picture is checked
// here.
#include "KelvoTestTools.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(DreiDAnsichtXvfb, ShowsTheHouseFitsAndOpensTheMenu) {
    if (!kelvo::testwerkzeuge::programmVorhanden("xvfb-run"))
        KELVO_WERKZEUG_FEHLT("xvfb-run is not installed");
    const auto ordner =
        std::filesystem::temp_directory_path() / ("kelvo-dreid-" + std::to_string(::getpid()));
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' " KELVO_DREID_PROBE " " +
        ordner.string() + " 2>&1");
    const auto hat = [&](const std::string& zeile) { return text.find(zeile + "\n") != std::string::npos; };
    ASSERT_TRUE(hat("ende")) << text;
    // Fitted at 4:3, refitted on a resize, not after a wheel zoom, again for a rebuilt scene.
    EXPECT_TRUE(hat("eingepasst start 800.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst groesser 1000.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst nachRad 1000.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst neubau 900.0000 600.0000")) << text;
    EXPECT_TRUE(hat("neubauten 2")) << text;
    // A right click moving 3 points opens the four entries, 4 points does not.
    EXPECT_TRUE(hat("menue 3 4")) << text;
    EXPECT_TRUE(hat("menue 4 keins")) << text;
    // The read-out: hidden without a value, at (136, 32) before the pointer is known, then kept off the
    // top-left edges.
    EXPECT_TRUE(hat("ablesungSichtbar nein")) << text;
    EXPECT_NE(text.find("ablesung start 136.0000 32.0000 0 mm"), std::string::npos) << text;
    EXPECT_NE(text.find("ablesung links 70.0000 72.0000 "), std::string::npos) << text;
    EXPECT_NE(text.find("ablesung oben 356.0000 30.0000 "), std::string::npos) << text;

    QImage bild((ordner / "haus.png").string().c_str());
    ASSERT_FALSE(bild.isNull()) << text;
    ASSERT_EQ(bild.size(), QSize(800, 600));
    // The house stands out from the background and fills a good part of the view, around its middle.
    const QRgb grund = bild.pixel(2, 2);
    const auto abweichend = [&](int x, int y) {
        const QRgb p = bild.pixel(x, y);
        return std::abs(qRed(p) - qRed(grund)) + std::abs(qGreen(p) - qGreen(grund)) +
                   std::abs(qBlue(p) - qBlue(grund)) >
               40;
    };
    int haus = 0, mitte = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (abweichend(x, y)) {
                ++haus;
                if (x > 300 && x < 500 && y > 200 && y < 400) ++mitte;
            }
    EXPECT_GT(haus, 800 * 600 / 10);
    EXPECT_LT(haus, 800 * 600 * 9 / 10);
    EXPECT_GT(mitte, 200 * 200 / 4);
    std::filesystem::remove_all(ordner);
}
