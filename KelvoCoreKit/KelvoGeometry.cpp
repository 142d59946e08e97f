#include "KelvoCoreKit/KelvoGeometry.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>

namespace kelvo::corekit {

namespace {

[[noreturn]] void nativeReturnedNull(const char* function) {
    std::fprintf(stderr, "%s returned nil\n", function);
    std::abort();
}

template <class T> T* requireHandle(T* handle, const char* function) {
    if (handle == nullptr) nativeReturnedNull(function);
    return handle;
}

template <class E> std::optional<E> enumFromRaw(std::int32_t raw, std::int32_t last) {
    if (raw < 0 || raw > last) return std::nullopt;
    return static_cast<E>(raw);
}

struct BooleanResultFree {
    void operator()(QvgBooleanResult* r) const noexcept { qvg_boolean_result_free(r); }
};
struct PolylineResultFree {
    void operator()(QvgPolylineResult* r) const noexcept { qvg_polyline_result_free(r); }
};
using BooleanResultOwner = std::unique_ptr<QvgBooleanResult, BooleanResultFree>;
using PolylineResultOwner = std::unique_ptr<QvgPolylineResult, PolylineResultFree>;

// Reads one contour of m points with one bulk copy; false when the copy does not hand back m points.
template <class Copy> bool readContour(std::size_t m, Copy&& copy, std::vector<Point>& out) {
    std::vector<double> xy(2 * m, 0.0);
    if (copy(xy.data(), m) != m) return false;
    out.reserve(m);
    for (std::size_t k = 0; k < m; ++k)
        out.push_back({xy[2 * k], xy[2 * k + 1]});
    return true;
}

// Frees the result whatever the decoding gives.
std::optional<std::vector<Contour>> decodeResult(QvgBooleanResult* raw) {
    if (raw == nullptr) return std::nullopt;
    const BooleanResultOwner result(raw);
    const std::size_t n = qvg_boolean_result_contour_count(raw);
    std::vector<Contour> contours;
    contours.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t m = qvg_boolean_result_contour_point_count(raw, i);
        if (m == 0) continue;
        Contour c;
        if (!readContour(
                m,
                [&](double* xy, std::size_t cap) { return qvg_boolean_result_copy_contour(raw, i, xy, cap); },
                c))
            return std::nullopt;
        contours.push_back(std::move(c));
    }
    return contours;
}

std::optional<std::vector<KelvoPolylineContour>> decodePolylineResult(QvgPolylineResult* raw) {
    if (raw == nullptr) return std::nullopt;
    const PolylineResultOwner result(raw);
    const std::size_t n = qvg_polyline_result_contour_count(raw);
    std::vector<KelvoPolylineContour> contours;
    contours.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t m = qvg_polyline_result_contour_point_count(raw, i);
        if (m == 0) continue;
        std::vector<Point> points;
        if (!readContour(
                m,
                [&](double* xy, std::size_t cap) {
                    return qvg_polyline_result_copy_contour(raw, i, xy, cap);
                },
                points))
            return std::nullopt;
        const bool closed = qvg_polyline_result_contour_closed(raw, i);
        contours.push_back(KelvoPolylineContour(std::move(points), closed));
    }
    return contours;
}

std::optional<std::vector<Point>> firstContour(QvgPolylineResult* raw) {
    auto contours = decodePolylineResult(raw);
    if (!contours || contours->empty()) return std::nullopt;
    return std::move(contours->front().points);
}

std::vector<double> encodeXY(const std::vector<Point>& points) {
    std::vector<double> xy;
    xy.reserve(2 * points.size());
    for (const Point& p : points) {
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    return xy;
}

QvgPathSegment encodeSegment(const KelvoBooleanSegment& segment) {
    return std::visit(
        [](const auto& s) -> QvgPathSegment {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, MoveTo>)
                return {QVG_MOVE_TO, s.p.x, s.p.y, 0, 0, 0, 0};
            else if constexpr (std::is_same_v<S, LineTo>)
                return {QVG_LINE_TO, s.p.x, s.p.y, 0, 0, 0, 0};
            else if constexpr (std::is_same_v<S, CubicTo>)
                return {QVG_CUBIC_TO, s.p.x, s.p.y, s.c1.x, s.c1.y, s.c2.x, s.c2.y};
            else if constexpr (std::is_same_v<S, QuadTo>)
                return {QVG_QUAD_TO, s.p.x, s.p.y, s.c.x, s.c.y, 0, 0};
            else
                return {QVG_CLOSE, 0, 0, 0, 0, 0, 0};
        },
        segment);
}

