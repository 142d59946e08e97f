// End to end on a real X server: xdotool clicks, Ctrl+clicks and double-clicks tiles of a stand-alone
// browser; the grid is grabbed in both themes.
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

TEST(AssetBrowserXvfb, ClickCtrlClickAndDoubleClickSelectExtendAndEdit) {
    for (const char* werkzeug : {"Xvfb", "xdotool"})
        if (!kelvo::testwerkzeuge::programmVorhanden(werkzeug))
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-browser");
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB " " KELVO_FIXTURES_DIR
        "/xvfb-browser.sh " KELVO_BROWSER_PROBE " " +
        ordner.string() + " 2>&1");
    const auto erst = text.find("auswahl 1\n");
    ASSERT_NE(erst, std::string::npos) << text;
    const auto dann = text.find("auswahl 2\n", erst);
    EXPECT_NE(dann, std::string::npos) << text;
    EXPECT_NE(text.find("editor c.png\n"), std::string::npos) << text;
    for (const char* name : {"grid-hell.png", "grid-dunkel.png"}) {
        const QImage bild(QString::fromStdString((ordner / name).string()));
        EXPECT_GE(bild.width(), 200) << name;
    }
}
