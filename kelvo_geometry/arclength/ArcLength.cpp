/*
 * Measures polylines, finds points by distance along them, and makes resampled or sideways-shifted
 * copies. Both samplers compute the total length, choose distances and ask point_at for each; that
 * call measures and walks the polyline from its start again, so the cost grows with samples times
 * points. The two offset functions share one corner routine and differ only in the distance they
 * supply per point. Nothing is kept between calls, and results are new vectors.
 */
#include "kelvo_geometry/arclength/ArcLength.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvo_geometry::arclength {

namespace {

double edge_length(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// With no points the pointer is not touched, so it may be null.
std::vector<Point> copy_of(const Point* points, std::size_t n) {
    return n == 0 ? std::vector<Point>{} : std::vector<Point>(points, points + n);
}

// The left normal of a → b, or absent for an edge of exactly zero length.
std::optional<Point> left_normal(Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx * dx + dy * dy == 0) return std::nullopt;
    const double l = std::hypot(dx, dy);
    // The direction (1, 0) has the normal (0, 1).
    return Point{-dy / l, dx / l};
}

// Finds a shift v for each point from the normals of its two neighbouring edges, then scales it by
// that point's distance. Ends of an open polyline have one edge; a zero-length edge counts as
// none, and without either normal the point stays where it is.
template <class Distance>
std::vector<Point> offset_with(const Point* points, std::size_t n, bool closed, Distance&& distance) {
    std::vector<Point> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<Point> previous;
        std::optional<Point> next;
        if (i > 0)
            previous = left_normal(points[i - 1], points[i]);
        else if (closed)
            previous = left_normal(points[n - 1], points[0]);
        if (i + 1 < n)
            next = left_normal(points[i], points[i + 1]);
        else if (closed)
            next = left_normal(points[n - 1], points[0]);
        Point v{0, 0};
        if (previous && next) {
            // Dividing the sum of the unit normals by 1 plus their dot product gives a shift that
            // reaches exactly 1 along both normals. For (0, 1) and (-1, 0), m is 1 and v is (-1,
            // 1).
            const double m = 1 + previous->x * next->x + previous->y * next->y;
            // When the normals are nearly opposite, m goes to 0 and the division would blow up.
            if (m <= 1e-9) {
                v = *previous; // the edges turn back on each other
            } else {
                v = {(previous->x + next->x) / m, (previous->y + next->y) / m};
                const double length = std::hypot(v.x, v.y);
                // The shift's length is the root of 2 / m, so the limit takes hold once m falls
                // below 0.125.
                if (length > 4) v = {v.x * 4 / length, v.y * 4 / length};
            }
        } else if (previous) {
            v = *previous;
        } else if (next) {
            v = *next;
        }
        const double d = distance(i);
        out.push_back({points[i].x + d * v.x, points[i].y + d * v.y});
    }
    return out;
}

} // namespace

double polyline_length(const Point* points, std::size_t n, bool closed) {
    if (n < 2) return 0;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        sum += edge_length(points[i], points[i + 1]);
    if (closed) sum += edge_length(points[n - 1], points[0]);
    return sum;
}

