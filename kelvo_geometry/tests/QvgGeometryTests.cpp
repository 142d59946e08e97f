// The geometry through its C interface, as a caller of the shared library sees it.
#include "kelvo_geometry/include/qvg.h"

#include "kelvo_geometry/Path.hpp"
#include "kelvo_geometry/shapebuilder/ShapeBuilder.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <locale>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The path records are made with every member; none holds a value of its own.
static_assert(!std::is_default_constructible_v<kelvo_geometry::Point>);
// A plain aggregate of doubles would count as default constructible, so the assertion holds just
// as long as the type itself rules out creation without values. Adding a default constructor stops
// the build here.
static_assert(!std::is_default_constructible_v<kelvo_geometry::Rect>);
static_assert(!std::is_default_constructible_v<kelvo_geometry::Transform>);
static_assert(!std::is_default_constructible_v<kelvo_geometry::Polyline>);
// Still 2n consecutive doubles across the C boundary.
static_assert(sizeof(kelvo_geometry::Point) == 16 && std::is_trivially_copyable_v<kelvo_geometry::Point>);

using Contour = std::vector<std::pair<double, double>>;

// The record lists the kind, the end point, then two control points. Kinds that need no controls
// fill them with zeros.
QvgPathSegment move(double x, double y) {
    return {QVG_MOVE_TO, x, y, 0, 0, 0, 0};
}
QvgPathSegment line(double x, double y) {
    return {QVG_LINE_TO, x, y, 0, 0, 0, 0};
}
// Arguments come in drawing order, controls first, while the record wants the end point before
// them, so x and y move to the front. Swapping them would still compile, as all six are doubles.
QvgPathSegment cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return {QVG_CUBIC_TO, x, y, c1x, c1y, c2x, c2y};
}
// Close carries no coordinates of its own; the zeros are filler and not a point at the origin.
QvgPathSegment closeSegment() {
    return {QVG_CLOSE, 0, 0, 0, 0, 0, 0};
}

// Both directions start at (x0, y0) and give five segments, a count that the accessor test passes
// as a literal. The flag describes the direction with y pointing up, and holds for x0 < x1 and y0
// < y1.
std::vector<QvgPathSegment> rectangle(double x0, double y0, double x1, double y1,
                                      bool counterClockwise = true) {
    if (counterClockwise) return {move(x0, y0), line(x1, y0), line(x1, y1), line(x0, y1), closeSegment()};
    return {move(x0, y0), line(x0, y1), line(x1, y1), line(x1, y0), closeSegment()};
}

// The first path is taken by value, so the caller's copy stays as it was. The second brings its
// own leading move and therefore becomes a further subpath of the same operand, not a second
// operand.
std::vector<QvgPathSegment> joined(std::vector<QvgPathSegment> a, const std::vector<QvgPathSegment>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shoelace formula with the sign kept: positive for counter-clockwise, negative for clockwise. For
// the square from (0, 0) to (10, 10) the cross products are 0, 100, 100 and 0, so the result is
// 200 / 2 = 100. An empty contour skips the loop and gives 0.
double area(const Contour& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const auto& [ax, ay] = c[i];
        // The modulo joins the last point to the first, because the library's contours do not
        // repeat their starting point.
        const auto& [bx, by] = c[(i + 1) % c.size()];
        sum += ax * by - bx * ay;
    }
    return sum / 2;
}

// Takes the result over and frees it.
std::vector<Contour> contoursOf(QvgBooleanResult* result) {
    std::vector<Contour> out;
    for (std::size_t i = 0; i < qvg_boolean_result_contour_count(result); ++i) {
        const std::size_t n = qvg_boolean_result_contour_point_count(result, i);
        // Two doubles per point, yet the copy call below takes its capacity in points. Passing 2 *
        // n there would claim twice the room that the buffer has.
        std::vector<double> xy(2 * n);
        // The copy has to stay inside the check, since it also fills the buffer. EXPECT carries on
        // after a mismatch, so the result is still freed at the end.
        EXPECT_EQ(qvg_boolean_result_copy_contour(result, i, xy.data(), n), n);
        Contour c;
        for (std::size_t k = 0; k < n; ++k)
            c.emplace_back(xy[2 * k], xy[2 * k + 1]);
        out.push_back(c);
    }
    // The handle is dead from here on for the caller too; everything returned is already a copy.
    qvg_boolean_result_free(result);
    return out;
}

// A flattened or sampled line together with its closed flag. Closing does not repeat the first
// point in the list: a closed line through three points holds three entries.
struct Polyline {
    Contour points;
    bool closed;
};

// Takes the result over and frees it, like contoursOf. The flag is read along with the points,
// while the handle is still alive.
std::vector<Polyline> polylinesOf(QvgPolylineResult* result) {
    std::vector<Polyline> out;
    for (std::size_t i = 0; i < qvg_polyline_result_contour_count(result); ++i) {
        const std::size_t n = qvg_polyline_result_contour_point_count(result, i);
        std::vector<double> xy(2 * n);
        EXPECT_EQ(qvg_polyline_result_copy_contour(result, i, xy.data(), n), n);
        Polyline p{{}, qvg_polyline_result_contour_closed(result, i)};
        for (std::size_t k = 0; k < n; ++k)
            p.points.emplace_back(xy[2 * k], xy[2 * k + 1]);
        out.push_back(p);
    }
    qvg_polyline_result_free(result);
    return out;
}

// Signs are kept, so holes subtract themselves: an outer contour of 144 and a hole of -64 give 80.
double totalArea(const std::vector<Contour>& contours) {
    double sum = 0;
    for (const Contour& c : contours)
        sum += area(c);
    return sum;
}

// Wants a result even when it is empty; codes that are refused with null have to be tested on the
// C call directly. After a null the check fails, but contoursOf still runs and finds a count of 0.
std::vector<Contour> booleanOf(const std::vector<QvgPathSegment>& a, const std::vector<QvgPathSegment>& b,
                               int op) {
    QvgBooleanResult* r = qvg_path_boolean(a.data(), a.size(), b.data(), b.size(), op, 0.25);
    EXPECT_NE(r, nullptr);
    return contoursOf(r);
}

// Expects a result object, so an outline without area arrives as an empty list. Refused join or
// cap codes return null and are tested without this helper.
std::vector<Contour> outlineOf(const std::vector<QvgPathSegment>& path, int join, int cap, double width,
                               double tolerance = 0.25) {
    QvgBooleanResult* r = qvg_path_outline(path.data(), path.size(), join, cap, width, tolerance);
    EXPECT_NE(r, nullptr);
    return contoursOf(r);
}

// Well-known text for a polygon with one ring. The contour must have at least one point, because
// the first is read again at the end.
std::string wkt(const Contour& c) {
    std::ostringstream out;
    // The global locale could write a decimal comma or group digits, which would break the
    // coordinates apart. 17 significant digits bring each double back unchanged on the other side.
    out.imbue(std::locale::classic());
    out.precision(17);
    out << "POLYGON ((";
    for (const auto& [x, y] : c)
        out << x << ' ' << y << ", ";
    // WKT rings must end on their first point, while the library's contours leave it out, so it is
    // written a second time.
    out << c.front().first << ' ' << c.front().second << "))";
    return out.str();
}

