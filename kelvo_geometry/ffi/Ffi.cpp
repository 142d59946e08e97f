// The qvg_ exports. No exception leaves them: a failed computation answers null or 0, and only
// running out of memory ends the process.
#include "kelvo_geometry/include/qvg.h"

#include "kelvo_geometry/Path.hpp"
#include "kelvo_geometry/arclength/ArcLength.hpp"
#include "kelvo_geometry/boolean/Boolean.hpp"
#include "kelvo_geometry/outline/Outline.hpp"
#include "kelvo_geometry/shapebuilder/ShapeBuilder.hpp"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

using kelvo_geometry::BooleanShape;
using kelvo_geometry::Contour;
using kelvo_geometry::Path;
using kelvo_geometry::Point;

// Completes the handle that C callers see only as an incomplete type, so its layout may change
// without touching the C interface.
struct QvgPoint {
    Point point;
};
struct QvgRect {
    kelvo_geometry::Rect rect;
};
struct QvgTransform {
    kelvo_geometry::Transform transform;
};
// Flat list in which each shape's outer contour is followed directly by its holes. Nothing marks
// where a shape begins; the orientation given by the boolean step (outer counter-clockwise, holes
// clockwise) is what tells them apart.
struct QvgBooleanResult {
    std::vector<Contour> contours;
};
// The two vectors run in parallel: closed[i] belongs to contours[i], so whoever appends to one
// must append to the other.
struct QvgPolylineResult {
    std::vector<Contour> contours;
    std::vector<bool> closed;
};

namespace {

// Runs an export's body and turns a thrown exception into the value-initialised return type:
// nullptr for handles, 0 for counts and lengths. The result type comes from the body itself, which
// is why lambdas that return a fresh object name their pointer type explicitly.
template <class F> auto guarded(F&& body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // Only bad_alloc ends the process. A count so large that reserve throws std::length_error
        // lands in the general handler below and yields null or 0 instead.
        std::abort();
    } catch (...) {
        return {};
    }
}

// Builds a Path from the caller's array, which must hold at least count segments. A null array
// gives an empty path whatever the count. The reserve can throw, so callers run this inside
// guarded.
Path decode_path(const QvgPathSegment* segments, std::size_t count) {
    Path path;
    if (segments == nullptr) return path;
    path.segments.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QvgPathSegment& s = segments[i];
        // The kind is read unsigned, so a negative one such as -1 becomes 4294967295 and reaches
        // the default branch.
        switch (static_cast<std::uint32_t>(s.kind)) {
        case QVG_MOVE_TO:
            path.move_to(s.x, s.y);
            break;
        case QVG_LINE_TO:
            path.line_to(s.x, s.y);
            break;
        case QVG_CUBIC_TO:
            path.cubic_bezier_to(s.c1x, s.c1y, s.c2x, s.c2y, s.x, s.y);
            break;
        case QVG_QUAD_TO:
            // A quadratic has a single control point, taken from c1x and c1y; c2x and c2y are
            // ignored for this kind.
            path.quadratic_bezier_to(s.c1x, s.c1y, s.x, s.y);
            break;
        case QVG_CLOSE:
            path.close();
            break;
        default:
            break; // unknown kinds are dropped without a report
        }
    }
    return path;
}

// Empties the shapes by moving their contours into one list. Two shapes, the first with one hole,
// give three contours in the order outer, hole, outer. No shapes give a non-null result with zero
// contours, which callers can tell apart from a failure.
QvgBooleanResult* make_boolean_result(std::vector<BooleanShape>&& shapes) {
    auto* result = new QvgBooleanResult;
    for (BooleanShape& shape : shapes) {
        result->contours.push_back(std::move(shape.outer));
        for (Contour& hole : shape.holes)
            result->contours.push_back(std::move(hole));
    }
    return result;
}

// Reads 2 * count doubles as x, y pairs: a count of 3 touches xy[0] to xy[5]. A null array gives
// an empty vector, so the functions called afterwards receive a size of 0 rather than the caller's
// count.
std::vector<Point> decode_points(const double* xy, std::size_t count) {
    std::vector<Point> points;
    if (xy == nullptr) return points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({xy[2 * i], xy[2 * i + 1]});
    return points;
}

// The result holds exactly one contour even when the points are empty; such a result reports one
// contour with 0 points.
QvgPolylineResult* make_polyline_result(std::vector<Point>&& points, bool closed) {
    auto* result = new QvgPolylineResult;
    result->contours.push_back(std::move(points));
    result->closed.push_back(closed);
    return result;
}

// An index past the end and a null list both answer 0, the same as an empty contour, so the
// contour count is needed to distinguish them.
std::size_t point_count(const std::vector<Contour>* contours, std::size_t index) {
    if (contours == nullptr || index >= contours->size()) return 0;
    return (*contours)[index].size();
}

