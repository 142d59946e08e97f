/* C interface of the native path geometry: opaque handles, result objects and their accessors.
 * Every object an export returns belongs to the caller and is released once with its free function;
 * every free function accepts NULL. NULL (or 0 from a count or copy function) means failure or nothing. */
#ifndef KELVO_GEOMETRY_QVG_H
#define KELVO_GEOMETRY_QVG_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define QVG_EXPORT __attribute__((visibility("default")))
#else
#define QVG_EXPORT
#endif

#ifdef __cplusplus
#define QVG_STATIC_ASSERT(cond, text) static_assert(cond, text)
extern "C" {
#else
#define QVG_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif

/* Segment kinds; any other kind is skipped when a path is decoded. */
enum { QVG_MOVE_TO = 0, QVG_LINE_TO = 1, QVG_CUBIC_TO = 2, QVG_QUAD_TO = 3, QVG_CLOSE = 4 };
/* Boolean operations: subject with clip. */
enum { QVG_UNION = 0, QVG_SUBTRACT = 1, QVG_INTERSECT = 2, QVG_XOR = 3 };
enum { QVG_JOIN_MITER = 0, QVG_JOIN_ROUND = 1, QVG_JOIN_BEVEL = 2 };
enum { QVG_CAP_BUTT = 0, QVG_CAP_ROUND = 1, QVG_CAP_SQUARE = 2 };

/* One segment: (x, y) is the target; c1 is the (first) control point, c2 the cubic's second. */
typedef struct QvgPathSegment {
    int32_t kind;
    double x;
    double y;
    double c1x;
    double c1y;
    double c2x;
    double c2y;
} QvgPathSegment;

typedef struct QvgShapeRef {
    const QvgPathSegment* segments;
    size_t len;
} QvgShapeRef;

QVG_STATIC_ASSERT(sizeof(QvgPathSegment) == 56, "QvgPathSegment is 56 bytes");
QVG_STATIC_ASSERT(offsetof(QvgPathSegment, x) == 8, "QvgPathSegment.x at offset 8");
QVG_STATIC_ASSERT(offsetof(QvgPathSegment, c2y) == 48, "QvgPathSegment.c2y at offset 48");
QVG_STATIC_ASSERT(sizeof(QvgShapeRef) == 16, "QvgShapeRef is 16 bytes");

/* A point on a polyline and the unit tangent there; callers read it directly. */
typedef struct QvgPointTangent {
    double x;
    double y;
    double tangent_x;
    double tangent_y;
} QvgPointTangent;

QVG_STATIC_ASSERT(sizeof(QvgPointTangent) == 32, "QvgPointTangent is four doubles");

typedef struct QvgPoint QvgPoint;
typedef struct QvgRect QvgRect;
typedef struct QvgTransform QvgTransform;
typedef struct QvgBooleanResult QvgBooleanResult;
typedef struct QvgPolylineResult QvgPolylineResult;

QVG_EXPORT QvgPoint* qvg_point_new(double x, double y);
QVG_EXPORT void qvg_point_free(QvgPoint* point);

QVG_EXPORT QvgRect* qvg_rect_new(double x, double y, double width, double height);
/* Edges included; false when either argument is NULL. */
QVG_EXPORT bool qvg_rect_contains(const QvgRect* rect, const QvgPoint* point);
QVG_EXPORT void qvg_rect_free(QvgRect* rect);

QVG_EXPORT QvgTransform* qvg_transform_translate(double dx, double dy);
QVG_EXPORT QvgPoint* qvg_transform_apply(const QvgTransform* transform, const QvgPoint* point);
QVG_EXPORT void qvg_transform_free(QvgTransform* transform);

/* NULL when the operation code is above 3 (read unsigned). Tolerance 0 or less means 0.25. */
QVG_EXPORT QvgBooleanResult* qvg_path_boolean(const QvgPathSegment* subject, size_t subject_count,
                                              const QvgPathSegment* clip, size_t clip_count,
                                              int32_t operation, double tolerance);
/* NULL when the join or cap code is above 2 (read unsigned). Tolerance 0 or less means 0.25. */
QVG_EXPORT QvgBooleanResult* qvg_path_outline(const QvgPathSegment* segments, size_t count, int32_t join,
                                              int32_t cap, double width, double tolerance);
/* One contour and one closed flag per polyline; the tolerance is used as given. */
QVG_EXPORT QvgPolylineResult* qvg_path_flatten(const QvgPathSegment* segments, size_t count,
                                               double tolerance);

/* Every flattened polyline resampled at the step, keeping its closed flag. */
QVG_EXPORT QvgPolylineResult* qvg_path_resample(const QvgPathSegment* segments, size_t count, double step,
                                                double tolerance);

/* Point arrays are `count` points, x then y each. A closed flag adds the edge back to the first point. */
QVG_EXPORT double qvg_polyline_length(const double* points, size_t count, bool closed);
/* NULL where the polyline has no point (fewer than two points, length 0). */
QVG_EXPORT QvgPointTangent* qvg_polyline_point_at(const double* points, size_t count, bool closed, double s);
QVG_EXPORT void qvg_point_tangent_free(QvgPointTangent* point_tangent);
/* One contour each, flagged as the input. */
QVG_EXPORT QvgPolylineResult* qvg_polyline_sample(const double* points, size_t count, bool closed,
                                                  size_t samples);
QVG_EXPORT QvgPolylineResult* qvg_polyline_offset(const double* points, size_t count, bool closed,
                                                  double distance);
/* `widths` holds `count` full widths, or is NULL (then the input comes back unchanged). */
QVG_EXPORT QvgPolylineResult* qvg_polyline_offset_variable(const double* points, const double* widths,
                                                           size_t count, bool closed, double factor);

/* The union of the faces of the shapes' arrangement that the capsule from → to touches. */
QVG_EXPORT QvgBooleanResult* qvg_shape_builder_touched(const QvgShapeRef* shapes, size_t shape_count,
                                                       double from_x, double from_y, double to_x, double to_y,
                                                       double radius, double tolerance);

QVG_EXPORT size_t qvg_boolean_result_contour_count(const QvgBooleanResult* result);
QVG_EXPORT size_t qvg_boolean_result_contour_point_count(const QvgBooleanResult* result, size_t index);
/* All or nothing: writes the contour's points (x then y) and returns their number, or 0. */
QVG_EXPORT size_t qvg_boolean_result_copy_contour(const QvgBooleanResult* result, size_t index,
                                                  double* points, size_t capacity);
QVG_EXPORT void qvg_boolean_result_free(QvgBooleanResult* result);

QVG_EXPORT size_t qvg_polyline_result_contour_count(const QvgPolylineResult* result);
QVG_EXPORT size_t qvg_polyline_result_contour_point_count(const QvgPolylineResult* result, size_t index);
QVG_EXPORT bool qvg_polyline_result_contour_closed(const QvgPolylineResult* result, size_t index);
QVG_EXPORT size_t qvg_polyline_result_copy_contour(const QvgPolylineResult* result, size_t index,
                                                   double* points, size_t capacity);
QVG_EXPORT void qvg_polyline_result_free(QvgPolylineResult* result);

QVG_EXPORT void qvg_string_free(char* text);

#ifdef __cplusplus
}
#endif

#endif
