// Checks of room outlines typed on the command line: a room must be a simple polygon with an area,
// and its holes must lie inside it. The creation commands name no such rule, but a crossing outline
// would be stored with a plainly wrong area (the lobes of a figure eight cancel in the shoelace sum),
// so new input is refused. The document reader takes such rooms all the same: the room record fails
// only for missing or wrongly typed members, and refusing would lose the whole saved drawing.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cli {

// The refusal text for an outline given as --`name` that has no area (fewer than three distinct points
// or all on one line) or whose edges touch or cross each other; nothing for a sound outline. A point
// repeated directly (the closing point, too) is no edge and passes.
std::optional<std::string> umrissFehler(const std::vector<cad::CADPoint>& umriss, std::string_view name);

// The refusal text for a hole (itself checked like an outline) that does not lie strictly inside the
// outline; nothing when it does.
std::optional<std::string> lochFehler(const std::vector<cad::CADPoint>& loch,
                                      const std::vector<cad::CADPoint>& umriss);

} // namespace kelvo::cli
