// Lines joining two boxes: straight centre to centre, or three axis-parallel segments from the
// source's side facing the flow to the target's opposite side. No obstacle avoidance.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <QPainterPath>

#include "KelvoUI/qt/canvas/LayeredLayout.hpp"
#include "KelvoUI/qt/canvas/Point2D.hpp"

namespace kelvo::ui {

enum class ConnectorStyle { straight, orthogonal };
inline constexpr std::array<ConnectorStyle, 2> allConnectorStyles{ConnectorStyle::straight,
                                                                  ConnectorStyle::orthogonal};

std::string_view connectorStyleText(ConnectorStyle style);
std::optional<ConnectorStyle> connectorStyleFromText(std::string_view text);

// Origin and size; a negative width or height is flipped before routing.
struct ConnectorBox {
    ConnectorBox(double x, double y, double width, double height)
        : x(x)
        , y(y)
        , width(width)
        , height(height) {}

    double x;
    double y;
    double width;
    double height;

    bool operator==(const ConnectorBox&) const = default;
};

struct ConnectorRoute {
    std::vector<Point2D> points;

    // Open polyline through the points; empty for none, a lone move for one.
    QPainterPath painterPath() const;
    bool operator==(const ConnectorRoute&) const = default;
};

namespace ConnectorRouter {

// Two points for straight, always four for orthogonal (collinear ones are kept).
ConnectorRoute route(const ConnectorBox& from, const ConnectorBox& to, ConnectorStyle style,
                     AutoLayoutDirection direction);

} // namespace ConnectorRouter

} // namespace kelvo::ui
