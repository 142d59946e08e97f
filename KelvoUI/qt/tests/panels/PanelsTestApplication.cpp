// One QApplication for every test of this program, on two offscreen screens side by side (1920×1080 and
// 1280×1024, top-aligned).
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen:configfile=" KELVO_FIXTURES_DIR "/bildschirm.json", "KelvoUIPanelsTests",
        [] { setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1); },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en); }));

} // namespace
