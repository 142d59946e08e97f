// The test program's one QApplication, on the offscreen platform, with the texts of the source tree.
#include <cstdlib>

#include "tests/OffscreenTestUmgebung.hpp"

namespace kelvo_cad_app_test_application {

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoCADAppTests", [] {
        setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
    }));

} // namespace kelvo_cad_app_test_application
