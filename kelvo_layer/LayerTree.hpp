// The layers of a layered document: one root group, each layer with its flags, opacity, blend mode,
// transform, the content object it shows and its children.
#pragma once

#include "kelvo_geometry/Path.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvo_layer {

// The order is the order of the JSON names.
enum class BlendMode { Normal, Multiply, Screen, Overlay, Darken, Lighten };

struct EmptyContent {};
struct GroupContent {};
struct VectorObject {
    std::string object_id;
};
struct PixelObject {
    std::string object_id;
};
struct TextObject {
    std::string object_id;
};

using LayerContent = std::variant<EmptyContent, GroupContent, VectorObject, PixelObject, TextObject>;

// A random version-4 UUID, lower case, 36 characters.
std::string new_layer_uuid();

struct Layer {
    std::string id;
    std::string name;
    bool visible;
    bool locked;
    double opacity;
    BlendMode blend_mode;
    kelvo_geometry::Transform transform;
    LayerContent content;
    // Stored and written with the tree, never resolved here.
    std::optional<std::string> mask;
    std::vector<Layer> children;

    // Every field given; `make` holds the values of a new layer.
    Layer(std::string id, std::string name, bool visible, bool locked, double opacity, BlendMode blend_mode,
          kelvo_geometry::Transform transform, LayerContent content, std::optional<std::string> mask,
          std::vector<Layer> children);

    // A fresh id on every call.
    static Layer make(std::string name);
    static Layer group(std::string name);
    Layer with_content(LayerContent c) &&;

    // First match in pre-order, the layer itself first.
    const Layer* find(std::string_view layer_id) const;
    Layer* find_mut(std::string_view layer_id);
    std::size_t count() const;
    // Turns this layer into a group (dropping any object reference) and appends child.
    void add_child(Layer child);
};

struct LayerTree {
    Layer root = Layer::group("Root");

    std::vector<const Layer*> all_layers() const;
    static void collect_layers(const Layer& layer, std::vector<const Layer*>& out);
    const Layer* find(std::string_view layer_id) const { return root.find(layer_id); }
    Layer* find_mut(std::string_view layer_id) { return root.find_mut(layer_id); }
    // Without a parent id (or with the root's) under the root; an unknown parent drops the layer.
    void add_layer(Layer layer, const std::optional<std::string>& parent_id);
};

} // namespace kelvo_layer
