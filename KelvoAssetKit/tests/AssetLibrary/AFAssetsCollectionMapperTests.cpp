// Mapping imported ".afassets" collections to tags, assets and a manual collection.
#include "KelvoAssetKit/AssetLibrary/AFAssetsCollectionMapper.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/thumbnails/AFAssetsPreviewRenderer.hpp"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;

// What a reader hands over is made with every field.
static_assert(!std::is_default_constructible_v<AFImportedCollection>);
static_assert(!std::is_default_constructible_v<AFImportedCollection::Counts>);
static_assert(!std::is_default_constructible_v<AFImportedAsset>);
static_assert(!std::is_default_constructible_v<AFImportedNode>);
static_assert(!std::is_default_constructible_v<AFImportedColor>);
static_assert(!std::is_default_constructible_v<AFCurveGeometrie>);
static_assert(!std::is_default_constructible_v<AFCurvePunkt>);

namespace {

// The origin is fixed at (10, 20), away from zero, so a transform that scales or turns the
// rectangle also moves it. An empty transform leaves it as it is.
AFImportedNode rect(double w, double h, std::vector<double> transform = {},
                    AFImportedNode::Kind kind = AFImportedNode::Kind::rectangle) {
    return AFImportedNode("ShapeNode", kind, AFImportedRect{10, 20, w, h}, std::move(transform), std::nullopt,
                          std::nullopt, std::nullopt);
}

// Each call draws a new id, so two items with equal texts still differ.
AFImportedAsset item(std::string name, std::string category, AFImportedAsset::Kind kind,
                     std::vector<AFImportedNode> nodes = {}) {
    return {UUID::generate(), std::move(name), std::move(category), kind, std::move(nodes)};
}

// All points are equal and there is no rectangle, so the number of points is what sets one curve
// apart from another in the tests below.
AFImportedNode curve(size_t points) {
    return AFImportedNode({}, AFImportedNode::Kind::curve, std::nullopt, {}, std::nullopt, std::nullopt,
                          AFCurveGeometrie{std::vector<AFCurvePunkt>(points, AFCurvePunkt{1, 0, 0}), true});
}

} // namespace

TEST(AFAssetsCollectionMapper, TagsAssetsAndCollection) {
    using K = AFImportedAsset::Kind;
    // Seven assets in five categories: "Bank" repeats "Sitzen", and "Sofa" repeats the category of
    // "Sessel" in its composed form. The bytes CC 88 are the combining diaeresis in UTF-8, placed
    // after a plain i. The zeros do not match the seven assets, yet one result per asset is
    // expected.
    const AFImportedCollection collection(
        "Möbel",
        {item("Stuhl", "Sitzen", K::plain, {rect(10, 10)}), item("Tisch", "Tische", K::curves),
         item("Bank", "Sitzen", K::plain), item("Hocker", "sitzen", K::plain),
         item("Sessel", "Si\xCC\x88tzen", K::plain), item("Leer", "", K::plain),
         item("Sofa", "Sïtzen", K::plain)},
        {0, 0, 0, 0, 0}, {});
    // Taken before the mapping, so that it is a lower bound for the creation times of the tags.
    const auto before = assetNow();
    const auto result = AFAssetsCollectionMapper::map(collection, "/daten/Sammlung.afassets");

    std::vector<std::string> tagNames;
    for (const auto& tag : result.tags) {
        tagNames.push_back(tag.name);
        EXPECT_EQ(tag.colorHex, "#007AFF");
        EXPECT_GE(tag.createdAt, before);
    }
    // Letter case counts; the composed and decomposed forms of "Sïtzen" are one category.
    EXPECT_EQ(tagNames, (std::vector<std::string>{"Sitzen", "Tische", "sitzen", "Si\xCC\x88tzen", ""}));

    // An assertion that ends the test, because the loop indexes both lists with the same i.
    ASSERT_EQ(result.assets.size(), collection.assets.size());
    for (size_t i = 0; i < result.assets.size(); ++i) {
        const auto& asset = result.assets[i];
        SCOPED_TRACE(asset.name);
        EXPECT_EQ(asset.name, collection.assets[i].name);
        EXPECT_NE(asset.id, collection.assets[i].id);
        // The asset keeps its own category text: "Sofa" carries the composed form although the tag
        // it shares is spelled decomposed, and "Leer" carries one empty tag, not none.
        EXPECT_EQ(asset.tags, std::vector<std::string>{collection.assets[i].category});
        EXPECT_EQ(asset.url, "/daten/Sammlung.afassets");
        EXPECT_EQ(asset.source, AssetSource::local);
        EXPECT_EQ(asset.syncStatus, AssetSyncStatus::local);
        AssetMetadata expected;
        expected.format = "afassets";
        EXPECT_EQ(asset.metadata, expected); // no preview flag yet: the library import sets it
        EXPECT_FALSE(asset.clientID || asset.projectID || asset.lastSyncedAt || asset.contentHash);
        EXPECT_EQ(asset.createdAt, asset.modifiedAt);
        // The collection lists the new ids in the order of the assets, not the ids of the imported
        // items.
        EXPECT_EQ(result.collection.assetIDs[i], asset.id);
    }
    EXPECT_EQ(result.assets[0].type, AssetType::vector);
    EXPECT_EQ(result.assets[1].type, AssetType::template_);
    EXPECT_EQ(result.collection.name, "Möbel");
    EXPECT_FALSE(result.collection.filter);

    // Mapping the same input twice gives new ids throughout, so ids cannot be used to recognise a
    // collection imported before.
    const auto again = AFAssetsCollectionMapper::map(collection, "/daten/Sammlung.afassets");
    EXPECT_NE(again.collection.id, result.collection.id);
    EXPECT_NE(again.tags[0].id, result.tags[0].id);
    EXPECT_NE(again.assets[0].id, result.assets[0].id);
}

