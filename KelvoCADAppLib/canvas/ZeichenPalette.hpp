// The canvas command palette without widgets: the hits of the query, moving the highlight, opening
// and closing, running the chosen command and the palette's tool switch. It works on the canvas state
// and the controller; the panel (CADBefehlsPaletteBox) shows it.
#pragma once

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCAD/commands/CADBefehl.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app::ZeichenPalette {

// Runs an application command for the canvas' owner (saving, exporting …).
using BefehlAusfuehrer = std::function<void(cad::CADAppBefehl)>;

// The 39 commands in catalogue order, built once.
const std::vector<cad::CADBefehl>& katalog();
// The catalogue searched with the state's query.
std::vector<cad::CADBefehl> treffer(const ZeichenZustand& zustand);

// Opening keeps an open palette as it is; closing clears the query and the highlight.
void oeffnen(ZeichenZustand& zustand);
void schliessen(ZeichenZustand& zustand);
// The highlight one row up or down, staying inside the `anzahl` rows (at 0 without rows).
void hoch(ZeichenZustand& zustand);
void runter(ZeichenZustand& zustand, int anzahl);
// The row shown highlighted: the highlight clamped to the rows.
int hervorgehoben(const ZeichenZustand& zustand, int anzahl);

// The command of a clicked row (`gewaehlt`) or, on Return, what the query, the last command and the
// highlight choose; none when nothing matches.
std::optional<cad::CADBefehl> waehle(const ZeichenZustand& zustand,
                                     const std::vector<cad::CADBefehl>& treffer, std::optional<int> gewaehlt,
                                     const std::string& anfrage);
// Remembers the command as the last one and closes the palette.
void merke(ZeichenZustand& zustand, const cad::CADBefehl& befehl);
// Runs the command: a tool through the palette's tool switch, a modify tool after cancelling the
// stroke, an application command through `ausfuehrer` (nothing runs without one).
void starte(cad::CADWerkzeugController& controller, ZeichenZustand& zustand, const cad::CADBefehl& befehl,
            const BefehlAusfuehrer& ausfuehrer);
// The three in turn. Returns false, changing nothing, when nothing is chosen.
bool fuehreAus(cad::CADWerkzeugController& controller, ZeichenZustand& zustand,
               const std::vector<cad::CADBefehl>& treffer, std::optional<int> gewaehlt,
               const std::string& anfrage, const BefehlAusfuehrer& ausfuehrer);

// The palette's tool switch: the stroke, an edit preview, the canvas' pending points and the typed
// input are dropped, then the tool becomes active (also when it already was). A handle drag of the
// controller keeps running; only the canvas forgets it.
void wechsleWerkzeug(cad::CADWerkzeugController& controller, ZeichenZustand& zustand, cad::Werkzeug werkzeug);

} // namespace kelvo::app::ZeichenPalette
