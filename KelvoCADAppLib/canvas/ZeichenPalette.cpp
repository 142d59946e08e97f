/*
 * Holds the logic of the command palette as free functions over the canvas state: query,
 * highlight, last command and open flag all live there. A choice runs through fuehreAus, which
 * picks a command, remembers it, closes the palette and only then starts it. The highlight may lie
 * outside the current rows after the query has changed, so readers clamp it instead of relying on
 * it.
 */
#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"

#include "KelvoCAD/commands/CADBefehlsPalette.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <variant>

namespace kelvo::app::ZeichenPalette {

const std::vector<cad::CADBefehl>& katalog() {
    static const std::vector<cad::CADBefehl> befehle = cad::CADBefehlsPalette::befehle();
    return befehle;
}

std::vector<cad::CADBefehl> treffer(const ZeichenZustand& zustand) {
    return cad::CADBefehlsPalette::suche(zustand.paletteAnfrage, katalog());
}

void oeffnen(ZeichenZustand& zustand) {
    zustand.paletteOffen = true;
}

void schliessen(ZeichenZustand& zustand) {
    zustand.paletteOffen = false;
    zustand.paletteAnfrage.clear();
    zustand.paletteSelektion = 0;
}

void hoch(ZeichenZustand& zustand) {
    zustand.paletteSelektion = std::max(zustand.paletteSelektion - 1, 0);
}

void runter(ZeichenZustand& zustand, int anzahl) {
    // With 3 rows and the highlight on 2, min(3, 2) keeps it at 2. Without rows the inner max
    // turns the limit −1 into 0.
    zustand.paletteSelektion = std::min(zustand.paletteSelektion + 1, std::max(anzahl - 1, 0));
}

int hervorgehoben(const ZeichenZustand& zustand, int anzahl) {
    // The max is outermost: without rows the min yields at most −1, which becomes 0.
    return std::max(0, std::min(zustand.paletteSelektion, anzahl - 1));
}

std::optional<cad::CADBefehl> waehle(const ZeichenZustand& zustand,
                                     const std::vector<cad::CADBefehl>& treffer, std::optional<int> gewaehlt,
                                     const std::string& anfrage) {
    // The test for an empty list has to come first, since std::clamp needs a lower bound no
    // greater than the upper one.
    if (gewaehlt && !treffer.empty()) {
        const int letzte = static_cast<int>(treffer.size()) - 1;
        return treffer[static_cast<std::size_t>(std::clamp(*gewaehlt, 0, letzte))];
    }
    return cad::CADBefehlsPalette::waehle(anfrage, zustand.paletteLetzter, treffer, zustand.paletteSelektion);
}

void merke(ZeichenZustand& zustand, const cad::CADBefehl& befehl) {
    zustand.paletteLetzter = befehl;
    schliessen(zustand);
}

void starte(cad::CADWerkzeugController& controller, ZeichenZustand& zustand, const cad::CADBefehl& befehl,
            const BefehlAusfuehrer& ausfuehrer) {
    if (const auto* werkzeug = std::get_if<cad::Werkzeug>(&befehl.ausfuehrung)) {
        wechsleWerkzeug(controller, zustand, *werkzeug);
    } else if (const auto* app = std::get_if<cad::CADAppBefehl>(&befehl.ausfuehrung)) {
        if (ausfuehrer) ausfuehrer(*app);
    } else if (const auto* aendern = std::get_if<cad::CADAenderWerkzeug>(&befehl.ausfuehrung)) {
        controller.abbrucheZeichnen();
        controller.waehle(*aendern);
    }
}

bool fuehreAus(cad::CADWerkzeugController& controller, ZeichenZustand& zustand,
               const std::vector<cad::CADBefehl>& treffer, std::optional<int> gewaehlt,
               const std::string& anfrage, const BefehlAusfuehrer& ausfuehrer) {
    // The command is held by value and chosen before merke clears query and highlight. Closing
    // before starting also means that whatever the command does finds the palette shut.
    const auto befehl = waehle(zustand, treffer, gewaehlt, anfrage);
    if (!befehl) return false;
    merke(zustand, *befehl);
    starte(controller, zustand, *befehl, ausfuehrer);
    return true;
}

void wechsleWerkzeug(cad::CADWerkzeugController& controller, ZeichenZustand& zustand,
                     cad::Werkzeug werkzeug) {
    controller.abbrucheZeichnen();
    controller.endeVorschau(false, [](const cad::CADPoint& p) { return p; });
    zustand.bogenMitte.reset();
    zustand.spiegelAchseVon.reset();
    zustand.spiegelFixBis.reset();
    zustand.spiegelAchsLaenge.reset();
    zustand.vorschauAnker.reset();
    zustand.bemassungVon.reset();
    zustand.griffZug.reset();
    zustand.griffTippen.reset();
    zustand.liveVersatz.reset();
    zustand.liveWinkel.reset();
    zustand.massFeldFehler.reset();
    controller.eingabe.setze(std::string{});
    // The tool is set last, once the pending points and text of the old one are gone.
    controller.aktivesWerkzeug.setze(werkzeug);
}

} // namespace kelvo::app::ZeichenPalette
