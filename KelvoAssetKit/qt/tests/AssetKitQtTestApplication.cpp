// One QApplication for every test of this program, on the offscreen platform, texts in English.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] ::testing::Environment* const assetKitQtUmgebung =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoAssetKitQtTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            setenv("LC_ALL", "C", 1);
        },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en); }));

} // namespace
