/*
 * Turns a path into the filled polygons that cover its stroke. The path is first flattened to
 * polylines; an open one becomes a single ring of left side, end cap, reversed right side and
 * start cap, a closed one becomes two opposed rings, and a lone point becomes a disc. These pieces
 * may overlap themselves and each other, and a final non-zero union resolves that. The order in
 * which a ring is assembled matters, because each cap continues from the last point already in the
 * list.
 */
#include "kelvo_geometry/outline/Outline.hpp"

#include "kelvo_geometry/boolean/Boolean.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo_geometry::outline {

namespace {

using boolean::kEpsilon;

Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point times(Point a, double k) {
    return {a.x * k, a.y * k};
}
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double length(Point a) {
    return std::hypot(a.x, a.y);
}

// The cosine of half a turn θ, floored so that the corner factor stays bounded.
double half_turn_cosine(double theta) {
    // Uses cos(θ/2) = √((1 + cos θ) / 2): a right angle gives 0.7071. On a full reversal the floor
    // yields 1e-6, so dividing by it stays finite.
    return std::sqrt(std::max((std::cos(theta) + 1) / 2, 1e-12));
}

// Gives the direction between two points, or the fallback when they coincide and have none.
Point unit_or(Point from, Point to, Point fallback) {
    const Point d = minus(to, from);
    const double l = length(d);
    return l > kEpsilon ? times(d, 1 / l) : fallback;
}

} // namespace

std::vector<Polyline> flatten(const Path& path, double tolerance) {
    std::vector<Polyline> out;
    boolean::walk_path(path, tolerance, [&out](std::vector<Point>&& list, bool closed) {
        // walk_path also reports empty lists, for example before the first MoveTo or at the end
        // after a Close, and these must not become polylines.
        if (!list.empty()) out.push_back(Polyline{std::move(list), closed});
    });
    return out;
}

double arc_step(double h, double t) {
    // The sagitta h(1 - cos(δ/2)) is about hδ²/8, which solved for δ gives √(8t/h). With h = 10
    // and t = 0.25 the step is about 0.447 radians. The floor keeps it at 0.001 or more, which
    // bounds the number of arc points.
    return std::sqrt(std::max(8 * t / h, 1e-6));
}

// An angle of π with a step of 0.447 gives 7.02, hence 8 steps. The range test precedes the cast
// because converting a double that does not fit is undefined; NaN and negative quotients fail both
// tests and end up as 1.
std::size_t arc_steps(double angle, double step) {
    const double n = std::ceil(angle / step);
    constexpr double range = 18446744073709551616.0; // 2^64
    std::size_t steps = 0;
    if (n >= range)
        steps = std::numeric_limits<std::size_t>::max();
    else if (n > 0)
        steps = static_cast<std::size_t>(n);
    return std::max<std::size_t>(steps, 1);
}

std::vector<Point> side_offset(const Point* p, std::size_t n, bool closed, Join join, double s, double h,
                               double tolerance) {
    std::vector<Point> out;
    if (n < 2) return out;
    // A closed polyline has one more edge, from the last point back to the first, which the modulo
    // indexing below reaches.
    const std::size_t m = closed ? n : n - 1;
    const double delta = arc_step(h, tolerance);
    for (std::size_t i = 0; i < m; ++i) {
        const Point a = p[i];
        const Point g = p[(i + 1) % n];
        const double l = length(minus(g, a));
        if (l <= kEpsilon) continue;
        const Point u = times(minus(g, a), 1 / l);
        // The unit normal on the requested side: direction (1, 0) gives (0, 1) for s = 1 and (0,
        // -1) for s = -1.
        const Point F{-s * u.y, s * u.x};
        if (out.empty()) out.push_back(plus(a, times(F, h)));
        if (!closed && i == m - 1) {
            out.push_back(plus(g, times(F, h)));
            break;
        }
        const Point C = minus(p[(i + 2) % n], g);
        const double cl = length(C);
        const Point Cn = cl > kEpsilon ? Point{-s * C.y / cl, s * C.x / cl} : F;
        const double turn = cross(u, C);
        // C need not be normalised, since atan2 depends only on the ratio and signs of its
        // arguments.
        const double theta = std::atan2(turn, dot(u, C));
        const Point Fs = plus(F, Cn);
        const double J = length(Fs);
        const Point B = plus(g, times(F, h));
        const auto bevel = [&] {
            out.push_back(B);
            out.push_back(plus(g, times(Cn, h)));
        };
        // A positive product means the corner bends towards this side. The sum of both normals
        // points along the bisector, and the offset lines meet at h / cos(θ/2) on it: with h = 1,
        // a left turn from (1, 0) to (0, 1) puts the left point at g + (-1, 1).
        if (s * turn > 0) {
            // Inner side: where the two offset lines meet, without a limit.
            if (std::fabs(theta) > 1e-9 && J > kEpsilon)
                out.push_back(plus(g, times(Fs, h / half_turn_cosine(theta) / J)));
            else
                out.push_back(B);
        } else if (std::fabs(theta) <= 1e-9) {
            out.push_back(B);
        } else if (join == Join::Miter && J > kEpsilon) {
            // The tip lies h / c from the corner, so this test limits it to 10h; turns sharper
            // than about 168.5 degrees are bevelled.
            const double c = half_turn_cosine(theta);
            if (10 * c >= 1)
                out.push_back(plus(g, times(Fs, h / c / J)));
            else
                bevel();
        } else if (join == Join::Round) {
            out.push_back(B);
            // The sweep starts at the old normal, already present as B, and turns by the signed
            // theta to end on the new normal.
            const double alpha = std::atan2(F.y, F.x);
            const std::size_t steps = arc_steps(std::fabs(theta), delta);
            for (std::size_t k = 1; k <= steps; ++k) {
                const double angle = alpha + static_cast<double>(k) * theta / static_cast<double>(steps);
                out.push_back(plus(g, Point{h * std::cos(angle), h * std::sin(angle)}));
            }
        } else {
            // Also reached by a miter join on an exact reversal, where the normals cancel and give
            // no bisector.
            bevel();
        }
    }
    return out;
}

