// Where components from the catalogue or the library are inserted: the centre of the box around the
// origin, every wall's axis ends and every room outline point of all storeys.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

namespace kelvo::app::CADModellMitte {

cad::CADPoint berechnen(const cad::CADDocument& dokument);

} // namespace kelvo::app::CADModellMitte
