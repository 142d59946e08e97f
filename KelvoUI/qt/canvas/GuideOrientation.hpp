// The direction of a page guide, stored as its case name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

enum class GuideOrientation { horizontal, vertical };

inline constexpr std::array<GuideOrientation, 2> allGuideOrientations{GuideOrientation::horizontal,
                                                                      GuideOrientation::vertical};

std::string_view rawValue(GuideOrientation orientation);
// Exact, case-sensitive match of a stored text; none otherwise.
std::optional<GuideOrientation> guideOrientation(std::string_view raw);
// "common.guides.orientation." + the stored text, resolved now.
std::string label(GuideOrientation orientation);

} // namespace kelvo::ui
