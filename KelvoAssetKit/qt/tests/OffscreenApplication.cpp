// The test program's one QApplication, on the offscreen platform.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

namespace {

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoAssetKitQtTests", [] {
        // The bundles lie in the build tree, not beside this test program.
        qputenv("KELVO_RESOURCES_DIR", KELVO_BINARY_DIR "/share/kelvocad");
    }));

} // namespace
