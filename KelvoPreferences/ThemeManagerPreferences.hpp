// The application's appearance manager made from, and written back to, the global preferences.
#pragma once

#include <memory>

#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoUI/design/ThemeManager.hpp"

namespace kelvo::preferences {

// Takes the stored colour scheme once (the manager does not follow the store), no identity, and lets
// the manager steer the application's appearance through the host.
std::unique_ptr<ui::ThemeManager>
makeThemeManager(const PreferencesStore& preferences,
                 std::shared_ptr<ui::AppearanceHost> host = ui::defaultAppearanceHost(),
                 ui::ThemeManager::MainQueue mainQueue = {});

// Writes the manager's scheme into the global record and saves it, also when it is unchanged.
bool saveColorScheme(const ui::ThemeManager& manager, PreferencesStore& store);

} // namespace kelvo::preferences
