/*
 * Computes the points of a connector from the two boxes alone and turns them into a painter path
 * on request. Boxes are first brought to ordered edges, so the routing can rely on minimum and
 * maximum.
 */
#include "KelvoUI/qt/canvas/ConnectorRouter.hpp"

#include <algorithm>

namespace kelvo::ui {

std::string_view connectorStyleText(ConnectorStyle style) {
    return style == ConnectorStyle::orthogonal ? "orthogonal" : "straight";
}

std::optional<ConnectorStyle> connectorStyleFromText(std::string_view text) {
    if (text == "straight") return ConnectorStyle::straight;
    if (text == "orthogonal") return ConnectorStyle::orthogonal;
    return std::nullopt;
}

QPainterPath ConnectorRoute::painterPath() const {
    QPainterPath path;
    // front() on an empty vector is undefined, hence the early return.
    if (points.empty()) return path;
    path.moveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    return path;
}

namespace {

struct Extent {
    double minX, midX, maxX, minY, midY, maxY;
};

// A box at x 100 with width -40 gives 60, 80 and 100 for minimum, middle and maximum.
Extent extent(const ConnectorBox& box) {
    const double x0 = std::min(box.x, box.x + box.width), x1 = std::max(box.x, box.x + box.width);
    const double y0 = std::min(box.y, box.y + box.height), y1 = std::max(box.y, box.y + box.height);
    return {x0, (x0 + x1) / 2, x1, y0, (y0 + y1) / 2, y1};
}

} // namespace

ConnectorRoute ConnectorRouter::route(const ConnectorBox& from, const ConnectorBox& to, ConnectorStyle style,
                                      AutoLayoutDirection direction) {
    const Extent a = extent(from), b = extent(to);
    if (style == ConnectorStyle::straight) return {{{a.midX, a.midY}, {b.midX, b.midY}}};
    if (direction == AutoLayoutDirection::leftRight) {
        const Point2D s{a.maxX, a.midY}, e{b.minX, b.midY};
        // The bend lies halfway between the two sides: from (100, 50) to (200, 150) the route
        // passes (150, 50) and (150, 150).
        const double m = (s.x + e.x) / 2;
        return {{s, {m, s.y}, {m, e.y}, e}};
    }
    // Any other direction leaves at the source's maximum y and enters at the target's minimum y,
    // with the bend halfway in y.
    const Point2D s{a.midX, a.maxY}, e{b.midX, b.minY};
    const double m = (s.y + e.y) / 2;
    return {{s, {s.x, m}, {e.x, m}, e}};
}

} // namespace kelvo::ui