TEST(AFAssetsCollectionMapper, CollectionName) {
    // Without a name of its own the collection takes the file name less its last extension:
    // "Bad.v2.afassets" gives "Bad.v2", and a slash at the end is ignored.
    AFImportedCollection empty("", {}, {0, 0, 0, 0, 0}, {});
    auto result = AFAssetsCollectionMapper::map(empty, "/x/Kueche.afassets");
    EXPECT_EQ(result.collection.name, "Kueche");
    EXPECT_TRUE(result.tags.empty() && result.assets.empty() && result.collection.assetIDs.empty());
    EXPECT_EQ(AFAssetsCollectionMapper::map(empty, "/x/Bad.v2.afassets").collection.name, "Bad.v2");
    EXPECT_EQ(AFAssetsCollectionMapper::map(empty, "/x/Flur.afassets/").collection.name, "Flur");
    // Only an empty name falls back to the file name; a single space counts as a name and is kept.
    empty.collectionName = " ";
    EXPECT_EQ(AFAssetsCollectionMapper::map(empty, "/x/Kueche.afassets").collection.name, " ");
}

TEST(AFAssetsPreviewRenderer, ZeichnetInhalt) {
    using K = AFImportedAsset::Kind;
    using N = AFImportedNode::Kind;
    // The expected results fit a transform of two rows, x' = t0*x + t1*y + t2 and y' = t3*x + t4*y
    // + t5, and any five numbers being left unapplied, since five zeros would flatten the square.
    // The two lines cover x 10 to 15 at y 20 and, moved by 100, x 110 at y 120 to 125, so together
    // they span 100 by 105. The square turned by 45° has corners at x -10, -5, -10 and -15 and y
    // 30, 35, 40 and 35, an extent of 10 by 10.
    const struct {
        const char* what;
        AFImportedAsset item;
        bool drawable;
    } cases[] = {
        {"plain rectangle", item("a", "", K::plain, {rect(5, 5)}), true},
        {"curves item without outline", item("a", "", K::curves, {rect(5, 5), curve(1)}), false},
        {"curves item with outline", item("a", "", K::curves, {curve(2)}), true},
        {"outline wins for plain too", item("a", "", K::plain, {curve(2)}), true},
        {"no nodes", item("a", "", K::plain), false},
        {"zero width", item("a", "", K::plain, {rect(0, 5)}), false},
        {"negative size counts by its extent", item("a", "", K::plain, {rect(-5, -5)}), true},
        {"group nodes do not count", item("a", "", K::plain, {rect(5, 5, {}, N::group)}), false},
        {"ellipse", item("a", "", K::plain, {rect(5, 5, {}, N::ellipse)}), true},
        {"two lines unite to an area",
         item("a", "", K::plain, {rect(5, 0, {}, N::text), rect(0, 5, {1, 0, 100, 0, 1, 100}, N::text)}),
         true},
        {"transform flattens to a line", item("a", "", K::plain, {rect(5, 5, {1, 0, 0, 0, 0, 3})}), false},
        {"five numbers are the identity", item("a", "", K::plain, {rect(5, 5, {0, 0, 0, 0, 0})}), true},
        {"rotation keeps the area", item("a", "", K::plain, {rect(5, 5, {0, -1, 0, 1, 0, 0})}), true},
        // Its two opposite corners land above one another; the other two give the width.
        {"a square turned by 45° keeps its area", item("a", "", K::plain, {rect(5, 5, {1, -1, 0, 1, 1, 0})}),
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AFAssetsPreviewRenderer::zeichnetInhalt(c.item), c.drawable) << c.what;
}

// Follows one collection from the mapper through the import into a real store, where the preview
// flag that mapping leaves unset is filled in.
TEST(AFAssetsCollectionMapper, FeedsTheLibraryImport) {
    using K = AFImportedAsset::Kind;
    const AFImportedCollection collection(
        "", {item("Stuhl", "Sitzen", K::plain, {rect(10, 10)}), item("Tisch", "Tische", K::curves)},
        {0, 0, 0, 0, 0}, {});
    // One flag per asset, in asset order: the chair has a 10 by 10 rectangle, the table has no
    // nodes.
    const auto inhalt = AFAssetsCollectionMapper::inhalt(collection, "/x/Moebel.afassets");
    EXPECT_EQ(inhalt.zeichnetInhalt, (std::vector<bool>{true, false}));

    // Declared before the store, so that the store is destroyed first, while the folder object
    // still exists.
    kelvo::assets::testing::TestFolder folder;
    AssetStore store(folder / "KelvoAssetKit.sqlite");
    const auto outcome = AFAssetsLibraryImport::importiere(inhalt, "/x/Moebel.afassets", store, false);
    // Checked first because std::get throws when the variant holds another outcome.
    ASSERT_TRUE(std::holds_alternative<AFAssetsLibraryImport::Ergebnis>(outcome));
    const auto& ergebnis = std::get<AFAssetsLibraryImport::Ergebnis>(outcome);
    EXPECT_EQ(ergebnis.sammlung, "Moebel");
    // Both assets are counted as imported; the one that cannot be drawn is missing only from the
    // next number.
    EXPECT_EQ(ergebnis.assets, 2);
    EXPECT_EQ(ergebnis.zeichnbar, 1);
    // The lookup works because the import stores the asset under the id the mapper gave it.
    const auto stored = store.asset(inhalt.assets[0].id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->metadata.afassetsPreviewDrawn, true);
    EXPECT_EQ(stored->metadata.format, "afassets");
    EXPECT_EQ(store.allTags().size(), 2u);
}
