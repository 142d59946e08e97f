/*
 * Creates layers and walks the tree they form. A layer holds its children by value in a vector, so
 * moving a layer takes its whole subtree along. Searches, counts and listings go depth-first,
 * parent before children. The pointers they return point into those vectors, so adding a layer may
 * invalidate them.
 */
#include "kelvo_layer/LayerTree.hpp"

#include <array>
#include <cstdint>
#include <random>
#include <utility>

namespace kelvo_layer {

std::string new_layer_uuid() {
    // One engine per thread, seeded on that thread's first call, so no lock is needed.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 16; i += 8) {
        std::uint64_t word = engine();
        for (std::size_t k = 0; k < 8; ++k) {
            // Each 64-bit draw fills eight bytes, lowest byte first.
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    // Fixes the version and variant bits and leaves the rest random: 0xF7 becomes 0x47 here, and
    // 0xC5 becomes 0x85 in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Four dashes and 32 digits give the 36 characters reserved above.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

Layer::Layer(std::string id, std::string name, bool visible, bool locked, double opacity,
             BlendMode blend_mode, kelvo_geometry::Transform transform, LayerContent content,
             std::optional<std::string> mask, std::vector<Layer> children)
    : id(std::move(id))
    , name(std::move(name))
    , visible(visible)
    , locked(locked)
    , opacity(opacity)
    , blend_mode(blend_mode)
    , transform(transform)
    , content(std::move(content))
    , mask(std::move(mask))
    , children(std::move(children)) {}

Layer Layer::make(std::string name) {
    return Layer(new_layer_uuid(), std::move(name), true, false, 1.0, BlendMode::Normal,
                 kelvo_geometry::Transform{1, 0, 0, 1, 0, 0}, EmptyContent{}, std::nullopt, {});
}

Layer Layer::group(std::string name) {
    return make(std::move(name)).with_content(GroupContent{});
}

// Callable only on an rvalue, so a layer is moved through the chain and its children are not
// copied.
Layer Layer::with_content(LayerContent c) && {
    content = std::move(c);
    return std::move(*this);
}

const Layer* Layer::find(std::string_view layer_id) const {
    if (id == layer_id) {
        return this;
    }
    for (const Layer& child : children) {
        if (const Layer* hit = child.find(layer_id)) {
            return hit;
        }
    }
    return nullptr;
}

Layer* Layer::find_mut(std::string_view layer_id) {
    // The cast is sound because this object is non-const here; both lookups thus share one search.
    return const_cast<Layer*>(std::as_const(*this).find(layer_id));
}

std::size_t Layer::count() const {
    std::size_t n = 1;
    for (const Layer& child : children) {
        n += child.count();
    }
    return n;
}

void Layer::add_child(Layer child) {
    if (!std::holds_alternative<GroupContent>(content)) {
        content = GroupContent{};
    }
    // The vector may reallocate, so earlier pointers to this layer's children no longer hold.
    children.push_back(std::move(child));
}

std::vector<const Layer*> LayerTree::all_layers() const {
    std::vector<const Layer*> out;
    collect_layers(root, out);
    return out;
}

void LayerTree::collect_layers(const Layer& layer, std::vector<const Layer*>& out) {
    out.push_back(&layer);
    for (const Layer& child : layer.children) {
        collect_layers(child, out);
    }
}

void LayerTree::add_layer(Layer layer, const std::optional<std::string>& parent_id) {
    // The layer was taken by value, so if no parent is found it is destroyed with its subtree on
    // return.
    Layer* parent = (!parent_id || *parent_id == root.id) ? &root : root.find_mut(*parent_id);
    if (parent != nullptr) {
        parent->add_child(std::move(layer));
    }
}

} // namespace kelvo_layer
