// The path data of a "path" element: a restricted SVG path grammar read in one forward pass.
// Separators are spaces and commas only; numbers take an optional leading minus, a fraction and an
// exponent; quadratic curves become cubics with both controls on the quadratic one; elliptical arcs
// become circular arcs of the mean radius about the ellipse's centre.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowPath.hpp"

#include <optional>
#include <string_view>

namespace kelvo::assets::KelvoShowSVGPathParser {

// None for malformed data: an unknown command letter, a missing or unreadable number, an arc beyond the
// range of doubles. Any other
// character where a command is due ends the data there, and so does a number after a close (it would
// repeat the close forever); what was read so far is the path. Empty or separator-only data gives an
// empty path. A first drawing command without a move starts at the origin. Pure; any thread.
std::optional<KelvoShowPath> parse(std::string_view daten);

} // namespace kelvo::assets::KelvoShowSVGPathParser
