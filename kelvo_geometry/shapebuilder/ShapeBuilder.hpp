// Overlapping shapes cut into faces (regions covered by one and the same set of shapes), and the
// union of the faces that a stroke's capsule touches.
#pragma once

#include "kelvo_geometry/Path.hpp"

#include <vector>

namespace kelvo_geometry::shapebuilder {

// |outer area| minus the |area| of each hole.
double shape_area(const BooleanShape& shape);
// The outer contour followed by the holes.
std::vector<Contour> shape_contours(const BooleanShape& shape);

// Faces of 1e-9 or less in area are dropped at every step. Tolerance 0 or less means 0.25.
std::vector<BooleanShape> arrangement_faces(const std::vector<Path>& paths, double tolerance);

// The segment from → to widened by the radius: 34 points counter-clockwise, 16 chords per end.
// Empty for a radius of 0 or less or ends closer than 1e-6.
Path capsule(Point from, Point to, double radius);

// A face is touched when it overlaps the capsule by more than 1e-6.
std::vector<BooleanShape> touched_faces_union(const std::vector<Path>& paths, Point from, Point to,
                                              double radius, double tolerance);

} // namespace kelvo_geometry::shapebuilder
