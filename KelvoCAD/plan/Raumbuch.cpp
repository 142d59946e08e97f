/*
 * Builds one row per room from the document and turns such rows into CSV text. eintraege gathers
 * the room's own fields, its storey name, the measured areas and the record data, and takes the
 * boundary note from grenze. csv works on finished rows alone, so it needs no document and can
 * also write rows that came from elsewhere.
 */
#include "KelvoCAD/plan/Raumbuch.hpp"

#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CSVText.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>

namespace kelvo::cad {

// The lookup key ends in the enumeration's own text, so a new or renamed method needs a matching
// entry in the localised strings. The clear area returns before any lookup.
std::string grenze(FlaechenErmittlung ermittlung) {
    if (ermittlung == FlaechenErmittlung::licht) return {};
    return ui::L10n::string("cad.raumbuch.grenze." + std::string(text(ermittlung)));
}

namespace Raumbuch {

std::vector<RaumbuchEintrag> eintraege(const CADDocument& dokument) {
    std::vector<RaumbuchEintrag> aus;
    if (dokument.raeume.empty()) return aus;
    // The result is dropped; the call stands ahead of the loop, whose grenze calls look up
    // localised strings. A document without rooms skips it.
    CADResources::bundle();
    aus.reserve(dokument.raeume.size());
    for (const Raum& raum : dokument.raeume) {
        // Every measure of the row counts the same floor: the room less the stair wells opening into it.
        const Raum gemessen = CADRaumFlaechen::gemessenerRaum(raum, dokument);
        // A room whose storey is not found still gets its row, with an empty storey name.
        const Geschoss* g = dokument.geschoss(raum.geschossId);
        // Arguments are matched by position, and swapping two neighbouring doubles would still
        // compile, so keep this order in step with the constructor. The first area and the
        // perimeter take the original room together with the document, while the volume and the
        // other areas start from gemessen. Dividing by 1000 turns millimetres into metres: 3000
        // becomes 3.
        aus.emplace_back(raum.nummer, raum.name, g ? g->name : std::string(),
                         CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(raum, dokument),
                         CADRaumFlaechen::umfangMeter(raum, dokument), raum.lichteHoehe / 1000,
                         gemessen.volumenKubikmeter(), raum.massHinweis, raum.flaechenErmittlung,
                         raum.nutzung, raum.bodenbelag, gemessen.flaecheQuadratmeter(),
                         CADRaumFlaechen::flaecheWoflvQuadratmeter(gemessen, dokument),
                         CADRaumFlaechen::flaecheDin277BgfQuadratmeter(gemessen, dokument),
                         grenze(raum.flaechenErmittlung), raum.fussbodenVersatz,
                         CADAktenVerzeichnis::offene(dokument, raum.id, CADAktenTyp::aufgabe),
                         CADAktenVerzeichnis::letztesFoto(dokument, raum.id));
    }
    return aus;
}

std::string csv(const std::vector<RaumbuchEintrag>& eintraege, bool dezimalKomma) {
    // These headings are fixed German text and must stay in the same order as the cells below. An
    // empty list yields this line alone.
    std::string aus = CSVText::zeile(
        {"Nummer", "Name", "Geschoss", "Fläche (m²)", "Umfang (m)", "Lichte Höhe (m)", "Volumen (m³)",
         "Ermittlung", "Nutzung", "Bodenbelag", "Fläche DIN 277 (m²)", "Fläche WoFlV (m²)",
         "Fläche BGF-Anteil (m²)", "Fußboden (mm)", "Offene Aufgaben", "Letztes Foto"});
    // Applied cell by cell rather than to the finished line, so a room number such as "1.02" keeps
    // its point.
    const auto zahl = [dezimalKomma](std::string t) {
        return dezimalKomma ? CSVText::komma(std::move(t)) : t;
    };
    for (const auto& e : eintraege) {
        // The method is written as its raw enumeration text; the hinweis and ermittlungGrenze
        // fields have no column.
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
