// The test program's one QApplication, on the offscreen platform, with the texts of the source tree.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

namespace {

[[maybe_unused]] ::testing::Environment* const updateUmgebung = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoUIUpdateTests", [] {
        qputenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR);
    }));

} // namespace
