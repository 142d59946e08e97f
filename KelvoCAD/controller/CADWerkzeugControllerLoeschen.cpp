// Deleting the selection set in one undo step, and single openings and polyhedra.
#include "controller/CADListenZugriff.hpp"
#include "controller/CADWerkzeugController.hpp"

#include <unordered_set>

namespace kelvo::cad {

namespace lz = listenzugriff;
using Art = CADAuswahl::Art;

namespace {
template <typename E> void entferne(CADListe<E>& liste, const UUID& id) {
    liste.entferneWenn([&](const E& e) { return lz::idVon(e) == id; });
}

// An optional list left empty becomes absent.
template <typename E> void entferne(std::optional<CADListe<E>>& liste, const UUID& id) {
    if (!liste) return;
    entferne(*liste, id);
    if (liste->empty()) liste.reset();
}

std::optional<UUID> planSchnittId(const CADRohElement& plan) {
    const auto* o = plan.json.asObject();
    if (!o) return std::nullopt;
    const auto* e = o->get("einstellungen");
    if (!e || !e->asObject()) return std::nullopt;
    return CADRohElement{*e}.uuidFeld("schnittId");
}

template <typename E> void entferneMitDach(std::optional<CADListe<E>>& liste, const UUID& dachId) {
    if (!liste) return;
    liste->entferneWenn([&](const E& e) {
        if constexpr (std::is_same_v<E, CADRohElement>) {
            return e.uuidFeld("dachId") == dachId;
        } else {
            return e.dachId == dachId;
        }
    });
    if (liste->empty()) liste.reset();
}
} // namespace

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
            entferne(d.waende, a.id);
            break;
        case Art::oeffnung:
            entferne(d.oeffnungen, a.id);
            break;
        case Art::raum:
            entferne(d.raeume, a.id);
            break;
        case Art::linie:
            entferne(d.linien, a.id);
            break;
        case Art::bogen:
            entferne(d.boegen, a.id);
            break;
        case Art::polylinie:
            entferne(d.polylinien, a.id);
            break;
        case Art::symbol:
            entferne(d.symbole, a.id);
            break;
        case Art::koerper:
            entferne(d.koerper, a.id);
            break;
        case Art::polyeder:
            entferne(d.polyeder, a.id);
            break;
        case Art::treppe:
            entferne(d.treppen, a.id);
            break;
        case Art::dach:
            entferne(d.daecher, a.id);
            // Dormers, gables and roof windows go with their roof, as with the single-roof delete.
            entferneMitDach(d.gauben, a.id);
            entferneMitDach(d.giebel, a.id);
            break;
        case Art::schnitt:
            entferne(d.schnitte, a.id);
            d.plaene.entferneWenn([&](const CADRohElement& p) { return planSchnittId(p) == a.id; });
            break;
        case Art::bemassung:
            entferne(d.bemassungen, a.id);
            break;
        case Art::referenz:
            entferne(d.meshReferenzen, a.id);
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
    entferne(d.oeffnungen, id);
    uebernehme(std::move(d));
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::oeffnung(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

void CADWerkzeugController::loeschePolyeder(const UUID& id) {
    if (!lz::index(dokument().polyeder, id)) return;
    CADDocument d = dokument();
    entferne(d.polyeder, id);
    uebernehme(std::move(d));
    auto m = auswahlMenge();
    std::erase(m, CADAuswahl::polyeder(id));
    if (m.size() != auswahlMenge().size()) auswahlMenge.setze(std::move(m));
}

} // namespace kelvo::cad
