#include "KelvoUI/text/ParagraphRuleStroke.hpp"

#include <algorithm>
#include <cmath>

#include "KelvoUI/text/ScannedHexColor.hpp"

namespace kelvo::ui {

std::optional<ParagraphRuleStroke> paragraphRuleStroke(const ParagraphRule& rule, const RuleLineRect& line) {
    const double w = rule.width;
    // A width of 0 goes to the painter as it is (its thinnest line); a negative one or NaN no pen takes.
    if (!(w >= 0)) return std::nullopt;
    ParagraphRuleStroke s;
    s.width = w;
    s.y = rule.position == ParagraphRule::Position::above ? line.minY - rule.offset - w * 0.5
                                                          : line.maxY + rule.offset + w * 0.5;
    s.x1 = line.minX + rule.leftIndent;
    s.x2 = line.maxX - rule.rightIndent;
    if (!(s.x2 > s.x1)) return std::nullopt;
    const auto farbe = scannedHexColor(rule.colorHex);
    if (!farbe) return std::nullopt;
    s.color = *farbe;
    // NaN counts as fully transparent.
    s.color.alpha = std::isnan(rule.opacity) ? 0 : std::clamp(rule.opacity, 0.0, 1.0);
    switch (rule.strokeStyle) {
    case ParagraphRule::StrokeStyle::solid:
        break;
    case ParagraphRule::StrokeStyle::dashed:
        s.dashes = {4 * w, 2 * w};
        break;
    case ParagraphRule::StrokeStyle::dotted:
        s.dashes = {w, 2 * w};
        break;
    }
    return s;
}

} // namespace kelvo::ui