std::optional<PointTangent> point_at(const Point* points, std::size_t n, bool closed, double s) {
    if (n < 2) return std::nullopt;
    const double total = polyline_length(points, n, closed);
    // An open polyline cannot limit a distance by a length that is not a number; a closed one would
    // wrap the distance to NaN, and no point of the polyline lies at such a distance.
    if (std::isnan(total)) throw std::domain_error("polyline length is not a number");
    if (total <= 0) return std::nullopt;
    double rest = 0;
    if (closed) {
        // fmod keeps the sign of s: with length 10, -3 stays -3 and becomes 7 below, while 10
        // becomes 0, the start.
        rest = std::fmod(s, total);
        if (rest < 0) rest += total;
    } else {
        rest = s < 0 ? 0 : (s > total ? total : s);
    }
    const std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const Point a = points[i];
        // The modulo leads the closing edge back to point 0; open polylines stop before they need
        // it.
        const Point b = points[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // Such an edge has no direction, and dividing by its length would fail.
        if (dx * dx + dy * dy == 0) continue;
        const double l = std::hypot(dx, dy);
        // The last edge takes whatever distance is left, since rounding in the subtractions can
        // leave slightly more than its length; t is then held at 1.
        if (rest <= l || i + 1 == edges) {
            const double t = std::min(rest / l, 1.0);
            const PointTangent at{{a.x + t * dx, a.y + t * dy}, {dx / l, dy / l}};
            // Where a length overflows (an edge, or the wrap of a closed polyline), the walk gives
            // coordinates that are not numbers, which are no point on the polyline.
            if (!std::isfinite(at.point.x) || !std::isfinite(at.point.y) || !std::isfinite(at.tangent.x) ||
                !std::isfinite(at.tangent.y))
                throw std::domain_error("no finite point at that distance");
            return at;
        }
        rest -= l;
    }
    return std::nullopt;
}

std::vector<Point> resample_by_arclength(const Point* points, std::size_t n, bool closed, double step) {
    if (n == 0) return {};
    if (n == 1) return copy_of(points, n);
    const double total = polyline_length(points, n, closed);
    if (step <= 0 || total <= 0) return copy_of(points, n);
    // The steps would never reach an infinite end.
    if (std::isinf(total)) throw std::domain_error("polyline length is infinite");
    std::vector<Point> out;
    // The margin keeps a sample from landing on the end through rounding. There it would repeat
    // the first point of a closed polyline or the last point appended to an open one.
    const double end = total - 1e-9;
    if (end > 0) {
        // The step is added, not multiplied, so the samples follow the running sum.
        for (double s = 0;;) {
            if (const auto p = point_at(points, n, closed, s)) out.push_back(p->point);
            // For an open length of 10, step 4 samples 0, 4 and 8, and step 5 samples 0 and 5; the
            // end point follows in both cases.
            if (!(end > s + step)) break;
            s += step;
        }
    }
    if (!closed) out.push_back(points[n - 1]);
    return out;
}

std::vector<Point> sample_evenly(const Point* points, std::size_t n, bool closed, std::size_t count) {
    // A count of 0 returns the input points, not an empty list.
    if (n < 2 || count == 0) return copy_of(points, n);
    const double total = polyline_length(points, n, closed);
    std::vector<Point> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A closed length of 12 with 4 samples gives 0, 3, 6, 9, as 12 would be the start again;
        // an open one gives 0, 4, 8, 12. A single open sample stays at 0, which avoids dividing by
        // zero.
        double s = 0;
        if (closed)
            s = (static_cast<double>(i) * total) / static_cast<double>(count);
        else if (count > 1)
            s = (static_cast<double>(i) * total) / static_cast<double>(count - 1);
        // A polyline of length 0 has no point to give, so the result is then empty.
        if (const auto p = point_at(points, n, closed, s)) out.push_back(p->point);
    }
    return out;
}

std::vector<Point> offset_polyline(const Point* points, std::size_t n, bool closed, double distance) {
    if (n < 2 || distance == 0) return copy_of(points, n);
    return offset_with(points, n, closed, [distance](std::size_t) { return distance; });
}

std::vector<Point> offset_polyline_variable(const Point* points, std::size_t n, const double* widths,
                                            std::size_t widthCount, bool closed, double factor) {
    if (n < 2 || widths == nullptr || widthCount != n) return copy_of(points, n);
    // Half the width goes to one side: width 6 shifts by 3 with factor 1 and by -3, to the other
    // side, with factor -1.
    return offset_with(points, n, closed, [&](std::size_t i) { return widths[i] * 0.5 * factor; });
}

} // namespace kelvo_geometry::arclength
