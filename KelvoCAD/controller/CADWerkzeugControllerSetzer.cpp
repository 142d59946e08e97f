// The inspectors' property setters: the first element with the id is changed by a function in one undo
// step; its id stays whatever the function does.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

// Every found element makes a step, also when the function changed nothing.
#define KELVO_SETZER(Methode, Typ)                                                                           \
    void CADWerkzeugController::Methode(const UUID& id, const std::function<void(Typ&)>& f) {                \
        CADDocument d = dokument();                                                                          \
        if (ops::aendere<Typ>(d, id, f) != ops::CADAenderung::fehlt) uebernehme(std::move(d));               \
    }

KELVO_SETZER(aktualisiereWand, Wand)
KELVO_SETZER(aktualisiereOeffnung, Oeffnung)
KELVO_SETZER(aktualisiereRaum, Raum)
KELVO_SETZER(aktualisiereLinie, CADLinie)
KELVO_SETZER(aktualisiereBogen, CADBogen)
KELVO_SETZER(aktualisierePolylinie, CADPolylinie)
KELVO_SETZER(aktualisiereSymbol, CADSymbol)

#undef KELVO_SETZER

void CADWerkzeugController::setzeRaumName(const UUID& id, const std::string& name) {
    aktualisiereRaum(id, [&](Raum& r) { r.name = name; });
}

void CADWerkzeugController::setzeRaumNummer(const UUID& id, const std::string& nummer) {
    aktualisiereRaum(id, [&](Raum& r) { r.nummer = nummer; });
}

} // namespace kelvo::cad
