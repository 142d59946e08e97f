/*
 * Decides whether an item has something to draw, first by looking for a usable curve in its nodes
 * and then, for plain items, by gathering node rectangles in a Box and testing its extent.
 */
#include "KelvoAssetKit/AFAssetsPreviewRenderer.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace kelvo::assets::AFAssetsPreviewRenderer {

namespace {

// Starts inside out, so the first add sets all four sides. Without any add the extent is minus
// infinity, which fails the test for a positive size.
struct Box {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

// The node's rectangle through its transform is the box around the four transformed corners.
void addNode(Box& box, const AFImportedRect& rect, const std::vector<double>& t) {
    // All four corners are needed, since a rotation can make any of them the outermost: 10 × 20 at
    // the origin, turned by 90 degrees, spans x from -20 to 0 and y from 0 to 10.
    const std::array<std::array<double, 2>, 4> corners{{{rect.x, rect.y},
                                                        {rect.x + rect.width, rect.y},
                                                        {rect.x, rect.y + rect.height},
                                                        {rect.x + rect.width, rect.y + rect.height}}};
    for (const auto& [x, y] : corners) {
        if (t.size() == 6)
            box.add(t[0] * x + t[1] * y + t[2], t[3] * x + t[4] * y + t[5]);
        else
            box.add(x, y);
    }
}

} // namespace

bool zeichnetInhalt(const AFImportedAsset& item) {
    for (const auto& node : item.nodes)
        if (node.kurve && node.kurve->punkte.size() >= 2) return true;
    if (item.kind != AFImportedAsset::Kind::plain) return false;
    Box box;
    for (const auto& node : item.nodes) {
        using K = AFImportedNode::Kind;
        if (!node.bounds || (node.kind != K::rectangle && node.kind != K::ellipse && node.kind != K::text))
            continue;
        addNode(box, *node.bounds, node.transform);
    }
    // Judges the union, not single nodes: two flat 10 × 0 rectangles at y = 0 and y = 5 together
    // count as content.
    return box.maxX - box.minX > 0 && box.maxY - box.minY > 0;
}

} // namespace kelvo::assets::AFAssetsPreviewRenderer
