// Design styles: fixed rules that restyle a shape's fill, stroke and width and add a background,
// an optional glow and a jitter amount. Colours travel as "#RRGGBB" texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class DesignStyle { none, sketch, blueprint, mono, neon };

inline constexpr std::array<DesignStyle, 5> allDesignStyles{
    DesignStyle::none, DesignStyle::sketch, DesignStyle::blueprint, DesignStyle::mono, DesignStyle::neon};

struct StyledGlow {
    std::string colorHex;
    double radius = 0;
    bool operator==(const StyledGlow&) const = default;
};

struct StyledAppearance {
    std::optional<std::string> fillHex;
    std::optional<std::string> strokeHex;
    double strokeWidth = 0;
    std::optional<std::string> backgroundHex;
    std::optional<StyledGlow> glow;
    double jitter = 0;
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
