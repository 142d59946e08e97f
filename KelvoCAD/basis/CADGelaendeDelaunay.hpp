// Delaunay triangulation of terrain support points (incremental insertion in an enclosing triangle).
#pragma once

#include <vector>

namespace kelvo::cad {

namespace CADGelaendeDelaunay {

struct Punkt {
    double x = 0;
    double y = 0;
};

struct Dreieck {
    int a = 0;
    int b = 0;
    int c = 0;
    bool operator==(const Dreieck&) const = default;
};

// Counter-clockwise index triples into `punkte`; repeated points (same position to a micrometre
// of a millimetre) are skipped, the first one keeps its place. Fewer than 3 points give none.
std::vector<Dreieck> triangulieren(const std::vector<Punkt>& punkte);

} // namespace CADGelaendeDelaunay

} // namespace kelvo::cad
