// A small PDF written by hand for tests: one page per size in points, each with a red square of
// 50 × 50 points in its lower left corner and nothing else painted.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelvo::testwerkzeuge {

std::string testPDF(const std::vector<std::pair<double, double>>& seitenPt);

} // namespace kelvo::testwerkzeuge