TEST(QvgBoolean, BadCodesAreRefusedAndEmptyInputGivesAnEmptyResult) {
    const auto square = rectangle(0, 0, 10, 10);
    // The four operations have the codes 0 to 3, so 4 and -1 are the nearest values outside on
    // either side.
    for (int op : {4, -1, 1000})
        EXPECT_EQ(qvg_path_boolean(square.data(), square.size(), square.data(), square.size(), op, 0.25),
                  nullptr);
    // No input is a valid request: the answer is an object with zero contours, which the caller
    // must free, and not the null that marks a refused call.
    QvgBooleanResult* empty = qvg_path_boolean(nullptr, 0, nullptr, 0, QVG_UNION, 0.25);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(qvg_boolean_result_contour_count(empty), 0u);
    qvg_boolean_result_free(empty);
    // A null array with a count is still empty; degenerate contours add nothing.
    const std::vector<QvgPathSegment> flat{move(0, 0), line(1, 0), line(2, 0)};
    EXPECT_TRUE(booleanOf(flat, {}, QVG_UNION).empty());
    QvgBooleanResult* nulls = qvg_path_boolean(nullptr, 5, nullptr, 7, QVG_XOR, 0.25);
    EXPECT_TRUE(contoursOf(nulls).empty());
}

TEST(QvgBoolean, FourOperationsOnOverlappingSquares) {
    struct Case {
        int op;
        double area;
        std::size_t contours;
    };
    // Side by side (wider than tall) and one above the other: both ways onto the integer grid.
    const auto a = rectangle(0, 0, 10, 10);
    // The second square runs clockwise against the counter-clockwise first. If windings were
    // summed across operands, the overlap would cancel to 0 and the union would come out as 100,
    // not 150.
    for (const auto& b : {rectangle(5, 0, 15, 10, false), rectangle(0, 5, 10, 15, false)}) {
        // Two areas of 100 overlap in 50: union 100 + 100 - 50 = 150, each difference 50, and the
        // symmetric difference two separate pieces of 50.
        for (const Case& c : {Case{QVG_UNION, 150, 1}, Case{QVG_SUBTRACT, 50, 1}, Case{QVG_INTERSECT, 50, 1},
                              Case{QVG_XOR, 100, 2}}) {
            const auto result = booleanOf(a, b, c.op);
            EXPECT_EQ(result.size(), c.contours) << c.op;
            for (const Contour& contour : result) {
                EXPECT_GT(area(contour), 0) << "outer contours run counter-clockwise";
                // The union is a plain 15 by 10 rectangle. The points where the squares meet, such
                // as (5, 0) and (10, 0), lie on its sides and must be gone, or the count would
                // exceed 4.
                EXPECT_EQ(contour.size(), 4u) << "no collinear points remain";
                for (const auto& [x, y] : contour)
                    EXPECT_TRUE(x >= 0 && x <= 15 && y >= 0 && y <= 15) << x << ' ' << y;
            }
            EXPECT_NEAR(totalArea(result), c.area, 1e-9) << c.op;
        }
    }
    // Coinciding edges must cancel completely, without leaving slivers of zero width behind.
    EXPECT_TRUE(booleanOf(a, a, QVG_SUBTRACT).empty());
}

TEST(QvgBoolean, NestedContoursOfOneOperandAddTheirWindings) {
    const auto outer = rectangle(0, 0, 10, 10);
    // Clockwise inside counter-clockwise: the winding is 1 - 1 = 0 in the middle, which makes a
    // hole. With both contours in the same direction, as further down, it is 1 + 1 = 2, still not
    // zero, and the middle stays filled.
    const auto reversedInner = rectangle(3, 3, 7, 7, false);
    const auto withHole = booleanOf(joined(outer, reversedInner), {}, QVG_UNION);
    // A stop is needed here, because the next lines index both contours.
    ASSERT_EQ(withHole.size(), 2u);
    EXPECT_NEAR(area(withHole[0]), 100, 1e-9);
    EXPECT_NEAR(area(withHole[1]), -16, 1e-9) << "the hole follows its outer contour, clockwise";
    const auto filled = booleanOf(joined(outer, rectangle(3, 3, 7, 7)), {}, QVG_UNION);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_NEAR(area(filled[0]), 100, 1e-9);
    // Clockwise input still gives a counter-clockwise outer contour.
    const auto cw = booleanOf(rectangle(0, 0, 2, 2, false), {}, QVG_UNION);
    ASSERT_EQ(cw.size(), 1u);
    EXPECT_NEAR(area(cw[0]), 4, 1e-12);
}

TEST(QvgBoolean, ExtremeScalesKeepTheirShapeAndNonFiniteContoursAreLeftOut) {
    // Far smaller regions fall under the area floor of 1e-12.
    for (double s : {1e-4, 1e12, 1e150}) {
        // At the smallest scale the squares have sides of 0.001 and areas of 1e-6, well above the
        // floor. At the largest an area is 1e302, still within the range of a double.
        const auto a = rectangle(0, 0, 10 * s, 10 * s);
        const auto b = rectangle(5 * s, 0, 15 * s, 10 * s);
        // Dividing by s² maps each scale onto the same 150, so one absolute margin acts as a
        // relative one for all three.
        EXPECT_NEAR(totalArea(booleanOf(a, b, QVG_UNION)) / (s * s), 150, 1e-9) << s;
    }
    const double inf = std::numeric_limits<double>::infinity();
    // One infinite coordinate removes the whole second contour and not just its point, while the
    // square beside it in the same operand keeps its full 100.
    const auto broken =
        joined(rectangle(0, 0, 10, 10), {move(20, 20), line(inf, 20), line(20, 30), closeSegment()});
    EXPECT_NEAR(totalArea(booleanOf(broken, {}, QVG_UNION)), 100, 1e-9);
}

