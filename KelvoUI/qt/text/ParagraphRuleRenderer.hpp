// Strokes the paragraph rules of the styles named in a laid-out text: above a paragraph's first
// line and below its last, each following the used part of that line. A paragraph's style is the
// id at its first character. The painter's state is the same afterwards.
#pragma once

#include <cstdint>
#include <map>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"

class QPainter;

namespace kelvo::ui {

class TextFlowChainLayout;

namespace ParagraphRuleRenderer {

// Completes the layout of container first; rules of lines in other containers land at their own
// container's coordinates in the one painter.
void drawRules(const AttributedText& text, const TextFlowChainLayout& layout, std::int64_t container,
               const std::map<UUID, ParagraphStyle>& paragraphStyles, QPainter& painter);

} // namespace ParagraphRuleRenderer

} // namespace kelvo::ui
