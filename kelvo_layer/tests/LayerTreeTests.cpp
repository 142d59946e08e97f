/*
 * Checks the defaults, ids, insertion and lookup of the layer tree. Each test builds its own
 * layers and shares nothing with the others. Ids are random, so a test either copies one before
 * its layer is moved away or overwrites it with a fixed text.
 */
#include "kelvo_layer/LayerTree.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <type_traits>

namespace kelvo_layer {
namespace {

// A layer comes from `make`, `group` or the reader; the parent of an added layer is always named.
static_assert(!std::is_default_constructible_v<Layer>);
static_assert(!std::is_invocable_v<decltype(&LayerTree::add_layer), LayerTree&, Layer>);

// Names in pre-order, so a single comparison covers the order of the whole tree.
std::vector<std::string> names_of(const LayerTree& tree) {
    std::vector<std::string> names;
    for (const Layer* layer : tree.all_layers()) {
        names.push_back(layer->name);
    }
    return names;
}

TEST(LayerTree, NewTreeHoldsOnlyTheRootGroupWithDefaults) {
    LayerTree tree;
    ASSERT_EQ(tree.all_layers().size(), 1U);
    const Layer& root = tree.root;
    EXPECT_EQ(root.name, "Root");
    EXPECT_TRUE(std::holds_alternative<GroupContent>(root.content));
    EXPECT_TRUE(root.visible);
    EXPECT_FALSE(root.locked);
    EXPECT_EQ(root.opacity, 1.0);
    EXPECT_EQ(root.blend_mode, BlendMode::Normal);
    EXPECT_EQ(root.transform.a, 1.0);
    EXPECT_EQ(root.transform.d, 1.0);
    EXPECT_EQ(root.transform.b + root.transform.c + root.transform.tx + root.transform.ty, 0.0);
    EXPECT_FALSE(root.mask);
    EXPECT_EQ(root.count(), 1U);
}

TEST(LayerTree, IdsAreFreshLowerCaseVersion4) {
    Layer a = Layer::make("Same");
    Layer b = Layer::make("Same");
    EXPECT_NE(a.id, b.id);
    // The 4 is the version digit and [89ab] the variant; regex_match spans the whole string, so
    // the length is checked too.
    std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a.id, form)) << a.id;
}

TEST(LayerTree, AddChildTurnsAnObjectLayerIntoAGroup) {
    Layer shape = Layer::make("Shape").with_content(VectorObject{"obj-1"});
    shape.add_child(Layer::make("Inner"));
    EXPECT_TRUE(std::holds_alternative<GroupContent>(shape.content));
    // The layer itself plus the new child.
    EXPECT_EQ(shape.count(), 2U);
}

TEST(LayerTree, AddLayerFindsItsParentOrDropsTheLayer) {
    LayerTree tree;
    Layer a = Layer::group("A");
    Layer a1 = Layer::group("A1");
    Layer a11 = Layer::make("A11");
    // Copied now, because a11 is moved from on the next line.
    std::string deep = a11.id;
    a1.add_child(std::move(a11));
    // Built from the inside out, since add_child takes over the layer as it is at that moment.
    a.add_child(std::move(a1));
    tree.add_layer(std::move(a), std::nullopt);
    // Naming the root's id must act like giving no parent at all.
    tree.add_layer(Layer::make("B"), tree.root.id);
    EXPECT_EQ(names_of(tree), (std::vector<std::string>{"Root", "A", "A1", "A11", "B"}));

    // A11 is a plain layer three levels down; receiving a child makes it a group.
    tree.add_layer(Layer::make("Deep"), deep);
    EXPECT_EQ(tree.find(deep)->children.at(0).name, "Deep");
    EXPECT_TRUE(std::holds_alternative<GroupContent>(tree.find(deep)->content));

    tree.add_layer(Layer::make("Lost"), std::string("no-such-id"));
    // Root, A, A1, A11, B and Deep; the layer with the unknown parent is not among them.
    EXPECT_EQ(tree.root.count(), 6U);
}

TEST(LayerTree, FindReturnsTheFirstMatchInPreOrder) {
    LayerTree tree;
    EXPECT_EQ(tree.find(tree.root.id), &tree.root);
    Layer first = Layer::group("First");
    Layer hidden = Layer::make("DeepTwin");
    hidden.id = "twin";
    first.add_child(std::move(hidden));
    Layer second = Layer::make("Twin");
    second.id = "twin";
    tree.add_layer(std::move(first), std::nullopt);
    tree.add_layer(std::move(second), std::nullopt);
    ASSERT_NE(tree.find("twin"), nullptr);
    // The nested twin wins because First precedes Second; a breadth-first search would return
    // "Twin".
    EXPECT_EQ(tree.find("twin")->name, "DeepTwin");
    tree.find_mut("twin")->name = "Renamed";
    EXPECT_EQ(tree.root.children[0].children[0].name, "Renamed");
    // Ids are compared exactly, including case.
    EXPECT_EQ(tree.find("TWIN"), nullptr);
}

} // namespace
} // namespace kelvo_layer
