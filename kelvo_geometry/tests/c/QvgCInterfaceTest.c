/* A C caller of the shared library: every export through create, count, copy and free. */
#include "kelvo_geometry/include/qvg.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* Counted rather than fatal, so one run reports every broken expectation before main turns the
   count into its exit status. */
static int failures = 0;

/* The do/while form makes the macro a single statement, so it can be the unbraced body of the loop
   over op. The condition is evaluated once, which matters because boolean_area frees its argument. */
#define CHECK(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);                                       \
            ++failures;                                                                                      \
        }                                                                                                    \
    } while (0)

/* Shoelace formula over interleaved x, y pairs; the sign follows the winding. For the square
   (0,0), (10,0), (10,10), (0,10) the terms are 0, 100, 100, 0, giving 200 / 2 = 100. With n == 0
   the loop is skipped, so the modulo never sees zero. */
static double contour_area(const double* xy, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        /* Wraps from the last point to the first, since the closing edge is not stored as a
           repeated point. */
        size_t j = (i + 1) % n;
        sum += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    return sum / 2;
}

/* Sum of the signed areas; frees the result. */
static double boolean_area(QvgBooleanResult* result, size_t expected_contours) {
    double total = 0;
    size_t count = qvg_boolean_result_contour_count(result);
    CHECK(count == expected_contours);
    for (size_t i = 0; i < count; ++i) {
        size_t n = qvg_boolean_result_contour_point_count(result, i);
        /* Two doubles per point, while the copy call below takes its capacity in points. */
        double* xy = malloc(2 * n * sizeof(double));
        CHECK(xy != NULL);
        CHECK(qvg_boolean_result_copy_contour(result, i, xy, n) == n);
        /* Signed areas are added, so a contour wound the other way is subtracted. */
        total += contour_area(xy, n);
        free(xy);
    }
    /* The result is gone after this, so callers pass a fresh one and never touch it again. */
    qvg_boolean_result_free(result);
    return total;
}

