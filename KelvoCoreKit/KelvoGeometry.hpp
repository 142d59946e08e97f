// The native geometry (kelvo_geometry/include/qvg.h) with plain C++ values: paths are segment lists,
// results come back as point lists, and every native result is freed right after it is read. Failures
// answer an empty optional; nothing here throws except on exhausted memory.
#pragma once

#include "kelvo_geometry/include/qvg.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo::corekit {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

using Contour = std::vector<Point>;

struct MoveTo {
    Point p;
};
struct LineTo {
    Point p;
};
struct CubicTo {
    Point c1;
    Point c2;
    Point p;
};
struct QuadTo {
    Point c;
    Point p;
};
struct Close {};

using KelvoBooleanSegment = std::variant<MoveTo, LineTo, CubicTo, QuadTo, Close>;

inline KelvoBooleanSegment moveTo(Point p) {
    return MoveTo{p};
}
inline KelvoBooleanSegment lineTo(Point p) {
    return LineTo{p};
}
inline KelvoBooleanSegment cubicTo(Point c1, Point c2, Point p) {
    return CubicTo{c1, c2, p};
}
inline KelvoBooleanSegment quadTo(Point c, Point p) {
    return QuadTo{c, p};
}
inline KelvoBooleanSegment close() {
    return Close{};
}

// Raw values are what the C functions take; fromRaw gives nothing outside the range.
enum class KelvoBooleanOp : std::int32_t { Union = 0, Subtract = 1, Intersect = 2, Xor = 3 };
enum class KelvoOutlineJoin : std::int32_t { Miter = 0, Round = 1, Bevel = 2 };
enum class KelvoOutlineCap : std::int32_t { Butt = 0, Round = 1, Square = 2 };

std::optional<KelvoBooleanOp> booleanOpFromRaw(std::int32_t raw);
std::optional<KelvoOutlineJoin> outlineJoinFromRaw(std::int32_t raw);
std::optional<KelvoOutlineCap> outlineCapFromRaw(std::int32_t raw);

struct KelvoPolylineContour {
    std::vector<Point> points;
    bool isClosed;

    KelvoPolylineContour(std::vector<Point> points, bool isClosed)
        : points(std::move(points))
        , isClosed(isClosed) {}

    bool operator==(const KelvoPolylineContour&) const = default;
};

struct KelvoPointTangent {
    Point point;
    Point tangent;
};

// Owners of one native object each, freed exactly once. A moved-from owner holds no handle and must
// not be used again.
class KelvoPoint {
public:
    KelvoPoint(double x, double y);
    // Takes ownership of the handle.
    explicit KelvoPoint(QvgPoint* handle) noexcept
        : handle_(handle) {}
    KelvoPoint(KelvoPoint&& other) noexcept;
    KelvoPoint& operator=(KelvoPoint&& other) noexcept;
    KelvoPoint(const KelvoPoint&) = delete;
    KelvoPoint& operator=(const KelvoPoint&) = delete;
    ~KelvoPoint();

    const QvgPoint* handle() const noexcept { return handle_; }

private:
    QvgPoint* handle_;
};

class KelvoRect {
public:
    KelvoRect(double x, double y, double width, double height);
    explicit KelvoRect(QvgRect* handle) noexcept
        : handle_(handle) {}
    KelvoRect(KelvoRect&& other) noexcept;
    KelvoRect& operator=(KelvoRect&& other) noexcept;
    KelvoRect(const KelvoRect&) = delete;
    KelvoRect& operator=(const KelvoRect&) = delete;
    ~KelvoRect();

    // Edges included.
    bool contains(const KelvoPoint& point) const;
    const QvgRect* handle() const noexcept { return handle_; }

private:
    QvgRect* handle_;
};

class KelvoTransform {
public:
    static KelvoTransform translate(double dx, double dy);
    explicit KelvoTransform(QvgTransform* handle) noexcept
        : handle_(handle) {}
    KelvoTransform(KelvoTransform&& other) noexcept;
    KelvoTransform& operator=(KelvoTransform&& other) noexcept;
    KelvoTransform(const KelvoTransform&) = delete;
    KelvoTransform& operator=(const KelvoTransform&) = delete;
    ~KelvoTransform();

    KelvoPoint apply(const KelvoPoint& point) const;
    const QvgTransform* handle() const noexcept { return handle_; }

private:
    QvgTransform* handle_;
};

// The C records of a segment list, every field written (unused ones zero).
std::vector<QvgPathSegment> encodeSegments(const std::vector<KelvoBooleanSegment>& segments);

// All shapes' records in one array and one reference per shape into it; a shape without segments
// gets count 0 at the place its segments would begin. `refs` points into `segments`.
struct EncodedShapes {
    std::vector<QvgPathSegment> segments;
    std::vector<QvgShapeRef> refs;
};
EncodedShapes encodeShapes(const std::vector<std::vector<KelvoBooleanSegment>>& shapes);

namespace KelvoPathBoolean {
std::optional<std::vector<Contour>> boolean(const std::vector<KelvoBooleanSegment>& subject,
                                            const std::vector<KelvoBooleanSegment>& clip, KelvoBooleanOp op,
                                            double tolerance);
}

namespace KelvoShapeBuilder {
std::optional<std::vector<Contour>>
touchedFacesUnion(const std::vector<std::vector<KelvoBooleanSegment>>& shapes, Point from, Point to,
                  double radius, double tolerance);
}

namespace KelvoPathOutline {
std::optional<std::vector<Contour>> outline(const std::vector<KelvoBooleanSegment>& segments,
                                            double strokeWidth, KelvoOutlineJoin join, KelvoOutlineCap cap,
                                            double tolerance);
}

namespace KelvoPathSampling {
std::optional<std::vector<KelvoPolylineContour>> flatten(const std::vector<KelvoBooleanSegment>& segments,
                                                         double tolerance);
std::optional<std::vector<KelvoPolylineContour>> resample(const std::vector<KelvoBooleanSegment>& segments,
                                                          double step, double tolerance);
// 0 for fewer than two points.
double length(const std::vector<Point>& points, bool closed);
std::optional<KelvoPointTangent> pointAt(const std::vector<Point>& points, bool closed, double s);
// Nothing for fewer than two points or a count of 0 or less.
std::optional<std::vector<Point>> sample(const std::vector<Point>& points, bool closed, std::int64_t samples);
std::optional<std::vector<Point>> offset(const std::vector<Point>& points, bool closed, double d);
// Nothing unless there is exactly one width per point.
std::optional<std::vector<Point>> offsetVariable(const std::vector<Point>& points,
                                                 const std::vector<double>& widths, bool closed,
                                                 double factor);
} // namespace KelvoPathSampling

} // namespace kelvo::corekit
