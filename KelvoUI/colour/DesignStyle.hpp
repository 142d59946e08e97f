// Design styles: fixed rules that restyle a shape's fill, stroke and width and add a background,
// an optional glow and a jitter amount. Colours travel as "#RRGGBB" texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::ui {

enum class DesignStyle { none, sketch, blueprint, mono, neon };

inline constexpr std::array<DesignStyle, 5> allDesignStyles{
    DesignStyle::none, DesignStyle::sketch, DesignStyle::blueprint, DesignStyle::mono, DesignStyle::neon};

struct StyledGlow {
    StyledGlow(std::string colorHex, double radius)
        : colorHex(std::move(colorHex))
        , radius(radius) {}

    std::string colorHex;
    double radius;
    bool operator==(const StyledGlow&) const = default;
};

struct StyledAppearance {
    // The six values in field order; an appearance has no defaults.
    StyledAppearance(std::optional<std::string> fillHex, std::optional<std::string> strokeHex,
                     double strokeWidth, std::optional<std::string> backgroundHex,
                     std::optional<StyledGlow> glow, double jitter)
        : fillHex(std::move(fillHex))
        , strokeHex(std::move(strokeHex))
        , strokeWidth(strokeWidth)
        , backgroundHex(std::move(backgroundHex))
        , glow(std::move(glow))
        , jitter(jitter) {}

    std::optional<std::string> fillHex;
    std::optional<std::string> strokeHex;
    double strokeWidth;
    std::optional<std::string> backgroundHex;
    std::optional<StyledGlow> glow;
    double jitter;
    bool operator==(const StyledAppearance&) const = default;
};

std::string_view rawValue(DesignStyle style);
// Exact match; none for any other text.
std::optional<DesignStyle> designStyle(std::string_view raw);
// A fixed display text, not a localisation key.
std::string_view label(DesignStyle style);

// The appearance of a shape in the style. An absent colour or one that does not parse counts as
// missing; the none style passes everything on as given. Never fails.
StyledAppearance apply(DesignStyle style, const std::optional<std::string>& fillHex,
                       const std::optional<std::string>& strokeHex, double strokeWidth);

} // namespace kelvo::ui