int main(void) {
    const QvgPathSegment a[] = {{QVG_MOVE_TO, 0, 0, 0, 0, 0, 0},
                                {QVG_LINE_TO, 10, 0, 0, 0, 0, 0},
                                {QVG_LINE_TO, 10, 10, 0, 0, 0, 0},
                                {QVG_LINE_TO, 0, 10, 0, 0, 0, 0},
                                {QVG_CLOSE, 0, 0, 0, 0, 0, 0}};
    /* Overlaps the first square in the strip x = 5 to 10, an area of 50. */
    const QvgPathSegment b[] = {{QVG_MOVE_TO, 5, 0, 0, 0, 0, 0},
                                {QVG_LINE_TO, 15, 0, 0, 0, 0, 0},
                                {QVG_LINE_TO, 15, 10, 0, 0, 0, 0},
                                {QVG_LINE_TO, 5, 10, 0, 0, 0, 0},
                                {QVG_CLOSE, 0, 0, 0, 0, 0, 0}};
    /* Indexed by op: 150 is 100 + 100 - 50 for the union, 50 is the shared strip or one square
       without it, and 100 is both outer strips, which lie apart and so form two contours. */
    const double expected[4] = {150, 50, 50, 100};
    const size_t contours[4] = {1, 1, 1, 2};
    for (int op = 0; op < 4; ++op)
        CHECK(fabs(boolean_area(qvg_path_boolean(a, 5, b, 5, op, 0.25), contours[op]) - expected[op]) < 1e-9);
    /* One past the last operation: an unknown code answers NULL, so there is nothing to free. */
    CHECK(qvg_path_boolean(a, 5, b, 5, 4, 0.25) == NULL);

    const QvgPathSegment stroke[] = {{QVG_MOVE_TO, 0, 0, 0, 0, 0, 0}, {QVG_LINE_TO, 10, 0, 0, 0, 0, 0}};
    /* Square caps lengthen the 10-unit line by half the width at each end: (10 + 2) * 2 = 24. */
    CHECK(fabs(boolean_area(qvg_path_outline(stroke, 2, QVG_JOIN_ROUND, QVG_CAP_SQUARE, 2, 0.25), 1) - 24) <
          1e-9);
    CHECK(qvg_path_outline(stroke, 2, 3, 0, 2, 0.25) == NULL);

    QvgPolylineResult* lines = qvg_path_flatten(a, 5, 0.25);
    CHECK(qvg_polyline_result_contour_count(lines) == 1);
    CHECK(qvg_polyline_result_contour_closed(lines, 0));
    /* Index 1 lies past the only contour and must read as not closed. */
    CHECK(!qvg_polyline_result_contour_closed(lines, 1));
    size_t n = qvg_polyline_result_contour_point_count(lines, 0);
    /* The close segment adds no duplicate of the start point. */
    CHECK(n == 4);
    double xy[8] = {0};
    /* Room for three points is too little for four, and the answer is 0, not a partial count. */
    CHECK(qvg_polyline_result_copy_contour(lines, 0, xy, n - 1) == 0);
    CHECK(qvg_polyline_result_copy_contour(lines, 0, xy, n) == n);
    /* x of the second point and y of the third, which pins both the interleaving and the point
       order. */
    CHECK(xy[2] == 10 && xy[5] == 10);
    qvg_polyline_result_free(lines);

    QvgPoint* p = qvg_point_new(1, 2);
    QvgTransform* t = qvg_transform_translate(9, 3);
    /* The result is an object of its own: p stays usable and both are freed below. */
    QvgPoint* q = qvg_transform_apply(t, p);
    QvgRect* r = qvg_rect_new(0, 0, 10, 5);
    CHECK(qvg_rect_contains(r, p));
    CHECK(qvg_rect_contains(r, q)); /* (10, 5): the corner itself */
    CHECK(!qvg_rect_contains(NULL, p));
    qvg_point_free(p);
    qvg_point_free(q);
    qvg_transform_free(t);
    qvg_rect_free(r);

    /* Polylines, a point and tangent read straight from the record, and the shape arrangement. */
    const double ell[] = {0, 0, 3, 0, 3, 4};
    /* Closing the 3 and 4 legs adds the hypotenuse: 3 + 4 + 5. */
    CHECK(qvg_polyline_length(ell, 3, true) == 12);
    QvgPointTangent* at = qvg_polyline_point_at(ell, 3, false, 5);
    /* Distance 5 uses up the first leg of 3 and goes 2 up the second, where the direction is (0,
       1). */
    CHECK(at != NULL && at->x == 3 && at->y == 2 && at->tangent_x == 0 && at->tangent_y == 1);
    qvg_point_tangent_free(at);
    const double widths[] = {2, 2, 2};
    QvgPolylineResult* offset = qvg_polyline_offset_variable(ell, widths, 3, false, 1);
    CHECK(qvg_polyline_result_contour_count(offset) == 1 &&
          qvg_polyline_result_contour_point_count(offset, 0) == 3);
    qvg_polyline_result_free(offset);
    QvgPolylineResult* samples = qvg_polyline_sample(ell, 3, true, 4);
    CHECK(qvg_polyline_result_contour_point_count(samples, 0) == 4 &&
          qvg_polyline_result_contour_closed(samples, 0));
    qvg_polyline_result_free(samples);
    qvg_polyline_result_free(qvg_polyline_offset(ell, 3, false, 1));
    const QvgPathSegment open_line[] = {{QVG_MOVE_TO, 0, 0, 0, 0, 0, 0}, {QVG_LINE_TO, 10, 0, 0, 0, 0, 0}};
    QvgPolylineResult* resampled = qvg_path_resample(open_line, 2, 3, 0.25);
    /* Ten units need four steps of at most 3, hence five points with both ends counted. */
    CHECK(qvg_polyline_result_contour_point_count(resampled, 0) == 5);
    qvg_polyline_result_free(resampled);
    const QvgPathSegment box[] = {{QVG_MOVE_TO, 0, 0, 0, 0, 0, 0},
                                  {QVG_LINE_TO, 10, 0, 0, 0, 0, 0},
                                  {QVG_LINE_TO, 10, 10, 0, 0, 0, 0},
                                  {QVG_LINE_TO, 0, 10, 0, 0, 0, 0},
                                  {QVG_CLOSE, 0, 0, 0, 0, 0, 0}};
    /* The empty second entry must not disturb the arrangement; the expected area is the whole 10
       by 10 box. */
    const QvgShapeRef shapes[] = {{box, 5}, {NULL, 0}};
    CHECK(fabs(boolean_area(qvg_shape_builder_touched(shapes, 2, 2, 5, 7, 5, 1, 0.25), 1) - 100) < 1e-9);

    /* Each free function has to accept NULL, as free() does, and the readers below answer 0 for
       it. */
    qvg_point_free(NULL);
    qvg_rect_free(NULL);
    qvg_transform_free(NULL);
    qvg_point_tangent_free(NULL);
    qvg_boolean_result_free(NULL);
    qvg_polyline_result_free(NULL);
    qvg_string_free(NULL);
    CHECK(qvg_boolean_result_contour_count(NULL) == 0);
    CHECK(qvg_boolean_result_contour_point_count(NULL, 0) == 0);
    CHECK(qvg_boolean_result_copy_contour(NULL, 0, xy, 4) == 0);
    CHECK(qvg_polyline_result_contour_count(NULL) == 0);
    CHECK(qvg_polyline_result_contour_point_count(NULL, 0) == 0);
    CHECK(qvg_polyline_result_copy_contour(NULL, 0, xy, 4) == 0);

    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    /* Folded to 1 because many systems keep only the low eight bits of an exit status, where 256
       failures would look like success. */
    return failures == 0 ? 0 : 1;
}
