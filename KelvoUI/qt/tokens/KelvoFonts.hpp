// Qt fonts for the design tokens' named fonts, from fontconfig's sans-serif and monospace faces.
#pragma once

#include <QFont>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

// Needs a running QGuiApplication (font metrics decide the face for equal-width digits).
QFont kelvoFont(const DesignTokens::FontToken& token);

// The platform's callout text style (a short note under a form, an empty state's message). The design
// tokens' typography has no such style; this is its one mapping.
inline constexpr DesignTokens::FontToken plattformCallout{DesignTokens::FontToken::Familie::sans, 12,
                                                          DesignTokens::FontToken::Gewicht::regular, false};

} // namespace kelvo::ui
