// A wall for the view tests: on the document's first storey and layer, added as one undoable edit.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

namespace kelvo::app::test {

inline UUID testWand(cad::CADWerkzeugController& c, cad::CADPoint a, cad::CADPoint b, double dicke = 240,
                     double hoehe = 2500) {
    const UUID id = UUID::generate();
    aendereDokument(c, [&](cad::CADDocument& d) {
        cad::Wand w(id, d.geschosse[0].id, d.ebenen[0].id, a, b, dicke, hoehe, cad::WandAusrichtung::mittig,
                    "", "vollwand");
        d.waende.bearbeiten().push_back(w);
    });
    return id;
}

} // namespace kelvo::app::test
