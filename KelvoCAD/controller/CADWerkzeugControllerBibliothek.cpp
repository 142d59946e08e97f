// Placing user library entries through the controller.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::cad {

std::optional<CADSymbol>
CADWerkzeugController::bibliotheksEintragSetzen(const assets::CADBibliothekEintrag& eintrag) {
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) return std::nullopt;
    const CADSymbol s = CADBibliotheksEintraege::symbol(CADBibliotheksEintraege::modellMitte(dokument()),
                                                        eintrag, geschoss->id, ebene->id);
    CADAenderung schritt(*this);
    auto neu = CADDokumentOperationen::legeAn<CADSymbol>(schritt.dokument(), s);
    if (!neu) return std::nullopt;
    schritt.pushWennGeaendert("cad.schritt.symbolPlatzieren");
    diagnostics::KelvoLog::shared().action("cad_bibliothek_gesetzt", {{"symbol", eintrag.symbolId}});
    return *neu.element;
}

} // namespace kelvo::cad
