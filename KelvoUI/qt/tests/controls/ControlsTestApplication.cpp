// One QApplication for every test of this program, on an offscreen screen of 1440×875.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen:configfile=" KELVO_FIXTURES_DIR "/bildschirm.json", "KelvoUIControlsTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            // Numbers are shown with the "." of the POSIX locale unless a test says otherwise.
            setenv("LC_ALL", "C", 1);
        },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en); }));

} // namespace
