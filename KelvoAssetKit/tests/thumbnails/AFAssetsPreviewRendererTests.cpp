/*
 * Builds small imported assets in memory, has them rendered and checks single pixels of the
 * picture against positions worked out by hand. The helpers knoten and element make a node and
 * wrap nodes into an asset; curve points and texts are set on the node afterwards, before it is
 * wrapped. Most cases then go through thumbnail, while inhaltsBox and zeichnetInhalt are also
 * asked directly for the content box and for whether there is content to draw. The tests share
 * nothing but a constant colour, so they can run in any order.
 */
#include "KelvoAssetKit/thumbnails/AFAssetsPreviewRenderer.hpp"

#include "KelvoAssetKit/tests/thumbnails/VorschauProbe.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo::assets {
namespace {

using testing::vnahe;
using testing::vpixel;
using K = AFImportedNode::Kind;

// Without further arguments the node has no fill and an empty transform.
AFImportedNode knoten(K kind, std::optional<AFImportedRect> bounds, std::optional<AFImportedColor> fill = {},
                      std::vector<double> transform = {}) {
    return AFImportedNode({}, kind, bounds, std::move(transform), fill, std::nullopt, std::nullopt);
}

// The asset kind matters for drawing: under the kind curves, a filled rectangle does not count as
// content.
AFImportedAsset element(std::vector<AFImportedNode> nodes,
                        AFImportedAsset::Kind kind = AFImportedAsset::Kind::plain) {
    return AFImportedAsset(UUID{}, "Stuhl", {}, kind, std::move(nodes));
}

// Channels run from 0 to 1, so this comes out as 255, 0, 0 in the picture.
const AFImportedColor rotFarbe{1, 0, 0, 1};

TEST(AFAssetsPreviewRenderer, ContentIsFittedWithAMarginOfSixPercentOfTheWidth) {
    const AFImportedAsset item = element({knoten(K::rectangle, AFImportedRect{0, 0, 10, 10}, rotFarbe)});
    // 256 px: 15.36 px on every side, so pixel 14 is paper and 16 is red.
    const auto quadrat = AFAssetsPreviewRenderer::thumbnail(item, {256, 256}, 1);
    ASSERT_TRUE(quadrat);
    // The far edge lies at 256 - 15.36 = 240.64, so 238 is red and 242 is paper. The probes stay
    // more than a pixel away from the edges, where smoothing could blend the colours.
    for (const auto& [x, y, farbig] : std::vector<std::tuple<int, int, bool>>{{13, 128, false},
                                                                              {17, 128, true},
                                                                              {238, 128, true},
                                                                              {242, 128, false},
                                                                              {128, 13, false},
                                                                              {128, 17, true},
                                                                              {128, 238, true},
                                                                              {128, 242, false}})
        EXPECT_EQ(vnahe(vpixel(*quadrat, x, y), 255, 0, 0, 20), farbig) << x << "," << y;
    testing::zurAnsicht(*quadrat, "karte-quadrat");
    // 400 × 100: the margin follows the width (24 px) on all sides; the content is 52 px high.
    const auto breit = AFAssetsPreviewRenderer::thumbnail(item, {200, 50}, 2);
    ASSERT_TRUE(breit);
    ASSERT_EQ(breit->width, 400u);
    // The 10 × 10 square is scaled by 5.2 to 52 px and centred: it covers x from 174 to 226 and y
    // from 24 to 76. Each pair of probes sits 2 px to either side of one of these edges.
    for (const auto& [x, y, farbig] : std::vector<std::tuple<int, int, bool>>{{200, 22, false},
                                                                              {200, 26, true},
                                                                              {200, 74, true},
                                                                              {200, 78, false},
                                                                              {172, 50, false},
                                                                              {176, 50, true},
                                                                              {224, 50, true},
                                                                              {228, 50, false}})
        EXPECT_EQ(vnahe(vpixel(*breit, x, y), 255, 0, 0, 20), farbig) << x << "," << y;
}

TEST(AFAssetsPreviewRenderer, ItemsAreReadWithYDownward) {
    AFImportedColor blau{0, 0, 1, 1};
    // The content is 10 × 10, so with a margin of 6 px the scale is 8.8. The rectangle covers 6 to
    // 50 and the ellipse 50 to 94 on both axes; with y upward the red would be at the bottom left.
    const AFImportedAsset item = element({knoten(K::rectangle, AFImportedRect{0, 0, 5, 5}, rotFarbe),
                                          knoten(K::ellipse, AFImportedRect{5, 5, 5, 5}, blau)});
    const auto bild = AFAssetsPreviewRenderer::thumbnail(item, {100, 100}, 1);
    ASSERT_TRUE(bild);
    EXPECT_TRUE(vnahe(vpixel(*bild, 20, 20), 255, 0, 0, 20));
    EXPECT_TRUE(vnahe(vpixel(*bild, 72, 72), 0, 0, 255, 20));
    // The ellipse leaves its box's corners free.
    EXPECT_TRUE(vnahe(vpixel(*bild, 53, 53), 255, 255, 255, 20));
}

TEST(AFAssetsPreviewRenderer, TheContentBoxTakesTransformsOfSixNumbersOnly) {
    const auto box = [](std::vector<double> t) {
        return AFAssetsPreviewRenderer::inhaltsBox(
            element({knoten(K::rectangle, AFImportedRect{0, 0, 10, 5}, {}, t)}));
    };
    // The six numbers are two rows: x becomes 2x + 1 and y becomes 2y + 1, which turns the 10 × 5
    // box at 0, 0 into 20 × 10 at 1, 1.
    EXPECT_EQ(box({2, 0, 1, 0, 2, 1}), (AFImportedRect{1, 1, 20, 10}));
    // A transform of another length is ignored and the node still counts with its plain bounds.
    EXPECT_EQ(box({1, 2, 3}), (AFImportedRect{0, 0, 10, 5}));
    // Curves add their transformed points; groups and other kinds nothing.
    AFImportedNode kurve = knoten(K::curve, std::nullopt, {}, {1, 0, 100, 0, 1, 0});
    // The second and third number of a point give x and y here. The transform adds 100 to x, so
    // the points span x from 100 to 105 and y from 0 to 30.
    kurve.kurve = AFCurveGeometrie{{{0, 0, 0}, {0, 5, 30}}, false};
    EXPECT_EQ(AFAssetsPreviewRenderer::inhaltsBox(
                  element({kurve, knoten(K::group, AFImportedRect{0, 0, 1000, 1000})})),
              (AFImportedRect{100, 0, 5, 30}));
}

TEST(AFAssetsPreviewRenderer, ItemsWithoutDrawableContentGetThePlaceholder) {
    const std::vector<AFImportedAsset> leer{
        // A curves item without a curve of two points, even with a rectangle.
        element({knoten(K::rectangle, AFImportedRect{0, 0, 10, 10}, rotFarbe)},
                AFImportedAsset::Kind::curves),
        // A text without bounds has no box.
        [] {
            AFImportedNode t = knoten(K::text, std::nullopt);
            t.text = "Hallo";
            return element({t});
        }(),
    };
    for (const AFImportedAsset& item : leer) {
        // This answer and the picture have to agree: where it is false, thumbnail still returns an
        // image, but one with the card.
        EXPECT_FALSE(AFAssetsPreviewRenderer::zeichnetInhalt(item));
        const auto bild = AFAssetsPreviewRenderer::thumbnail(item, {256, 256}, 1);
        ASSERT_TRUE(bild);
        // Card fill (white 0.96) inside the 8 % inset, paper outside, no red anywhere.
        EXPECT_TRUE(vnahe(vpixel(*bild, 128, 40), 245, 245, 245, 2));
        EXPECT_TRUE(vnahe(vpixel(*bild, 10, 128), 255, 255, 255, 1));
        // The count covers all 65536 pixels, so a single one close to red would fail it.
        EXPECT_EQ(testing::andersAls(*bild, 255, 0, 0, 60), 256 * 256);
        testing::zurAnsicht(*bild, "karte-platzhalter");
    }
}

TEST(AFAssetsPreviewRenderer, InvalidFillColoursFallBackToGrey) {
    // One value above the range, one below and one that is no number. Clamping 1.2 would give full
    // red and clamping -0.1 black, so the grey shows that the whole colour is replaced. NaN fails
    // every ordered comparison, so a range check has to be written so that it is refused too.
    for (const double falsch : {1.2, -0.1, std::nan("")}) {
        const AFImportedAsset item =
            element({knoten(K::rectangle, AFImportedRect{0, 0, 10, 10}, AFImportedColor{falsch, 0, 0, 1})});
        const auto bild = AFAssetsPreviewRenderer::thumbnail(item, {64, 64}, 1);
        ASSERT_TRUE(bild);
        EXPECT_TRUE(vnahe(vpixel(*bild, 32, 32), 230, 230, 230, 2)) << falsch;
    }
    // Curves with an invalid fill take white 0.75; texts black.
    AFImportedNode kurve = knoten(K::curve, std::nullopt, AFImportedColor{0, 2, 0, 1});
    // Four corners of a square, so the middle of the picture lies inside the filled area. White
    // 0.75 is 191 of 255.
    kurve.kurve = AFCurveGeometrie{{{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}}, true};
    const auto bild = AFAssetsPreviewRenderer::thumbnail(element({kurve}), {64, 64}, 1);
    ASSERT_TRUE(bild);
    EXPECT_TRUE(vnahe(vpixel(*bild, 32, 32), 191, 191, 191, 2));
}

TEST(AFAssetsPreviewRenderer, TextsAreDrawnUprightInTheirBox) {
    AFImportedNode text = knoten(K::text, AFImportedRect{0, 0, 100, 20});
    text.text = "Tür";
    // The frame makes the content 100 × 100. Without it the text box alone would be fitted and
    // centred, and the split into upper and lower rows below would no longer hold.
    AFImportedNode rahmen = knoten(K::rectangle, AFImportedRect{0, 0, 100, 100});
    const auto bild = AFAssetsPreviewRenderer::thumbnail(element({rahmen, text}), {256, 256}, 1);
    ASSERT_TRUE(bild);
    // The text box is the top fifth of the content; dark letters there, none in the lower half.
    int oben = 0, unten = 0;
    // The content starts at 15.36 and is about 225 px high, so its top fifth ends near y = 60.
    // Each dark pixel adds one to the upper or lower count; a text drawn upside down across the
    // content would land in the lower one.
    for (int y = 16; y < 240; ++y)
        for (int x = 16; x < 240; ++x)
            (y < 60 ? oben : unten) += vpixel(*bild, x, y).r < 100;
    EXPECT_GT(oben, 20);
    EXPECT_EQ(unten, 0);
    testing::zurAnsicht(*bild, "karte-text");
}

TEST(AFAssetsPreviewRenderer, NonPositiveSizesGiveNoImage) {
    // The item can be drawn, so the size or scale is the sole reason for no image. A zero width, a
    // negative height and a zero scale are each enough alone.
    const AFImportedAsset item = element({knoten(K::rectangle, AFImportedRect{0, 0, 1, 1})});
    EXPECT_FALSE(AFAssetsPreviewRenderer::thumbnail(item, {0, 256}, 1));
    EXPECT_FALSE(AFAssetsPreviewRenderer::thumbnail(item, {256, -1}, 1));
    EXPECT_FALSE(AFAssetsPreviewRenderer::thumbnail(item, {256, 256}, 0));
}

} // namespace
} // namespace kelvo::assets
