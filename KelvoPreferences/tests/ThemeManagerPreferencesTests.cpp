#include <gtest/gtest.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/ThemeManagerPreferences.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace theme_manager_preferences_tests {

using namespace kelvo::preferences;
using namespace kelvo::ui;
namespace fs = std::filesystem;
namespace PlatformFolders = kelvo::platform::PlatformFolders;

class ThemeManagerPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformFolders::setOverrideRoot(root_); }
    void TearDown() override { PlatformFolders::setOverrideRoot(std::nullopt); }
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-theme-prefs"};
    fs::path root_ = ordner_ / "wurzel";
};

TEST_F(ThemeManagerPreferencesTest, StoredSchemeSteersTheAppearanceOnce) {
    PreferencesStore store("KelvoCAD");

    // System: nothing forced; the theme follows the system now and after each change.
    auto host = std::make_shared<SettableAppearance>(AppearanceName::darkAqua);
    auto system = makeThemeManager(store, host);
    EXPECT_EQ(system->colorScheme(), DesignTokens::ColorScheme::system);
    EXPECT_TRUE(system->steuertAppKit());
    EXPECT_FALSE(system->identity());
    EXPECT_EQ(host->explicitAppearance(), std::nullopt);
    EXPECT_EQ(system->theme(), DesignTokens::Themes::dark());
    host->setSystemAppearance(AppearanceName::aqua);
    EXPECT_EQ(system->theme(), DesignTokens::Themes::light());

    // Light while the system is dark: the application is forced light.
    store.changeGlobal([](Preferences& p) { p.colorScheme = DesignTokens::ColorScheme::light; });
    auto dunkel = std::make_shared<SettableAppearance>(AppearanceName::darkAqua);
    auto hell = makeThemeManager(store, dunkel);
    EXPECT_EQ(dunkel->explicitAppearance(), AppearanceName::aqua);
    EXPECT_EQ(hell->theme(), DesignTokens::Themes::light());

    // A later change of the store does not reach a running manager.
    store.changeGlobal([](Preferences& p) { p.colorScheme = DesignTokens::ColorScheme::dark; });
    EXPECT_EQ(hell->colorScheme(), DesignTokens::ColorScheme::light);

    // Saving writes the record even when the scheme equals the stored one.
    EXPECT_TRUE(saveColorScheme(*hell, store));
    EXPECT_EQ(PreferencesStore("KelvoCAD").global().colorScheme, DesignTokens::ColorScheme::light);
    kelvo::platform::UserDefaults::standard().remove(PreferencesStore::globalKey);
    EXPECT_TRUE(saveColorScheme(*hell, store));
    EXPECT_TRUE(kelvo::platform::UserDefaults::standard().object(PreferencesStore::globalKey));
}

} // namespace theme_manager_preferences_tests
