// Paths as polylines, and the polygons that cover a stroked path: sides offset by half the width with
// their joins, caps at open ends, dots for lone points, all united at once.
#pragma once

#include "kelvo_geometry/Path.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo_geometry::outline {

enum class Join : std::uint32_t { Miter = 0, Round = 1, Bevel = 2 };
enum class Cap : std::uint32_t { Butt = 0, Round = 1, Square = 2 };

// One polyline per subpath, closed when a Close ended it; the tolerance is used as given.
std::vector<Polyline> flatten(const Path& path, double tolerance);

// Chord angle of a circle of radius h whose sagitta is about t.
double arc_step(double h, double t);
// ⌈angle / step⌉, saturating, at least 1.
std::size_t arc_steps(double angle, double step);

// One side (sign +1 left, −1 right) of a polyline at distance h, with its joins.
std::vector<Point> side_offset(const Point* points, std::size_t count, bool closed, Join join, double sign,
                               double h, double tolerance);

// The cap at end point p from the left offset to the right one, bulging towards `outward`.
void append_cap(std::vector<Point>& list, Cap cap, Point p, Point leftNormal, Point rightNormal,
                Point outward, double h, double tolerance);

// Width 0 or less: nothing. Tolerance 0 or less means 0.25.
std::vector<BooleanShape> outline_path(const Path& path, Join join, Cap cap, double width, double tolerance);

} // namespace kelvo_geometry::outline
