// Where and how one paragraph rule is stroked beside a laid-out line: the plain geometry and pen,
// without a painter. Coordinates are the line's, y growing downwards.
#pragma once

#include <optional>
#include <vector>

#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/text/ParagraphRule.hpp"

namespace kelvo::ui {

struct ParagraphRuleStroke {
    double x1 = 0;
    double x2 = 0;
    double y = 0; // centre of the stroke
    double width = 0;
    DesignTokens::KelvoColor color; // alpha is the rule's opacity, held to 0…1
    // Dash and gap lengths in points, starting with a dash at x1; empty for a solid line.
    std::vector<double> dashes;

    bool operator==(const ParagraphRuleStroke&) const = default;
};

struct RuleLineRect {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The stroke of rule above the first or below the last line (pass the line its position picks).
// None when the ends do not lie apart, the colour cannot be read, or the width is not above 0 (a
// toolkit would draw a hairline for 0).
std::optional<ParagraphRuleStroke> paragraphRuleStroke(const ParagraphRule& rule, const RuleLineRect& line);

} // namespace kelvo::ui
