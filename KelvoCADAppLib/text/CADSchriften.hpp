// Text styles of the platform that the design tokens leave out.
#pragma once

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::app::CADSchriften {

// The platform's callout style: a short note under a form or in an empty state.
inline constexpr ui::DesignTokens::FontToken callout{ui::DesignTokens::FontToken::Familie::sans, 12,
                                                     ui::DesignTokens::FontToken::Gewicht::regular, false};

} // namespace kelvo::app::CADSchriften
