#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetModell.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::app {

CADBlenderRenderSheetModell CADBlenderRenderSheetModell::fuer(const CADAppState& ablage) {
    const auto& sitzung = *ablage.aktiv();
    CADBlenderRenderSheetModell m;
    m.dokument = sitzung.ablage().controller()->dokument();
    m.qvcad = sitzung.dokumentURL;
    m.registry = interop::linkedObjectRegistry();
    m.zielApp = ui::AppIdentity::cad().bundleIdentifier;
    return m;
}

} // namespace kelvo::app