// shapely judges the four operations on a curved and a concave operand, given the same contours.
TEST(QvgBoolean, AreasAgreeWithShapely) {
    // The shell returns non-zero when either Python or the module is absent, so both cases take
    // the same branch.
    if (std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") != 0)
        KELVO_WERKZEUG_FEHLT("python3-shapely not installed");
    // The usual control distance for drawing a quarter circle as one cubic, here for radius 6:
    // about 3.314. The circle is centred on (10, 10).
    const double k = 0.5522847498 * 6;
    const std::vector<QvgPathSegment> circle{move(16, 10),
                                             cubic(16, 10 + k, 10 + k, 16, 10, 16),
                                             cubic(10 - k, 16, 4, 10 + k, 4, 10),
                                             cubic(4, 10 - k, 10 - k, 4, 10, 4),
                                             cubic(10 + k, 4, 16, 10 - k, 16, 10),
                                             closeSegment()};
    // A strip 3 high with two teeth up to y = 12, at x from 7 to 11 and from 15 to 20. Together
    // with the circle this gives an intersection in two pieces, and a union with a hole where the
    // gap between the teeth is closed off from above.
    const std::vector<QvgPathSegment> comb{move(0, 0),  line(20, 0), line(20, 12),  line(15, 12),
                                           line(15, 3), line(11, 3), line(11, 12),  line(7, 12),
                                           line(7, 3),  line(0, 3),  closeSegment()};
    // Flattens with the same tolerance of 0.25 that booleanOf passes, so shapely measures the same
    // polygons. With another value the curve's approximation error would far exceed the margin
    // used below.
    const auto contourOf = [](const std::vector<QvgPathSegment>& path) {
        const auto lines = polylinesOf(qvg_path_flatten(path.data(), path.size(), 0.25));
        EXPECT_EQ(lines.size(), 1u);
        return lines.at(0).points;
    };
    // The four areas must be printed in the order of the operation codes, because the loop below
    // uses the code as the index into them. repr writes enough digits to restore each double
    // exactly.
    const std::string script =
        "import sys\nfrom shapely import wkt\na=wkt.loads(sys.argv[1]); b=wkt.loads(sys.argv[2])\n"
        "print(repr(a.union(b).area), repr(a.difference(b).area), "
        "repr(a.intersection(b).area), repr(a.symmetric_difference(b).area))\n";
    const std::string file = std::string(::testing::TempDir()) + "qvg_shapely.py";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Python opens it.
    std::ofstream(file) << script;
    const std::vector<std::pair<std::vector<QvgPathSegment>, std::vector<QvgPathSegment>>> pairs{
        {rectangle(0, 0, 10, 10), rectangle(5, 0, 15, 10)}, {circle, comb}, {comb, circle}};
    for (const auto& [a, b] : pairs) {
        // The quotes keep each polygon a single argument, as its text contains spaces and
        // parentheses that the shell would otherwise interpret.
        const std::string answer = kelvo::testwerkzeuge::befehlsAusgabe(
            "/usr/bin/python3 " + file + " '" + wkt(contourOf(a)) + "' '" + wkt(contourOf(b)) + "'");
        std::istringstream in(answer);
        in.imbue(std::locale::classic());
        double expected[4] = {};
        // Stops when fewer than four numbers arrive, for instance after a Python error, and shows
        // the raw output in the failure message.
        ASSERT_TRUE(in >> expected[0] >> expected[1] >> expected[2] >> expected[3]) << answer;
        // The margin is relative to the union, the largest of the four areas, so the small
        // intersections are not held to a finer scale than the arithmetic offers.
        for (int op = 0; op < 4; ++op)
            EXPECT_NEAR(totalArea(booleanOf(a, b, op)), expected[op], 1e-9 * expected[0])
                << op << ": " << answer;
    }
}

TEST(QvgFlatten, CubicsSubdivideByTheirControlPoints) {
    // With tolerance 0 the bulging curve does not count as flat at any level, so just the depth
    // limit ends the splitting. 65536 pieces have 65537 points, start included.
    const std::vector<QvgPathSegment> curved{move(0, 0), cubic(0, 10, 10, 10, 10, 0)};
    const auto fine = polylinesOf(qvg_path_flatten(curved.data(), curved.size(), 0));
    ASSERT_EQ(fine.size(), 1u);
    EXPECT_EQ(fine[0].points.size(), 65537u) << "the depth limit: 2^16 pieces";
    EXPECT_EQ(fine[0].points.back(), (std::pair{10.0, 0.0}));
    // Both controls lie on the chord at distance 0, and 0 is accepted for tolerance 0. The
    // comparison must therefore include equality, or this line would split down to the limit as
    // well.
    const std::vector<QvgPathSegment> straight{move(0, 0), cubic(1, 0, 2, 0, 3, 0)};
    const auto two = polylinesOf(qvg_path_flatten(straight.data(), straight.size(), 0));
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].points, (Contour{{0, 0}, {3, 0}}));
    // A loop has no chord: its controls' distance from the start decides.
    const std::vector<QvgPathSegment> loop{move(0, 0), cubic(0, 5, 5, 5, 0, 0)};
    const auto looped = polylinesOf(qvg_path_flatten(loop.data(), loop.size(), 0.5));
    ASSERT_EQ(looped.size(), 1u);
    // The controls lie 5 and about 7.07 from the start, far above 0.5. A test against the chord's
    // zero length could take the loop for flat and lose it.
    EXPECT_GT(looped[0].points.size(), 4u);
    EXPECT_EQ(looped[0].points.back(), (std::pair{0.0, 0.0}));
}

