// Deleting one element per kind, with the elements that depend on it, as one undo step.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace lz = listenzugriff;

namespace {

// The selection without every copy of the handle; none when it holds none.
std::optional<std::vector<CADAuswahl>> ohneHandle(const std::vector<CADAuswahl>& menge, const CADAuswahl& h) {
    if (std::find(menge.begin(), menge.end(), h) == menge.end()) return std::nullopt;
    std::vector<CADAuswahl> neu;
    for (const auto& a : menge)
        if (!(a == h)) neu.push_back(a);
    return neu;
}

} // namespace

// The existence test, one snapshot, the removal with its cascades in one publication of the
// document, then the handle out of the selection.
void CADWerkzeugController::loescheEinzeln(const CADAuswahl& a) {
    if (!CADElementArten::existiert(dokument(), a)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::loesche(d, a);
    schritt.push("cad.schritt.loeschen");
    if (auto m = ohneHandle(auswahlMenge(), a)) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheWand(const UUID& id) {
    loescheEinzeln(CADAuswahl::wand(id));
}
void CADWerkzeugController::loescheRaum(const UUID& id) {
    loescheEinzeln(CADAuswahl::raum(id));
}
void CADWerkzeugController::loescheLinie(const UUID& id) {
    loescheEinzeln(CADAuswahl::linie(id));
}
void CADWerkzeugController::loescheBogen(const UUID& id) {
    loescheEinzeln(CADAuswahl::bogen(id));
}
void CADWerkzeugController::loeschePolylinie(const UUID& id) {
    loescheEinzeln(CADAuswahl::polylinie(id));
}
void CADWerkzeugController::loescheSymbol(const UUID& id) {
    loescheEinzeln(CADAuswahl::symbol(id));
}
void CADWerkzeugController::loescheBemassung(const UUID& id) {
    loescheEinzeln(CADAuswahl::bemassung(id));
}
void CADWerkzeugController::loescheKoerper(const UUID& id) {
    loescheEinzeln(CADAuswahl::koerper(id));
}
void CADWerkzeugController::loescheTreppe(const UUID& id) {
    loescheEinzeln(CADAuswahl::treppe(id));
}
void CADWerkzeugController::loescheSchnitt(const UUID& id) {
    loescheEinzeln(CADAuswahl::schnitt(id));
}
void CADWerkzeugController::loescheDach(const UUID& id) {
    loescheEinzeln(CADAuswahl::dach(id));
}

void CADWerkzeugController::loescheGaube(const UUID& id) {
    if (!lz::index(dokument().gauben, id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::loescheGaube(d, id);
    schritt.push("cad.schritt.loeschen");
}

} // namespace kelvo::cad
