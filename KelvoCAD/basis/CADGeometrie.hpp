// Stateless helpers on plan polygons: measures, offsets, clipping and triangulation.
// A polygon is an implicitly closed list of points; counter-clockwise means a positive shoelace area.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad::CADGeometrie {

// Index triple into a point list; counter-clockwise in the list it indexes.
struct Dreieck {
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
    bool operator==(const Dreieck&) const = default;
};

// The merged ring of an outline with holes and its triangles.
struct Triangulierung {
    std::vector<CADPoint> punkte;
    std::vector<Dreieck> dreiecke;
    bool operator==(const Triangulierung&) const = default;
};

// Shoelace area, positive for counter-clockwise; 0 below 3 points.
double polygonFlaecheVorzeichen(const std::vector<CADPoint>& polygon);
// Absolute shoelace area; 0 below 3 points.
double polygonFlaeche(const std::vector<CADPoint>& polygon);
// Closed perimeter including the closing edge (two points give twice their distance); 0 below 2 points.
double polygonUmfang(const std::vector<CADPoint>& polygon);

// Moves edge k (point k to k+1) inwards by abstaende[k] (negative: outwards). Always one point per input
// point; the input comes back unchanged below 3 points or when the counts differ.
std::vector<CADPoint> polygonInnenOffset(const std::vector<CADPoint>& polygon,
                                         const std::vector<double>& abstaende);

// Sutherland-Hodgman clip by a convex polygon of either orientation, 1e-9 tolerance on each edge.
// Empty when either has fewer than 3 points or nothing remains; duplicates are not removed.
std::vector<CADPoint> polygonBeschneiden(const std::vector<CADPoint>& polygon,
                                         const std::vector<CADPoint>& durchKonvexes);

// Even-odd rule; a point on the boundary may fall either way; an empty polygon contains nothing.
bool punktInPolygon(const CADPoint& punkt, const std::vector<CADPoint>& polygon);

// Area centroid; the mean of the points when the area vanishes; none for an empty list.
std::optional<CADPoint> polygonSchwerpunkt(const std::vector<CADPoint>& polygon);

// Ear clipping into counter-clockwise triangles of input indices, the first ear in ring order at each
// step. A complete result has n - 2 triangles; an outline that cannot be finished, or one that would
// take far more work than any outline of a building (a ring that crosses itself everywhere), gives
// every triangle found so far.
std::vector<Dreieck> trianguliere(const std::vector<CADPoint>& polygon);

// Bridges the holes into the outer ring and ear-clips the merged ring. None when the outer polygon
// has fewer than 3 points, a hole cannot be bridged, or the ring does not triangulate completely.
std::optional<Triangulierung> trianguliereMitLoechern(const std::vector<CADPoint>& aussen,
                                                      const std::vector<std::vector<CADPoint>>& loecher);

// --- pure polygon operations; none fails ---
using Strecke = std::pair<CADPoint, CADPoint>;

std::vector<CADPoint> bereinige(const std::vector<CADPoint>& polygon, double toleranz);
// The part with n · p ≤ c (1e-9 tolerance); may hold fewer than 3 points.
std::vector<CADPoint> halbebene(const std::vector<CADPoint>& polygon, const CADPoint& n, double c);
std::vector<std::vector<CADPoint>> teile(const std::vector<std::vector<CADPoint>>& polygone,
                                         const CADPoint& n, double c);
std::vector<std::vector<CADPoint>> abziehen(const std::vector<CADPoint>& polygon,
                                            const std::vector<CADPoint>& dreieck);
// Joins pieces along shared boundary stretches; crossing edges are not intersected. Largest first.
std::vector<std::vector<CADPoint>> vereinige(const std::vector<std::vector<CADPoint>>& polygone);
bool konvex(const std::vector<CADPoint>& polygon);
std::vector<Strecke> vereinigeStrecken(const std::vector<Strecke>& strecken);
// Area of the intersection of a and b: b is triangulated and a clipped by each triangle.
double schnittFlaeche(const std::vector<CADPoint>& a, const std::vector<CADPoint>& b);

} // namespace kelvo::cad::CADGeometrie
