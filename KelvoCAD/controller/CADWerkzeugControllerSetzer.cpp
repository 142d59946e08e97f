// The inspectors' property setters: the first element with the id is changed by a function in one undo
// step; its id stays whatever the function does.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADTextFeld.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

namespace controller_setzer {

// A found element changed by the function makes one step; a function that changed nothing makes none
// and sets no change mark (decided for every controller operation, over a snapshot taken anyway), nor
// does a change the kind's rules refuse.
template <typename R>
void aendere(CADWerkzeugController& c, const UUID& id, const std::function<void(R&)>& f) {
    CADAenderung schritt(c);
    const auto antwort = ops::aendere<R>(schritt.dokument(), id, f, ops::geprueft);
    if (antwort != ops::CADAenderErgebnis::fehlt && !antwort.grund)
        schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

// The kinds whose setters correct the change or count its steps their own way, so that their rules
// hold for a table's field too.
template <>
void aendere<CADTreppe>(CADWerkzeugController& c, const UUID& id, const std::function<void(CADTreppe&)>& f) {
    c.aktualisiereTreppe(id, f);
}
template <>
void aendere<CADDach>(CADWerkzeugController& c, const UUID& id, const std::function<void(CADDach&)>& f) {
    c.aktualisiereDach(id, f);
}
template <>
void aendere<CADSchnitt>(CADWerkzeugController& c, const UUID& id,
                         const std::function<void(CADSchnitt&)>& f) {
    c.aktualisiereSchnitt(id, f);
}
template <>
void aendere<CADKoerper>(CADWerkzeugController& c, const UUID& id,
                         const std::function<void(CADKoerper&)>& f) {
    c.aktualisiereKoerper(id, f);
}

} // namespace controller_setzer

void CADWerkzeugController::aktualisiereWand(const UUID& id, const std::function<void(Wand&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisiereOeffnung(const UUID& id, const std::function<void(Oeffnung&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisiereRaum(const UUID& id, const std::function<void(Raum&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisiereLinie(const UUID& id, const std::function<void(CADLinie&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisiereBogen(const UUID& id, const std::function<void(CADBogen&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisierePolylinie(const UUID& id,
                                                  const std::function<void(CADPolylinie&)>& f) {
    controller_setzer::aendere(*this, id, f);
}
void CADWerkzeugController::aktualisiereSymbol(const UUID& id, const std::function<void(CADSymbol&)>& f) {
    controller_setzer::aendere(*this, id, f);
}

template <typename R>
void CADWerkzeugController::setzeZahlFeld(const UUID& id, const CADZahlFeld<R>& feld, double wert) {
    // The row's rule; the inspector raises a value under the row's bound to it.
    const auto gelesen = feldWert(feld, wert, CADUntergrenze::anheben);
    if (!gelesen.wert) return;
    const double v =
        feld.zeile.anzeige == CADFeldAnzeige::benutzerWinkel ? winkelWelt(*gelesen.wert) : *gelesen.wert;
    if (feld.weg) {
        feld.weg->setze(*this, id, v);
        return;
    }
    // Through the kind's setter and the change door: a change the kind's rules refuse makes no step,
    // as the command line saves nothing then.
    controller_setzer::aendere(*this, id, std::function<void(R&)>([&](R& r) { feld.setze(r, v); }));
}

template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<Wand>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<Oeffnung>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<Raum>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADLinie>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADBogen>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADPolylinie>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADSymbol>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADTreppe>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADDach>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADSchnitt>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<Bemassung>&, double);
template void CADWerkzeugController::setzeZahlFeld(const UUID&, const CADZahlFeld<CADKoerper>&, double);

template <typename R>
void CADWerkzeugController::setzeWahlFeld(const UUID& id, const CADWahlFeld<R>& feld, std::size_t wahl) {
    if (wahl >= feld.wahlen.size()) return;
    controller_setzer::aendere(*this, id, std::function<void(R&)>([&](R& r) { feld.setze(r, wahl); }));
}

template void CADWerkzeugController::setzeWahlFeld(const UUID&, const CADWahlFeld<Wand>&, std::size_t);
template void CADWerkzeugController::setzeWahlFeld(const UUID&, const CADWahlFeld<Oeffnung>&, std::size_t);
template void CADWerkzeugController::setzeWahlFeld(const UUID&, const CADWahlFeld<Raum>&, std::size_t);
template void CADWerkzeugController::setzeWahlFeld(const UUID&, const CADWahlFeld<CADPolylinie>&,
                                                   std::size_t);
template void CADWerkzeugController::setzeWahlFeld(const UUID&, const CADWahlFeld<CADSchnitt>&, std::size_t);

void CADWerkzeugController::setzeRaumName(const UUID& id, const std::string& name) {
    aktualisiereRaum(id, [&](Raum& r) { textFeldMit(raumTextFelder(), "name").setze(r, name); });
}

void CADWerkzeugController::setzeRaumNummer(const UUID& id, const std::string& nummer) {
    aktualisiereRaum(id, [&](Raum& r) { textFeldMit(raumTextFelder(), "nummer").setze(r, nummer); });
}

} // namespace kelvo::cad
