// Reading (and writing) PAT line-family text.
#pragma once

#include "KelvoCAD/patterns/CADPatMuster.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADPatParser {

// Never fails: unusable lines are skipped, patterns without families dropped, names may repeat.
std::vector<CADPatMuster> parsen(std::string_view text);

// PAT text that parsen reads back equal; numbers in the shortest form that reads back exactly. Line
// breaks in names and descriptions become blanks, and a comma in a name cannot survive the reading.
std::string text(const std::vector<CADPatMuster>& muster);

} // namespace kelvo::cad::CADPatParser
