#include "KelvoPreferences/ThemeManagerPreferences.hpp"

namespace kelvo::preferences {

std::unique_ptr<ui::ThemeManager> makeThemeManager(const PreferencesStore& preferences,
                                                   std::shared_ptr<ui::AppearanceHost> host,
                                                   ui::ThemeManager::MainQueue mainQueue) {
    // The dark tokens are only a start value: the manager resolves the theme for the scheme at once.
    return std::make_unique<ui::ThemeManager>(ui::DesignTokens::Themes::dark(),
                                              preferences.global().colorScheme, std::nullopt, true,
                                              std::move(host), std::move(mainQueue));
}

bool saveColorScheme(const ui::ThemeManager& manager, PreferencesStore& store) {
    store.changeGlobal([&](Preferences& p) { p.colorScheme = manager.colorScheme(); });
    return store.saveGlobal();
}

} // namespace kelvo::preferences