TEST(QvgFlatten, SubpathsCloseFlagsAndUnknownKinds) {
    QvgPathSegment unknown = line(5, 5);
    // A kind outside the known codes is passed over: (5, 5) appears in no polyline and the current
    // point does not move.
    unknown.kind = 7;
    QvgPathSegment quad{QVG_QUAD_TO, 2, 0, 1, 0, 99, 99}; // on the chord; c2 is ignored
    // Traced: (0, 0), (1, 0), (2, 0) and Close; then a line from (2, 0) to (2, 5), cut off by the
    // next move; then (7, 7) with Close, after which the second Close adds nothing; then (9, 9)
    // alone. That makes four polylines.
    const std::vector<QvgPathSegment> path{move(0, 0),     unknown,    line(1, 0), quad,
                                           closeSegment(), line(2, 5), move(7, 7), closeSegment(),
                                           closeSegment(), move(9, 9)};
    const auto lines = polylinesOf(qvg_path_flatten(path.data(), path.size(), 0.1));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].points, (Contour{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(lines[0].closed);
    EXPECT_EQ(lines[1].points, (Contour{{2, 0}, {2, 5}}))
        << "after Close the drawing goes on from the last point";
    EXPECT_FALSE(lines[1].closed);
    EXPECT_EQ(lines[2].points, (Contour{{7, 7}}));
    EXPECT_TRUE(lines[2].closed);
    EXPECT_EQ(lines[3].points, (Contour{{9, 9}}));
    EXPECT_FALSE(lines[3].closed);
    // An open square is still a region.
    const std::vector<QvgPathSegment> open{move(0, 0), line(4, 0), line(4, 4), line(0, 4)};
    // The missing last side is implied for regions, even though flattening the same path reports
    // it as open.
    EXPECT_NEAR(totalArea(booleanOf(open, {}, QVG_UNION)), 16, 1e-12);
    // A null array with a count counts as no segments: an empty result object, not null.
    QvgPolylineResult* none = qvg_path_flatten(nullptr, 3, 0.25);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(qvg_polyline_result_contour_count(none), 0u);
    qvg_polyline_result_free(none);
}

TEST(QvgOutline, CapsOfAStraightSegment) {
    // Length 10 and width 2 give 20 without caps. Square caps add 1 by 2 at each end, hence 24.
    // Each round cap adds three triangles of half the sine of 60 degrees, about 1.299, for a total
    // near 22.598.
    const std::vector<QvgPathSegment> segment{move(0, 0), line(10, 0)};
    struct Case {
        int cap;
        double area;
    };
    // Round: two half circles of 3 chords each (δ = √2 at h = 1, t = 0.25).
    for (const Case& c : {Case{QVG_CAP_BUTT, 20}, Case{QVG_CAP_SQUARE, 24},
                          Case{QVG_CAP_ROUND, 20 + 3 * std::sin(std::numbers::pi / 3)}}) {
        const auto shapes = outlineOf(segment, QVG_JOIN_MITER, c.cap, 2);
        // The loop also covers the butt cap, so the unguarded index into the same outline further
        // down relies on this stop.
        ASSERT_EQ(shapes.size(), 1u) << c.cap;
        EXPECT_NEAR(area(shapes[0]), c.area, 1e-9) << c.cap;
    }
    const auto butt = outlineOf(segment, QVG_JOIN_MITER, QVG_CAP_BUTT, 2);
    // Butt ends stop exactly on the end points, and for an axis-parallel line the offsets are
    // exact too, hence the comparison without a margin.
    for (const auto& [x, y] : butt[0]) {
        EXPECT_TRUE(x == 0 || x == 10) << x;
        EXPECT_TRUE(y == -1 || y == 1) << y;
    }
}

TEST(QvgOutline, ClosedSquareWithMiterJoinsIsARing) {
    // Half the width goes to each side: an outer square of 12 by 12 and a clockwise hole of 8 by
    // 8, so 144 - 64 = 80, which is also the perimeter of 40 times the width of 2.
    const auto shapes = outlineOf(rectangle(0, 0, 10, 10), QVG_JOIN_MITER, QVG_CAP_BUTT, 2);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_NEAR(area(shapes[0]), 144, 1e-9);
    EXPECT_NEAR(area(shapes[1]), -64, 1e-9);
    EXPECT_NEAR(totalArea(shapes), 80, 1e-9);
    // Drawn clockwise the ring is the same.
    EXPECT_NEAR(totalArea(outlineOf(rectangle(0, 0, 10, 10, false), QVG_JOIN_MITER, QVG_CAP_BUTT, 2)), 80,
                1e-9);
}

TEST(QvgOutline, DotsAndDegenerateStrokes) {
    const std::vector<QvgPathSegment> dot{move(3, 4)};
    // A lone move becomes a full circle whatever the cap, here with radius 1. An arc step of √2
    // needs 2π / 1.414 ≈ 4.44, rounded up to 5 chords, which is the pentagon.
    const auto pentagon = outlineOf(dot, QVG_JOIN_ROUND, QVG_CAP_SQUARE, 2);
    ASSERT_EQ(pentagon.size(), 1u);
    EXPECT_EQ(pentagon[0].size(), 5u);
    EXPECT_NEAR(area(pentagon[0]), 2.5 * std::sin(2 * std::numbers::pi / 5), 1e-9); // 2.378
    // Widths that are not positive, including not-a-number, give an empty result and not null;
    // outlineOf would report a null.
    for (double width : {0.0, -1.0, std::nan("")})
        EXPECT_TRUE(outlineOf(dot, QVG_JOIN_MITER, QVG_CAP_BUTT, width).empty()) << width;
    // Too thin for the tolerance: the dot's circle has one step, two equal points and no area.
    EXPECT_TRUE(outlineOf(dot, QVG_JOIN_MITER, QVG_CAP_BUTT, 0.1).empty());
    // Two equal points: only the caps remain.
    const std::vector<QvgPathSegment> still{move(1, 1), line(1, 1)};
    // Butt caps add nothing to a segment without length. Square caps make a 2 by 2 square, and
    // round caps make two halves of 3 chords each, a hexagon of about 2.598.
    EXPECT_TRUE(outlineOf(still, QVG_JOIN_MITER, QVG_CAP_BUTT, 2).empty());
    EXPECT_NEAR(totalArea(outlineOf(still, QVG_JOIN_MITER, QVG_CAP_SQUARE, 2)), 4, 1e-9);
    EXPECT_NEAR(totalArea(outlineOf(still, QVG_JOIN_MITER, QVG_CAP_ROUND, 2)),
                6 * 0.5 * std::sin(std::numbers::pi / 3), 1e-9);
    // Join and cap codes run from 0 to 2. A code outside refuses the call with null, unlike an
    // unusable width.
    for (auto [join, cap] : {std::pair{3, 0}, std::pair{0, 3}, std::pair{-1, 0}})
        EXPECT_EQ(qvg_path_outline(dot.data(), dot.size(), join, cap, 2, 0.25), nullptr);
}

TEST(QvgOutline, JoinsAtCorners) {
    // A right angle: the miter keeps the corner, the bevel cuts half a unit square, round lies between.
    const std::vector<QvgPathSegment> corner{move(0, 0), line(10, 0), line(10, 10)};
    const double miter = totalArea(outlineOf(corner, QVG_JOIN_MITER, QVG_CAP_BUTT, 2));
    const double bevel = totalArea(outlineOf(corner, QVG_JOIN_BEVEL, QVG_CAP_BUTT, 2));
    const double round = totalArea(outlineOf(corner, QVG_JOIN_ROUND, QVG_CAP_BUTT, 2));
    // The legs cover 20 each and share a unit square, which leaves 39; the outer corner then adds
    // a full unit square for the miter and half of one for the bevel.
    EXPECT_NEAR(miter, 40, 1e-9);
    EXPECT_NEAR(bevel, 39.5, 1e-9);
    // With tolerance 0.25 the round join takes two chords for the quarter turn and adds about
    // 0.707, so it comes to roughly 39.707. A single chord would equal the bevel and fail here.
    EXPECT_GT(round, bevel);
    EXPECT_LT(round, miter);
    // A turn of 170 degrees is too sharp for a miter and falls back to the bevel.
    const double a = 170 * std::numbers::pi / 180;
    // The second leg runs almost straight back, to about (0.15, 1.74). The test compares with the
    // bevel's area and so needs no number of its own for the overlapping legs.
    const std::vector<QvgPathSegment> sharp{move(0, 0), line(10, 0),
                                            line(10 + 10 * std::cos(a), 10 * std::sin(a))};
    EXPECT_NEAR(totalArea(outlineOf(sharp, QVG_JOIN_MITER, QVG_CAP_BUTT, 2)),
                totalArea(outlineOf(sharp, QVG_JOIN_BEVEL, QVG_CAP_BUTT, 2)), 1e-9);
}

TEST(QvgOutline, RoundJoinStepsFollowTheTolerance) {
    // h = 5, t = 0.01: the arc step is √0.016 ≈ 0.1265, so a quarter turn takes 13 chords. The
    // contour: three inner points, the butt cap's corner, the outer end, 12 arc points between, and
    // the outer side's two starting points.
    const std::vector<QvgPathSegment> corner{move(0, 0), line(10, 0), line(10, 10)};
    // Both worked arc steps in these tests fit √(8t / h): 8 · 0.01 / 5 = 0.016 here, and 8 · 0.25
    // / 1 = 2 for the caps. Changing width or tolerance therefore changes the expected point
    // count.
    const auto shapes = outlineOf(corner, QVG_JOIN_ROUND, QVG_CAP_BUTT, 10, 0.01);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].size(), 19u);
    for (const auto& [x, y] : shapes[0]) {
        // The strict comparisons select the 12 points inside the arc. Its ends at (10, -5) and
        // (15, 0) lie on the limits, and the other points of the contour lie outside this
        // quadrant.
        if (x > 10 && y < 0) {
            EXPECT_NEAR(std::hypot(x - 10, y), 5, 1e-9) << "arc points lie on the circle around the corner";
        }
    }
}

