// Curve flattening, paths as filled regions, and the four polygon booleans of two contour sets.
#pragma once

#include "kelvo_geometry/Path.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo_geometry::boolean {

enum class Operation : std::uint32_t { Union = 0, Subtract = 1, Intersect = 2, Xor = 3 };

inline constexpr double kEpsilon = 2.220446049250313e-16;

// Appends the points replacing the cubic p0 → p3 (p0 itself excluded), by halving until both
// control points are within the tolerance of the chord, at most 16 levels deep.
void flatten_cubic(int depth, std::vector<Point>& out, Point p0, Point c1, Point c2, Point p3,
                   double tolerance);

// Walks the path with a current point starting at (0, 0), handing each finished point list to
// end(list, closedByClose). Close leaves the current point where the drawing stopped.
template <class End> void walk_path(const Path& path, double tolerance, End&& end) {
    Point current{0, 0};
    std::vector<Point> list;
    const auto finish = [&](bool closed) {
        end(std::move(list), closed);
        list = {};
    };
    for (const PathSegment& segment : path.segments) {
        if (const auto* m = std::get_if<MoveTo>(&segment)) {
            finish(false);
            list.push_back(m->to);
            current = m->to;
        } else if (const auto* l = std::get_if<LineTo>(&segment)) {
            if (list.empty()) list.push_back(current);
            list.push_back(l->to);
            current = l->to;
        } else if (const auto* c = std::get_if<CubicBezierTo>(&segment)) {
            if (list.empty()) list.push_back(current);
            flatten_cubic(0, list, current, c->c1, c->c2, c->to, tolerance);
            current = c->to;
        } else if (const auto* q = std::get_if<QuadraticBezierTo>(&segment)) {
            if (list.empty()) list.push_back(current);
            constexpr double k = 2.0 / 3.0;
            const Point c1{current.x + k * (q->c.x - current.x), current.y + k * (q->c.y - current.y)};
            const Point c2{q->to.x + k * (q->c.x - q->to.x), q->to.y + k * (q->c.y - q->to.y)};
            flatten_cubic(0, list, current, c1, c2, q->to, tolerance);
            current = q->to;
        } else {
            finish(true);
        }
    }
    finish(false);
}

// Half the sum of the cross products, the closing edge included: positive counter-clockwise.
double signed_area(const std::vector<Point>& points);

// The path as region contours: subpaths of at least 3 points and an area above 1e-12, open or not.
// A tolerance of 0 or less (or not a number) means 0.25.
std::vector<Contour> flatten_path(const Path& path, double tolerance);

// Non-zero filling of each operand; outer contours counter-clockwise, holes clockwise.
std::vector<BooleanShape> boolean_polygons(const std::vector<Contour>& subject,
                                           const std::vector<Contour>& clip, Operation operation);

std::vector<BooleanShape> boolean_paths(const Path& subject, const Path& clip, Operation operation,
                                        double tolerance);

} // namespace kelvo_geometry::boolean
