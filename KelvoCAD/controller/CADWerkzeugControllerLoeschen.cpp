// Deleting the selection set in one undo step, and single openings and polyhedra.
#include "controller/CADWerkzeugController.hpp"
#include "model/CADListenZugriff.hpp"

#include <unordered_set>

namespace kelvo::cad {

namespace lz = listenzugriff;
using Art = CADAuswahl::Art;

void CADWerkzeugController::loescheAuswahlMenge() {
    const std::vector<CADAuswahl> menge = auswahlMenge();
    if (menge.empty()) return;
    std::unordered_set<UUID> waende;
    std::unordered_set<UUID> daecher;
    for (const auto& a : menge) {
        if (a.art == Art::wand) waende.insert(a.id);
        if (a.art == Art::dach) daecher.insert(a.id);
    }

    CADDocument d = dokument();
    for (const auto& a : menge) {
        switch (a.art) {
        case Art::wand:
            lz::entferne(d.waende, a.id);
            break;
        case Art::oeffnung:
            lz::entferne(d.oeffnungen, a.id);
            break;
        case Art::raum:
            lz::entferne(d.raeume, a.id);
            break;
        case Art::linie:
            lz::entferne(d.linien, a.id);
            break;
        case Art::bogen:
            lz::entferne(d.boegen, a.id);
            break;
        case Art::polylinie:
            lz::entferne(d.polylinien, a.id);
            break;
        case Art::symbol:
            lz::entferne(d.symbole, a.id);
            break;
        case Art::koerper:
            lz::entferne(d.koerper, a.id);
            break;
        case Art::polyeder:
            lz::entferne(d.polyeder, a.id);
            break;
        case Art::treppe:
            lz::entferne(d.treppen, a.id);
            break;
        case Art::dach:
            lz::entferne(d.daecher, a.id);
            // Dormers, gables and roof windows go with their roof, as with the single-roof delete.
            lz::entferneWenn(d.gauben, [&](const auto& e) { return lz::dachIdVon(e) == a.id; });
            lz::entferneWenn(d.giebel, [&](const auto& e) { return lz::dachIdVon(e) == a.id; });
            break;
        case Art::schnitt:
            lz::entferne(d.schnitte, a.id);
            d.plaene.entferneWenn([&](const auto& p) { return lz::schnittIdVonPlan(p) == a.id; });
            break;
        case Art::bemassung:
            lz::entferne(d.bemassungen, a.id);
            break;
        case Art::referenz:
            lz::entferne(d.meshReferenzen, a.id);
            break;
        }
    }
    d.oeffnungen.entferneWenn([&](const Oeffnung& o) {
        return (o.wandId && waende.contains(*o.wandId)) ||
               (o.dachOeffnung && daecher.contains(o.dachOeffnung->dachId));
    });

    // Stale entries that removed nothing leave no empty undo step.
    if (!(d == dokument())) uebernehme(std::move(d));
    auswahlMenge.setze({});
}

void CADWerkzeugController::loescheOeffnung(const UUID& id) {
    if (!lz::index(dokument().oeffnungen, id)) return;
    CADDocument d = dokument();
    lz::entferne(d.oeffnungen, id);
    uebernehme(std::move(d));
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::oeffnung(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

void CADWerkzeugController::loeschePolyeder(const UUID& id) {
    if (!lz::index(dokument().polyeder, id)) return;
    CADDocument d = dokument();
    lz::entferne(d.polyeder, id);
    uebernehme(std::move(d));
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::polyeder(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

} // namespace kelvo::cad
