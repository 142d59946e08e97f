// Refusals: the common form and the fixed answers of the dispatcher.
#include "kelvocad-cli/Runner.hpp"

namespace kelvo::cli {

namespace {

// A complete sentence with its own head, so keinBefehl puts only its context in front.
// listeUnbekannt does not name the same commands, so neither text can stand in for the other.
constexpr std::string_view listeOhneBefehl =
    "Kein Befehl. Verfügbar: neu · lesen · raumbuch · flaechenberechnung · foto-setzen · foto-liste · "
    "akte-hinzufuegen · akte-liste · akte-status · inventar-hinzufuegen · inventar-liste · inventar-csv · "
    "fortschritt-setzen · fortschritt-liste · baustelle-anlegen · baustelle-liste · gelaende-anlegen · "
    "gelaende-hoehe · bauteile · bibliothek-liste · bibliothek-aendern · geschoss-anlegen · geschoss-aendern "
    "· "
    "dokument-aendern · wand-anlegen · oeffnung-anlegen · raum-anlegen · symbol-anlegen · stapel · "
    "bauteil-aendern · bauteil-loeschen · ifc-exportieren · vorlage · dxf-exportieren · dxf-importieren · "
    "vindrel-importieren · lhzd-importieren · glb-exportieren · obj-exportieren · stl-exportieren · "
    "3mf-exportieren · plan-exportieren · plan-fenster · rendern · konvertieren · referenz-importieren · "
    "bild-export · hilfe";

// Starts with a full stop because unbekannterBefehl sets the typed word directly before it: for
// "foo" the message reads "Unbekannter Befehl foo. Verfügbar: neu · lesen · …".
constexpr std::string_view listeUnbekannt =
    ". Verfügbar: neu · lesen · raumbuch · flaechenberechnung · foto-setzen · foto-liste · akte-hinzufuegen "
    "· "
    "akte-liste · akte-status · inventar-hinzufuegen · inventar-liste · inventar-csv · fortschritt-setzen · "
    "fortschritt-liste · baustelle-anlegen · baustelle-liste · gelaende-anlegen · gelaende-hoehe · bauteile "
    "· "
    "bibliothek-liste · bibliothek-aendern · geschoss-anlegen · geschoss-aendern · dokument-aendern · "
    "wand-anlegen · oeffnung-anlegen · raum-anlegen · symbol-anlegen · stapel · bauteil-aendern · "
    "bauteil-loeschen · ifc-exportieren · vorlage · dxf-exportieren · dxf-importieren · vindrel-importieren "
    "· "
    "lhzd-importieren · glb-exportieren · obj-exportieren · stl-exportieren · 3mf-exportieren · "
    "plan-exportieren · plan-fenster · rendern · bild-export · skalieren · strecken · versatz · abrunden · "
    "fase · trimmen · verlaengern · hilfe";

// Both texts come by value and are moved on, so callers can pass temporaries or copies. The
// leading false marks the answer as failed; hilfe fills the same place with true.
Antwort ablehnung(std::string befehl, std::string meldung) {
    Antwort a{false, std::move(befehl)};
    a.meldung = std::move(meldung);
    return a;
}

} // namespace

// Refuses in the name of the running command, by way of the overload that throws.
void Runner::ablehnen(std::string_view text) const {
    ablehnen(text, befehl);
}

// Throws the finished answer instead of returning it. The commands rely on this: after a refusal
// they go straight on to dereference the value just checked, with no return in between.
// fehlerKontext goes ahead of the text.
void Runner::ablehnen(std::string_view text, std::string alsBefehl) const {
    throw AntwortErgeht(ablehnung(std::move(alsBefehl), fehlerKontext + std::string(text)));
}

// Returned, not thrown, so the caller has to pass the answer on itself. The refused word also
// fills the answer's command field.
Antwort Runner::nichtVerfuegbar(const std::string& wort) const {
    return ablehnung(wort, fehlerKontext + "Befehl '" + wort + "' ist in diesem Build nicht verfügbar");
}

// With no word to name, the command field gets a dash. The context comes from the caller, where
// the other refusals take fehlerKontext.
Antwort Runner::keinBefehl(std::string_view kontext) {
    return ablehnung("—", std::string(kontext) + std::string(listeOhneBefehl));
}

Antwort Runner::unbekannterBefehl(const std::string& wort) const {
    return ablehnung(wort, fehlerKontext + "Unbekannter Befehl " + wort + std::string(listeUnbekannt));
}

// The one answer here that reports success; the usage text travels as its message.
Antwort Runner::hilfe() const {
    Antwort a{true, "hilfe"};
    a.meldung = nutzungstext();
    return a;
}

} // namespace kelvo::cli