TEST(QvgResults, AccessorsCopyAllOrNothingAndAcceptNull) {
    // The temporary path lives until the end of this full expression, so its pointer stays valid
    // for the call. The 5 is the number of segments that rectangle returns.
    QvgBooleanResult* r = qvg_path_boolean(rectangle(0, 0, 1, 1).data(), 5, nullptr, 0, QVG_UNION, 0.25);
    ASSERT_EQ(qvg_boolean_result_contour_count(r), 1u);
    ASSERT_EQ(qvg_boolean_result_contour_point_count(r, 0), 4u);
    // The value -7 does not occur in the contour, so a partial copy would show up in the
    // comparison below.
    std::vector<double> buffer(8, -7);
    EXPECT_EQ(qvg_boolean_result_copy_contour(r, 0, buffer.data(), 3), 0u);
    EXPECT_EQ(buffer, std::vector<double>(8, -7)) << "a short buffer stays untouched";
    // Index 1 equals the contour count and is the first one out of range. It copies nothing, just
    // like a null target.
    EXPECT_EQ(qvg_boolean_result_copy_contour(r, 1, buffer.data(), 4), 0u);
    EXPECT_EQ(qvg_boolean_result_copy_contour(r, 0, nullptr, 4), 0u);
    EXPECT_EQ(qvg_boolean_result_copy_contour(r, 0, buffer.data(), 4), 4u);
    EXPECT_EQ(qvg_boolean_result_contour_point_count(r, 1), 0u);
    qvg_boolean_result_free(r);

    // Two points enclose no area, yet flattening keeps them as a closed line; a boolean operation
    // would drop them.
    const std::vector<QvgPathSegment> two{move(0, 0), line(1, 0), closeSegment()};
    QvgPolylineResult* p = qvg_path_flatten(two.data(), two.size(), 0.25);
    EXPECT_TRUE(qvg_polyline_result_contour_closed(p, 0));
    EXPECT_FALSE(qvg_polyline_result_contour_closed(p, 1)) << "an index equal to the count";
    // Room for one point is too little for two, so polylines follow the same rule of all or
    // nothing.
    EXPECT_EQ(qvg_polyline_result_copy_contour(p, 0, buffer.data(), 1), 0u);
    qvg_polyline_result_free(p);

    // Queries on a null result answer with 0 or false, which lets loops over a failed result end
    // at once. The free functions below accept null as well.
    EXPECT_EQ(qvg_boolean_result_contour_count(nullptr), 0u);
    EXPECT_EQ(qvg_polyline_result_contour_point_count(nullptr, 0), 0u);
    EXPECT_FALSE(qvg_polyline_result_contour_closed(nullptr, 0));
    EXPECT_EQ(qvg_polyline_result_copy_contour(nullptr, 0, buffer.data(), 8), 0u);
    qvg_boolean_result_free(nullptr);
    qvg_polyline_result_free(nullptr);
    qvg_point_tangent_free(nullptr);
    qvg_string_free(nullptr);
}

TEST(QvgHandles, RectanglesIncludeTheirEdgesAndTransformsMovePoints) {
    QvgRect* rect = qvg_rect_new(0, 0, 10, 5);
    QvgTransform* shift = qvg_transform_translate(10, 5);
    QvgPoint* origin = qvg_point_new(0, 0);
    // Applying the transform returns a new point and leaves the given one alone, so both have to
    // be freed.
    QvgPoint* corner = qvg_transform_apply(shift, origin);
    // Just past the right edge, while y = 5 lies exactly on the top one: the edges belong to the
    // rectangle but have no margin.
    QvgPoint* outside = qvg_point_new(10.000001, 5);
    // Comparisons with not-a-number are false, so the containment test has to be written so that a
    // false comparison means outside.
    QvgPoint* nan = qvg_point_new(std::nan(""), 1);
    EXPECT_TRUE(qvg_rect_contains(rect, origin));
    EXPECT_TRUE(qvg_rect_contains(rect, corner)) << "the image (10, 5) lies on the top right corner";
    EXPECT_FALSE(qvg_rect_contains(rect, outside));
    EXPECT_FALSE(qvg_rect_contains(rect, nan));
    EXPECT_FALSE(qvg_rect_contains(nullptr, origin));
    EXPECT_FALSE(qvg_rect_contains(rect, nullptr));
    EXPECT_EQ(qvg_transform_apply(nullptr, origin), nullptr);
    EXPECT_EQ(qvg_transform_apply(shift, nullptr), nullptr);
    // The loop frees the image point along with the three created directly. It relies on all four
    // pointers being distinct, since a point must be freed once.
    for (QvgPoint* p : {origin, corner, outside, nan})
        qvg_point_free(p);
    qvg_rect_free(rect);
    qvg_transform_free(shift);
    qvg_point_free(nullptr);
    qvg_rect_free(nullptr);
    qvg_transform_free(nullptr);
}

TEST(PathModel, BoundingBoxIgnoresControlPointsAndTransformMovesThem) {
    using kelvo_geometry::Path;
    // Closing adds no coordinates, so there is nothing to measure: the answer is no box at all,
    // not one of size zero at the origin.
    EXPECT_FALSE(Path{}.close().close().bounding_box().has_value());
    Path curve;
    // The curve itself rises to y = 7.5 at its middle, but the expected height is 3, taken from
    // end points alone. A caller who needs the real extent of a curve has to flatten it first.
    curve.move_to(0, 0).cubic_bezier_to(0, 10, 10, 10, 10, 0).line_to(std::nan(""), 3);
    const auto box = curve.bounding_box();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 0);
    EXPECT_EQ(box->width, 10);
    EXPECT_EQ(box->height, 3) << "the one coordinate that is a number counts";
    // An identity with a shift of (5, -1). The first control goes from (0, 10) to (5, 9) and the
    // end point from (10, 0) to (15, -1); controls left in place would bend the curve differently.
    const Path moved = curve.transform({1, 0, 0, 1, 5, -1});
    // Index 1 follows the initial move. std::get throws if that segment were of another kind, so
    // the test also fixes that a cubic stays a cubic.
    const auto& c = std::get<kelvo_geometry::CubicBezierTo>(moved.segments[1]);
    EXPECT_EQ(c.c1.x, 5);
    EXPECT_EQ(c.c1.y, 9);
    EXPECT_EQ(c.c2.x, 15);
    EXPECT_EQ(c.to.y, -1);
}

