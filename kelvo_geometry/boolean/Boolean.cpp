#include "kelvo_geometry/boolean/Boolean.hpp"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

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

// The power of two that brings the largest magnitude of both operands just below 2^50: exact scaling
// both ways, and the grid as fine as the integer range leaves room for.
int grid_exponent(const std::vector<Contour>& a, const std::vector<Contour>& b) {
    double largest = 0;
    for (const auto* set : {&a, &b})
        for (const Contour& c : *set)
            if (c.size() >= 3 && finite_contour(c))
                for (const Point& p : c)
                    largest = std::fmax(largest, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    if (largest == 0) return 0;
    int exponent = 0;
    std::frexp(largest, &exponent); // largest < 2^exponent
    // ldexp scales the coordinates themselves, so even a tiny extent's large shift cannot overflow.
    return 50 - exponent;
}

ClipperLib::Paths to_clipper(const std::vector<Contour>& contours, int shift) {
    ClipperLib::Paths out;
    out.reserve(contours.size());
    for (const Contour& c : contours) {
        if (c.size() < 3 || !finite_contour(c)) continue;
        ClipperLib::Path path;
        path.reserve(c.size());
        for (const Point& p : c)
            path.emplace_back(to_grid(std::ldexp(p.x, shift)), to_grid(std::ldexp(p.y, shift)));
        out.push_back(std::move(path));
    }
    return out;
}

Contour from_clipper(const ClipperLib::Path& path, int shift) {
    Contour out;
    out.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        out.push_back(
            {std::ldexp(static_cast<double>(p.X), -shift), std::ldexp(static_cast<double>(p.Y), -shift)});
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
    const int shift = grid_exponent(subject, clip);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(to_clipper(subject, shift), ClipperLib::ptSubject, true);
    clipper.AddPaths(to_clipper(clip, shift), ClipperLib::ptClip, true);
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
        BooleanShape shape{from_clipper(node->Contour, shift), {}};
        for (const ClipperLib::PolyNode* hole : node->Childs)
            if (hole->Contour.size() >= 3) shape.holes.push_back(from_clipper(hole->Contour, shift));
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

std::vector<BooleanShape> boolean_paths(const Path& subject, const Path& clip, Operation operation,
                                        double tolerance) {
    return boolean_polygons(flatten_path(subject, tolerance), flatten_path(clip, tolerance), operation);
}

} // namespace kelvo_geometry::boolean
