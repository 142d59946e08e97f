// One element's plan picture on a surface that shows more than the sheet: the canvas draws stairs, roofs
// and bodies through these, over any plan painter, in the surface's colours and in one of four states.
// Stateless; what is drawn depends only on the arguments.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <functional>
#include <vector>

namespace kelvo::cad::CADElementZeichnung {

// How the element shows: as it is, under the pointer, selected, or as the preview of an edit.
enum class Wie { normal, ueberfahren, gewaehlt, vorschau };

// The surface's colours for the roles the drawings use.
struct Farben {
    PlanFarbe schwarz;
    PlanFarbe braun;
    PlanFarbe lila;
    PlanFarbe orange; // selected
    PlanFarbe akzent; // under the pointer, previews
};

// An element's stroke from its layer: colour, width and dash lengths in points (empty: solid).
struct Strich {
    PlanFarbe farbe;
    double breite = 1;
    std::vector<double> muster;
};

struct Flaeche {
    PlanMaler& maler;
    std::function<PlanPunkt(const CADPoint&)> abbildung; // model millimetres to the painter's points
    Farben farben;
};

// The colour a state puts on an element whose own colour is `eigen`.
PlanFarbe zustandsFarbe(Wie wie, const PlanFarbe& eigen, const Farben& farben);

// The run with its treads and walking line on its own storey, its outline dashed from the storey above;
// `stift` from the stair's layer (the caller's default colour by state).
void treppe(const CADTreppe& treppe, const CADDocument& dokument, bool eigenesGeschoss, bool vonOben,
            const Strich& stift, Wie wie, Flaeche& f);
// Eaves with their faint fill, the footprint dashed, ridge and hips, the roof windows and dormers on shown
// layers (`zeigt` says which); every part in the colour of `stift`, which carries the state.
void dach(const CADDach& dach, const CADDocument& dokument, const Strich& stift, Flaeche& f,
          const std::function<bool(const UUID&)>& zeigt);
// The body's footprint filled and outlined; nothing without one.
void koerper(const CADKoerper& koerper, Wie wie, Flaeche& f);

} // namespace kelvo::cad::CADElementZeichnung
