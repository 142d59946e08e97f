// The context entry for a controller's active tool and document.
#include "KelvoCAD/commands/CADKontextText.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

CADKontextEintrag CADKontextText::eintrag(const CADWerkzeugController& controller,
                                          CADZeichenschritt schritt) {
    return eintrag(controller.aktivesWerkzeug(), schritt,
                   controller.dokument().zweck.value_or(CADZweck::grundriss));
}

} // namespace kelvo::cad
