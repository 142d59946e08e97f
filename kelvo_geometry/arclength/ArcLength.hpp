// Polylines measured and walked by distance: length, the point at an arc length, resampling at a step,
// even samples, and offset copies at a constant or per-point distance.
#pragma once

#include "kelvo_geometry/Path.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvo_geometry::arclength {

struct PointTangent {
    Point point;
    Point tangent;
};

// 0 for fewer than two points; the closing edge counts when closed.
double polyline_length(const Point* points, std::size_t n, bool closed);

// Absent for fewer than two points or length 0. Closed polylines wrap s, open ones clamp it.
// Throws std::domain_error when the length is not a number or the walk ends on a point or tangent
// that is not finite (a length that overflows to infinity, a distance that is not a number).
std::optional<PointTangent> point_at(const Point* points, std::size_t n, bool closed, double s);

// Samples at 0, step, 2·step, … before the end; open polylines keep their last point. Throws
// std::domain_error for an infinite length and a step above 0.
std::vector<Point> resample_by_arclength(const Point* points, std::size_t n, bool closed, double step);

// `count` evenly spaced samples; an open polyline has both ends sampled.
std::vector<Point> sample_evenly(const Point* points, std::size_t n, bool closed, std::size_t count);

// Positive distances lie to the left of the drawing direction; corners move along the miter,
// limited to 4 times the distance.
std::vector<Point> offset_polyline(const Point* points, std::size_t n, bool closed, double distance);

// Widths are full widths, one per point; the factor picks side and scale. Without exactly n widths
// the input comes back unchanged.
std::vector<Point> offset_polyline_variable(const Point* points, std::size_t n, const double* widths,
                                            std::size_t widthCount, bool closed, double factor);

} // namespace kelvo_geometry::arclength
