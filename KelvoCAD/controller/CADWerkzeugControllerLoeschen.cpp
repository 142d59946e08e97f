// Deleting the selection set in one undo step, and single openings and polyhedra.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

namespace kelvo::cad {

namespace lz = listenzugriff;

void CADWerkzeugController::loescheAuswahlMenge() {
    const std::vector<CADAuswahl> menge = auswahlMenge();
    if (menge.empty()) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::loescheMenge(d, menge);

    // Stale entries that removed nothing leave no empty undo step.
    if (!(d == dokument())) schritt.push("cad.schritt.loeschen");
    auswahlMenge.setze({});
}

void CADWerkzeugController::loescheOeffnung(const UUID& id) {
    if (!lz::index(dokument().oeffnungen, id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::loesche(d, CADAuswahl::oeffnung(id));
    schritt.push("cad.schritt.loeschen");
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::oeffnung(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

void CADWerkzeugController::loeschePolyeder(const UUID& id) {
    if (!lz::index(dokument().polyeder, id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::loesche(d, CADAuswahl::polyeder(id));
    schritt.push("cad.schritt.loeschen");
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::polyeder(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

} // namespace kelvo::cad
