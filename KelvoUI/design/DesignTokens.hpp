// The suite's look in one place: the colour value, the light and dark themes, the colour-scheme
// choice, semantic colours, named fonts and layout constants. Constants, pure functions and small
// values only; safe from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"

namespace kelvo::ui {

namespace DesignTokens {

struct Theme {
    // All nine values in field order; a theme has no defaults.
    Theme(std::string name, KelvoColor backgroundPrimary, KelvoColor backgroundSecondary,
          KelvoColor backgroundTertiary, KelvoColor surfaceOverlay, KelvoColor accent, KelvoColor textPrimary,
          KelvoColor textSecondary, KelvoColor separator)
        : name(std::move(name))
        , backgroundPrimary(backgroundPrimary)
        , backgroundSecondary(backgroundSecondary)
        , backgroundTertiary(backgroundTertiary)
        , surfaceOverlay(surfaceOverlay)
        , accent(accent)
        , textPrimary(textPrimary)
        , textSecondary(textSecondary)
        , separator(separator) {}

    std::string name;
    KelvoColor backgroundPrimary;
    KelvoColor backgroundSecondary;
    KelvoColor backgroundTertiary;
    KelvoColor surfaceOverlay;
    KelvoColor accent;
    KelvoColor textPrimary;
    KelvoColor textSecondary;
    KelvoColor separator;

    bool isDark() const { return backgroundPrimary.luminance() < 0.5; }
    // A copy with only the accent replaced.
    Theme withAccent(const KelvoColor& color) const;

    json::JSONValue toJSON() const;
    // All nine members required, no defaults; throws DesignTokensError.
    static Theme fromJSON(const json::JSONValue& value);

    bool operator==(const Theme&) const = default;
};

namespace Themes {
// Built once on first use, constant afterwards.
const Theme& light();
const Theme& dark();
} // namespace Themes

// In the order the appearance picker lists them.
enum class ColorScheme { light, dark, system };
inline constexpr std::array<ColorScheme, 3> allColorSchemes{ColorScheme::light, ColorScheme::dark,
                                                            ColorScheme::system};
std::string_view rawValue(ColorScheme scheme);
// Case-sensitive; none for any other text.
std::optional<ColorScheme> colorScheme(std::string_view raw);
json::JSONValue toJSON(ColorScheme scheme);
ColorScheme colorSchemeFromJSON(const json::JSONValue& value);

// Semantic colours of a theme, in sRGB with the alpha as opacity.
namespace Color {
KelvoColor backgroundPrimary(const Theme& theme);
KelvoColor backgroundSecondary(const Theme& theme);
KelvoColor backgroundTertiary(const Theme& theme);
KelvoColor surfaceOverlay(const Theme& theme);
KelvoColor accent(const Theme& theme);
KelvoColor textPrimary(const Theme& theme);
KelvoColor textSecondary(const Theme& theme);
KelvoColor separator(const Theme& theme);
// A fixed orange (#FF9500) whatever the theme.
KelvoColor warning(const Theme& theme);
// The secondary background 6 % towards white on dark themes, darkened to 85 % on light ones.
KelvoColor backgroundHeader(const Theme& theme);
} // namespace Color

// Fonts described without a toolkit: the UI layer turns them into its own font objects. Sizes are
// device-independent pixels.
struct FontToken {
    enum class Familie { sans, monospace };
    enum class Gewicht { regular, semibold };
    Familie familie = Familie::sans;
    double pixelSize = 13;
    Gewicht gewicht = Gewicht::regular;
    // Digits of equal advance, so columns of values line up.
    bool gleicheZiffern = false;
    bool operator==(const FontToken&) const = default;
};

namespace Typography {
using F = FontToken::Familie;
using W = FontToken::Gewicht;
inline constexpr FontToken title{F::sans, 26, W::semibold, false};
inline constexpr FontToken headline{F::sans, 13, W::semibold, false};
inline constexpr FontToken body{F::sans, 13, W::regular, false};
inline constexpr FontToken caption{F::sans, 10, W::regular, false};
inline constexpr FontToken monospaced{F::monospace, 13, W::regular, false};
inline constexpr FontToken kpi{F::sans, 28, W::semibold, false};
inline constexpr FontToken code{F::monospace, 11, W::regular, false};
inline constexpr FontToken fieldLabel{F::sans, 11, W::regular, false};
inline constexpr FontToken fieldValue{F::sans, 11, W::regular, true};
inline constexpr FontToken fieldUnit{F::sans, 10, W::regular, false};
} // namespace Typography

// Sizes in device-independent pixels.
namespace Layout {
inline constexpr double sidebarWidth = 240;
inline constexpr double inspectorWidth = 260;
inline constexpr double headerHeight = 36;
inline constexpr double toolbarHeight = 38;
inline constexpr double statusBarHeight = 26;
inline constexpr double sidebarMinWidth = 200;
inline constexpr double sidebarMaxWidth = 300;
// Below these window widths the shell hides the inspector and the sidebar.
inline constexpr double inspectorCollapseWidth = 860;
inline constexpr double sidebarCollapseWidth = 640;
inline constexpr double separatorThickness = 1;
inline constexpr double cornerRadius = 6;
inline constexpr double smallPadding = 6;
inline constexpr double mediumPadding = 9;
inline constexpr double largePadding = 12;
inline constexpr double panelPadding = 6;
inline constexpr double navButtonSize = 28;
inline constexpr double toolbarIconSize = 16;
inline constexpr double glyphStrokeWidth = 16;
inline constexpr double fieldHeight = 20;
inline constexpr double paletteRowHeight = 20;
inline constexpr double fieldLabelWidth = 64;
inline constexpr double fieldContentMinWidth = 96;
inline constexpr double fieldPairLabelWidth = 15;
inline constexpr double fieldGap = 4;
inline constexpr double fieldSymbolWidth = 14;
inline constexpr double pairMinWidth = 200;
inline constexpr double fieldCornerRadius = 4;
inline constexpr double listRowPadding = 4;
inline constexpr double listRowMinHeight = 24;
inline constexpr double listRowMinHeightTwoLine = 40;

// The shell shows a side panel only while it is switched on and the window is at least this wide.
inline bool zeigtSidebar(bool eingeschaltet, double fensterBreite) {
    return eingeschaltet && fensterBreite >= sidebarCollapseWidth;
}
inline bool zeigtInspector(bool eingeschaltet, double fensterBreite) {
    return eingeschaltet && fensterBreite >= inspectorCollapseWidth;
}

// The four icon sizes; the raw value is the size in pixels.
enum class GlyphSize { status, toolbar, sidebar, hero };
inline constexpr std::array<GlyphSize, 4> allGlyphSizes{GlyphSize::status, GlyphSize::toolbar,
                                                        GlyphSize::sidebar, GlyphSize::hero};
constexpr double punkte(GlyphSize size) {
    switch (size) {
    case GlyphSize::status:
        return 12;
    case GlyphSize::toolbar:
        return 16;
    case GlyphSize::sidebar:
        return 20;
    case GlyphSize::hero:
        return 32;
    }
    return 16;
}
// Exactly 12, 16, 20 or 32; none for any other number.
std::optional<GlyphSize> glyphSize(double raw);
} // namespace Layout

} // namespace DesignTokens

} // namespace kelvo::ui
