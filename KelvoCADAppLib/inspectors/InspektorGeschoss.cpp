#include "KelvoCADAppLib/inspectors/InspektorGeschoss.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::app {

void rueckgaengigVorbereitenFuerGeschoss(cad::CADWerkzeugController& controller, const UUID& geschossId,
                                         double lage) {
    if (!controller.dokument().geschoss(geschossId)) return;
    controller.mutiereDokument([&](cad::CADDocument& d) {
        if (const auto i = d.geschosse.indexVon(geschossId)) d.geschosse.bearbeiten(*i).hoehenlage = lage;
    });
}

} // namespace kelvo::app