// Takes the single-contour result over; the closed flag must match `closed`.
Contour onlyContourOf(QvgPolylineResult* result, bool closed) {
    EXPECT_NE(result, nullptr);
    const std::vector<Polyline> lines = polylinesOf(result);
    EXPECT_EQ(lines.size(), 1u);
    // EXPECT does not stop the function, so this return keeps the index below in range when the
    // count is wrong.
    if (lines.size() != 1) return {};
    EXPECT_EQ(lines[0].closed, closed);
    return lines[0].points;
}

// For lines along the x axis the abscissas alone identify the samples, which keeps the expected
// lists short.
std::vector<double> xsOf(const Contour& c) {
    std::vector<double> xs;
    for (const auto& p : c)
        xs.push_back(p.first);
    return xs;
}

TEST(QvgArcLength, LengthAndPointAtClampOpenAndWrapClosed) {
    // Edges of 3 and 4, and a closing side of 5: 7 when open and 12 when closed.
    const double ell[] = {0, 0, 3, 0, 3, 4};
    EXPECT_DOUBLE_EQ(qvg_polyline_length(ell, 3, false), 7);
    EXPECT_DOUBLE_EQ(qvg_polyline_length(ell, 3, true), 12);
    EXPECT_EQ(qvg_polyline_length(ell, 1, true), 0);
    EXPECT_EQ(qvg_polyline_length(nullptr, 3, false), 0);

    struct Case {
        bool closed;
        double s;
        double x, y, tx, ty;
    };
    // Open lines clamp: 5 is 2 up the second edge, 100 gives the end and -1 the start. Closed ones
    // wrap by 12: -1 becomes 11, which is 4 into the closing side, at (3 - 2.4, 4 - 3.2) = (0.6,
    // 0.8). 15 becomes 3, exactly on a corner, where the tangent of the edge that ends there
    // applies.
    for (const Case& c :
         {Case{false, 5, 3, 2, 0, 1}, Case{false, 100, 3, 4, 0, 1}, Case{false, -1, 0, 0, 1, 0},
          Case{true, -1, 0.6, 0.8, -0.6, -0.8}, Case{true, 15, 3, 0, 1, 0}}) {
        SCOPED_TRACE(c.s);
        QvgPointTangent* at = qvg_polyline_point_at(ell, 3, c.closed, c.s);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->x, c.x, 1e-12);
        EXPECT_NEAR(at->y, c.y, 1e-12);
        EXPECT_NEAR(at->tangent_x, c.tx, 1e-12);
        EXPECT_NEAR(at->tangent_y, c.ty, 1e-12);
        qvg_point_tangent_free(at);
    }
    // Zero-length edges are passed over, also as the first edge.
    const double repeated[] = {0, 0, 0, 0, 4, 0};
    QvgPointTangent* at = qvg_polyline_point_at(repeated, 3, false, 1);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->x, 1);
    EXPECT_EQ(at->tangent_x, 1);
    qvg_point_tangent_free(at);

    // Coinciding points leave no direction for a tangent, so there is no point to return. Sampling
    // them still succeeds, with one contour that is empty.
    const double same[] = {2, 2, 2, 2};
    EXPECT_EQ(qvg_polyline_point_at(same, 2, false, 0), nullptr);
    EXPECT_EQ(qvg_polyline_point_at(ell, 1, false, 0), nullptr);
    EXPECT_EQ(qvg_polyline_point_at(nullptr, 3, false, 0), nullptr);
    EXPECT_TRUE(onlyContourOf(qvg_polyline_sample(same, 2, false, 3), false).empty());
    // A length that is not a number fails the whole call.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double broken[] = {0, 0, nan, 0};
    // One bad coordinate makes the total length not-a-number, in the open as in the closed case.
    // Null then sets the failure apart from the valid but empty answer above.
    for (const bool closed : {false, true}) {
        EXPECT_EQ(qvg_polyline_point_at(broken, 2, closed, 1), nullptr) << closed;
        EXPECT_EQ(qvg_polyline_sample(broken, 2, closed, 2), nullptr) << closed;
    }
    // An infinite length still walks to the points its finite edges hold; only where the walk
    // reaches an overflowing length (the wrap, an edge too long) there is no point, and sampling
    // such a polyline fails as a whole.
    const double huge[] = {0, 0, 1e308, 0, -1e308, 0};
    // The first edge measures 1e308 and the second 2e308, which is beyond the range of a double
    // and becomes infinity.
    ASSERT_EQ(qvg_polyline_length(huge, 3, true), std::numeric_limits<double>::infinity());
    for (const Case& c :
         {Case{false, 5, 5, 0, 1, 0}, Case{false, -1, 0, 0, 1, 0}, Case{true, 5, 5, 0, 1, 0}}) {
        SCOPED_TRACE(c.s);
        QvgPointTangent* on = qvg_polyline_point_at(huge, 3, c.closed, c.s);
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(on->x, c.x);
        EXPECT_EQ(on->y, c.y);
        EXPECT_EQ(on->tangent_x, c.tx);
        EXPECT_EQ(on->tangent_y, c.ty);
        qvg_point_tangent_free(on);
    }
    // -1 has to be wrapped by the total length, which is infinite here; 5 needs no wrap and was
    // found above.
    EXPECT_EQ(qvg_polyline_point_at(huge, 3, true, -1), nullptr);
    // 1.5e308 lies past the first edge, so the walk enters the overflowing second one and cannot
    // place a point on it.
    EXPECT_EQ(qvg_polyline_point_at(huge, 3, false, 1.5e308), nullptr);
    EXPECT_EQ(qvg_polyline_point_at(ell, 3, false, nan), nullptr);
    for (const bool closed : {false, true})
        EXPECT_EQ(qvg_polyline_sample(huge, 3, closed, 3), nullptr) << closed;
}

