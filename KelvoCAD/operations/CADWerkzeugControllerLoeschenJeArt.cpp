// Deleting one element per kind, with the elements that depend on it, as one undo step.
#include "controller/CADListenZugriff.hpp"
#include "controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <type_traits>

namespace kelvo::cad {

namespace lz = listenzugriff;

namespace {

template <typename E> std::optional<UUID> dachIdVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("dachId");
    } else {
        return e.dachId;
    }
}

template <typename E> std::optional<UUID> schnittIdVon(const E& plan) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        const auto* o = plan.json.asObject();
        const auto* e = o ? o->get("einstellungen") : nullptr;
        if (!e || !e->asObject()) return std::nullopt;
        return CADRohElement{*e}.uuidFeld("schnittId");
    } else {
        return plan.einstellungen.schnittId;
    }
}

auto mitId(const UUID& id) {
    return [id](const auto& e) { return lz::idVon(e) == id; };
}

template <typename E> bool enthaelt(const CADListe<E>& liste, const UUID& id) {
    return lz::index(liste, id).has_value();
}
template <typename E> bool enthaelt(const std::optional<CADListe<E>>& liste, const UUID& id) {
    return liste && enthaelt(*liste, id);
}

// The selection without every copy of the handle; none when it holds none.
std::optional<std::vector<CADAuswahl>> ohneHandle(const std::vector<CADAuswahl>& menge, const CADAuswahl& h) {
    if (std::find(menge.begin(), menge.end(), h) == menge.end()) return std::nullopt;
    std::vector<CADAuswahl> neu;
    for (const auto& a : menge)
        if (!(a == h)) neu.push_back(a);
    return neu;
}

template <typename E> void leerWirdAbsent(std::optional<CADListe<E>>& liste) {
    if (liste && liste->empty()) liste.reset();
}

} // namespace

// The common steps: the existence test, one snapshot, the removal with its cascades in one
// publication of the document, then the handle out of the selection.
#define KELVO_LOESCHE_EINFACH(Name, liste, Fall)                                                             \
    void CADWerkzeugController::Name(const UUID& id) {                                                       \
        if (!enthaelt(dokument().liste, id)) return;                                                         \
        sichereFuerUndo();                                                                                   \
        CADDocument d = dokument();                                                                          \
        d.liste.entferneWenn(mitId(id));                                                                     \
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
    if (!enthaelt(dokument().waende, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    d.waende.entferneWenn(mitId(id));
    d.oeffnungen.entferneWenn([&](const Oeffnung& o) { return o.wandId == id; });
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::wand(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheTreppe(const UUID& id) {
    if (!enthaelt(dokument().treppen, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    d.treppen->entferneWenn(mitId(id));
    leerWirdAbsent(d.treppen);
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::treppe(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheSchnitt(const UUID& id) {
    if (!enthaelt(dokument().schnitte, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    d.schnitte->entferneWenn(mitId(id));
    leerWirdAbsent(d.schnitte);
    // Any kind of plan that shows the section goes with it; sheet sets keep naming it.
    d.plaene.entferneWenn([&](const auto& plan) { return schnittIdVon(plan) == id; });
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::schnitt(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheDach(const UUID& id) {
    if (!enthaelt(dokument().daecher, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    d.daecher->entferneWenn(mitId(id));
    leerWirdAbsent(d.daecher);
    d.oeffnungen.entferneWenn(
        [&](const Oeffnung& o) { return o.dachOeffnung && o.dachOeffnung->dachId == id; });
    if (d.gauben) d.gauben->entferneWenn([&](const auto& g) { return dachIdVon(g) == id; });
    leerWirdAbsent(d.gauben);
    if (d.giebel) d.giebel->entferneWenn([&](const auto& g) { return dachIdVon(g) == id; });
    leerWirdAbsent(d.giebel);
    dokument.setze(std::move(d));
    if (auto m = ohneHandle(auswahlMenge(), CADAuswahl::dach(id))) auswahlMenge.setze(std::move(*m));
}

void CADWerkzeugController::loescheGaube(const UUID& id) {
    if (!enthaelt(dokument().gauben, id)) return;
    sichereFuerUndo();
    CADDocument d = dokument();
    d.gauben->entferneWenn(mitId(id));
    leerWirdAbsent(d.gauben);
    dokument.setze(std::move(d));
}

} // namespace kelvo::cad
