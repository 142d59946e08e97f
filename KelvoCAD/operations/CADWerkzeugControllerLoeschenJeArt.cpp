// Deleting one element per kind, with the elements that depend on it, as one undo step.
#include "controller/CADWerkzeugController.hpp"
#include "model/CADListenZugriff.hpp"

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

// The common steps: the existence test, one snapshot, the removal with its cascades in one
// publication of the document, then the handle out of the selection.
#define KELVO_LOESCHE_EINFACH(Name, liste, Fall)                                                             \
    void CADWerkzeugController::Name(const UUID& id) {                                                       \
        if (!lz::index(dokument().liste, id)) return;                                                        \
        sichereFuerUndo();                                                                                   \
        CADDocument d = dokument();                                                                          \
        lz::entferne(d.liste, id);                                                                           \
        dokument.setze(std::move(d));                                                                        \
        if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::Fall(id))) auswahlMenge.setze(std::move(*m));    \
    }

KELVO_LOESCHE_EINFACH(loescheRaum, raeume, raum)
KELVO_LOESCHE_EINFACH(loescheLinie, linien, linie)
KELVO_LOESCHE_EINFACH(loescheBogen, boegen, bogen)
KELVO_LOESCHE_EINFACH(loeschePolylinie, polylinien, polylinie)
KELVO_LOESCHE_EINFACH(loescheSymbol, symbole, symbol)
KELVO_LOESCHE_EINFACH(loescheBemassung, bemassungen, bemassung)
KELVO_LOESCHE_EINFACH(loescheKoerper, koerper, koerper)

#undef KELVO_LOESCHE_EINFACH

void CADWerkzeugController::loescheWand(const UUID& id) {
    if (!lz::index(dokument().waende, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    lz::entferne(d.waende, id);
    d.oeffnungen.entferneWenn([&](const Oeffnung& o) { return o.wandId == id; });
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::wand(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheTreppe(const UUID& id) {
    if (!lz::index(dokument().treppen, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    lz::entferne(d.treppen, id);
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::treppe(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheSchnitt(const UUID& id) {
    if (!lz::index(dokument().schnitte, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    lz::entferne(d.schnitte, id);
    // Any kind of plan that shows the section goes with it; sheet sets keep naming it.
    d.plaene.entferneWenn([&](const auto& plan) { return lz::schnittIdVonPlan(plan) == id; });
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::schnitt(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheDach(const UUID& id) {
    if (!lz::index(dokument().daecher, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    lz::entferne(d.daecher, id);
    d.oeffnungen.entferneWenn(
        [&](const Oeffnung& o) { return o.dachOeffnung && o.dachOeffnung->dachId == id; });
    lz::entferneWenn(d.gauben, [&](const auto& g) { return lz::dachIdVon(g) == id; });
    lz::entferneWenn(d.giebel, [&](const auto& g) { return lz::dachIdVon(g) == id; });
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::dach(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheGaube(const UUID& id) {
    if (!lz::index(dokument().gauben, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    lz::entferne(d.gauben, id);
    dokument.setze(std::move(d));
}

} // namespace kelvo::cad
