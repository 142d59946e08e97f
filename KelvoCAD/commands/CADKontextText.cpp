// The context bar's hint table.
#include "KelvoCAD/commands/CADKontextText.hpp"

#include <algorithm>

namespace kelvo::cad {

// Builds the context bar's entry from fixed switch tables. For a tool and a step, eintrag takes
// one of two hint keys from zeile and the options from kandidaten, then adjusts both to the
// document's purpose. The purpose matters only through one question, whether its tools include the
// wall. No state is kept here between calls.
std::string CADKontextOptionWerte::titelSchluessel(CADKontextOption option) {
    return "cad.option." + std::string(text(option));
}

std::optional<Werkzeug> CADKontextOptionWerte::startWerkzeug(CADKontextOption option) {
    if (option == CADKontextOption::wandStart) return Werkzeug::wand;
    return std::nullopt;
}

namespace {

// Both views point at string literals from zeile, so they stay valid after the call; eintrag
// copies the chosen one into a string.
struct Zeile {
    std::string_view warten; // leerlauf and punktErwartet
    std::string_view ziehen;
};

Zeile zeile(Werkzeug w) {
    // There is no default, so a compiler that checks switches can report a tool that has no row. A
    // value outside the enum falls through to the empty keys below.
    switch (w) {
    case Werkzeug::auswahl:
        return {"cad.kontext.elementWaehlen", "cad.kontext.griffZiehen"}; // leerlauf is decided apart
    case Werkzeug::wand:
    case Werkzeug::linie:
        return {"cad.kontext.startpunkt", "cad.kontext.endpunktZiehen"};
    case Werkzeug::tuer:
        return {"cad.kontext.tuerSetzen", "cad.kontext.tuerSetzen"};
    case Werkzeug::fenster:
        return {"cad.kontext.fensterSetzen", "cad.kontext.fensterSetzen"};
    case Werkzeug::durchgang:
        return {"cad.kontext.durchgangSetzen", "cad.kontext.durchgangSetzen"};
    case Werkzeug::raum:
        return {"cad.kontext.raumSetzen", "cad.kontext.raumSetzen"};
    case Werkzeug::treppe:
        return {"cad.kontext.treppeAntritt", "cad.kontext.treppeRichtung"};
    case Werkzeug::dach:
        return {"cad.kontext.dachEcke", "cad.kontext.dachGegenecke"};
    case Werkzeug::schnitt:
        return {"cad.kontext.schnittStart", "cad.kontext.schnittEnde"};
    case Werkzeug::symbol:
        return {"cad.kontext.symbolSetzen", "cad.kontext.symbolSetzen"};
    case Werkzeug::bemassung:
        return {"cad.kontext.bemassungStart", "cad.kontext.bemassungZiel"};
    case Werkzeug::text:
        return {"cad.kontext.textSetzen", "cad.kontext.textSetzen"};
    case Werkzeug::bogen:
        return {"cad.kontext.bogenStart", "cad.kontext.bogenZiehen"};
    case Werkzeug::polylinie:
        return {"cad.kontext.polylinieStart", "cad.kontext.polylinieWeiter"};
    case Werkzeug::verschieben:
        return {"cad.kontext.verschiebenZiehen", "cad.kontext.verschiebenZiehen"};
    case Werkzeug::drehen:
        return {"cad.kontext.drehenStart", "cad.kontext.drehenZiehen"};
    case Werkzeug::spiegeln:
        return {"cad.kontext.spiegelnStart", "cad.kontext.spiegelnZiehen"};
    case Werkzeug::kopieren:
        return {"cad.kontext.kopierenZiehen", "cad.kontext.kopierenZiehen"};
    case Werkzeug::loeschen:
        return {"cad.kontext.loeschenKlick", "cad.kontext.loeschenKlick"};
    }
    return {"", ""};
}

// The order in a list is the order in which the entry carries the options. The wall and symbol
// options do not depend on the step, while those of bogen, polylinie and spiegeln exist only
// during ziehen.
std::vector<CADKontextOption> kandidaten(Werkzeug w, CADZeichenschritt s) {
    using O = CADKontextOption;
    const bool ziehen = s == CADZeichenschritt::ziehen;
    switch (w) {
    case Werkzeug::auswahl:
        if (s == CADZeichenschritt::leerlauf) return {O::wandStart};
        return {};
    case Werkzeug::wand:
        return {O::wandDicke, O::wandHoehe, O::wandKettenzug, O::smartWand, O::smartNachruecken};
    case Werkzeug::symbol:
        return {O::symbolWahl};
    case Werkzeug::bogen:
        if (ziehen) return {O::bogenAbbrechen};
        return {};
    case Werkzeug::polylinie:
        if (ziehen) return {O::polylinieFertig, O::polylinieSchliessen};
        return {};
    case Werkzeug::spiegeln:
        if (ziehen) return {O::spiegelnAbbrechen};
        return {};
    default:
        return {};
    }
}

} // namespace

CADKontextEintrag CADKontextText::eintrag(Werkzeug werkzeug, CADZeichenschritt schritt, CADZweck zweck) {
    const auto& angeboten = CADZweckWerte::werkzeuge(zweck);
    const bool mitWand = std::find(angeboten.begin(), angeboten.end(), Werkzeug::wand) != angeboten.end();

    CADKontextEintrag e(werkzeug, schritt, anzeigeSchluessel(werkzeug), {}, {});
    const Zeile z = zeile(werkzeug);
    // The one pair whose hint depends on the purpose. It bypasses the table, so the waiting hint
    // for auswahl is used only in punktErwartet.
    if (werkzeug == Werkzeug::auswahl && schritt == CADZeichenschritt::leerlauf)
        e.aktionSchluessel = mitWand ? "cad.kontext.leerlauf" : "cad.kontext.leerlauf.ohneWand";
    else
        e.aktionSchluessel = std::string(schritt == CADZeichenschritt::ziehen ? z.ziehen : z.warten);
    for (const auto o : kandidaten(werkzeug, schritt)) {
        // An idle selection tool therefore has an empty option list where the purpose offers no
        // wall. The options of the wall tool itself are not filtered by purpose.
        if (o == CADKontextOption::wandStart && !mitWand) continue;
        e.optionen.push_back(o);
    }
    return e;
}

} // namespace kelvo::cad
