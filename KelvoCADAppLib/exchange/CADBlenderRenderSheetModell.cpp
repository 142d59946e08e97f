#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetModell.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::app {

CADBlenderRenderSheetModell CADBlenderRenderSheetModell::fuer(const CADAppState& ablage) {
    const auto& sitzung = *ablage.aktiv();
    return CADBlenderRenderSheetModell(sitzung.ablage().controller()->dokument(), sitzung.dokumentURL,
                                       interop::linkedObjectRegistry(),
                                       ui::AppIdentity::cad().bundleIdentifier);
}

} // namespace kelvo::app
