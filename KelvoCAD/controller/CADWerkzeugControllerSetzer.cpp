// The inspectors' property setters: the first element with the id is changed by a function in one undo
// step; its id stays whatever the function does.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADTextFeld.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

// Every found element makes a step, also when the function changed nothing.
#define KELVO_SETZER(Methode, Typ)                                                                           \
    void CADWerkzeugController::Methode(const UUID& id, const std::function<void(Typ&)>& f) {                \
        CADAenderung schritt(*this);                                                                         \
        if (ops::aendere<Typ>(schritt.dokument(), id, f) != ops::CADAenderErgebnis::fehlt)                   \
            schritt.push("cad.schritt.eigenschaft");                                                         \
    }

KELVO_SETZER(aktualisiereWand, Wand)
KELVO_SETZER(aktualisiereOeffnung, Oeffnung)
KELVO_SETZER(aktualisiereRaum, Raum)
KELVO_SETZER(aktualisiereLinie, CADLinie)
KELVO_SETZER(aktualisiereBogen, CADBogen)
KELVO_SETZER(aktualisierePolylinie, CADPolylinie)
KELVO_SETZER(aktualisiereSymbol, CADSymbol)

#undef KELVO_SETZER

namespace controller_setzer {

// A field open downwards takes the value as given.
double angehoben(const CADFeldZeile& zeile, double wert) {
    return std::isfinite(zeile.untergrenze) ? std::max(zeile.untergrenze, wert) : wert;
}

} // namespace controller_setzer

void CADWerkzeugController::setzeZahlFeld(const UUID& id, const CADZahlFeld<Wand>& feld, double wert) {
    const double v = controller_setzer::angehoben(feld.zeile, wert);
    aktualisiereWand(id, [&](Wand& w) { feld.setze(w, v); });
}

void CADWerkzeugController::setzeZahlFeld(const UUID& id, const CADZahlFeld<Oeffnung>& feld, double wert) {
    const double v = controller_setzer::angehoben(feld.zeile, wert);
    aktualisiereOeffnung(id, [&](Oeffnung& o) { feld.setze(o, v); });
}

void CADWerkzeugController::setzeZahlFeld(const UUID& id, const CADZahlFeld<Raum>& feld, double wert) {
    const double v = controller_setzer::angehoben(feld.zeile, wert);
    aktualisiereRaum(id, [&](Raum& r) { feld.setze(r, v); });
}

void CADWerkzeugController::setzeWahlFeld(const UUID& id, const CADWahlFeld<Oeffnung>& feld,
                                          std::size_t wahl) {
    if (wahl >= feld.wahlen.size()) return;
    aktualisiereOeffnung(id, [&](Oeffnung& o) { feld.setze(o, wahl); });
}

void CADWerkzeugController::setzeWahlFeld(const UUID& id, const CADWahlFeld<Raum>& feld, std::size_t wahl) {
    if (wahl >= feld.wahlen.size()) return;
    aktualisiereRaum(id, [&](Raum& r) { feld.setze(r, wahl); });
}

void CADWerkzeugController::setzeRaumName(const UUID& id, const std::string& name) {
    aktualisiereRaum(id, [&](Raum& r) { textFeld(raumTextFelder(), "name")->setze(r, name); });
}

void CADWerkzeugController::setzeRaumNummer(const UUID& id, const std::string& nummer) {
    aktualisiereRaum(id, [&](Raum& r) { textFeld(raumTextFelder(), "nummer")->setze(r, nummer); });
}

} // namespace kelvo::cad
