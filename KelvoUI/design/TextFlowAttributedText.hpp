// A text flow as attributed text for layout and drawing: each run takes the font and paragraph
// settings of its styles, colour, decorations, raised or lowered script, letter and word spacing,
// shadow, the tracked-change marks and its paragraph style id; the flow's first run may open with a
// drop cap. The plain text equals the flow's; a run whose paragraph style is missing stays bare.
#pragma once

#include <string_view>

#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/TextFlow.hpp"

namespace kelvo::ui::TextFlowAttributedText {

inline constexpr double changeMarkAlpha = 0.22;
// How far a drop cap over L lines is lowered: (L − 1) × size × this.
inline constexpr double dropCapBaselineFactor = -0.8;

// defaultColorHex is read with scannedHexColor; unreadable gives black.
AttributedText make(const TextFlow& flow, std::string_view defaultColorHex);

} // namespace kelvo::ui::TextFlowAttributedText
