/*
 * Compares the document and hidden storeys a scene was built from with the controller's current
 * ones, by value, and packs both as the record of a new scene.
 */
#include "KelvoCAD/scene/CADSceneNeubauRegel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad::CADSceneNeubauRegel {

bool szeneNeuBauen(const CADWerkzeugController* alterController,
                   const std::optional<CADDocument>& altesDokument, const std::set<UUID>& ausgeblendetBisher,
                   const CADWerkzeugController& neuerController) {
    // A null old controller is no reason to rebuild by itself; the document and the hidden storeys
    // then decide.
    if (alterController && alterController != &neuerController) return true;
    if (!altesDokument) return true;
    if (!(*altesDokument == neuerController.dokument.wert())) return true;
    return neuerController.ausgeblendeteGeschosse.wert() != ausgeblendetBisher;
}

CADSceneUebergabe uebergabe(const CADWerkzeugController& neuerController) {
    return {neuerController.dokument.wert(), neuerController.ausgeblendeteGeschosse.wert()};
}

} // namespace kelvo::cad::CADSceneNeubauRegel
