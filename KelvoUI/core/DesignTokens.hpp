// The theme tokens the appearance model works with: colours, the light and dark themes, the
// colour-scheme choice and the identity of a suite app.
#pragma once

#include <string>

namespace kelvo::ui {

namespace DesignTokens {

struct KelvoColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const KelvoColor&) const = default;
};

struct Theme {
    std::string name;
    KelvoColor backgroundPrimary;
    KelvoColor backgroundSecondary;
    KelvoColor backgroundTertiary;
    KelvoColor surfaceOverlay;
    KelvoColor accent;
    KelvoColor textPrimary;
    KelvoColor textSecondary;
    KelvoColor separator;

    // A copy with only the accent replaced.
    Theme withAccent(const KelvoColor& color) const;
    bool operator==(const Theme&) const = default;
};

namespace Themes {
// Built once on first use, constant afterwards.
const Theme& light();
const Theme& dark();
} // namespace Themes

enum class ColorScheme { light, dark, system };

} // namespace DesignTokens

struct AppIdentity {
    std::string id;
    std::string name;
    DesignTokens::KelvoColor accentColor;
    std::string glyph;
    std::string bundleIdentifier;
    bool operator==(const AppIdentity&) const = default;
};

} // namespace kelvo::ui
