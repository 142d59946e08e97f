#include "KelvoUI/design/DesignTokens.hpp"

#include <array>
#include <utility>

namespace kelvo::ui {

using DesignTokens::ColorScheme;
using DesignTokens::KelvoColor;
using DesignTokens::Theme;
using DesignTokens::detail::member;
using DesignTokens::detail::object;

namespace {

KelvoColor literal(std::string_view hex, std::optional<double> alpha = std::nullopt) {
    // Literals of this file always parse.
    return alpha ? *KelvoColor::fromHex(hex, *alpha) : *KelvoColor::fromHex(hex);
}

constexpr std::array<std::pair<std::string_view, KelvoColor Theme::*>, 8> themeColours{{
    {"backgroundPrimary", &Theme::backgroundPrimary},
    {"backgroundSecondary", &Theme::backgroundSecondary},
    {"backgroundTertiary", &Theme::backgroundTertiary},
    {"surfaceOverlay", &Theme::surfaceOverlay},
    {"accent", &Theme::accent},
    {"textPrimary", &Theme::textPrimary},
    {"textSecondary", &Theme::textSecondary},
    {"separator", &Theme::separator},
}};

} // namespace

Theme Theme::withAccent(const KelvoColor& color) const {
    Theme copy = *this;
    copy.accent = color;
    return copy;
}

json::JSONValue Theme::toJSON() const {
    json::JSONObject result;
    result.set("name", json::JSONValue(name));
    for (const auto& [key, field] : themeColours)
        result.set(std::string(key), (this->*field).toJSON());
    return json::JSONValue(std::move(result));
}

Theme Theme::fromJSON(const json::JSONValue& value) {
    const json::JSONObject& o = object(value, "theme");
    const auto* name = member(o, "name").asString();
    if (name == nullptr)
        throw DesignTokensError(DesignTokensError::Kind::wrongType, "\"name\" is not a string", "name");
    std::array<KelvoColor, themeColours.size()> farben;
    for (std::size_t i = 0; i < themeColours.size(); ++i) {
        const std::string_view key = themeColours[i].first;
        const json::JSONValue& colour = member(o, key);
        try {
            farben[i] = KelvoColor::fromJSON(colour);
        } catch (const DesignTokensError& error) {
            throw DesignTokensError(error.kind, std::string(key) + ": " + error.what(),
                                    std::string(key) + "." + error.context());
        }
    }
    return Theme(*name, farben[0], farben[1], farben[2], farben[3], farben[4], farben[5], farben[6],
                 farben[7]);
}

const Theme& DesignTokens::Themes::light() {
    static const Theme theme{"Light",
                             literal("#FFFFFF"),
                             literal("#F5F5F7"),
                             literal("#E8E8ED"),
                             literal("#000000", 0.05),
                             literal("#007AFF"),
                             literal("#1D1D1F"),
                             literal("#6E6E73"),
                             literal("#D1D1D6")};
    return theme;
}

const Theme& DesignTokens::Themes::dark() {
    static const Theme theme{"Dark",
                             literal("#1C1C1E"),
                             literal("#2C2C2E"),
                             literal("#3A3A3C"),
                             literal("#FFFFFF", 0.1),
                             literal("#0A84FF"),
                             literal("#F2F2F7"),
                             literal("#98989D"),
                             literal("#48484A")};
    return theme;
}

std::string_view DesignTokens::rawValue(ColorScheme scheme) {
    switch (scheme) {
    case ColorScheme::light:
        return "light";
    case ColorScheme::dark:
        return "dark";
    case ColorScheme::system:
        return "system";
    }
    return "system";
}

std::optional<ColorScheme> DesignTokens::colorScheme(std::string_view raw) {
    for (const ColorScheme scheme : allColorSchemes)
        if (rawValue(scheme) == raw) return scheme;
    return std::nullopt;
}

json::JSONValue DesignTokens::toJSON(ColorScheme scheme) {
    return json::JSONValue(rawValue(scheme));
}

ColorScheme DesignTokens::colorSchemeFromJSON(const json::JSONValue& value) {
    const auto* text = value.asString();
    if (text == nullptr)
        throw DesignTokensError(DesignTokensError::Kind::wrongType, "colour scheme is not a string", {});
    const auto scheme = colorScheme(*text);
    if (!scheme)
        throw DesignTokensError(DesignTokensError::Kind::unknownValue,
                                "unknown colour scheme '" + *text + "'", *text);
    return *scheme;
}

KelvoColor DesignTokens::Color::backgroundPrimary(const Theme& theme) {
    return theme.backgroundPrimary;
}
KelvoColor DesignTokens::Color::backgroundSecondary(const Theme& theme) {
    return theme.backgroundSecondary;
}
KelvoColor DesignTokens::Color::backgroundTertiary(const Theme& theme) {
    return theme.backgroundTertiary;
}
KelvoColor DesignTokens::Color::surfaceOverlay(const Theme& theme) {
    return theme.surfaceOverlay;
}
KelvoColor DesignTokens::Color::accent(const Theme& theme) {
    return theme.accent;
}
KelvoColor DesignTokens::Color::textPrimary(const Theme& theme) {
    return theme.textPrimary;
}
KelvoColor DesignTokens::Color::textSecondary(const Theme& theme) {
    return theme.textSecondary;
}
KelvoColor DesignTokens::Color::separator(const Theme& theme) {
    return theme.separator;
}

// The desktop offers no system orange to follow, so the warning keeps one fixed orange.
KelvoColor DesignTokens::Color::warning(const Theme&) {
    static const KelvoColor orange = literal("#FF9500");
    return orange;
}

KelvoColor DesignTokens::Color::backgroundHeader(const Theme& theme) {
    const KelvoColor& s = theme.backgroundSecondary;
    if (theme.isDark()) return s.lightened(0.06);
    return {s.red * 0.85, s.green * 0.85, s.blue * 0.85, s.alpha};
}

std::optional<DesignTokens::Layout::GlyphSize> DesignTokens::Layout::glyphSize(double raw) {
    for (const GlyphSize size : allGlyphSizes)
        if (punkte(size) == raw) return size;
    return std::nullopt;
}

} // namespace kelvo::ui
