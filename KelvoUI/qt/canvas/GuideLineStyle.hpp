// The dash style of a page guide, stored as its case name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ui {

enum class GuideLineStyle { solid, dashed, dotted };

inline constexpr std::array<GuideLineStyle, 3> allGuideLineStyles{
    GuideLineStyle::solid, GuideLineStyle::dashed, GuideLineStyle::dotted};

std::string_view rawValue(GuideLineStyle style);
// Exact, case-sensitive match of a stored text; none otherwise.
std::optional<GuideLineStyle> guideLineStyle(std::string_view raw);
// "common.guides.lineStyle." + the stored text, resolved now.
std::string label(GuideLineStyle style);
// Alternating painted and blank lengths in points, painted first; empty for a continuous line.
std::vector<double> dashPattern(GuideLineStyle style);

} // namespace kelvo::ui
