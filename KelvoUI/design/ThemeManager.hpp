// The observable appearance state of an application: the resolved theme, the user's colour
// scheme and the running app's identity, whose accent tints the theme.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "KelvoUI/design/AppearanceHost.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

enum class PlatformColorScheme { light, dark };

class ThemeManager {
public:
    enum class Property { theme, colorScheme, identity };
    // Runs work later on the main thread (the app's executor). Without one, work runs at once.
    using MainQueue = std::function<void(std::function<void()>)>;
    using WillChange = std::function<void(Property)>;

    // Resolves the theme for the current scheme and identity right away, whatever theme is passed.
    ThemeManager(DesignTokens::Theme theme, DesignTokens::ColorScheme colorScheme,
                 std::optional<AppIdentity> identity, bool steuertAppKit,
                 std::shared_ptr<AppearanceHost> host = defaultAppearanceHost(), MainQueue mainQueue = {});
    ~ThemeManager();
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    // The shared manager of views without one of their own: dark theme, system scheme, no identity,
    // appearance not steered. Lives for the process.
    static ThemeManager& sharedDefault();

    const DesignTokens::Theme& theme() const { return theme_; }
    // Stored as written, without recomputing.
    void setTheme(DesignTokens::Theme theme);
    DesignTokens::ColorScheme colorScheme() const { return colorScheme_; }
    void setColorScheme(DesignTokens::ColorScheme scheme);
    const std::optional<AppIdentity>& identity() const { return identity_; }
    void setIdentity(std::optional<AppIdentity> identity);
    bool steuertAppKit() const { return steuertAppKit_; }

    // Applies the appearance when steering, then publishes the resolved theme if it differs.
    void aktualisiere();
    DesignTokens::Theme resolvedTheme(PlatformColorScheme platform) const;
    PlatformColorScheme systemColorScheme() const;

    // Called before each published change (also for a write of an equal colour scheme or identity).
    size_t subscribe(WillChange observer);
    void unsubscribe(size_t token);

private:
    void publish(Property property);
    void wendeErscheinungsbildAn();
    void beobachteErscheinungsbild();

    DesignTokens::Theme theme_;
    DesignTokens::ColorScheme colorScheme_;
    std::optional<AppIdentity> identity_;
    std::unique_ptr<AppearanceObservation> erscheinungsbild_;
    bool steuertAppKit_;
    std::shared_ptr<AppearanceHost> host_;
    MainQueue mainQueue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // posted work checks this
    size_t nextToken_ = 0;
    std::vector<std::pair<size_t, WillChange>> observers_;
};

} // namespace kelvo::ui
