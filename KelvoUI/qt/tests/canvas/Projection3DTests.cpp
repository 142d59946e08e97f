// Oblique projection, Lambert shades, bars, cuboid and extrusion faces in painting order.
#include <gtest/gtest.h>

#include <type_traits>

#include "KelvoUI/qt/canvas/Projection3D.hpp"

namespace projection3d_tests {

using namespace kelvo::ui;

// Points, projections, faces and boxes are made from all their values.
static_assert(!std::is_default_constructible_v<Vec3>);
static_assert(!std::is_default_constructible_v<Projection3D>);
static_assert(!std::is_default_constructible_v<ProjectedFace>);
static_assert(!std::is_default_constructible_v<Cuboid3D>);

namespace {

// The literal shades in these tests belong to this light and have to change with it.
constexpr Vec3 licht = Shading3D::defaultLight;

// Pulls out the depths so that one comparison checks both the number of faces and their painting
// order.
std::vector<double> tiefen(const std::vector<ProjectedFace>& faces) {
    std::vector<double> out;
    for (const auto& f : faces)
        out.push_back(f.averageDepth);
    return out;
}

} // namespace

// 4.330127 is 5 · cos 30° and 2.5 is 5 · sin 30°, so a depth of 10 is drawn at half length along a
// 30° slant. The negative y means up, as y grows downwards. Points at depth 0 stay exactly where
// they are.
TEST(Projection3D, IsometricMovesDepthRightAndUp) {
    const auto p = Projection3D::isometric.project({0, 0, 10});
    EXPECT_NEAR(p.x, 4.330127, 1e-6);
    EXPECT_NEAR(p.y, -2.5, 1e-12);
    EXPECT_EQ(Projection3D::isometric.project({3, 4, 0}), (Point2D{3, 4}));
}

TEST(Projection3D, LambertShadesWithAnAmbientFloor) {
    struct Fall {
        Vec3 normal;
        double shade;
    };
    // The numbers fit 0.55 + 0.45 · max(0, n · l): for the front, 0.55 + 0.45 · 0.7581 ≈ 0.8911.
    // Faces turned away stop at 0.55. The comparison is exact, so even reordering the arithmetic
    // in lambert can break it.
    const std::vector<Fall> faelle{{{0, 0, -1}, 0.8911441196105065},
                                   {{0, -1, 0}, 0.7888008837273546},
                                   {{-1, 0, 0}, 0.7205720598052533},
                                   {{0, 0, 1}, 0.55},
                                   {{1, 0, 0}, 0.55},
                                   {{0, 1, 0}, 0.55}};
    for (const auto& f : faelle)
        EXPECT_EQ(Shading3D::lambert(f.normal, licht), f.shade);
    // A zero vector has no direction to normalise; the result is the floor, not NaN.
    EXPECT_EQ(Shading3D::lambert({0, 0, -1}, {0, 0, 0}), 0.55);
    EXPECT_EQ(Shading3D::lambert({0, 0, 0}, licht), 0.55);
    // Unnormalised vectors are normalised first: a face facing the light squarely gets 1.
    EXPECT_DOUBLE_EQ(Shading3D::lambert({0, 0, -7}, {0, 0, -0.25}), 1.0);
}

TEST(Projection3D, BarHeightIsTheClampedFraction) {
    struct Fall {
        double value, maxValue, height;
    };
    // 5 of 10 gives half of 100, 15 of 10 is capped at 100, and −3 gives 0. A maximum of zero or
    // below gives height 0 too, so no division by it may reach the result.
    for (const Fall& f : std::vector<Fall>{{5, 10, 50}, {15, 10, 100}, {-3, 10, 0}, {5, 0, 0}, {5, -1, 0}}) {
        // Width 20 goes to x, depth 8 to z and the computed height to y. The origin stays the same
        // whatever the height.
        const auto bar = Cuboid3D::bar(f.value, f.maxValue, 20, 8, 100, {1, 2, 3});
        EXPECT_EQ(bar, (Cuboid3D{{1, 2, 3}, {20, f.height, 8}})) << f.value << "/" << f.maxValue;
    }
}

TEST(Projection3D, CuboidFacesComeFarToNear) {
    const Cuboid3D box{{0, 0, 0}, {10, 20, 30}};
    const auto faces = box.faces(Projection3D::isometric, licht);
    ASSERT_EQ(faces.size(), 6u);
    // The depth is the mean over the corners: a side has two at 0 and two at 30, so 15. The four
    // sides tie, and the checks below rely on their fixed order among themselves.
    EXPECT_EQ(tiefen(faces), (std::vector<double>{30, 15, 15, 15, 15, 0}));
    // back, x0, x1, y0, y1, front told apart by their shades and first corners.
    const auto& p = Projection3D::isometric;
    // The back face starts at its x = 10 corner, while the front starts at x = 0.
    EXPECT_EQ(faces[0].points.front(), p.project({10, 0, 30}));
    EXPECT_EQ(faces[0].shade, 0.55);
    EXPECT_EQ(faces[1].points.front(), p.project({0, 0, 30}));
    // EXPECT_DOUBLE_EQ allows 4 units in the last place; the floor value is compared exactly.
    EXPECT_DOUBLE_EQ(faces[1].shade, 0.7205720598052533);
    EXPECT_EQ(faces[2].points.front(), p.project({10, 0, 0}));
    EXPECT_EQ(faces[3].points, (std::vector<Point2D>{p.project({0, 0, 30}), p.project({10, 0, 30}),
                                                     p.project({10, 0, 0}), p.project({0, 0, 0})}));
    EXPECT_DOUBLE_EQ(faces[3].shade, 0.7888008837273546);
    EXPECT_EQ(faces[4].points.front(), p.project({0, 20, 0}));
    // At depth 0 the projection moves nothing, so the front shows the plain box coordinates.
    EXPECT_EQ(faces[5].points, (std::vector<Point2D>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_DOUBLE_EQ(faces[5].shade, 0.8911441196105065);
}

TEST(Projection3D, ExtrusionGivesBackSidesFront) {
    const std::vector<Point2D> dreieck{{0, 0}, {10, 0}, {0, 10}};
    // Fewer than three points make no area and depth 0 makes no solid; both give an empty list
    // instead of an error.
    EXPECT_TRUE(Extrusion3D::extrude({{0, 0}, {1, 0}}, 10, Projection3D::isometric, licht).empty());
    EXPECT_TRUE(Extrusion3D::extrude(dreieck, 0, Projection3D::isometric, licht).empty());

    const auto faces = Extrusion3D::extrude(dreieck, 10, Projection3D::isometric, licht);
    // One back, one side for each edge and one front: 3 + 2 = 5 faces. A side averages (0 + 0 + 10
    // + 10) / 4 = 5.
    EXPECT_EQ(tiefen(faces), (std::vector<double>{10, 5, 5, 5, 0}));
    const auto& p = Projection3D::isometric;
    // The back lists the outline in reverse, so it is wound opposite to the front.
    EXPECT_EQ(faces[0].points,
              (std::vector<Point2D>{p.project({0, 10, 10}), p.project({10, 0, 10}), p.project({0, 0, 10})}));
    EXPECT_EQ(faces[1].points,
              (std::vector<Point2D>{{0, 0}, {10, 0}, p.project({10, 0, 10}), p.project({0, 0, 10})}));
    // Edge (0,0)→(10,0) has normal (0, −1, 0): the lit y0 side.
    EXPECT_DOUBLE_EQ(faces[1].shade, 0.7888008837273546);
    EXPECT_EQ(faces[4].points, dreieck);

    // A repeated point gives a side of zero normal, shaded at the floor.
    const auto doppelt = Extrusion3D::extrude({{0, 0}, {0, 0}, {10, 0}, {0, 10}}, 4, p, licht);
    // The repeated point is kept and still makes a side: 4 + 2 = 6 faces. ASSERT, because the next
    // line indexes into the list.
    ASSERT_EQ(doppelt.size(), 6u);
    EXPECT_EQ(doppelt[1].shade, 0.55);
}

TEST(Projection3D, FacePathIsClosed) {
    EXPECT_TRUE((ProjectedFace{{}, 0, 1}).path().isEmpty());
    const ProjectedFace face{{{0, 0}, {10, 0}, {10, 10}}, 0, 1};
    const auto path = face.path();
    // Three corners make four elements: the move, two lines and the closing line back to the
    // start.
    EXPECT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(0, 0));
    EXPECT_TRUE(path.contains(QPointF(8, 2)));
}

TEST(Projection3D, VectorJSONDecodesStrictly) {
    using kelvo::json::JSONValue;
    // The values cover a long fraction, a whole number and a tiny one. Equality after parsing
    // needs the text to carry enough digits to restore the same double.
    const Vec3 v{-0.3790490217894517, 2, 1e-7};
    EXPECT_EQ(Vec3::fromJSON(JSONValue::parse(v.json().serialized())), v);
    EXPECT_EQ(Vec3::fromJSON(JSONValue::parse(R"({"x":1,"y":2})")), std::nullopt);
    // A number inside a string is not converted.
    EXPECT_EQ(Vec3::fromJSON(JSONValue::parse(R"({"x":1,"y":2,"z":"3"})")), std::nullopt);
}

} // namespace projection3d_tests