TEST(QvgArcLength, ResampleAddsTheStepAndKeepsOpenEnds) {
    const std::vector<QvgPathSegment> segment{move(0, 0), line(10, 0)};
    const std::vector<QvgPathSegment> closedSegment{move(0, 0), line(10, 0), closeSegment()};
    // The path is held by pointer, so the paths declared above must outlive the table of cases.
    struct Case {
        const std::vector<QvgPathSegment>* path;
        double step;
        bool closed;
        std::vector<double> xs;
    };
    // Step 3 leaves a remainder, so the end point 10 is added; step 5 lands on the end, which must
    // not appear twice. The closed line is 20 long, out and back, so its fourth sample at 15 lies
    // at x = 5 again. A step of 0 or less returns the flattened points unchanged.
    for (const Case& c : {Case{&segment, 3, false, {0, 3, 6, 9, 10}}, Case{&segment, 5, false, {0, 5, 10}},
                          Case{&closedSegment, 5, true, {0, 5, 10, 5}}, Case{&segment, 0, false, {0, 10}},
                          Case{&segment, -2, false, {0, 10}}}) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(
            xsOf(onlyContourOf(qvg_path_resample(c.path->data(), c.path->size(), c.step, 0.25), c.closed)),
            c.xs);
    }
    // Shorter than the end margin: the open polyline keeps its last point, the closed one nothing.
    const std::vector<QvgPathSegment> tiny{move(0, 0), line(1e-10, 0)};
    EXPECT_EQ(xsOf(onlyContourOf(qvg_path_resample(tiny.data(), tiny.size(), 1, 0.25), false)),
              std::vector<double>{1e-10});
    const std::vector<QvgPathSegment> tinyClosed{move(0, 0), line(1e-10, 0), closeSegment()};
    EXPECT_TRUE(
        onlyContourOf(qvg_path_resample(tinyClosed.data(), tinyClosed.size(), 1, 0.25), true).empty());
    // Every subpath is resampled on its own.
    const std::vector<QvgPathSegment> two{move(0, 0), line(4, 0), move(0, 5), line(0, 9), closeSegment()};
    // The open subpath of length 4 gives 0, 2 and 4. The closed one runs 4 out and 4 back, so its
    // length of 8 gives four points without repeating the start.
    const std::vector<Polyline> lines = polylinesOf(qvg_path_resample(two.data(), two.size(), 2, 0.25));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.size(), 3u);
    EXPECT_FALSE(lines[0].closed);
    EXPECT_EQ(lines[1].points.size(), 4u);
    EXPECT_TRUE(lines[1].closed);
    // An infinite length fails the call: its steps would never reach the end.
    const std::vector<QvgPathSegment> endless{move(0, 0), line(1e308, 0), line(-1e308, 0)};
    EXPECT_EQ(qvg_path_resample(endless.data(), endless.size(), 1e305, 0.25), nullptr);
}

TEST(QvgArcLength, EvenSamplesReachBothEndsWhenOpen) {
    const double segment[] = {0, 0, 10, 0};
    // An open line spreads 3 samples over 2 gaps, 10 / 2 = 5 apart. A closed one has as many gaps
    // as samples, so 4 samples on a length of 20 are also 5 apart and the start is not repeated.
    EXPECT_EQ(xsOf(onlyContourOf(qvg_polyline_sample(segment, 2, false, 3), false)),
              (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(xsOf(onlyContourOf(qvg_polyline_sample(segment, 2, true, 4), true)),
              (std::vector<double>{0, 5, 10, 5}));
    // A single sample has no gap to divide by and is the start. A count of 0 hands back the
    // original points.
    EXPECT_EQ(xsOf(onlyContourOf(qvg_polyline_sample(segment, 2, false, 1), false)), std::vector<double>{0});
    EXPECT_EQ(xsOf(onlyContourOf(qvg_polyline_sample(segment, 2, false, 0), false)),
              (std::vector<double>{0, 10}));
}

TEST(QvgArcLength, OffsetsMoveAlongTheLimitedMiter) {
    // Positive distances move to the left of the direction of travel. At the corner the edge
    // normals (0, 1) and (-1, 0) combine to a shift of (-1, 1), which turns (10, 0) into (9, 1).
    const double corner[] = {0, 0, 10, 0, 10, 10};
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset(corner, 3, false, 1), false),
              (Contour{{0, 1}, {9, 1}, {9, 10}}));
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset(corner, 3, true, 0), true),
              (Contour{{0, 0}, {10, 0}, {10, 10}}));
    // A hairpin tip moves along the incoming edge's normal; a sharp turn is limited to 4 times d.
    const double hairpin[] = {0, 0, 10, 0, 0, 0};
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset(hairpin, 3, false, 1), false)[1],
              (std::pair<double, double>{10, 1}));
    const double sharp[] = {0, 0, 10, 0, 0, 0.5};
    const auto tip = onlyContourOf(qvg_polyline_offset(sharp, 3, false, 1), false)[1];
    // The full miter of this narrow tip would be far longer than 4, so the distance from the
    // corner shows the limit itself and not the geometry.
    EXPECT_NEAR(std::hypot(tip.first - 10, tip.second), 4, 1e-12);

    // The entries are full widths, one for each point: 2 moves a point by 1, as the plain offset
    // with distance 1 does. A last argument of -1 picks the other side.
    const double widths[] = {2, 2, 2};
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset_variable(corner, widths, 3, false, 1), false),
              (Contour{{0, 1}, {9, 1}, {9, 10}}));
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset_variable(corner, widths, 3, false, -1), false),
              (Contour{{0, -1}, {11, -1}, {11, 10}}));
    const double zeros[] = {0, 0, 0};
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset_variable(corner, zeros, 3, false, 1), false),
              (Contour{{0, 0}, {10, 0}, {10, 10}}));
    // Missing widths act like zeros, so the points come back unmoved and the call does not fail.
    EXPECT_EQ(onlyContourOf(qvg_polyline_offset_variable(corner, nullptr, 3, false, 1), false),
              (Contour{{0, 0}, {10, 0}, {10, 10}}));
}

std::vector<Contour> touchedOf(const std::vector<std::vector<QvgPathSegment>>& shapes, double fx, double fy,
                               double tx, double ty, double radius) {
    // The references point into the caller's vectors without copying them, so these must stay
    // unchanged until the call returns. An empty shape is passed as null with a count of 0.
    std::vector<QvgShapeRef> refs;
    for (const auto& s : shapes)
        refs.push_back({s.empty() ? nullptr : s.data(), s.size()});
    QvgBooleanResult* r = qvg_shape_builder_touched(refs.data(), refs.size(), fx, fy, tx, ty, radius, 0.25);
    EXPECT_NE(r, nullptr);
    return contoursOf(r);
}

TEST(QvgShapeBuilder, TouchedFacesOfTwoSquaresUnite) {
    const auto a = rectangle(0, 0, 10, 10);
    const auto b = rectangle(5, 0, 15, 10);
    // Inside A minus B and A ∩ B: one shape equal to A.
    const auto united = touchedOf({a, b}, 2, 5, 7, 5, 1);
    ASSERT_EQ(united.size(), 1u);
    EXPECT_NEAR(area(united[0]), 100, 1e-9);
    // Each face alone has area 50.
    for (const double x : {2.0, 7.0, 12.0}) {
        // Segment and radius together cover x - 1 to x + 1, so 1 to 3, 6 to 8 and 11 to 13. Each
        // range stays inside one of the faces, whose borders are at 5 and 10.
        const auto face = touchedOf({a, b}, x - 0.5, 5, x + 0.5, 5, 0.5);
        ASSERT_EQ(face.size(), 1u);
        EXPECT_NEAR(area(face[0]), 50, 1e-9);
    }
    // Across all three faces, with an empty shape in between changing nothing.
    EXPECT_NEAR(totalArea(touchedOf({a, {}, b}, 1, 5, 14, 5, 1)), 150, 1e-9);
    // A stroke without length has no capsule, so a mere click inside a face touches nothing. A
    // radius of 0 and an empty shape list end the same way.
    EXPECT_TRUE(touchedOf({a, b}, 3, 5, 3, 5, 1).empty());
    EXPECT_TRUE(touchedOf({a, b}, 2, 5, 7, 5, 0).empty());
    EXPECT_TRUE(touchedOf({}, 2, 5, 7, 5, 1).empty());
    // Grazing from outside touches nothing; identical shapes add no faces.
    EXPECT_TRUE(touchedOf({a}, -1 - 1e-3, 5, -1 - 1e-3, 8, 1).empty());
    // Both squares cover the same region, so there is one face of 100; counting it once per shape
    // would give 200.
    EXPECT_NEAR(totalArea(touchedOf({a, a}, 2, 5, 3, 5, 1)), 100, 1e-9);
    // A null shape array is no shapes: an ordinary empty result.
    QvgBooleanResult* none = qvg_shape_builder_touched(nullptr, 3, 0, 0, 1, 1, 1, 0.25);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(qvg_boolean_result_contour_count(none), 0u);
    qvg_boolean_result_free(none);
}

