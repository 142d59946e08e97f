// The view tests' one QApplication, on the offscreen platform, with the German interface texts.
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

namespace {

[[maybe_unused]] ::testing::Environment* const assetViewEnvironment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoAssetKitQtViewTests",
        [] {
            // The bundles lie in the build tree, not beside this test program.
            qputenv("KELVO_RESOURCES_DIR", KELVO_BINARY_DIR "/share/kelvocad");
        },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de); }));

} // namespace
