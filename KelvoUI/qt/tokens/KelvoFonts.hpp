// Qt fonts for the design tokens' named fonts, from fontconfig's sans-serif and monospace faces.
#pragma once

#include <QFont>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

// Needs a running QGuiApplication (font metrics decide the face for equal-width digits).
QFont kelvoFont(const DesignTokens::FontToken& token);

} // namespace kelvo::ui
