// The union of a storey's wall boxes as closed triangle surfaces, and the test for walls that
// penetrate each other. Pure functions; every triangle keeps the source index of its box.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <array>
#include <tuple>
#include <vector>

namespace kelvo::cad::CADWandUnion {

// The oriented box mitte + a·u + b·t + c·z with |a| ≤ hu, |b| ≤ ht, |c| ≤ hz. Wall boxes have unit,
// mutually perpendicular directions with u × t = z; faces are oriented by that frame.
struct Kasten {
    CADPoint3D u;
    CADPoint3D t;
    CADPoint3D z;
    CADPoint3D mitte;
    double hu = 0;
    double ht = 0;
    double hz = 0;
    int quelle = 0; // several boxes may share one source (the pieces of one wall)
    bool operator==(const Kasten&) const = default;
};

// Corners on the 0.1 mm grid, counter-clockwise seen from the side the unit normal points to.
struct Dreieck {
    CADPoint3D a;
    CADPoint3D b;
    CADPoint3D c;
    CADPoint3D normale;
    int quelle = 0;
    bool operator==(const Dreieck&) const = default;
};

// The source pairs [low, high] whose boxes penetrate each other by more than `toleranz` vertically
// and along each of the four plan directions, sorted. Boxes of one source are never paired.
std::vector<std::array<int, 2>> ueberlappendePaare(const std::vector<Kasten>& kaesten, double toleranz);

// The closed surfaces of the union: box faces cut along the other boxes, pieces inside or against
// another box dropped (so a shared face vanishes on both boxes), snapped to 0.1 mm, made conforming,
// triangulated and grouped by shared corners. Boxes with non-finite fields are left out.
std::vector<std::vector<Dreieck>> verschmolzen(const std::vector<Kasten>& kaesten);

// --- the steps of the union, open for their own tests ---

// Unit Newell normal of a polygon; (0, 0, 1) when it is not longer than 1e-12.
CADPoint3D newell(const std::vector<CADPoint3D>& polygon);
// Area of a planar polygon, mm²; 0 below 3 points.
double flaeche(const std::vector<CADPoint3D>& polygon);
// Repeated corners (same weld cell) removed, also a closing repeat of the first corner.
std::vector<CADPoint3D> entdoppeln(const std::vector<CADPoint3D>& polygon);
// Every corner of every polygon that lies on an edge of a polygon (within 0.01 mm, not within
// 0.01 mm of its ends) is inserted there, in order along the edge. Same count and order out.
std::vector<std::vector<CADPoint3D>> konformiere(const std::vector<std::vector<CADPoint3D>>& polygone);
// Ear clipping of a convex polygon whose edges may carry straight-through corners: only real
// corners are cut off, and no ear whose cut passes through another corner. Counter-clockwise about
// `normale`; a clockwise or degenerate polygon gives nothing.
std::vector<std::tuple<CADPoint3D, CADPoint3D, CADPoint3D>>
trianguliereKonvex(const std::vector<CADPoint3D>& polygon, const CADPoint3D& normale);

} // namespace kelvo::cad::CADWandUnion