const QvgPathSegment* dataOrNull(const std::vector<QvgPathSegment>& v) {
    return v.empty() ? nullptr : v.data();
}

} // namespace

std::optional<KelvoBooleanOp> booleanOpFromRaw(std::int32_t raw) {
    return enumFromRaw<KelvoBooleanOp>(raw, 3);
}
std::optional<KelvoOutlineJoin> outlineJoinFromRaw(std::int32_t raw) {
    return enumFromRaw<KelvoOutlineJoin>(raw, 2);
}
std::optional<KelvoOutlineCap> outlineCapFromRaw(std::int32_t raw) {
    return enumFromRaw<KelvoOutlineCap>(raw, 2);
}

KelvoPoint::KelvoPoint(double x, double y)
    : handle_(requireHandle(qvg_point_new(x, y), "qvg_point_new")) {}
KelvoPoint::KelvoPoint(KelvoPoint&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}
KelvoPoint& KelvoPoint::operator=(KelvoPoint&& other) noexcept {
    if (this != &other) {
        qvg_point_free(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}
KelvoPoint::~KelvoPoint() {
    qvg_point_free(handle_);
}

KelvoRect::KelvoRect(double x, double y, double width, double height)
    : handle_(requireHandle(qvg_rect_new(x, y, width, height), "qvg_rect_new")) {}
KelvoRect::KelvoRect(KelvoRect&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}
KelvoRect& KelvoRect::operator=(KelvoRect&& other) noexcept {
    if (this != &other) {
        qvg_rect_free(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}
KelvoRect::~KelvoRect() {
    qvg_rect_free(handle_);
}
bool KelvoRect::contains(const KelvoPoint& point) const {
    return qvg_rect_contains(handle_, point.handle());
}

KelvoTransform KelvoTransform::translate(double dx, double dy) {
    return KelvoTransform(requireHandle(qvg_transform_translate(dx, dy), "qvg_transform_translate"));
}
KelvoTransform::KelvoTransform(KelvoTransform&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}
KelvoTransform& KelvoTransform::operator=(KelvoTransform&& other) noexcept {
    if (this != &other) {
        qvg_transform_free(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}
KelvoTransform::~KelvoTransform() {
    qvg_transform_free(handle_);
}
KelvoPoint KelvoTransform::apply(const KelvoPoint& point) const {
    return KelvoPoint(requireHandle(qvg_transform_apply(handle_, point.handle()), "qvg_transform_apply"));
}

std::vector<QvgPathSegment> encodeSegments(const std::vector<KelvoBooleanSegment>& segments) {
    std::vector<QvgPathSegment> out;
    out.reserve(segments.size());
    for (const KelvoBooleanSegment& s : segments)
        out.push_back(encodeSegment(s));
    return out;
}

EncodedShapes encodeShapes(const std::vector<std::vector<KelvoBooleanSegment>>& shapes) {
    EncodedShapes out;
    std::size_t total = 0;
    for (const auto& shape : shapes)
        total += shape.size();
    out.segments.reserve(total);
    for (const auto& shape : shapes)
        for (const KelvoBooleanSegment& s : shape)
            out.segments.push_back(encodeSegment(s));
    // References are taken once the joint array no longer grows.
    out.refs.reserve(shapes.size());
    std::size_t start = 0;
    for (const auto& shape : shapes) {
        out.refs.push_back({out.segments.data() + start, shape.size()});
        start += shape.size();
    }
    return out;
}

namespace KelvoPathBoolean {
std::optional<std::vector<Contour>> boolean(const std::vector<KelvoBooleanSegment>& subject,
                                            const std::vector<KelvoBooleanSegment>& clip, KelvoBooleanOp op,
                                            double tolerance) {
    const auto s = encodeSegments(subject);
    const auto c = encodeSegments(clip);
    return decodeResult(qvg_path_boolean(dataOrNull(s), s.size(), dataOrNull(c), c.size(),
                                         static_cast<std::int32_t>(op), tolerance));
}
} // namespace KelvoPathBoolean

namespace KelvoShapeBuilder {
std::optional<std::vector<Contour>>
touchedFacesUnion(const std::vector<std::vector<KelvoBooleanSegment>>& shapes, Point from, Point to,
                  double radius, double tolerance) {
    const EncodedShapes encoded = encodeShapes(shapes);
    return decodeResult(qvg_shape_builder_touched(encoded.refs.empty() ? nullptr : encoded.refs.data(),
                                                  encoded.refs.size(), from.x, from.y, to.x, to.y, radius,
                                                  tolerance));
}
} // namespace KelvoShapeBuilder

namespace KelvoPathOutline {
std::optional<std::vector<Contour>> outline(const std::vector<KelvoBooleanSegment>& segments,
                                            double strokeWidth, KelvoOutlineJoin join, KelvoOutlineCap cap,
                                            double tolerance) {
    const auto s = encodeSegments(segments);
    return decodeResult(qvg_path_outline(dataOrNull(s), s.size(), static_cast<std::int32_t>(join),
                                         static_cast<std::int32_t>(cap), strokeWidth, tolerance));
}
} // namespace KelvoPathOutline

namespace KelvoPathSampling {
std::optional<std::vector<KelvoPolylineContour>> flatten(const std::vector<KelvoBooleanSegment>& segments,
                                                         double tolerance) {
    const auto s = encodeSegments(segments);
    return decodePolylineResult(qvg_path_flatten(dataOrNull(s), s.size(), tolerance));
}

std::optional<std::vector<KelvoPolylineContour>> resample(const std::vector<KelvoBooleanSegment>& segments,
                                                          double step, double tolerance) {
    const auto s = encodeSegments(segments);
    return decodePolylineResult(qvg_path_resample(dataOrNull(s), s.size(), step, tolerance));
}

double length(const std::vector<Point>& points, bool closed) {
    if (points.size() < 2) return 0;
    const auto xy = encodeXY(points);
    return qvg_polyline_length(xy.data(), points.size(), closed);
}

std::optional<KelvoPointTangent> pointAt(const std::vector<Point>& points, bool closed, double s) {
    if (points.size() < 2) return std::nullopt;
    const auto xy = encodeXY(points);
    QvgPointTangent* raw = qvg_polyline_point_at(xy.data(), points.size(), closed, s);
    if (raw == nullptr) return std::nullopt;
    const KelvoPointTangent out{{raw->x, raw->y}, {raw->tangent_x, raw->tangent_y}};
    qvg_point_tangent_free(raw);
    return out;
}

std::optional<std::vector<Point>> sample(const std::vector<Point>& points, bool closed,
                                         std::int64_t samples) {
    if (points.size() < 2 || samples <= 0) return std::nullopt;
    const auto xy = encodeXY(points);
    return firstContour(
        qvg_polyline_sample(xy.data(), points.size(), closed, static_cast<std::size_t>(samples)));
}

std::optional<std::vector<Point>> offset(const std::vector<Point>& points, bool closed, double d) {
    if (points.size() < 2) return std::nullopt;
    const auto xy = encodeXY(points);
    return firstContour(qvg_polyline_offset(xy.data(), points.size(), closed, d));
}

std::optional<std::vector<Point>> offsetVariable(const std::vector<Point>& points,
                                                 const std::vector<double>& widths, bool closed,
                                                 double factor) {
    if (points.size() < 2 || widths.size() != points.size()) return std::nullopt;
    const auto xy = encodeXY(points);
    return firstContour(
        qvg_polyline_offset_variable(xy.data(), widths.data(), points.size(), closed, factor));
}
} // namespace KelvoPathSampling

} // namespace kelvo::corekit
