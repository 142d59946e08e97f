// The test program's one QApplication, on the offscreen platform, with the texts of the source tree.
#include <cstdlib>

#include "KelvoUI/qt/shell/KelvoHauptSchleife.hpp"
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

namespace preferences_qt_test_application {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoPreferencesQtTests",
        [] { setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1); },
        // Results of work beside the loop come back through the main queue, as in the program.
        [] { kelvo::ui::KelvoHauptSchleife::anbinden(); }));

} // namespace preferences_qt_test_application
