// Terrains of a document: their layer and the lookup by name or id prefix for the command line.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADGelaendeVerzeichnis {

// The document's terrains decoded; an entry that does not decode is passed over.
std::vector<CADGelaende> alle(const CADDocument& dok);

// Id of the first layer named exactly "gelaende"; appends a visible, unlocked one when there is none.
UUID gelaendeEbeneSicher(CADDocument& dok);

// First terrain whose lower-cased name equals the lower-cased text, or whose lower-case id begins
// with it (the text is not trimmed, so an empty text finds the first terrain).
std::optional<CADGelaende> finde(const CADDocument& dok, std::string_view nameOderId);

} // namespace kelvo::cad::CADGelaendeVerzeichnis
