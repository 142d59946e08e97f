// A theme colour named by its field, so a widget can paint "the current theme's textSecondary"
// whichever theme is in force at paint time.
#pragma once

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

using KelvoThemenFarbe = DesignTokens::KelvoColor DesignTokens::Theme::*;

} // namespace kelvo::ui
