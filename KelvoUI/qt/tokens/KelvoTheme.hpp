// The theme of a widget subtree: set on a widget, read by every widget below it through the parent
// chain, the dark theme where no ancestor sets one. Setting it also gives the subtree a palette made
// from the theme, so plain Qt controls follow.
#pragma once

#include <QColor>
#include <QPalette>

#include "KelvoUI/design/DesignTokens.hpp"

class QWidget;

namespace kelvo::ui {

QColor qColor(const DesignTokens::KelvoColor& color);

// Window and base from the primary background, buttons from the secondary, text from the primary
// and secondary text colours, highlight and links from the accent.
QPalette kelvoPalette(const DesignTokens::Theme& theme);

// Stores the theme on the widget, sets its palette and repaints the subtree.
void setKelvoTheme(QWidget* widget, const DesignTokens::Theme& theme);
// Removes a theme set on this widget; the subtree follows its ancestors again.
void clearKelvoTheme(QWidget* widget);
// The theme of the nearest widget, this one included, that has one set; Themes::dark() otherwise.
DesignTokens::Theme kelvoTheme(const QWidget* widget);

} // namespace kelvo::ui