void append_cap(std::vector<Point>& list, Cap cap, Point p, Point nL, Point nR, Point d, double h,
                double tolerance) {
    const Point v = plus(p, times(nL, h));
    const Point w = plus(p, times(nR, h));
    switch (cap) {
    case Cap::Butt:
        // The list already ends at the left offset, so adding the right one draws the straight
        // edge.
        list.push_back(w);
        break;
    case Cap::Round: {
        list.push_back(v);
        const double e = std::atan2(nL.y, nL.x);
        // Measures how far the outward direction is from a quarter turn counter-clockwise of nL,
        // wrapped to (-π, π]. For nL = (0, 1) and d = (1, 0) it is π, so sigma is -1 and the half
        // circle runs clockwise from 90 to -90 degrees, through d.
        double a = std::atan2(d.y, d.x) - (std::numbers::pi / 2 + e);
        while (a > std::numbers::pi)
            a -= 2 * std::numbers::pi;
        while (a <= -std::numbers::pi)
            a += 2 * std::numbers::pi;
        const double sigma = std::fabs(a) < std::numbers::pi / 2 ? 1.0 : -1.0;
        const std::size_t steps = arc_steps(std::numbers::pi, arc_step(h, tolerance));
        for (std::size_t k = 1; k <= steps; ++k) {
            const double angle =
                e + sigma * static_cast<double>(k) * std::numbers::pi / static_cast<double>(steps);
            list.push_back(plus(p, Point{h * std::cos(angle), h * std::sin(angle)}));
        }
        break;
    }
    case Cap::Square:
        list.push_back(v);
        list.push_back(plus(v, times(d, h)));
        list.push_back(plus(w, times(d, h)));
        list.push_back(w);
        break;
    }
}

std::vector<BooleanShape> outline_path(const Path& path, Join join, Cap cap, double width, double tolerance) {
    const double h = width * 0.5;
    // Written as a negation so that a NaN width is rejected too.
    if (!(h > 0)) return {};
    const double t = tolerance > 0 ? tolerance : 0.25;
    std::vector<Contour> pieces;
    for (const Polyline& line : flatten(path, t)) {
        const std::vector<Point>& pts = line.points;
        const std::size_t n = pts.size();
        if (n == 0) continue;
        if (n == 1) {
            const Point c = pts[0];
            const std::size_t steps = arc_steps(2 * std::numbers::pi, arc_step(h, t));
            Contour dot{{c.x + h, c.y}};
            dot.reserve(steps + 1);
            for (std::size_t k = 1; k <= steps; ++k) {
                const double angle =
                    2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(steps);
                dot.push_back({c.x + h * std::cos(angle), c.y + h * std::sin(angle)});
            }
            pieces.push_back(std::move(dot));
        } else if (line.closed) {
            std::vector<Point> left = side_offset(pts.data(), n, true, join, 1, h, t);
            std::vector<Point> right = side_offset(pts.data(), n, true, join, -1, h, t);
            // The ring outside the figure runs with the drawing, the inside one against it.
            if (boolean::signed_area(pts) > 0)
                std::reverse(left.begin(), left.end());
            else
                std::reverse(right.begin(), right.end());
            pieces.push_back(std::move(left));
            pieces.push_back(std::move(right));
        } else {
            const Point ds = unit_or(pts[0], pts[1], Point{1, 0});
            const Point de = unit_or(pts[n - 2], pts[n - 1], ds);
            // Left side forwards, end cap, right side backwards, start cap. For the start cap the
            // normals swap roles and the outward direction is reversed, so it leads back to the
            // ring's first point.
            std::vector<Point> ring = side_offset(pts.data(), n, false, join, 1, h, t);
            append_cap(ring, cap, pts[n - 1], {-de.y, de.x}, {de.y, -de.x}, de, h, t);
            const std::vector<Point> right = side_offset(pts.data(), n, false, join, -1, h, t);
            ring.insert(ring.end(), right.rbegin(), right.rend());
            append_cap(ring, cap, pts[0], {ds.y, -ds.x}, {-ds.y, ds.x}, {-ds.x, -ds.y}, h, t);
            pieces.push_back(std::move(ring));
        }
    }
    if (pieces.empty()) return {};
    return boolean::boolean_polygons(pieces, {}, boolean::Operation::Union);
}

} // namespace kelvo_geometry::outline
