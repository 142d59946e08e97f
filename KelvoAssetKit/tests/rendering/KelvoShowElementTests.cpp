// Element trees from JSON: which values make an element, which children stay, the typed accessors and the
// point list syntax.
#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoAssetKit/rendering/KelvoShowRenderOptionen.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;

// An element is made from its kind, its members and its children, or parsed.
static_assert(!std::is_default_constructible_v<KelvoShowElement>);

namespace {

// The text goes through the pointer form of parse, the one that also accepts null.
std::optional<KelvoShowElement> ausText(std::string_view text) {
    const json::JSONValue wert = json::JSONValue::parse(text);
    return KelvoShowElement::parse(&wert);
}

} // namespace

TEST(KelvoShowElement, OnlyObjectsWithATypeStringAreElements) {
    // Null, an array around a valid element, an object without a type and a type that is a number
    // all give no element instead of an error.
    EXPECT_FALSE(KelvoShowElement::parse(nullptr));
    EXPECT_FALSE(ausText(R"([{"type": "rect"}])"));
    EXPECT_FALSE(ausText(R"({"width": 3})"));
    EXPECT_FALSE(ausText(R"({"type": 5})"));
    const std::optional<KelvoShowElement> e =
        ausText(R"({"type": "group", "id": "g", "children": [{"type": "rect"}, 5, {"x": 1}, {"type": 2}]})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, "group");
    // Three of the four entries are dropped without spoiling the parent: 5 is no object, one
    // object has no type and the last has a number as its type.
    ASSERT_EQ(e->children.size(), 1u);
    EXPECT_EQ(e->children[0].type, "rect");
    // The type stays readable as a member, whereas the children are taken out of the properties
    // and live in the list alone.
    EXPECT_EQ(e->string("type"), "group");
    EXPECT_FALSE(e->properties.contains("children"));
    EXPECT_EQ(e->string("id"), "g");

    // Children given as a single object count as no children, even though that object would be a
    // valid element, and the key is still removed from the properties.
    const std::optional<KelvoShowElement> ohneListe =
        ausText(R"({"type": "rect", "children": {"type": "rect"}})");
    ASSERT_TRUE(ohneListe);
    EXPECT_TRUE(ohneListe->children.empty());
    EXPECT_FALSE(ohneListe->properties.contains("children"));
}

TEST(KelvoShowElement, AccessorsReadOnlyTheirType) {
    const std::optional<KelvoShowElement> e = ausText(
        R"({"type": "t", "n": 12, "f": 0.5, "s": "12", "b": true, "o": {"a": 1}, "gross": 1e999, "null": null})");
    ASSERT_TRUE(e);
    // Integers and fractions come through the same accessor as double.
    EXPECT_EQ(e->number("n"), 12.0);
    EXPECT_EQ(e->number("f"), 0.5);
    // Nothing is converted between types: 12 is no string, and the string "12" is no number.
    EXPECT_FALSE(e->string("n"));
    EXPECT_FALSE(e->number("s"));
    // The value itself is compared, since an optional that holds false would also pass as present.
    EXPECT_EQ(e->boolean("b"), true);
    EXPECT_FALSE(e->boolean("n"));
    EXPECT_FALSE(e->boolean("s"));
    ASSERT_NE(e->object("o"), nullptr);
    EXPECT_EQ(e->object("s"), nullptr);
    // A missing key and an explicit null look the same to the caller.
    EXPECT_FALSE(e->number("fehlt"));
    EXPECT_FALSE(e->number("null"));
    // A number beyond the double range would put infinities into the geometry.
    EXPECT_FALSE(e->number("gross"));
}

TEST(KelvoShowElement, PointLists) {
    struct Fall {
        const char* text;
        std::vector<KelvoShowPunkt> punkte;
    };
    // Whitespace separates the points and commas separate the numbers, so "10, 20" falls into two
    // pieces of one number each and both are dropped. Empty parts between commas are skipped,
    // which makes "1,,2" the point (1, 2). A piece needs exactly two finite decimal numbers;
    // "1,2,3", "0x1,2" and "1,2a" vanish while valid neighbours stay.
    const Fall faelle[] = {
        {"10,20 30,40", {{10, 20}, {30, 40}}},
        {"10, 20 30,40", {{30, 40}}},
        {"1,2,3 4,5", {{4, 5}}},
        {"  5,6  ", {{5, 6}}},
        {"-1.5e1,+2 .5,3. 1,,2", {{-15, 2}, {0.5, 3}, {1, 2}}},
        {"inf,1 nan,2 1e999,3 0x1,2 1,2a", {}},
        {"", {}},
    };
    for (const Fall& f : faelle) {
        json::JSONObject o{{"type", "polygon"}, {"points", f.text}};
        const std::optional<KelvoShowElement> e = KelvoShowElement::parse(json::JSONValue(o));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->points("points"), f.punkte) << f.text;
    }
    // A member of the wrong type yields an empty list, like an empty text.
    const std::optional<KelvoShowElement> zahl = ausText(R"({"type": "polygon", "points": 5})");
    EXPECT_TRUE(zahl->points("points").empty());
}

// The renderer's options are made with all four values at once; none of them has a stand-in.
TEST(KelvoShowRenderOptionen, TakesAllFourValues) {
    static_assert(!std::is_default_constructible_v<KelvoShowRenderOptionen>);
    // The order is size, background, scale and image lookup. The lambda returns a plain string,
    // which the lookup's own return type wraps in an optional.
    const KelvoShowRenderOptionen o(64, {0, 0, 0, 1}, 2, [](const std::string&) { return std::string("x"); });
    EXPECT_EQ(o.groesse, 64);
    EXPECT_EQ(o.skalierung, 2);
    EXPECT_EQ(o.bildLager("a"), std::optional<std::string>("x"));
}
