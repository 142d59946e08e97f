// The polyhedron's algorithms as free functions on the record: half-edge topology and queries, the
// all-or-nothing edits with their validity checks, moves, and the conversion of parametric bodies.
#pragma once

#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad::CADPolyederGeometrie {

CADPolyeder::Topologie topologie(const CADPolyeder& p);
// Edges without exactly two half-edges of opposite direction.
std::vector<CADPolyeder::KantenVerletzung> kantenVerletzungen(const CADPolyeder& p);
inline bool istWasserdicht(const CADPolyeder& p) {
    return kantenVerletzungen(p).empty();
}
// (0, 0, 1) for a facet index outside the list.
CADPoint3D flaechenNormale(const CADPolyeder& p, int facette);
// The centroid of the record for a facet index outside the list or a facet without points.
CADPoint3D flaecheMitte(const CADPolyeder& p, int facette);
// Signed: negative when the loops run clockwise seen from outside.
double volumen(const CADPolyeder& p);
// Only proper corners take part; empty for a facet that cannot be split.
std::vector<CADPolyeder::Dreieck> dreieckeDerFlaeche(const CADPolyeder& p, int facette);
std::vector<CADPolyeder::Dreieck> dreiecke(const CADPolyeder& p);

// Unit normal of a loop; (0, 0, 1) for a loop without area.
CADPoint3D newell(const std::vector<CADPoint3D>& punkte);
// Order-free key of a triangle on the 0.1 mm weld grid.
std::string dreiecksSchluessel(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c);

// All-or-nothing edits: on CADPolyeder::CADTopoFehler the record is exactly as before the call.
void verschiebeKnoten(CADPolyeder& p, int index, const CADPoint3D& um);
void verschiebeKante(CADPolyeder& p, int start, int ende, const CADPoint3D& um);
void extrudiereFlaeche(CADPolyeder& p, int facette, const CADPoint3D& um);
void teileKante(CADPolyeder& p, int start, int ende, double am);
void loescheFlaecheUndStopfe(CADPolyeder& p, int facette);

CADPolyeder dupliziert(const CADPolyeder& p, const CADPoint3D& versatz, const UUID& neueId);
void verschiebeKoerper(CADPolyeder& p, const CADPoint3D& um);
// About the vertical through the centroid.
void dreheUmZ(CADPolyeder& p, double winkelGrad);

// Conversion of a parametric body; none when it lacks the dimensions of its kind.
std::optional<CADPolyeder> ausKoerper(const CADKoerper& koerper);
// Counter-clockwise order of a plan profile (reversed when its shoelace sum is negative).
std::vector<CADPoint> normiertesProfil(const std::vector<CADPoint>& profil);

} // namespace kelvo::cad::CADPolyederGeometrie
