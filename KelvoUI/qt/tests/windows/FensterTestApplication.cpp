// One QApplication for every test of this program, on two offscreen screens side by side (1440×900 and
// 1920×1080).
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen:configfile=" KELVO_FIXTURES_DIR "/zwei-bildschirme.json", "KelvoUIWindowsTests",
        [] { setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1); },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en); }));

} // namespace
