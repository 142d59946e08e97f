/*
 * Hands the insertion centre's calculation to the CAD library and adds nothing of its own.
 */
#include "KelvoCADAppLib/library/CADModellMitte.hpp"

#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"

namespace kelvo::app::CADModellMitte {

cad::CADPoint berechnen(const cad::CADDocument& dokument) {
    return cad::CADBibliotheksEintraege::modellMitte(dokument);
}

} // namespace kelvo::app::CADModellMitte
