// The 2D modify operations on a document value: scale, stretch, offset, fillet and chamfer, trim and
// extend. Each either changes the document and returns the selection of its result, or throws
// CADVerformenFehler with every check done before the first change, so a refusal leaves the
// document exactly as it was. No state; callable from any thread on a document of its own.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/operations/CADAenderKatalog.hpp"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad::CADVerformen {

using Auswahl = std::vector<CADAuswahl>;
using Segment = std::pair<CADPoint, CADPoint>;

// {linie, bogen, polylinie, wand}.
const std::set<std::string>& alle2D();

// Dispatches one operation with its parameters; an empty selection is refused first, a stretch
// without both window corners next.
Auswahl anwenden(CADVerformenArt art, CADDocument& dokument, const Auswahl& auswahl,
                 const CADAenderParameter& parameter);

// The handle of the line, arc, polyline, wall, opening, room or symbol with that id (searched in that
// order of lists); none for every other kind.
std::optional<CADAuswahl> auswahl(const UUID& id, const CADDocument& in);

// Factor finite and > 0; reference point given, else the centre of the selection's support points.
Auswahl skalieren(const Auswahl& auswahl, CADDocument& dokument, double faktor,
                  std::optional<CADPoint> bezug);
// Moves every support point inside the window (1e-9 tolerance) by delta.
Auswahl strecken(const Auswahl& auswahl, CADDocument& dokument, CADPoint fensterA, CADPoint fensterB,
                 CADPoint delta);
// New elements beside the selected ones, left of each element's direction when `links`. The result
// names the new lines, then arcs, then polylines, then walls.
Auswahl versatz(const Auswahl& auswahl, CADDocument& dokument, double abstand, bool links);
// Fillet (`rund`, radius `abstand`) or chamfer of two lines.
Auswahl ecke(const Auswahl& auswahl, CADDocument& dokument, double abstand, bool rund);
// First element the cutting edge, second the target, which is trimmed or extended.
Auswahl kante(const Auswahl& auswahl, CADDocument& dokument, bool trimmen,
              std::optional<WandAnkerEnde> entferne);

// Throws typNichtUnterstuetzt for the first entry whose kind name is not allowed.
void pruefeTypen(const Auswahl& auswahl, const std::set<std::string>& erlaubt);
std::string typName(const CADAuswahl& a);
std::vector<CADPoint> stuetzpunkte(const CADDocument& dokument, const CADAuswahl& a);
std::vector<Segment> segmente(const CADDocument& dokument, const CADAuswahl& a);
// Centre of the axis-parallel bounding box; (0, 0) for no points.
CADPoint mitte(const std::vector<CADPoint>& punkte);
// The outline moved by d to the left of its direction, mitred at the corners; none when fewer than
// two distinct points remain or a segment has no length.
std::optional<std::vector<CADPoint>> versetztePolylinie(const std::vector<CADPoint>& punkte, bool geschlossen,
                                                        double d);

// Sets a wall's axis ends. When the start moved along the axis (and the wall did not simply move as
// a whole), the hosted openings keep their place in the plan: their distance shrinks by that shift.
void setzeWandAchse(CADDocument& dokument, std::size_t wandIndex, CADPoint start, CADPoint ende);

} // namespace kelvo::cad::CADVerformen
