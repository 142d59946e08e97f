// The geometry wrappers over the shared library: encoding, decoding, preconditions and ownership.
#include "KelvoCoreKit/KelvoGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

using namespace kelvo::corekit;

// A contour names its points and whether it is closed.
static_assert(!std::is_default_constructible_v<KelvoPolylineContour>);
static_assert(!std::is_constructible_v<KelvoPolylineContour, std::vector<Point>>);

// Always five records, four corners and the close; the reference offsets checked further down
// depend on that. With x0 < x1 and y0 < y1 the winding gives a positive shoelace area.
std::vector<KelvoBooleanSegment> square(double x0, double y0, double x1, double y1) {
    return {moveTo({x0, y0}), lineTo({x1, y0}), lineTo({x1, y1}), lineTo({x0, y1}), close()};
}

// Signed area, whose sign follows the winding. The modulo joins the last point to the first, and
// an empty contour gives 0 because the loop never runs. For square(0, 0, 10, 10) the terms are 0,
// 100, 100 and 0, so the result is 200 / 2 = 100.
double shoelace(const Contour& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point a = c[i];
        const Point b = c[(i + 1) % c.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

// Signs are kept, so a hole wound against its outer contour is subtracted from the total.
double areaOf(const std::vector<Contour>& contours) {
    double sum = 0;
    for (const Contour& c : contours)
        sum += shoelace(c);
    return sum;
}

// Compares field by field because the C struct has no operator==. Exact equality is fine: the
// values are copied, not computed.
bool sameRecord(const QvgPathSegment& a, const QvgPathSegment& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.c1x == b.c1x && a.c1y == b.c1y &&
           a.c2x == b.c2x && a.c2y == b.c2y;
}

TEST(KelvoGeometryWrappers, SegmentsAreEncodedWithEveryFieldWritten) {
    const auto records = encodeSegments({moveTo({1, 2}), lineTo({3, 4}), cubicTo({5, 6}, {7, 8}, {9, 10}),
                                         quadTo({11, 12}, {13, 14}), close()});
    // The end point comes first in a record although it is the last argument: the cubic's (9, 10)
    // precedes its controls. A quad's single control fills the first control pair and leaves the
    // second zero.
    const QvgPathSegment expected[] = {{QVG_MOVE_TO, 1, 2, 0, 0, 0, 0},
                                       {QVG_LINE_TO, 3, 4, 0, 0, 0, 0},
                                       {QVG_CUBIC_TO, 9, 10, 5, 6, 7, 8},
                                       {QVG_QUAD_TO, 13, 14, 11, 12, 0, 0},
                                       {QVG_CLOSE, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(sameRecord(records[i], expected[i])) << i;
}

TEST(KelvoGeometryWrappers, RawValuesOutsideTheCasesGiveNothing) {
    EXPECT_EQ(booleanOpFromRaw(3), KelvoBooleanOp::Xor);
    EXPECT_EQ(booleanOpFromRaw(4), std::nullopt);
    EXPECT_EQ(booleanOpFromRaw(-1), std::nullopt);
    EXPECT_EQ(outlineJoinFromRaw(2), KelvoOutlineJoin::Bevel);
    EXPECT_EQ(outlineJoinFromRaw(3), std::nullopt);
    EXPECT_EQ(outlineCapFromRaw(0), KelvoOutlineCap::Butt);
    EXPECT_EQ(outlineCapFromRaw(-1), std::nullopt);
}

TEST(KelvoGeometryWrappers, AnEmptyShapeBetweenTwoOthersKeepsTheirReferences) {
    const auto a = square(0, 0, 10, 10);
    const auto b = square(5, 0, 15, 10);
    const EncodedShapes encoded = encodeShapes({a, {}, b});
    ASSERT_EQ(encoded.refs.size(), 3u);
    EXPECT_EQ(encoded.refs[0].segments, encoded.segments.data());
    EXPECT_EQ(encoded.refs[0].len, 5u);
    // The empty shape and the one after it share the address at offset 5; only the length 0 tells
    // them apart.
    EXPECT_EQ(encoded.refs[1].segments, encoded.segments.data() + 5);
    EXPECT_EQ(encoded.refs[1].len, 0u);
    EXPECT_EQ(encoded.refs[2].segments, encoded.segments.data() + 5);
    EXPECT_EQ(encoded.refs[2].len, 5u);
    EXPECT_EQ(encoded.refs[2].segments[0].x, 5);

    // The squares overlap for x from 5 to 10. A path from x 2 to 7 with radius 1 reaches the left
    // face and the overlap, 50 each, but not the right face beginning at 10, hence the area of
    // 100.
    const auto plain = KelvoShapeBuilder::touchedFacesUnion({a, b}, {2, 5}, {7, 5}, 1, 0.25);
    const auto withEmpty = KelvoShapeBuilder::touchedFacesUnion({a, {}, b}, {2, 5}, {7, 5}, 1, 0.25);
    ASSERT_TRUE(plain && withEmpty);
    EXPECT_EQ(*plain, *withEmpty);
    EXPECT_NEAR(areaOf(*plain), 100, 1e-9);
    // A path of no length touches no face here, and the answer is an empty list rather than an
    // empty optional.
    EXPECT_EQ(KelvoShapeBuilder::touchedFacesUnion({a, b}, {2, 5}, {2, 5}, 1, 0.25), std::vector<Contour>{});
}

TEST(KelvoGeometryWrappers, PathResultsDecodeToContours) {
    // Both operands empty: an empty list, not nothing.
    EXPECT_EQ(KelvoPathBoolean::boolean({}, {}, KelvoBooleanOp::Union, 0.25), std::vector<Contour>{});
    // Each square has area 100 and the overlap 50, so Xor leaves 100 + 100 - 2 * 50 = 100.
    const auto xorArea =
        KelvoPathBoolean::boolean(square(0, 0, 10, 10), square(5, 0, 15, 10), KelvoBooleanOp::Xor, 0.25);
    ASSERT_TRUE(xorArea);
    EXPECT_NEAR(areaOf(*xorArea), 100, 1e-9);

    // Square caps add half the width at both ends: (10 + 2 * 1) * 2 = 24.
    const auto stroke = KelvoPathOutline::outline({moveTo({0, 0}), lineTo({10, 0})}, 2,
                                                  KelvoOutlineJoin::Miter, KelvoOutlineCap::Square, 0.25);
    ASSERT_TRUE(stroke);
    EXPECT_NEAR(areaOf(*stroke), 24, 1e-9);

    const auto lines = KelvoPathSampling::flatten({moveTo({0, 0}), lineTo({4, 0}), close()}, 0.25);
    ASSERT_TRUE(lines);
    // The closing edge is expressed by the flag alone; the start point is not repeated at the end.
    EXPECT_EQ(*lines, (std::vector<KelvoPolylineContour>{{{{0, 0}, {4, 0}}, true}}));
    const auto resampled = KelvoPathSampling::resample({moveTo({0, 0}), lineTo({10, 0})}, 3, 0.25);
    ASSERT_TRUE(resampled);
    ASSERT_EQ(resampled->size(), 1u);
    // Covering length 10 with steps of at most 3 takes four spans, hence five points.
    EXPECT_EQ((*resampled)[0].points.size(), 5u);
    EXPECT_FALSE((*resampled)[0].isClosed);
}

TEST(KelvoGeometryWrappers, PolylinePreconditionsAnswerNothing) {
    const std::vector<Point> one{{1, 1}};
    const std::vector<Point> ell{{0, 0}, {3, 0}, {3, 4}};
    EXPECT_EQ(KelvoPathSampling::length(one, true), 0);
    // 3 + 4 along the two edges, plus 5 for the closing edge back to the origin.
    EXPECT_EQ(KelvoPathSampling::length(ell, true), 12);
    EXPECT_FALSE(KelvoPathSampling::pointAt(one, false, 0));
    EXPECT_FALSE(KelvoPathSampling::sample(one, false, 3));
    EXPECT_FALSE(KelvoPathSampling::offset(one, false, 1));
    EXPECT_FALSE(KelvoPathSampling::sample(ell, false, 0));
    EXPECT_FALSE(KelvoPathSampling::sample(ell, false, -1));
    // Two widths for three points.
    EXPECT_FALSE(KelvoPathSampling::offsetVariable(ell, {2, 2}, false, 1));
    // Two equal points sample to a contour without points, which is left out: nothing.
    EXPECT_FALSE(KelvoPathSampling::sample({{2, 2}, {2, 2}}, false, 3));

    // On a closed line a negative distance wraps: -1 becomes 12 - 1 = 11. The closing edge from
    // (3, 4) to the origin starts at 7, so the point lies 4 along it, at (3 - 4 * 0.6, 4 - 4 *
    // 0.8) = (0.6, 0.8).
    const auto at = KelvoPathSampling::pointAt(ell, true, -1);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->point.x, 0.6, 1e-12);
    EXPECT_NEAR(at->point.y, 0.8, 1e-12);
    EXPECT_NEAR(at->tangent.x, -0.6, 1e-12);
    EXPECT_NEAR(at->tangent.y, -0.8, 1e-12);
    // Both ends of an open line are samples, so three samples are 10 / 2 = 5 apart.
    EXPECT_EQ(KelvoPathSampling::sample({{0, 0}, {10, 0}}, false, 3),
              (std::vector<Point>{{0, 0}, {5, 0}, {10, 0}}));
    // A positive distance moves the first edge to y = 1 and the second to x = 9. The corner lands
    // where the shifted edges meet, at (9, 1).
    EXPECT_EQ(KelvoPathSampling::offset({{0, 0}, {10, 0}, {10, 10}}, false, 1),
              (std::vector<Point>{{0, 1}, {9, 1}, {9, 10}}));
    // The widths are full widths: 2 / 2 * -1 shifts by -1, to the other side.
    EXPECT_EQ(KelvoPathSampling::offsetVariable({{0, 0}, {10, 0}, {10, 10}}, {2, 2, 2}, false, -1),
              (std::vector<Point>{{0, -1}, {11, -1}, {11, 10}}));
}

TEST(KelvoGeometryWrappers, HandlesPassThroughAndMoveTheirOwnership) {
    const KelvoRect rect(0, 0, 10, 5);
    EXPECT_TRUE(rect.contains(KelvoPoint(10, 5)));
    EXPECT_FALSE(rect.contains(KelvoPoint(10, 5.5)));
    KelvoTransform shift = KelvoTransform::translate(1, 1);
    // (9, 4) shifts to the corner (10, 5), which still counts as inside; 9.5 would end at 10.5,
    // beyond the edge.
    EXPECT_TRUE(rect.contains(shift.apply(KelvoPoint(9, 4))));
    EXPECT_FALSE(rect.contains(shift.apply(KelvoPoint(9.5, 4))));

    KelvoTransform moved = std::move(shift);
    EXPECT_EQ(shift.handle(), nullptr);
    KelvoPoint p(1, 1);
    const QvgPoint* before = p.handle();
    KelvoPoint q = std::move(p);
    EXPECT_EQ(q.handle(), before);
    // The argument is read before the assignment replaces q's handle, so q can be both input and
    // target. It goes from (1, 1) to (2, 2), inside the rectangle.
    q = moved.apply(q);
    EXPECT_NE(q.handle(), nullptr);
    EXPECT_TRUE(rect.contains(q));
    // A transform without a handle makes the native call answer null, which stops the program.
    EXPECT_DEATH((void)shift.apply(q), "qvg_transform_apply returned nil");
}

} // namespace
