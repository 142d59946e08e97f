// Text styles of the platform that the design tokens leave out.
#pragma once

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::app::CADSchriften {

// A short note under a form or in an empty state.
inline constexpr ui::DesignTokens::FontToken callout = ui::plattformCallout;

} // namespace kelvo::app::CADSchriften
