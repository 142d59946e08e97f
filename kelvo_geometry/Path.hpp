// The path model of the native geometry: points, rectangles, affine transforms and paths of moves,
// lines, curves and closes, and the shapes the polygon operations produce.
#pragma once

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo_geometry {

// The records are made with every member; the identity transform is (1, 0, 0, 1, 0, 0).
struct Point {
    double x;
    double y;

    constexpr Point(double x, double y)
        : x(x)
        , y(y) {}
};

struct Rect {
    double x;
    double y;
    double width;
    double height;

    constexpr Rect(double x, double y, double width, double height)
        : x(x)
        , y(y)
        , width(width)
        , height(height) {}
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct Transform {
    double a;
    double b;
    double c;
    double d;
    double tx;
    double ty;

    constexpr Transform(double a, double b, double c, double d, double tx, double ty)
        : a(a)
        , b(b)
        , c(c)
        , d(d)
        , tx(tx)
        , ty(ty) {}

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

struct MoveTo {
    Point to;
};
struct LineTo {
    Point to;
};
struct CubicBezierTo {
    Point c1;
    Point c2;
    Point to;
};
struct QuadraticBezierTo {
    Point c;
    Point to;
};
struct Close {};

// The alternatives' order is the segment kind of the C interface.
using PathSegment = std::variant<MoveTo, LineTo, CubicBezierTo, QuadraticBezierTo, Close>;

struct Path {
    std::vector<PathSegment> segments;

    Path& move_to(double x, double y);
    Path& line_to(double x, double y);
    Path& quadratic_bezier_to(double cx, double cy, double x, double y);
    Path& cubic_bezier_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Path& close();

    // Every point, control points included, mapped by t.
    Path transform(const Transform& t) const;
    // Around the target points only (control points are not examined); absent without one.
    std::optional<Rect> bounding_box() const;
};

// A contour is implicitly closed: its first point is not repeated at the end.
using Contour = std::vector<Point>;

struct BooleanShape {
    Contour outer;
    std::vector<Contour> holes;
};

struct Polyline {
    std::vector<Point> points;
    bool closed;

    Polyline(std::vector<Point> points, bool closed)
        : points(std::move(points))
        , closed(closed) {}
};

} // namespace kelvo_geometry
