/*
 * Places a directed graph in two phases: layout() gives each node a layer number, then
 * placeLayers() turns layers and sizes into corner points. Numbering starts from nodes without
 * incoming edges and queues a child once its last incoming edge has been followed. Nodes are
 * handled by their index in the input, so input order decides the order within a layer.
 */
#include "KelvoUI/qt/canvas/LayeredLayout.hpp"

#include <algorithm>
#include <deque>

namespace kelvo::ui {

std::string_view autoLayoutDirectionText(AutoLayoutDirection direction) {
    return direction == AutoLayoutDirection::leftRight ? "leftRight" : "topDown";
}

std::optional<AutoLayoutDirection> autoLayoutDirectionFromText(std::string_view text) {
    if (text == "topDown") return AutoLayoutDirection::topDown;
    if (text == "leftRight") return AutoLayoutDirection::leftRight;
    return std::nullopt;
}

std::optional<Point2D> LayoutResult::position(const UUID& id) const {
    const auto it = positions.find(id);
    if (it == positions.end()) return std::nullopt;
    return it->second;
}

namespace {

// Top-down placement; left-right is the same with the axes exchanged, so one routine serves both.
std::unordered_map<UUID, Point2D> placeLayers(const std::vector<std::vector<size_t>>& layers,
                                              const std::vector<LayoutNode>& nodes,
                                              const LayoutOptions& options) {
    const bool across = options.direction == AutoLayoutDirection::leftRight;
    auto along = [&](size_t i) { return across ? nodes[i].size.height : nodes[i].size.width; };
    auto thick = [&](size_t i) { return across ? nodes[i].size.width : nodes[i].size.height; };

    std::vector<double> lengths;
    double longest = 0;
    for (const auto& layer : layers) {
        double length = 0;
        for (size_t i : layer)
            length += along(i);
        // A cycle can leave a layer empty; without this check size() - 1 would wrap to a huge
        // unsigned number.
        if (!layer.empty()) length += options.nodeGap * static_cast<double>(layer.size() - 1);
        lengths.push_back(length);
        longest = std::max(longest, length);
    }

    std::unordered_map<UUID, Point2D> positions;
    double depth = 0;
    for (size_t l = 0; l < layers.size(); ++l) {
        // Centres the layer: with a nodeGap of 20, nodes 100 and 60 wide make a length of 180, so
        // a layer holding a single node 100 wide starts at (180 - 100) / 2 = 40.
        double offset = (longest - lengths[l]) / 2;
        double thickness = 0;
        for (size_t i : layers[l]) {
            positions.insert_or_assign(nodes[i].id, across ? Point2D{depth, offset} : Point2D{offset, depth});
            offset += along(i) + options.nodeGap;
            thickness = std::max(thickness, thick(i));
        }
        // The thickest node sets the step to the next layer; thinner ones share its starting edge
        // and are not centred in depth.
        depth += thickness + options.layerGap;
    }
    return positions;
}

} // namespace

LayoutResult LayeredLayout::layout(const std::vector<LayoutNode>& nodes, const std::vector<LayoutEdge>& edges,
                                   const LayoutOptions& options) {
    if (nodes.empty()) return {};
    std::unordered_map<UUID, size_t> index;
    for (size_t i = 0; i < nodes.size(); ++i)
        index.emplace(nodes[i].id, i);

    std::vector<std::vector<size_t>> children(nodes.size());
    std::vector<size_t> inDegree(nodes.size(), 0);
    for (const auto& edge : edges) {
        const auto from = index.find(edge.from);
        const auto to = index.find(edge.to);
        if (from == index.end() || to == index.end()) continue;
        // A repeated edge enters both the child list and the count, so the count still reaches 0
        // once every copy has been followed.
        children[from->second].push_back(to->second);
        ++inDegree[to->second];
    }

    std::vector<std::optional<size_t>> layer(nodes.size());
    std::deque<size_t> queue;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (inDegree[i] == 0) queue.push_back(i);
    // With an incoming edge on every node there is no natural start, so the first input node is
    // made the root.
    if (queue.empty()) queue.push_back(0);
    for (size_t i : queue)
        layer[i] = 0;

    while (!queue.empty()) {
        const size_t id = queue.front();
        queue.pop_front();
        const size_t p = layer[id].value_or(0);
        for (size_t child : children[id]) {
            // The larger value wins: a child with parents on layers 0 and 2 ends on 3. Without
            // cycles a child is queued only after its last parent, so its layer is final before it
            // is passed on.
            layer[child] = std::max(layer[child].value_or(0), p + 1);
            // A count already at 0 (the forced root of a cycle, queued twice) is not queued again.
            if (inDegree[child] > 0 && --inDegree[child] == 0) queue.push_back(child);
        }
    }

    size_t highest = 0;
    for (const auto& l : layer)
        if (l) highest = std::max(highest, *l);
    // Nodes that were not reached, such as a cycle beside a rooted part, get a fresh layer each in
    // input order: with highest at 2, two of them get 3 and 4. Raising highest along the way makes
    // the layer list below long enough.
    for (auto& l : layer)
        if (!l) l = ++highest;

    std::vector<std::vector<size_t>> layers(highest + 1);
    for (size_t i = 0; i < nodes.size(); ++i)
        layers[*layer[i]].push_back(i);
    return {placeLayers(layers, nodes, options)};
}

} // namespace kelvo::ui
