// The inspectors' property setters: the first element with the id is changed by a function in one undo
// step; its id stays whatever the function does.
#include "controller/CADWerkzeugController.hpp"

namespace kelvo::cad {

namespace {
template <typename T>
void aktualisiere(CADListe<T> CADDocument::*liste, const UUID& id, const std::function<void(T&)>& f,
                  const CADDocument& aktuell, const std::function<void(CADDocument&&)>& uebernimm) {
    const auto i = (aktuell.*liste).indexVon(id);
    if (!i) return;
    CADDocument d = aktuell;
    T& e = (d.*liste).bearbeiten(*i);
    f(e);
    e.id = id;
    uebernimm(std::move(d));
}
} // namespace

#define KELVO_SETZER(Methode, Typ, liste)                                                                    \
    void CADWerkzeugController::Methode(const UUID& id, const std::function<void(Typ&)>& f) {                \
        aktualisiere<Typ>(&CADDocument::liste, id, f, dokument(),                                            \
                          [this](CADDocument&& d) { uebernehme(std::move(d)); });                            \
    }

KELVO_SETZER(aktualisiereWand, Wand, waende)
KELVO_SETZER(aktualisiereOeffnung, Oeffnung, oeffnungen)
KELVO_SETZER(aktualisiereRaum, Raum, raeume)
KELVO_SETZER(aktualisiereLinie, CADLinie, linien)
KELVO_SETZER(aktualisiereBogen, CADBogen, boegen)
KELVO_SETZER(aktualisierePolylinie, CADPolylinie, polylinien)
KELVO_SETZER(aktualisiereSymbol, CADSymbol, symbole)

#undef KELVO_SETZER

void CADWerkzeugController::setzeRaumName(const UUID& id, const std::string& name) {
    aktualisiereRaum(id, [&](Raum& r) { r.name = name; });
}

void CADWerkzeugController::setzeRaumNummer(const UUID& id, const std::string& nummer) {
    aktualisiereRaum(id, [&](Raum& r) { r.nummer = nummer; });
}

} // namespace kelvo::cad
