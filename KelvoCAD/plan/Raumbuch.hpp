// The room schedule of a document and its semicolon-separated form.
#pragma once

#include "KelvoCAD/plan/RaumbuchEintrag.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADDocument;

// The localised note naming the boundary rule of an area method; empty for the clear area.
std::string grenze(FlaechenErmittlung ermittlung);

namespace Raumbuch {

// One row per room, in document order.
std::vector<RaumbuchEintrag> eintraege(const CADDocument& dokument);
// 16 columns; with `dezimalKomma` only the eight number columns take a decimal comma.
std::string csv(const std::vector<RaumbuchEintrag>& eintraege, bool dezimalKomma);

} // namespace Raumbuch

} // namespace kelvo::cad
