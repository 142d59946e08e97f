/*
 * Stores a theme as a dynamic property on one widget and finds it again by walking up the parent
 * chain, so the nearest setting wins. Setting and clearing both change the property first, then
 * the palette, then request a repaint of the subtree. The property serves code that asks for the
 * theme itself, the palette serves controls that know only Qt's colour roles. Nothing is cached
 * here, so a widget moved to another parent gets that parent's theme at its next lookup.
 */
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <optional>

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kelvo::ui {

namespace {

constexpr const char* themeProperty = "kelvoTheme";

// findChildren searches recursively by default, so deeper descendants are reached too. update()
// only schedules a paint, which lets Qt merge repeated requests.
void repaintSubtree(QWidget* widget) {
    widget->update();
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->update();
}

} // namespace

QColor qColor(const DesignTokens::KelvoColor& color) {
    // Channels outside 0...1 would make Qt warn and give an invalid colour.
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(clamp(color.red)), static_cast<float>(clamp(color.green)),
                            static_cast<float>(clamp(color.blue)), static_cast<float>(clamp(color.alpha)));
}

QPalette kelvoPalette(const DesignTokens::Theme& theme) {
    const QColor window = qColor(theme.backgroundPrimary);
    const QColor secondary = qColor(theme.backgroundSecondary);
    const QColor tertiary = qColor(theme.backgroundTertiary);
    const QColor text = qColor(theme.textPrimary);
    const QColor dimText = qColor(theme.textSecondary);
    const QColor accent = qColor(theme.accent);
    const QColor separator = qColor(theme.separator);

    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled controls keep their backgrounds but take the secondary text colour, and their
        // highlight loses the accent.
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, disabled ? dimText : text);
        palette.setColor(group, QPalette::Base, window);
        palette.setColor(group, QPalette::AlternateBase, secondary);
        palette.setColor(group, QPalette::Text, disabled ? dimText : text);
        palette.setColor(group, QPalette::PlaceholderText, dimText);
        palette.setColor(group, QPalette::Button, secondary);
        palette.setColor(group, QPalette::ButtonText, disabled ? dimText : text);
        palette.setColor(group, QPalette::BrightText, window);
        palette.setColor(group, QPalette::Highlight, disabled ? tertiary : accent);
        palette.setColor(group, QPalette::HighlightedText, QColor(Qt::white));
        palette.setColor(group, QPalette::Link, accent);
        palette.setColor(group, QPalette::LinkVisited, accent);
        palette.setColor(group, QPalette::ToolTipBase, secondary);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Light, tertiary);
        palette.setColor(group, QPalette::Midlight, tertiary);
        palette.setColor(group, QPalette::Mid, separator);
        palette.setColor(group, QPalette::Dark, separator);
        palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0, theme.isDark() ? 160 : 60));
    }
    return palette;
}

void setKelvoTheme(QWidget* widget, const DesignTokens::Theme& theme) {
    // A QVariant holds only default-constructible values; a theme has no default, so it goes in wrapped.
    widget->setProperty(themeProperty, QVariant::fromValue(std::optional<DesignTokens::Theme>(theme)));
    // setPalette can send PaletteChange at once; a handler that calls kelvoTheme() must already
    // find the new property.
    widget->setPalette(kelvoPalette(theme));
    repaintSubtree(widget);
}

void clearKelvoTheme(QWidget* widget) {
    // Setting an invalid QVariant removes a dynamic property, so the lookup passes this widget by.
    widget->setProperty(themeProperty, QVariant());
    widget->setPalette(QPalette());
    repaintSubtree(widget);
}

DesignTokens::Theme kelvoTheme(const QWidget* widget) {
    // A null widget skips the loop and gets the dark theme.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(themeProperty);
        if (value.isValid())
            if (const auto theme = value.value<std::optional<DesignTokens::Theme>>()) return *theme;
    }
    return DesignTokens::Themes::dark();
}

} // namespace kelvo::ui
