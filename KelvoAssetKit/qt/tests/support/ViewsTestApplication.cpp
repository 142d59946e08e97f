// One QApplication for every test of this program, on the offscreen platform. Before it starts,
// fontconfig is pointed at a private configuration holding only DejaVu and Cantarell, so the installed
// families the font picker lists do not depend on the machine.
#include "KelvoAssetKit/qt/tests/support/ViewsTestHilfen.hpp"

#include <cstdlib>
#include <fstream>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace kelvo::assets::views_test {

namespace {

const kelvo::testwerkzeuge::TempOrdner& schriftOrdner() {
    static const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-asset-views");
    return ordner;
}

void schriftenEinrichten() {
    const auto& ordner = schriftOrdner().path;
    std::ofstream(ordner / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
           "<fontconfig>\n  <dir>"
        << dejaVuOrdner << "</dir>\n  <dir>" << cantarellOrdner << "</dir>\n  <cachedir>"
        << (ordner / "cache").string() << "</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", (ordner / "fonts.conf").c_str(), 1);
}

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoAssetKitViewsTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            setenv("LC_ALL", "C", 1);
            schriftenEinrichten();
        },
        [] {
            ui::L10n::setOverrideLanguage(ui::AppLanguage::en);
            ui::L10n::registerModuleBundle("KelvoAssetKit_KelvoAssetKit");
        }));

} // namespace

} // namespace kelvo::assets::views_test
