// What every plan surface draws an element from, per kind, in model millimetres: the canvas, the plan
// sheets and the floor-plan picture take outlines and positions from here and add only their look (pens,
// fills, which parts they show, text sizes). Stateless.
#pragma once

#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad::CADElementGeometrie {

using Strecke = std::pair<CADPoint, CADPoint>;

// The wall body: four corners from the axis, the thickness and the alignment; none for an axis of zero
// length.
std::vector<CADPoint> wandUmriss(const Wand& wand);

// A door's leaf and swing about its hinge, all on the wall's middle line.
struct Fluegel {
    CADPoint scharnier; // the jamb the leaf turns on: towards the axis end for `rechts`
    CADPoint gegen;     // the other jamb, where the closed leaf ends
    CADPoint blattEnde; // the open leaf's end, the opening's width off the wall to the opening side
    double radius = 0;  // the opening's width
    double vonRad = 0;  // the quarter between the open leaf and the closed one, counter-clockwise
    double bisRad = 0;
    // The swing from the closed position to the open leaf, `schritte` + 1 points.
    std::vector<CADPoint> schwung(int schritte) const;
};

// The lines between the layers of the wall's type, where the surface shows them.
std::vector<Strecke> wandSchichtGrenzen(const Wand& wand, const CADDocument& dokument);

// An opening across its host wall, centred on the wall's middle line (off the axis on a wall aligned to
// one side), so that it lies where the body is.
struct OeffnungsGeometrie {
    CADPoint mitte;
    CADPoint richtung; // unit along the axis
    CADPoint normale;  // its left normal
    // Start side left, end side left, end side right, start side right (left: along the normal).
    std::array<CADPoint, 4> rechteck;
    // A window's two panes a quarter of the thickness either side of the middle line, the left one first.
    std::array<Strecke, 2> fensterLinien;
    Fluegel fluegel;
};
// None for a host axis of zero length.
std::optional<OeffnungsGeometrie> oeffnung(const Oeffnung& oeffnung, const Wand& wand);

// A stair run's plan: outline, tread edges, walking line with its head, the break mark at the cut.
struct TreppenGeometrie {
    std::vector<CADPoint> umriss;
    struct Stufe {
        Strecke kante;
        bool ueberSchnitt = false; // the tread lies above the cut
    };
    std::vector<Stufe> stufen;              // the edges after the first, in walking order
    Strecke lauflinie;                      // from the first tread to the top
    std::array<CADPoint, 3> pfeil;          // tip at the top, base 250 mm back and 180 mm wide
    std::array<CADPoint, 4> schnittZeichen; // the zigzag across the run at the cut, 150 mm past its sides
};
TreppenGeometrie treppe(const CADTreppe& treppe, const CADDocument& dokument);

// A roof's plan: eaves, footprint, ridge and hips, its windows and dormers on shown layers.
struct DachGeometrie {
    std::vector<CADPoint> traufe;
    std::vector<CADPoint> grundriss;
    std::vector<Strecke> firstUndGrate;
    std::vector<std::array<CADPoint, 4>> fenster;
    std::vector<std::array<CADPoint, 4>> gauben; // the front edge first
    CADPoint neigungsPunkt;                      // where the pitch figure stands
};
DachGeometrie dach(const CADDach& dach, const CADDocument& dokument,
                   const std::function<bool(const UUID&)>& ebeneZeigt);

// The marks at either end of a section line, in model millimetres along the view side n and the
// line's direction d from the end P.
struct SchnittMarke {
    CADPoint punkt;
    CADPoint strichEnde;           // P + 500·n
    std::array<CADPoint, 3> pfeil; // tip P + 650·n, base P + 500·n ∓ 100·d
    CADPoint namensPunkt;          // P + namensAbstand·n: the name's distance goes with its text size
};
// None for a line of 1e-6 mm or shorter.
std::vector<SchnittMarke> schnittMarken(const CADSchnitt& schnitt, double namensAbstand = 800);

// The symbol's catalogue drawing placed at its insertion point; `massstab` and `abbildung` as the
// output's (radii in its units).
CADSymbolGrafik::Symbolzeichnung symbol(const CADSymbol& symbol, double massstab,
                                        const std::function<PlanPunkt(const CADPoint&)>& abbildung);
// Where the symbol's name stands, below its insertion point.
CADPoint symbolNamensPunkt(const CADSymbol& symbol);

// A dimension as a sheet at the scale 1 : `massstabNenner` shows it: its stored offset, else the default.
std::optional<CADBemassungsDarstellung> bemassung(const Bemassung& bemassung, const CADDocument& dokument,
                                                  double massstabNenner);

// Where a room's label stands on the surfaces that centre it: the mean of the outline's vertices (not
// the centroid); none without an outline.
std::optional<CADPoint> raumEtikettAnker(const Raum& raum);
// Which area a room's label shows: the canvas the clear area of its outline, the sheets and pictures
// the area by the room's method under the document's area rule.
enum class CADRaumEtikettFlaeche { licht, nachErmittlung };
// The room's area figure as that label shows it, in square metres.
double raumFlaecheQuadratmeter(const Raum& raum, const CADDocument& dokument, CADRaumEtikettFlaeche wahl);

} // namespace kelvo::cad::CADElementGeometrie
