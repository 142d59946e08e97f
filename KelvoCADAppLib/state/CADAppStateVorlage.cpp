// The file written for a start-screen template.
#include "KelvoCADAppLib/state/CADAppState.hpp"

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoCADAppLib/state/CADStartVorlagen.hpp"

#include <filesystem>
#include <system_error>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

void CADAppState::oeffneVorlageDatei(const Pfad& url, const std::string& vorlagenId) {
    try {
        auto geoeffnet = cad::CADDocumentStore::open(url);
        // The file is a scratch copy: the document stays untitled and its container is not kept.
        if (const auto wahl = CADStartVorlagen::wahl(vorlagenId)) {
            // The drawing template goes in with the document, so applying it again is no edit and
            // the fresh document opens unchanged.
            geoeffnet.dokument.zeichnungsvorlage =
                std::string(cad::text(cad::CADEinsteig::einheitenVorlage(*wahl)));
            assistentHatErzeugt(std::move(geoeffnet.dokument), *wahl);
        } else
            ersetzeDurchImport(std::move(geoeffnet.dokument), false);
    } catch (const std::exception& e) {
        diagnostics::KelvoLog::shared().error("cad_vorlage_oeffnen_fehler", {{"reason", e.what()}});
        if (fragen_.fehlerZeigen) fragen_.fehlerZeigen("cad.ablage.fehler.oeffnen", e.what());
    }
    std::error_code ec;
    std::filesystem::remove(url, ec);
}

} // namespace kelvo::app
