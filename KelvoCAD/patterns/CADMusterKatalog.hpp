// The fixed built-in cell patterns and the lookup that prefers the document's own patterns.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/patterns/CADMuster.hpp"

#include <optional>
#include <vector>

namespace kelvo::cad::CADMusterKatalog {

// Built once on first use (thread-safe), immutable afterwards.
const CADMuster& beton();
const CADMuster& holz();
const CADMuster& daemmung();
const CADMuster& schraffur45();
const CADMuster& schraffur90();
const CADMuster& doppelschraeg();
// The light hatch of light cut walls: a 200 mm cell, never offered for picking.
const CADMuster& leichtSchraffur();

// The six pickable built-ins, in picker order (without leichtSchraffur).
const std::vector<CADMuster>& alle();

// The document's first pattern with the id (undecodable entries skipped), else the pickable built-in,
// else none; a document pattern shadows a built-in of the same id.
std::optional<CADMuster> muster(const UUID& id, const CADDocument& dokument);

} // namespace kelvo::cad::CADMusterKatalog
