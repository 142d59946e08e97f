// The 3D pane end to end on a real X server with Mesa's software OpenGL: the probe shows a sample
// house and reports the camera fits, the right-click menu and the read-out; the picture is checked
// here.
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(DreiDAnsichtXvfb, ShowsTheHouseFitsAndOpensTheMenu) {
    if (!kelvo::testwerkzeuge::programmVorhanden("Xvfb")) KELVO_WERKZEUG_FEHLT("Xvfb is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-dreid");
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb " KELVO_XVFB " -s '-screen 0 1280x1024x24' " KELVO_DREID_PROBE " " +
        ordner.string() + " 2>&1");
    const auto hat = [&](const std::string& zeile) { return text.find(zeile + "\n") != std::string::npos; };
    ASSERT_TRUE(hat("ende")) << text;
    // Fitted at 4:3, refitted on a resize, not after a wheel zoom, again for a rebuilt scene.
    EXPECT_TRUE(hat("eingepasst start 800.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst groesser 1000.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst nachRad 1000.0000 600.0000")) << text;
    EXPECT_TRUE(hat("eingepasst neubau 900.0000 600.0000")) << text;
    EXPECT_TRUE(hat("neubauten 2")) << text;
    // Nothing changed: no frame drawn, the same picture shown; a wheel zoom draws.
    EXPECT_TRUE(hat("ohneAenderung 0 gleich")) << text;
    EXPECT_TRUE(hat("rad gezeichnet")) << text;
    // A right click moving 3 points opens the four entries, 4 points does not.
    EXPECT_TRUE(hat("menue 3 4")) << text;
    EXPECT_TRUE(hat("menue 4 keins")) << text;
    // The read-out: hidden without a value, at (136, 32) before the pointer is known, then kept off the
    // top-left edges.
    EXPECT_TRUE(hat("ablesungSichtbar nein")) << text;
    EXPECT_NE(text.find("ablesung start 136.0000 32.0000 0 mm"), std::string::npos) << text;
    // In the body text size (13), monospaced.
    EXPECT_TRUE(hat("ablesungSchrift 13 fest")) << text;
    EXPECT_NE(text.find("ablesung links 70.0000 72.0000 "), std::string::npos) << text;
    EXPECT_NE(text.find("ablesung oben 356.0000 30.0000 "), std::string::npos) << text;
    // The read-out's name and the build note after a language change.
    EXPECT_TRUE(hat("sprache de Messwert | 3D-Ansicht wird aufgebaut …")) << text;
    EXPECT_TRUE(hat("sprache en Measurement | Building the 3D view …")) << text;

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
}

// A big scene is drawn over several frames with the event loop running in between, so input is
// answered meanwhile, and the view counts as drawn only once the last of them is done.
TEST(DreiDAnsichtXvfb, ABigSceneIsDrawnInStepsWhileTheEventLoopRuns) {
    if (!kelvo::testwerkzeuge::programmVorhanden("Xvfb")) KELVO_WERKZEUG_FEHLT("Xvfb is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-dreid-schritte");
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb " KELVO_XVFB " -s '-screen 0 1280x1024x24' " KELVO_DREID_PROBE " " +
        ordner.string() + " schritte 2>&1");
    const auto hat = [&](const std::string& zeile) { return text.find(zeile + "\n") != std::string::npos; };
    ASSERT_TRUE(hat("ende")) << text;
    EXPECT_TRUE(hat("gezeichnet ja")) << text;
    const auto zahl = [&](const std::string& name) {
        const auto a = text.find(name + " ");
        return a == std::string::npos ? -1 : std::atoi(text.c_str() + a + name.size() + 1);
    };
    EXPECT_GE(zahl("schritte"), 2) << text;
    EXPECT_GE(zahl("ticksDazwischen"), 1) << text;
}

// Real pointer input: xdotool presses on the x arm of the selected box, drags outwards and releases.
// The saved box has moved along x by exactly the value the read-out showed before the release.
TEST(DreiDAnsichtXvfb, XArmDragMovesTheBoxByTheShownValue) {
    for (const char* werkzeug : {"Xvfb", "xdotool", "python3"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug)) KELVO_WERKZEUG_FEHLT(werkzeug);
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-dreid-zug");
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
        " QT_QPA_PLATFORM=xcb " KELVO_XVFB " -s '-screen 0 1280x1024x24' " KELVO_DREID_PROBE " " +
        ordner.string() + " zug 2>&1");
    const auto hat = [&](const std::string& zeile) { return text.find(zeile + "\n") != std::string::npos; };
    ASSERT_TRUE(hat("ende")) << text;
    EXPECT_TRUE(hat("ablesungNachher weg")) << text;
    EXPECT_TRUE(hat("undo 1")) << text;
    // "ablesung 300 mm": the value with the millimetre suffix, snapped to the 100 mm grid.
    const auto a = text.find("ablesung ");
    ASSERT_NE(a, std::string::npos) << text;
    const double gezeigt = std::atof(text.c_str() + a + 9);
    EXPECT_GT(gezeigt, 0) << text;
    EXPECT_EQ(std::fmod(gezeigt, 100), 0) << text;

    const std::string datei = (ordner / "zug.qvcad").string();
#ifdef KELVOCAD_CLI_PFAD
    const std::string gelesen =
        kelvo::testwerkzeuge::befehlsAusgabe(std::string(KELVOCAD_CLI_PFAD) + " lesen '" + datei + "'");
    const auto antwort = kelvo::json::JSONValue::parse(gelesen);
    ASSERT_TRUE(antwort.asObject()) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("ok")->boolValue(), true) << gelesen;
    EXPECT_EQ(antwort.asObject()->get("zaehlung")->asObject()->get("waende")->intValue(), 4) << gelesen;
#endif
    // The box's position straight from the container: the cube named "Würfel" started at x = 2000.
    const std::string lage = kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "k=[k for k in d['koerper'] if k['name']=='Würfel'][0]['position']\n"
        "p=(k['x'],k['y'],k['z']) if isinstance(k,dict) else tuple(k)\n"
        "print('%.6f %.6f %.6f' % p)\" '" +
        datei + "'");
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(lage.c_str(), "%lf %lf %lf", &x, &y, &z), 3) << lage;
    EXPECT_DOUBLE_EQ(x - 2000, gezeigt) << text;
    EXPECT_DOUBLE_EQ(y, 2000);
    EXPECT_DOUBLE_EQ(z, 0);
}
