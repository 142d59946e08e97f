// The built-in PAT patterns, parsed once from text held in the program; the only source of PAT patterns.
#pragma once

#include "KelvoCAD/patterns/CADPatMuster.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADPatKatalog {

// The PAT text the built-in set is parsed from.
std::string_view standardText();
// Parsed on first use (thread-safe), in text order; immutable afterwards.
const std::vector<CADPatMuster>& standard();
// The names of standard(), sorted by code point (case-sensitive).
const std::vector<std::string>& namen();
// The first built-in whose name equals the given one, both lower-cased, the given one trimmed of blanks
// and tabs; none otherwise.
std::optional<CADPatMuster> muster(std::string_view name);

} // namespace kelvo::cad::CADPatKatalog