TEST(QvgShapeBuilder, AFilledHoleIsAFaceOfItsOwn) {
    // The inner contour runs against the outer one and cuts a hole, into which the second shape
    // fits exactly. The two shapes share edges but no area.
    const auto ring = joined(rectangle(0, 0, 10, 10), rectangle(3, 3, 7, 7, false));
    const auto fill = rectangle(3, 3, 7, 7);
    // The ring alone: a shape with a hole.
    const auto ringOnly = touchedOf({ring, fill}, 1, 1, 1, 2, 0.5);
    // Two contours, the outer one of 100 and the hole of -16, which makes 84.
    ASSERT_EQ(ringOnly.size(), 2u);
    EXPECT_NEAR(totalArea(ringOnly), 84, 1e-9);
    // The capsule spans x from 3.5 to 6.5 and so stays within the hole's borders at 3 and 7.
    const auto hole = touchedOf({ring, fill}, 4, 5, 6, 5, 0.5);
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_NEAR(area(hole[0]), 16, 1e-9);
    // This stroke crosses the border at x = 3 and touches both faces. Their union closes the hole,
    // so the full 100 is covered.
    EXPECT_NEAR(totalArea(touchedOf({ring, fill}, 1, 5, 5, 5, 0.5)), 100, 1e-9);
}

TEST(ShapeArrangement, TwoSquaresGiveThreeFacesInOrder) {
    using namespace kelvo_geometry;
    Path a;
    a.move_to(0, 0).line_to(10, 0).line_to(10, 10).line_to(0, 10).close();
    Path b;
    b.move_to(5, 0).line_to(15, 0).line_to(15, 10).line_to(5, 10).close();
    // The order of the faces is part of what is checked, so a change in how they are collected
    // shows up below even if the faces themselves stay right.
    const auto faces = shapebuilder::arrangement_faces({a, b}, 0.25);
    ASSERT_EQ(faces.size(), 3u);
    // A ∩ B, A minus B, B minus A, told apart by their extent in x.
    const double expectedLeft[] = {5, 0, 10};
    for (std::size_t i = 0; i < 3; ++i) {
        // All three faces have area 50, so this check alone could not tell them apart; the left
        // edges 5, 0 and 10 can.
        EXPECT_NEAR(shapebuilder::shape_area(faces[i]), 50, 1e-9);
        double left = faces[i].outer.front().x;
        for (const Point& p : faces[i].outer)
            left = std::min(left, p.x);
        EXPECT_NEAR(left, expectedLeft[i], 1e-9) << i;
    }
    // Identical paths are covered by the same set of shapes everywhere, hence one face. Paths
    // without any area give none.
    EXPECT_EQ(shapebuilder::arrangement_faces({a, a}, 0.25).size(), 1u);
    EXPECT_TRUE(shapebuilder::arrangement_faces({Path{}, Path{}.move_to(1, 1).line_to(2, 2)}, 0.25).empty());
    const Path capsule = shapebuilder::capsule({0, 0}, {5, 0}, 1);
    EXPECT_EQ(capsule.segments.size(), 35u); // 34 points and the close
}

TEST(QvgLibrary, ExportsOnlyTheCInterface) {
    if (!kelvo::testwerkzeuge::programmVorhanden("nm")) KELVO_WERKZEUG_FEHLT("nm (binutils) not installed");
    // Lists the dynamic symbols that the built library itself defines, names alone. The quotes
    // keep a path with spaces in one piece.
    std::istringstream names(kelvo::testwerkzeuge::befehlsAusgabe(
        std::string("nm -D --defined-only --format=just-symbols '") + KELVO_NATIVE_LIBRARY + "'"));
    // A set makes the order of the tool's output irrelevant, and the comparison can then be made
    // as a whole.
    std::set<std::string> found;
    for (std::string name; std::getline(names, name);)
        found.insert(name);
    // A new or removed export has to be entered here and in the count below.
    const std::set<std::string> expected{"qvg_boolean_result_contour_count",
                                         "qvg_boolean_result_contour_point_count",
                                         "qvg_boolean_result_copy_contour",
                                         "qvg_boolean_result_free",
                                         "qvg_path_boolean",
                                         "qvg_path_flatten",
                                         "qvg_path_outline",
                                         "qvg_path_resample",
                                         "qvg_point_free",
                                         "qvg_point_new",
                                         "qvg_point_tangent_free",
                                         "qvg_polyline_length",
                                         "qvg_polyline_offset",
                                         "qvg_polyline_offset_variable",
                                         "qvg_polyline_point_at",
                                         "qvg_polyline_result_contour_closed",
                                         "qvg_polyline_result_contour_count",
                                         "qvg_polyline_result_contour_point_count",
                                         "qvg_polyline_result_copy_contour",
                                         "qvg_polyline_result_free",
                                         "qvg_polyline_sample",
                                         "qvg_rect_contains",
                                         "qvg_rect_free",
                                         "qvg_rect_new",
                                         "qvg_shape_builder_touched",
                                         "qvg_string_free",
                                         "qvg_transform_apply",
                                         "qvg_transform_free",
                                         "qvg_transform_translate",
                                         "qvd_data_free",
                                         "qvd_document_add_asset",
                                         "qvd_document_asset_count",
                                         "qvd_document_asset_data",
                                         "qvd_document_asset_path",
                                         "qvd_document_free",
                                         "qvd_document_layer_count",
                                         "qvd_document_load",
                                         "qvd_document_meta_get",
                                         "qvd_document_meta_set",
                                         "qvd_document_new",
                                         "qvd_document_save",
                                         "qvd_document_set_thumbnail",
                                         "qvd_document_set_title",
                                         "qvd_document_thumbnail",
                                         "qvd_document_title",
                                         "qvd_string_free",
                                         "qvz_data_free",
                                         "qvz_decompress",
                                         "qvz_has_magic"};
    // The set would silently merge a name entered twice; the count reveals that.
    EXPECT_EQ(expected.size(), 49u);
    // Equality works both ways: a missing function fails, and so does any additional symbol that
    // becomes visible, such as a C++ function without hidden visibility.
    EXPECT_EQ(found, expected);
}

} // namespace
