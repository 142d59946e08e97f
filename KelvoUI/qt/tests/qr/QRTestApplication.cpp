// One QApplication for every test of this program, on the offscreen platform, English texts.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoUIQRTests", [] { setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1); },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en); }));

} // namespace
