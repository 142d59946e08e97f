// The test program's one QApplication, on the offscreen platform, with the texts of the source tree.
#include <cstdlib>

#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

namespace preferences_qt_test_application {

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoPreferencesQtTests", [] {
        setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
    }));

} // namespace preferences_qt_test_application
