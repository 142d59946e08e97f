/*
 * Hands the storey's id and new level to the controller in one call, with no check or conversion
 * here.
 */
#include "KelvoCADAppLib/inspectors/InspektorGeschoss.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::app {

void rueckgaengigVorbereitenFuerGeschoss(cad::CADWerkzeugController& controller, const UUID& geschossId,
                                         double lage) {
    controller.geschossHoehenlageSetzen(geschossId, lage);
}

} // namespace kelvo::app
