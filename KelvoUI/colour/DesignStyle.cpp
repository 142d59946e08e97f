/*
 * Maps a style to its stored name and display label, and computes the restyled look of one shape.
 * The apply function parses both colour texts once up front, lets the chosen style transform the
 * parsed values and formats the results back into text. The none style skips that round trip and
 * returns the texts untouched. No state is kept, so equal inputs give equal results.
 */
#include "KelvoUI/colour/DesignStyle.hpp"

#include <algorithm>

#include "KelvoUI/colour/KelvoStyleHex.hpp"

namespace kelvo::ui {

namespace {

std::optional<StyleRGB> parsed(const std::optional<std::string>& hex) {
    return hex ? KelvoStyleHex::parse(*hex) : std::nullopt;
}

StyleRGB scaled(const StyleRGB& c, double k) {
    return {c.red * k, c.green * k, c.blue * k};
}

StyleRGB grey(const StyleRGB& c) {
    // The weights add up to 1, so white stays white; pure red becomes 0.299 in all three channels.
    const double g = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
    return {g, g, g};
}

StyleRGB halfwayToWhite(const StyleRGB& c) {
    // A channel of 0.2 moves to 0.6; the cap matters only for a channel above 1.
    const auto move = [](double v) { return std::min(1.0, v + (1 - v) * 0.5); };
    return {move(c.red), move(c.green), move(c.blue)};
}

std::optional<std::string> formatted(const std::optional<StyleRGB>& c) {
    return c ? std::optional(KelvoStyleHex::format(*c)) : std::nullopt;
}

} // namespace

std::string_view rawValue(DesignStyle style) {
    switch (style) {
    case DesignStyle::none:
        return "none";
    case DesignStyle::sketch:
        return "sketch";
    case DesignStyle::blueprint:
        return "blueprint";
    case DesignStyle::mono:
        return "mono";
    case DesignStyle::neon:
        return "neon";
    }
    return "none";
}

std::optional<DesignStyle> designStyle(std::string_view raw) {
    // Searching through rawValue keeps both directions in step, but a style left out of
    // allDesignStyles can never be read back.
    for (const DesignStyle style : allDesignStyles)
        if (rawValue(style) == raw) return style;
    return std::nullopt;
}

std::string_view label(DesignStyle style) {
    switch (style) {
    case DesignStyle::none:
        return "Kein Stil";
    case DesignStyle::sketch:
        return "Skizze";
    case DesignStyle::blueprint:
        return "Blaupause";
    case DesignStyle::mono:
        return "Monochrom";
    case DesignStyle::neon:
        return "Neon";
    }
    return "Kein Stil";
}

StyledAppearance apply(DesignStyle style, const std::optional<std::string>& fillHex,
                       const std::optional<std::string>& strokeHex, double strokeWidth) {
    const auto fill = parsed(fillHex);
    const auto stroke = parsed(strokeHex);
    switch (style) {
    case DesignStyle::none:
        return {fillHex, strokeHex, strokeWidth, std::nullopt, std::nullopt, 0};
    case DesignStyle::sketch:
        // Outline only: any fill is dropped, and the dark fallback gives a stroke even when none
        // was supplied.
        return {std::nullopt, stroke ? KelvoStyleHex::format(scaled(*stroke, 0.6)) : "#2B2B2B",
                strokeWidth,  "#FBFBF7",
                std::nullopt, 1.5};
    case DesignStyle::blueprint: {
        // A given fill counts even when it does not parse.
        const bool widen = fillHex.has_value() || strokeWidth > 0;
        // With a fill and width 0 the outline becomes 1, so a shape that had only a fill still
        // shows; with neither fill nor width it stays 0.
        return {std::nullopt, "#FFFFFF",    widen ? std::max(1.0, strokeWidth) : strokeWidth,
                "#1F4E79",    std::nullopt, 0};
    }
    case DesignStyle::mono:
        return {formatted(fill ? std::optional(grey(*fill)) : std::nullopt),
                formatted(stroke ? std::optional(grey(*stroke)) : std::nullopt),
                strokeWidth,
                std::nullopt,
                std::nullopt,
                0};
    case DesignStyle::neon: {
        // Built once because the outline and the glow share this colour.
        const std::string neonStroke = stroke ? KelvoStyleHex::format(halfwayToWhite(*stroke)) : "#00E5FF";
        return {formatted(fill ? std::optional(scaled(*fill, 0.3)) : std::nullopt),
                neonStroke,
                std::max(1.0, strokeWidth),
                "#0A0A0F",
                StyledGlow{neonStroke, 6},
                0};
    }
    }
    return {fillHex, strokeHex, strokeWidth, std::nullopt, std::nullopt, 0};
}

} // namespace kelvo::ui
