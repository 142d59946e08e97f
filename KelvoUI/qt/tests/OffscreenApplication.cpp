// The test program's one QApplication, on the offscreen platform.
#include "tests/OffscreenTestUmgebung.hpp"

namespace {

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoUIQtTests", [] {
        // The program's bundles lie in the build tree, not beside this test program; the interop
        // library stops the program without its bundle.
        qputenv("KELVO_RESOURCES_DIR", KELVO_BINARY_DIR "/share/kelvocad");
    }));

} // namespace