// Capacity counts points, not doubles: a contour of 5 points needs a capacity of 5 and room for 10
// doubles. Callers ask for the point count first and size the buffer from it.
std::size_t copy_contour(const std::vector<Contour>* contours, std::size_t index, double* points,
                         std::size_t capacity) {
    if (contours == nullptr || points == nullptr || index >= contours->size()) return 0;
    const Contour& c = (*contours)[index];
    // Checked before the first write, so a buffer that is too small is left untouched.
    if (c.empty() || capacity < c.size()) return 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        points[2 * i] = c[i].x;
        points[2 * i + 1] = c[i].y;
    }
    return c.size();
}

} // namespace

extern "C" {

QvgPoint* qvg_point_new(double x, double y) {
    return guarded([&]() -> QvgPoint* { return new QvgPoint{{x, y}}; });
}

// The handle must come from qvg_point_new or qvg_transform_apply, since it is released with delete
// to match their new.
void qvg_point_free(QvgPoint* point) {
    delete point;
}

QvgRect* qvg_rect_new(double x, double y, double width, double height) {
    return guarded([&]() -> QvgRect* { return new QvgRect{{x, y, width, height}}; });
}

bool qvg_rect_contains(const QvgRect* rect, const QvgPoint* point) {
    if (rect == nullptr || point == nullptr) return false;
    const auto& r = rect->rect;
    const Point p = point->point;
    // A rectangle at (0, 0) of 10 by 5 contains (10, 5). A negative width is not normalised: with
    // x = 0 and width = -1 a point would need 0 <= p.x <= -1, so nothing is inside. NaN
    // coordinates compare false as well.
    return r.x <= p.x && p.x <= r.x + r.width && r.y <= p.y && p.y <= r.y + r.height;
}

void qvg_rect_free(QvgRect* rect) {
    delete rect;
}

QvgTransform* qvg_transform_translate(double dx, double dy) {
    return guarded([&]() -> QvgTransform* { return new QvgTransform{{1, 0, 0, 1, dx, dy}}; });
}

// Leaves both arguments unchanged and allocates a new point, which the caller frees separately
// from the one passed in.
QvgPoint* qvg_transform_apply(const QvgTransform* transform, const QvgPoint* point) {
    if (transform == nullptr || point == nullptr) return nullptr;
    return guarded([&]() -> QvgPoint* { return new QvgPoint{transform->transform.apply(point->point)}; });
}

void qvg_transform_free(QvgTransform* transform) {
    delete transform;
}

QvgBooleanResult* qvg_path_boolean(const QvgPathSegment* subject, size_t subject_count,
                                   const QvgPathSegment* clip, size_t clip_count, int32_t operation,
                                   double tolerance) {
    // The unsigned reading lets one comparison reject negative codes too. The check has to come
    // before the cast to Operation, whose values 0 to 3 must stay in step with the QVG_ constants
    // of the header.
    const auto code = static_cast<std::uint32_t>(operation);
    if (code > 3) return nullptr;
    return guarded([&]() -> QvgBooleanResult* {
        return make_boolean_result(kelvo_geometry::boolean::boolean_paths(
            decode_path(subject, subject_count), decode_path(clip, clip_count),
            static_cast<kelvo_geometry::boolean::Operation>(code), tolerance));
    });
}

QvgBooleanResult* qvg_path_outline(const QvgPathSegment* segments, size_t count, int32_t join, int32_t cap,
                                   double width, double tolerance) {
    const auto joinCode = static_cast<std::uint32_t>(join);
    const auto capCode = static_cast<std::uint32_t>(cap);
    if (joinCode > 2 || capCode > 2) return nullptr;
    // Null is kept for bad codes and failures. A width of 0 passes through outline_path as an
    // empty list and comes back as a result with no contours.
    return guarded([&]() -> QvgBooleanResult* {
        return make_boolean_result(kelvo_geometry::outline::outline_path(
            decode_path(segments, count), static_cast<kelvo_geometry::outline::Join>(joinCode),
            static_cast<kelvo_geometry::outline::Cap>(capCode), width, tolerance));
    });
}

QvgPolylineResult* qvg_path_flatten(const QvgPathSegment* segments, size_t count, double tolerance) {
    return guarded([&]() -> QvgPolylineResult* {
        auto* result = new QvgPolylineResult;
        for (kelvo_geometry::Polyline& line :
             kelvo_geometry::outline::flatten(decode_path(segments, count), tolerance)) {
            // Only the point list is moved out of the polyline; its closed flag is still valid to
            // read on the next step.
            result->contours.push_back(std::move(line.points));
            result->closed.push_back(line.closed);
        }
        return result;
    });
}

QvgPolylineResult* qvg_path_resample(const QvgPathSegment* segments, size_t count, double step,
                                     double tolerance) {
    return guarded([&]() -> QvgPolylineResult* {
        // Built on the stack and moved to the heap only once complete, so an exception during
        // resampling releases the contours gathered so far.
        QvgPolylineResult result;
        for (kelvo_geometry::Polyline& line :
             kelvo_geometry::outline::flatten(decode_path(segments, count), tolerance)) {
            result.contours.push_back(kelvo_geometry::arclength::resample_by_arclength(
                line.points.data(), line.points.size(), line.closed, step));
            result.closed.push_back(line.closed);
        }
        return new QvgPolylineResult(std::move(result));
    });
}

double qvg_polyline_length(const double* points, size_t count, bool closed) {
    // The lambda's own return type decides the failure value, here 0.
    return guarded([&] {
        const std::vector<Point> p = decode_points(points, count);
        return kelvo_geometry::arclength::polyline_length(p.data(), p.size(), closed);
    });
}

QvgPointTangent* qvg_polyline_point_at(const double* points, size_t count, bool closed, double s) {
    return guarded([&]() -> QvgPointTangent* {
        const std::vector<Point> p = decode_points(points, count);
        const auto at = kelvo_geometry::arclength::point_at(p.data(), p.size(), closed, s);
        // An empty optional means there is no such point and is passed on as null. Otherwise the
        // four values below follow the field order of QvgPointTangent, which callers read
        // directly.
        if (!at) return nullptr;
        return new QvgPointTangent{at->point.x, at->point.y, at->tangent.x, at->tangent.y};
    });
}

void qvg_point_tangent_free(QvgPointTangent* point_tangent) {
    delete point_tangent;
}

QvgPolylineResult* qvg_polyline_sample(const double* points, size_t count, bool closed, size_t samples) {
    return guarded([&]() -> QvgPolylineResult* {
        const std::vector<Point> p = decode_points(points, count);
        return make_polyline_result(
            kelvo_geometry::arclength::sample_evenly(p.data(), p.size(), closed, samples), closed);
    });
}

QvgPolylineResult* qvg_polyline_offset(const double* points, size_t count, bool closed, double distance) {
    return guarded([&]() -> QvgPolylineResult* {
        const std::vector<Point> p = decode_points(points, count);
        return make_polyline_result(
            kelvo_geometry::arclength::offset_polyline(p.data(), p.size(), closed, distance), closed);
    });
}

QvgPolylineResult* qvg_polyline_offset_variable(const double* points, const double* widths, size_t count,
                                                bool closed, double factor) {
    return guarded([&]() -> QvgPolylineResult* {
        const std::vector<Point> p = decode_points(points, count);
        // The width count is taken from the decoded points, so null points make it 0 even if
        // widths are given; null widths are announced as 0 entries as well.
        return make_polyline_result(
            kelvo_geometry::arclength::offset_polyline_variable(
                p.data(), p.size(), widths, widths == nullptr ? 0 : p.size(), closed, factor),
            closed);
    });
}

QvgBooleanResult* qvg_shape_builder_touched(const QvgShapeRef* shapes, size_t shape_count, double from_x,
                                            double from_y, double to_x, double to_y, double radius,
                                            double tolerance) {
    return guarded([&]() -> QvgBooleanResult* {
        std::vector<Path> paths;
        // A null shape array leaves the list empty and so ends in a result without contours. A
        // single shape with null segments becomes an empty path and keeps its place in the list.
        if (shapes != nullptr) {
            paths.reserve(shape_count);
            for (std::size_t i = 0; i < shape_count; ++i)
                paths.push_back(decode_path(shapes[i].segments, shapes[i].len));
        }
        return make_boolean_result(kelvo_geometry::shapebuilder::touched_faces_union(
            paths, {from_x, from_y}, {to_x, to_y}, radius, tolerance));
    });
}

size_t qvg_boolean_result_contour_count(const QvgBooleanResult* result) {
    return result == nullptr ? 0 : result->contours.size();
}

size_t qvg_boolean_result_contour_point_count(const QvgBooleanResult* result, size_t index) {
    // The member's address is formed only for a non-null result; point_count then handles the null
    // list.
    return point_count(result == nullptr ? nullptr : &result->contours, index);
}

size_t qvg_boolean_result_copy_contour(const QvgBooleanResult* result, size_t index, double* points,
                                       size_t capacity) {
    return guarded([&] {
        return copy_contour(result == nullptr ? nullptr : &result->contours, index, points, capacity);
    });
}

void qvg_boolean_result_free(QvgBooleanResult* result) {
    delete result;
}

size_t qvg_polyline_result_contour_count(const QvgPolylineResult* result) {
    return result == nullptr ? 0 : result->contours.size();
}

size_t qvg_polyline_result_contour_point_count(const QvgPolylineResult* result, size_t index) {
    return point_count(result == nullptr ? nullptr : &result->contours, index);
}

bool qvg_polyline_result_contour_closed(const QvgPolylineResult* result, size_t index) {
    // False stands for an open contour as well as for a null result or a bad index, so check the
    // index against the contour count first.
    if (result == nullptr || index >= result->closed.size()) return false;
    return result->closed[index];
}

size_t qvg_polyline_result_copy_contour(const QvgPolylineResult* result, size_t index, double* points,
                                        size_t capacity) {
    return guarded([&] {
        return copy_contour(result == nullptr ? nullptr : &result->contours, index, points, capacity);
    });
}

void qvg_polyline_result_free(QvgPolylineResult* result) {
    // Points already fetched through the copy function live in the caller's buffer and outlast the
    // result.
    delete result;
}

void qvg_string_free(char* text) {
    // Uses free rather than delete, so the text must have been allocated by the malloc family.
    std::free(text);
}

} // extern "C"
