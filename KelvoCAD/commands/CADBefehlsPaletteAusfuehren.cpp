// Carrying out a palette entry on the controller; apart from the search so that stays free of it.
#include "KelvoCAD/commands/CADBefehlsPalette.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad::CADBefehlsPalette {

void fuehreAus(const CADBefehl& befehl, CADWerkzeugController& controller,
               const CADBefehlsDispatch& dispatch) {
    if (const auto* w = std::get_if<Werkzeug>(&befehl.ausfuehrung)) {
        controller.aktivesWerkzeug.setze(*w);
    } else if (const auto* a = std::get_if<CADAenderWerkzeug>(&befehl.ausfuehrung)) {
        controller.abbrucheZeichnen();
        controller.waehle(*a);
    } else if (const auto* b = std::get_if<CADAppBefehl>(&befehl.ausfuehrung)) {
        dispatch.ausfuehren(*b);
    }
}

} // namespace kelvo::cad::CADBefehlsPalette
