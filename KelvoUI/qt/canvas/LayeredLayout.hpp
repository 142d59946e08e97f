// Directed graphs placed in layers (longest path over Kahn's order), each layer centred against the
// longest one. Pure: no state, no reordering within a layer.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/qt/canvas/Point2D.hpp"

namespace kelvo::ui {

enum class AutoLayoutDirection { topDown, leftRight };
inline constexpr std::array<AutoLayoutDirection, 2> allAutoLayoutDirections{AutoLayoutDirection::topDown,
                                                                            AutoLayoutDirection::leftRight};

std::string_view autoLayoutDirectionText(AutoLayoutDirection direction);
// Exact text values only; anything else gives none.
std::optional<AutoLayoutDirection> autoLayoutDirectionFromText(std::string_view text);

struct LayoutSize {
    LayoutSize(double width, double height)
        : width(width)
        , height(height) {}

    double width;
    double height;

    bool operator==(const LayoutSize&) const = default;
};

struct LayoutNode {
    UUID id;
    LayoutSize size;

    bool operator==(const LayoutNode&) const = default;
};

struct LayoutEdge {
    UUID from;
    UUID to;

    bool operator==(const LayoutEdge&) const = default;
};

struct LayoutOptions {
    AutoLayoutDirection direction;
    double layerGap;
    double nodeGap;

    // Callers give all three: the layout sets no gaps or direction of its own.
    LayoutOptions(AutoLayoutDirection direction, double layerGap, double nodeGap)
        : direction(direction)
        , layerGap(layerGap)
        , nodeGap(nodeGap) {}

    bool operator==(const LayoutOptions&) const = default;
};

// Top-left corners (smallest x and y, y growing downward) by node id.
struct LayoutResult {
    std::unordered_map<UUID, Point2D> positions;

    std::optional<Point2D> position(const UUID& id) const;
    bool operator==(const LayoutResult&) const = default;
};

namespace LayeredLayout {

// Every node gets a position; edges naming an unknown id are dropped. Node ids must be unique.
LayoutResult layout(const std::vector<LayoutNode>& nodes, const std::vector<LayoutEdge>& edges,
                    const LayoutOptions& options);

} // namespace LayeredLayout

} // namespace kelvo::ui
