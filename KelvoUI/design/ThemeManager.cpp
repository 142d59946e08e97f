#include "KelvoUI/design/ThemeManager.hpp"

#include <utility>

namespace kelvo::ui {

using DesignTokens::ColorScheme;
using DesignTokens::Theme;

ThemeManager::ThemeManager(Theme theme, ColorScheme colorScheme, std::optional<AppIdentity> identity,
                           bool steuertAppKit, std::shared_ptr<AppearanceHost> host, MainQueue mainQueue)
    : theme_(std::move(theme))
    , colorScheme_(colorScheme)
    , steuertAppKit_(steuertAppKit)
    , host_(host ? std::move(host) : defaultAppearanceHost())
    , mainQueue_(std::move(mainQueue)) {
    setIdentity(std::move(identity));
    beobachteErscheinungsbild();
    aktualisiere();
}

ThemeManager::~ThemeManager() = default;

ThemeManager& ThemeManager::sharedDefault() {
    static ThemeManager manager(DesignTokens::Themes::dark(), ColorScheme::system, std::nullopt, false);
    return manager;
}

void ThemeManager::publish(Property property) {
    // A copy: an observer may subscribe or unsubscribe while being told.
    const auto observers = observers_;
    for (const auto& [token, observer] : observers)
        observer(property);
}

void ThemeManager::setTheme(Theme theme) {
    publish(Property::theme);
    theme_ = std::move(theme);
}

void ThemeManager::setColorScheme(ColorScheme scheme) {
    publish(Property::colorScheme);
    colorScheme_ = scheme;
    aktualisiere();
}

void ThemeManager::setIdentity(std::optional<AppIdentity> identity) {
    publish(Property::identity);
    identity_ = std::move(identity);
    aktualisiere();
}

void ThemeManager::aktualisiere() {
    wendeErscheinungsbildAn();
    Theme resolved = resolvedTheme(systemColorScheme());
    if (resolved == theme_) return;
    publish(Property::theme);
    theme_ = std::move(resolved);
}

PlatformColorScheme ThemeManager::systemColorScheme() const {
    return host_->effectiveAppearance() == AppearanceName::darkAqua ? PlatformColorScheme::dark
                                                                    : PlatformColorScheme::light;
}

Theme ThemeManager::resolvedTheme(PlatformColorScheme platform) const {
    const bool dark = colorScheme_ == ColorScheme::dark ||
                      (colorScheme_ == ColorScheme::system && platform == PlatformColorScheme::dark);
    const Theme& base = dark ? DesignTokens::Themes::dark() : DesignTokens::Themes::light();
    if (!identity_) return base;
    return base.withAccent(identity_->accentColor);
}

void ThemeManager::wendeErscheinungsbildAn() {
    if (!steuertAppKit_) return;
    std::optional<AppearanceName> desired;
    if (colorScheme_ == ColorScheme::light) desired = AppearanceName::aqua;
    if (colorScheme_ == ColorScheme::dark) desired = AppearanceName::darkAqua;
    const auto current = host_->explicitAppearance();
    if (current == desired) return;
    host_->setExplicitAppearance(desired);
}

void ThemeManager::beobachteErscheinungsbild() {
    std::weak_ptr<int> alive = alive_;
    erscheinungsbild_ = host_->observeEffectiveAppearance([this, alive] {
        auto work = [this, alive] {
            // The manager may be gone by the time the main thread gets here.
            if (alive.lock()) aktualisiere();
        };
        if (mainQueue_)
            mainQueue_(std::move(work));
        else
            work();
    });
}

size_t ThemeManager::subscribe(WillChange observer) {
    const size_t token = nextToken_++;
    observers_.emplace_back(token, std::move(observer));
    return token;
}

void ThemeManager::unsubscribe(size_t token) {
    std::erase_if(observers_, [&](const auto& entry) { return entry.first == token; });
}

} // namespace kelvo::ui
