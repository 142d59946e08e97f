// Edits of the document's sheet list and sheet sets, each a change of one document value for
// `mutiereDokument`. Entries are matched by their stored id, so a malformed entry elsewhere in the list
// is neither read nor lost; decoding a touched set throws CADJSONFehler.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <cstddef>
#include <optional>

namespace kelvo::cad::CADPlanBearbeitung {

// The sheet format new sheets take: that of the document's drawing template (A4 without one).
Blattformat vorlagenFormat(const CADDocument& d);
// The position of the first sheet with that id.
std::optional<std::size_t> index(const CADDocument& d, const UUID& id);

// Appends the sheet and makes it the active one.
void anhaengen(CADDocument& d, const CADPlan& plan);
// Puts the sheet in place of entry i.
void ersetze(CADDocument& d, std::size_t i, const CADPlan& plan);
// Removes every sheet of the id and every mention of it in the sets (an emptied set stays). When it was
// the active one, the first remaining sheet becomes active, or none.
void loesche(CADDocument& d, const UUID& id);

// "Blattsatz <sets + 1>" holding every sheet id in list order, appended.
CADBlattsatz neuerBlattsatz(CADDocument& d);
void loescheBlattsatz(CADDocument& d, const UUID& id);

} // namespace kelvo::cad::CADPlanBearbeitung
