/*
 * Supplies the light and dark themes and derives variants with another accent. Both themes are
 * function-local statics, built on the first call and handed out by const reference, so callers
 * share one instance and get a changed theme only as a copy.
 */
#include "DesignTokens.hpp"

namespace kelvo::ui {

namespace {

constexpr DesignTokens::KelvoColor rgb(int r, int g, int b, double alpha = 1) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

} // namespace

DesignTokens::Theme DesignTokens::Theme::withAccent(const KelvoColor& color) const {
    Theme copy = *this;
    copy.accent = color;
    return copy;
}

const DesignTokens::Theme& DesignTokens::Themes::light() {
    // Values follow the field order of Theme. All but the name share one type, so a swapped pair
    // would still compile.
    static const Theme theme{"light",
                             rgb(0xFF, 0xFF, 0xFF),
                             rgb(0xF4, 0xF5, 0xF7),
                             rgb(0xE9, 0xEB, 0xEF),
                             rgb(0xFF, 0xFF, 0xFF, 0.92),
                             rgb(0x1F, 0x6F, 0xEB),
                             rgb(0x1C, 0x1E, 0x22),
                             rgb(0x5F, 0x66, 0x70),
                             rgb(0xD5, 0xD9, 0xE0)};
    return theme;
}

const DesignTokens::Theme& DesignTokens::Themes::dark() {
    static const Theme theme{"dark",
                             rgb(0x1C, 0x1E, 0x22),
                             rgb(0x25, 0x28, 0x2D),
                             rgb(0x2F, 0x33, 0x39),
                             rgb(0x14, 0x16, 0x19, 0.92),
                             rgb(0x4C, 0x8D, 0xF6),
                             rgb(0xEC, 0xEE, 0xF1),
                             rgb(0xA4, 0xAB, 0xB6),
                             rgb(0x3A, 0x3F, 0x46)};
    return theme;
}

} // namespace kelvo::ui
