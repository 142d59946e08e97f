// One QApplication for every test of this program, on the offscreen platform.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A preferences store applies its stored language when it is made; a test that makes one must not
// leave later tests in another language, so every test ends with the tests' language again.
class SpracheZurueck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (kelvo::ui::L10n::overrideLanguage() != kelvo::ui::AppLanguage::de)
            kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    }
};

[[maybe_unused]] const bool spracheZurueck = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SpracheZurueck);
    return true;
}();

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoCADAppTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            setenv("LC_ALL", "C", 1);
        },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de); }));

} // namespace
