// The outline of an imported triangle mesh cut by a horizontal plane, as plan polylines for the
// drawing. Works on the stored positions as they are (no scale or placement applied).
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"

#include <vector>

namespace kelvo::cad::CADMeshSchnitt {

struct Segment {
    CADPoint a;
    CADPoint b;
    bool operator==(const Segment&) const = default;
};

// Triangles lying in the plane are skipped; an edge in the plane counts once. Empty without a
// complete triangle or when no triangle reaches the plane.
std::vector<std::vector<CADPoint>> schnitt(const CADMeshReferenz& referenz, double zEbene);
// Segments joined end to start (within 0.001 mm); a line closing on itself ends without repeating
// its first point. Lines grow only at their end, so one open line may come out in pieces.
std::vector<std::vector<CADPoint>> verketten(const std::vector<Segment>& segmente);
// One pass over the points as a closed ring removing points that lie on their neighbours' segment;
// 3 points or fewer stay as they are.
std::vector<CADPoint> bereinigeKollinear(std::vector<CADPoint> punkte);

} // namespace kelvo::cad::CADMeshSchnitt
