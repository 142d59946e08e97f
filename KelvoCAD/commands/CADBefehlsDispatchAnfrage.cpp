// The controller's menu request, consumed through the dispatch.
#include "KelvoCAD/commands/CADBefehlsDispatch.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

bool CADBefehlsDispatch::fuehreAnfrageAus(CADWerkzeugController& controller) const {
    const auto anfrage = controller.befehlAnfrage();
    if (!anfrage) return false;
    controller.befehlAnfrage.setze(std::nullopt);
    ausfuehren(CADMenueBefehlWerte::befehl(*anfrage));
    return true;
}

} // namespace kelvo::cad
