#include "KelvoCAD/plan/Raumbuch.hpp"

#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CSVText.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>

namespace kelvo::cad {

std::string grenze(FlaechenErmittlung ermittlung) {
    if (ermittlung == FlaechenErmittlung::licht) return {};
    return ui::L10n::string("cad.raumbuch.grenze." + std::string(text(ermittlung)));
}

namespace Raumbuch {

std::vector<RaumbuchEintrag> eintraege(const CADDocument& dokument) {
    std::vector<RaumbuchEintrag> aus;
    if (dokument.raeume.empty()) return aus;
    CADResources::bundle();
    aus.reserve(dokument.raeume.size());
    for (const Raum& raum : dokument.raeume) {
        // Every measure of the row counts the same floor: the room less the stair wells opening into it.
        const Raum gemessen = CADRaumFlaechen::gemessenerRaum(raum, dokument);
        RaumbuchEintrag e;
        e.nummer = raum.nummer;
        e.name = raum.name;
        const Geschoss* g = dokument.geschoss(raum.geschossId);
        e.geschoss = g ? g->name : std::string();
        e.ermittlung = raum.flaechenErmittlung;
        e.flaecheQm = CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(raum, dokument);
        e.umfangM = CADRaumFlaechen::umfangMeter(raum, dokument);
        e.lichteHoeheM = raum.lichteHoehe / 1000;
        e.volumenQbm = gemessen.volumenKubikmeter();
        e.hinweis = raum.massHinweis;
        e.nutzung = raum.nutzung;
        e.bodenbelag = raum.bodenbelag;
        e.fussbodenMm = raum.fussbodenVersatz;
        e.flaecheDin277Qm = gemessen.flaecheQuadratmeter();
        e.flaecheWoflvQm = CADRaumFlaechen::flaecheWoflvQuadratmeter(gemessen, dokument);
        e.flaecheBgfQm = CADRaumFlaechen::flaecheDin277BgfQuadratmeter(gemessen, dokument);
        e.ermittlungGrenze = grenze(e.ermittlung);
        e.offeneAufgaben = CADAktenVerzeichnis::offene(dokument, raum.id, CADAktenTyp::aufgabe);
        e.letztesFoto = CADAktenVerzeichnis::letztesFoto(dokument, raum.id);
        aus.push_back(std::move(e));
    }
    return aus;
}

std::string csv(const std::vector<RaumbuchEintrag>& eintraege, bool dezimalKomma) {
    std::string aus = CSVText::zeile(
        {"Nummer", "Name", "Geschoss", "Fläche (m²)", "Umfang (m)", "Lichte Höhe (m)", "Volumen (m³)",
         "Ermittlung", "Nutzung", "Bodenbelag", "Fläche DIN 277 (m²)", "Fläche WoFlV (m²)",
         "Fläche BGF-Anteil (m²)", "Fußboden (mm)", "Offene Aufgaben", "Letztes Foto"});
    const auto zahl = [dezimalKomma](std::string t) {
        return dezimalKomma ? CSVText::komma(std::move(t)) : t;
    };
    for (const auto& e : eintraege) {
        aus += CSVText::zeile(
            {e.nummer, e.name, e.geschoss, zahl(CSVText::zweiStellen(e.flaecheQm)),
             zahl(CSVText::schlicht(e.umfangM)), zahl(CSVText::schlicht(e.lichteHoeheM)),
             zahl(CSVText::schlicht(e.volumenQbm)), std::string(text(e.ermittlung)), e.nutzung, e.bodenbelag,
             zahl(CSVText::zweiStellen(e.flaecheDin277Qm)), zahl(CSVText::zweiStellen(e.flaecheWoflvQm)),
             zahl(CSVText::zweiStellen(e.flaecheBgfQm)), zahl(CSVText::schlicht(e.fussbodenMm)),
             std::to_string(e.offeneAufgaben), e.letztesFoto});
    }
    return aus;
}

} // namespace Raumbuch

} // namespace kelvo::cad
