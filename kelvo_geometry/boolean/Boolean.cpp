#include "kelvo_geometry/boolean/Boolean.hpp"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>

namespace kelvo_geometry::boolean {

namespace {

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

bool finite_contour(const Contour& c) {
    for (const Point& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// An out-of-range double-to-integer cast is undefined, so the grid conversion clamps first.
ClipperLib::cInt to_grid(double v) {
    constexpr double limit = 4611686018427387903.0; // Clipper's largest coordinate, 2^62 - 1
    if (!(v == v)) return 0;
    if (v >= limit) return static_cast<ClipperLib::cInt>(4611686018427387903LL);
    if (v <= -limit) return static_cast<ClipperLib::cInt>(-4611686018427387903LL);
    return static_cast<ClipperLib::cInt>(std::llround(v));
}

// How the operands go onto Clipper's integer grid: scaled by a power of two that brings the largest
// magnitude just below 2^50 (the scaling itself is exact, and the grid as fine as Clipper's range
// leaves room for), and turned a quarter when they are wider than tall. Clipper sweeps along y, and
// each sweep step visits every edge the sweep line crosses, so a long horizontal stroke would cost
// its point count squared; the quarter turn is exact on integers and keeps every orientation.
struct Grid {
    int shift = 0;
    bool turned = false;
};

Grid grid_for(const std::vector<Contour>& a, const std::vector<Contour>& b) {
    double largest = 0;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto* set : {&a, &b})
        for (const Contour& c : *set)
            if (c.size() >= 3 && finite_contour(c))
                for (const Point& p : c) {
                    largest = std::fmax(largest, std::fmax(std::fabs(p.x), std::fabs(p.y)));
                    minX = std::fmin(minX, p.x);
                    maxX = std::fmax(maxX, p.x);
                    minY = std::fmin(minY, p.y);
                    maxY = std::fmax(maxY, p.y);
                }
    Grid grid;
    grid.turned = maxX - minX > maxY - minY;
    if (largest == 0) return grid;
    int exponent = 0;
    std::frexp(largest, &exponent); // largest < 2^exponent
    // ldexp scales the coordinates themselves, so even a tiny extent's large shift cannot overflow.
    grid.shift = 50 - exponent;
    return grid;
}

ClipperLib::Paths to_clipper(const std::vector<Contour>& contours, Grid grid) {
    ClipperLib::Paths out;
    out.reserve(contours.size());
    for (const Contour& c : contours) {
        if (c.size() < 3 || !finite_contour(c)) continue;
        ClipperLib::Path path;
        path.reserve(c.size());
        for (const Point& p : c) {
            const ClipperLib::cInt x = to_grid(std::ldexp(p.x, grid.shift));
            const ClipperLib::cInt y = to_grid(std::ldexp(p.y, grid.shift));
            if (grid.turned)
                path.emplace_back(-y, x);
            else
                path.emplace_back(x, y);
        }
        out.push_back(std::move(path));
    }
    return out;
}

Contour from_clipper(const ClipperLib::Path& path, Grid grid) {
    Contour out;
    out.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) {
        const double x = static_cast<double>(grid.turned ? p.Y : p.X);
        const double y = static_cast<double>(grid.turned ? -p.X : p.Y);
        out.push_back({std::ldexp(x, -grid.shift), std::ldexp(y, -grid.shift)});
    }
    return out;
}

} // namespace

void flatten_cubic(int depth, std::vector<Point>& out, Point p0, Point c1, Point c2, Point p3,
                   double tolerance) {
    if (depth > 15) {
        out.push_back(p3);
        return;
    }
    const double chord = distance(p0, p3);
    bool flat = false;
    if (chord <= kEpsilon) {
        flat = distance(c1, p0) <= tolerance && distance(c2, p0) <= tolerance;
    } else {
        const double dx = p3.x - p0.x, dy = p3.y - p0.y;
        const double d1 = std::fabs((c1.x - p0.x) * dy - (c1.y - p0.y) * dx) / chord;
        const double d2 = std::fabs((c2.x - p0.x) * dy - (c2.y - p0.y) * dx) / chord;
        flat = d1 <= tolerance && d2 <= tolerance;
    }
    if (flat) {
        out.push_back(p3);
        return;
    }
    const Point p01 = midpoint(p0, c1), p12 = midpoint(c1, c2), p23 = midpoint(c2, p3);
    const Point p012 = midpoint(p01, p12), p123 = midpoint(p12, p23);
    const Point mid = midpoint(p012, p123);
    flatten_cubic(depth + 1, out, p0, p01, p012, mid, tolerance);
    flatten_cubic(depth + 1, out, mid, p123, p23, p3, tolerance);
}

double signed_area(const std::vector<Point>& points) {
    double sum = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5;
}

std::vector<Contour> flatten_path(const Path& path, double tolerance) {
    const double used = tolerance > 0 ? tolerance : 0.25;
    std::vector<Contour> out;
    walk_path(path, used, [&out](std::vector<Point>&& list, bool) {
        // Not a number fails the comparison, so such a contour is dropped too.
        if (list.size() >= 3 && std::fabs(signed_area(list)) > 1e-12) out.push_back(std::move(list));
    });
    return out;
}

std::vector<BooleanShape> boolean_polygons(const std::vector<Contour>& subject,
                                           const std::vector<Contour>& clip, Operation operation) {
    const Grid grid = grid_for(subject, clip);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(to_clipper(subject, grid), ClipperLib::ptSubject, true);
    clipper.AddPaths(to_clipper(clip, grid), ClipperLib::ptClip, true);
    ClipperLib::ClipType type = ClipperLib::ctUnion;
    switch (operation) {
    case Operation::Union:
        type = ClipperLib::ctUnion;
        break;
    case Operation::Subtract:
        type = ClipperLib::ctDifference;
        break;
    case Operation::Intersect:
        type = ClipperLib::ctIntersection;
        break;
    case Operation::Xor:
        type = ClipperLib::ctXor;
        break;
    }
    ClipperLib::PolyTree tree;
    clipper.Execute(type, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

    std::vector<BooleanShape> shapes;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
        if (node->IsHole() || node->IsOpen() || node->Contour.size() < 3) continue;
        BooleanShape shape{from_clipper(node->Contour, grid), {}};
        for (const ClipperLib::PolyNode* hole : node->Childs)
            if (hole->Contour.size() >= 3) shape.holes.push_back(from_clipper(hole->Contour, grid));
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

std::vector<BooleanShape> boolean_paths(const Path& subject, const Path& clip, Operation operation,
                                        double tolerance) {
    return boolean_polygons(flatten_path(subject, tolerance), flatten_path(clip, tolerance), operation);
}

} // namespace kelvo_geometry::boolean
