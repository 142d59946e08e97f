// Layering, placement in both directions, cycles and unknown ids; routes between placed boxes.
#include <gtest/gtest.h>
#include <type_traits>

#include "KelvoUI/qt/canvas/ConnectorRouter.hpp"
#include "KelvoUI/qt/canvas/LayeredLayout.hpp"
#include "KelvoUI/qt/canvas/RasterSurface.hpp"

namespace layered_layout_tests {

using namespace kelvo;
using namespace kelvo::ui;

// Points, sizes and boxes are made from their values; none has a zero of its own.
static_assert(!std::is_default_constructible_v<Point2D>);
static_assert(!std::is_default_constructible_v<LayoutSize>);
static_assert(!std::is_default_constructible_v<ConnectorBox>);

namespace {

UUID knoten(uint8_t n) {
    UUID id;
    id.bytes[15] = n;
    return id;
}

const UUID A = knoten(1), B = knoten(2), C = knoten(3), D = knoten(4);

LayoutOptions optionen(AutoLayoutDirection direction = AutoLayoutDirection::topDown) {
    return {direction, 30, 20};
}

} // namespace

TEST(LayeredLayout, PlacesLayersCentredAgainstTheLongest) {
    const std::vector<LayoutNode> nodes{{A, {100, 40}}, {B, {60, 40}}, {C, {60, 40}}};
    const auto result = LayeredLayout::layout(nodes, {{A, B}, {A, C}}, optionen());
    EXPECT_EQ(result.positions.size(), 3u);
    EXPECT_EQ(result.position(A), (Point2D{20, 0}));
    EXPECT_EQ(result.position(B), (Point2D{0, 70}));
    EXPECT_EQ(result.position(C), (Point2D{80, 70}));
    EXPECT_EQ(result.position(D), std::nullopt);

    // Order within a layer follows the node list, not the edges.
    const auto swapped =
        LayeredLayout::layout({{A, {100, 40}}, {C, {60, 40}}, {B, {60, 40}}}, {{A, B}, {A, C}}, optionen());
    EXPECT_EQ(swapped.position(C), (Point2D{0, 70}));
    EXPECT_EQ(swapped.position(B), (Point2D{80, 70}));
}

TEST(LayeredLayout, ChainsRunAlongTheDirection) {
    const std::vector<LayoutNode> nodes{{A, {100, 40}}, {B, {100, 40}}, {C, {100, 40}}};
    const std::vector<LayoutEdge> edges{{A, B}, {B, C}};
    const auto down = LayeredLayout::layout(nodes, edges, optionen());
    EXPECT_EQ(down.position(B), (Point2D{0, 70}));
    EXPECT_EQ(down.position(C), (Point2D{0, 140}));
    const auto across = LayeredLayout::layout(nodes, edges, optionen(AutoLayoutDirection::leftRight));
    EXPECT_EQ(across.position(A), (Point2D{0, 0}));
    EXPECT_EQ(across.position(B), (Point2D{130, 0}));
    EXPECT_EQ(across.position(C), (Point2D{260, 0}));
}

TEST(LayeredLayout, LayersAreOnePastTheDeepestParent) {
    // Layer thickness 10 + gap 30: layer i lies at y = 40 i.
    auto ebene = [](const LayoutResult& r, const UUID& id) { return r.position(id)->y / 40; };
    const std::vector<LayoutNode> abc{{A, {10, 10}}, {B, {10, 10}}, {C, {10, 10}}};
    const auto transitive = LayeredLayout::layout(abc, {{A, B}, {B, C}, {A, C}}, optionen());
    EXPECT_EQ(ebene(transitive, C), 2);

    // No root at all: the first node is forced to be one and is reached again through the cycle.
    const auto cycle = LayeredLayout::layout({{A, {10, 10}}, {B, {10, 10}}}, {{A, B}, {B, A}}, optionen());
    // Layers 0 and 1 stay empty and add only their gaps: A on layer 2, B on layer 3.
    EXPECT_EQ(cycle.position(A), (Point2D{0, 60}));
    EXPECT_EQ(cycle.position(B), (Point2D{0, 100}));

    // Nodes reached only through a cycle get layers of their own, in node order.
    const std::vector<LayoutNode> abcd{{A, {10, 10}}, {B, {10, 10}}, {C, {10, 10}}, {D, {10, 10}}};
    const auto tail = LayeredLayout::layout(abcd, {{D, A}, {A, B}, {B, C}, {C, A}}, optionen());
    EXPECT_EQ(ebene(tail, D), 0);
    EXPECT_EQ(ebene(tail, A), 1);
    EXPECT_EQ(ebene(tail, B), 2);
    EXPECT_EQ(ebene(tail, C), 3);

    // A self-loop: the forced root is queued once more through its own edge.
    const auto self = LayeredLayout::layout({{A, {10, 10}}}, {{A, A}}, optionen());
    EXPECT_EQ(self.position(A), (Point2D{0, 60}));
}

TEST(LayeredLayout, UnknownIdsAndEmptyInput) {
    EXPECT_TRUE(LayeredLayout::layout({}, {{A, B}}, optionen()).positions.empty());
    const auto single = LayeredLayout::layout({{A, {100, 40}}}, {{A, D}, {D, A}}, optionen());
    EXPECT_EQ(single.positions.size(), 1u);
    EXPECT_EQ(single.position(A), (Point2D{0, 0}));
    EXPECT_EQ(autoLayoutDirectionFromText("leftRight"), AutoLayoutDirection::leftRight);
    EXPECT_EQ(autoLayoutDirectionFromText("LeftRight"), std::nullopt);
    EXPECT_EQ(autoLayoutDirectionText(AutoLayoutDirection::topDown), "topDown");
}

TEST(ConnectorRouter, RoutesStraightAndOrthogonal) {
    const ConnectorBox a{0, 0, 100, 50}, b{200, 100, 80, 40};
    struct Fall {
        ConnectorStyle style;
        AutoLayoutDirection direction;
        std::vector<Point2D> points;
    };
    const std::vector<Fall> faelle{
        {ConnectorStyle::orthogonal,
         AutoLayoutDirection::leftRight,
         {{100, 25}, {150, 25}, {150, 120}, {200, 120}}},
        {ConnectorStyle::orthogonal,
         AutoLayoutDirection::topDown,
         {{50, 50}, {50, 75}, {240, 75}, {240, 100}}},
        {ConnectorStyle::straight, AutoLayoutDirection::topDown, {{50, 25}, {240, 120}}},
        {ConnectorStyle::straight, AutoLayoutDirection::leftRight, {{50, 25}, {240, 120}}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ConnectorRouter::route(a, b, f.style, f.direction).points, f.points);

    // A box given with negative extents is the same box.
    EXPECT_EQ(ConnectorRouter::route({100, 50, -100, -50}, {280, 140, -80, -40}, ConnectorStyle::orthogonal,
                                     AutoLayoutDirection::leftRight)
                  .points,
              faelle[0].points);
}

TEST(ConnectorRouter, KeepsCollinearAndDoublingBackRoutes) {
    const auto level = ConnectorRouter::route({0, 0, 100, 50}, {200, 0, 100, 50}, ConnectorStyle::orthogonal,
                                              AutoLayoutDirection::leftRight);
    EXPECT_EQ(level.points, (std::vector<Point2D>{{100, 25}, {150, 25}, {150, 25}, {200, 25}}));
    const auto back = ConnectorRouter::route({200, 0, 100, 50}, {0, 100, 100, 50}, ConnectorStyle::orthogonal,
                                             AutoLayoutDirection::leftRight);
    EXPECT_EQ(back.points, (std::vector<Point2D>{{300, 25}, {150, 25}, {150, 125}, {0, 125}}));
    const auto same = ConnectorRouter::route({0, 0, 10, 10}, {0, 0, 10, 10}, ConnectorStyle::straight,
                                             AutoLayoutDirection::topDown);
    EXPECT_EQ(same.points, (std::vector<Point2D>{{5, 5}, {5, 5}}));
}

TEST(ConnectorRouter, PathIsAnOpenPolyline) {
    EXPECT_TRUE(ConnectorRoute{}.painterPath().isEmpty());
    EXPECT_EQ((ConnectorRoute{{{3, 4}}}.painterPath().elementCount()), 1);
    const auto path = ConnectorRoute{{{100, 25}, {150, 25}, {150, 120}, {200, 120}}}.painterPath();
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(200, 120));
    EXPECT_NE(QPointF(path.elementAt(3)), QPointF(path.elementAt(0)));
    EXPECT_EQ(connectorStyleFromText("orthogonal"), ConnectorStyle::orthogonal);
    EXPECT_EQ(connectorStyleFromText("curved"), std::nullopt);
}

static_assert(!std::is_default_constructible_v<LayoutOptions> && !std::is_aggregate_v<LayoutOptions>);

// Each coded case list runs in its declared order and reads back from its own texts.
TEST(LayeredLayout, CaseListsInOrder) {
    std::vector<std::string_view> texte;
    for (auto d : allAutoLayoutDirections)
        texte.push_back(autoLayoutDirectionText(d));
    for (auto s : allConnectorStyles)
        texte.push_back(connectorStyleText(s));
    for (auto m : allRasterPaintModes)
        texte.push_back(rasterPaintModeText(m));
    EXPECT_EQ(texte, (std::vector<std::string_view>{"topDown", "leftRight", "straight", "orthogonal", "paint",
                                                    "erase"}));
}

} // namespace layered_layout_tests
