// Brush dabs, the integer blend, strokes as rows of dabs, snapshots, and straight-alpha PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "KelvoUI/qt/canvas/RasterSurface.hpp"

namespace raster_surface_tests {

using namespace kelvo::ui;

// A colour is made from its four channels, a surface from its size.
static_assert(!std::is_default_constructible_v<RasterColor>);
static_assert(!std::is_default_constructible_v<RasterSurface>);

namespace {

constexpr auto paint = RasterPaintMode::paint;
constexpr auto erase = RasterPaintMode::erase;
constexpr RasterColor schwarz{0, 0, 0, 255};

// A 1 × 1 surface holding one colour, laid with a hard full-strength dab.
RasterSurface einPixel(RasterColor farbe) {
    // The pixel's own centre is at distance 0, so full strength on a transparent pixel stores the
    // colour unchanged, alpha included.
    RasterSurface s(1, 1);
    s.dab({0.5, 0.5}, 0.5, 1, 1, farbe, paint);
    return s;
}

// Goes by alpha, so black paint counts as painted, while coverage so faint that it truncates to 0
// does not.
std::set<std::pair<int64_t, int64_t>> bemalt(const RasterSurface& s) {
    std::set<std::pair<int64_t, int64_t>> out;
    for (int64_t y = 0; y < s.height(); ++y)
        for (int64_t x = 0; x < s.width(); ++x)
            if (s.pixel(x, y).a != 0) out.insert({x, y});
    return out;
}

} // namespace

// Each case paints over a known pixel with a single dab at its centre, where the falloff is 1, so
// the coverage depends just on the opacity and, when painting, the colour's alpha.
TEST(RasterSurface, BlendsStraightColourInIntegers) {
    struct Fall {
        RasterColor unter;
        double alpha;
        RasterColor farbe;
        RasterPaintMode mode;
        RasterColor erwartet;
    };
    // Results are cut, not rounded: 0.5 · 255 = 127.5 gives 127. In the third case alpha is 128 +
    // 128 · 127 / 255 = 191.75, so 191, and the grey is 100 · 63.75 / 191.75 = 33.2, so 33. Half
    // erasing leaves 255 − 127 = 128. Erasing ignores the alpha of the colour passed in, and a
    // pixel erased to alpha 0 also loses its colour.
    const std::vector<Fall> faelle{
        {{0, 0, 0, 0}, 1, {200, 100, 50, 255}, paint, {200, 100, 50, 255}},
        {{0, 0, 0, 0}, 0.5, {200, 100, 50, 255}, paint, {200, 100, 50, 127}},
        {{100, 100, 100, 128}, 1, {0, 0, 0, 128}, paint, {33, 33, 33, 191}},
        {{10, 20, 30, 255}, 1, {0, 0, 0, 0}, erase, {0, 0, 0, 0}},
        {{10, 20, 30, 255}, 0.5, {0, 0, 0, 0}, erase, {10, 20, 30, 128}},
        // Painting a fully transparent colour leaves the pixel as it was.
        {{10, 20, 30, 200}, 1, {255, 255, 255, 0}, paint, {10, 20, 30, 200}},
    };
    for (const auto& f : faelle) {
        auto s = einPixel(f.unter);
        // Confirms the starting pixel first, so that a failure below points at the second dab.
        ASSERT_EQ(s.pixel(0, 0), f.unter);
        s.dab({0.5, 0.5}, 0.5, 1, f.alpha, f.farbe, f.mode);
        const auto p = s.pixel(0, 0);
        EXPECT_EQ(p, f.erwartet) << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
    }
}

TEST(RasterSurface, DabPaintsPixelCentresInsideTheRadius) {
    RasterSurface s(10, 10);
    // Centres one step away, diagonals included, are at most 1.41 from the middle, which gives 3 ×
    // 3 = 9 pixels. The next ones are at 2, and the radius itself is excluded.
    s.dab({5.5, 5.5}, 2, 1, 1, schwarz, paint);
    const auto p = bemalt(s);
    EXPECT_TRUE(p.contains({6, 5}));
    EXPECT_FALSE(p.contains({7, 5})); // exactly 2 away
    EXPECT_EQ(p.size(), 9u);

    RasterSurface ecke(5, 5);
    // (2, 2) is a pixel corner. The four nearest centres are 0.71 away, beyond the radius of 0.5,
    // so a small dab can fall between pixels.
    ecke.dab({2, 2}, 0.5, 1, 1, schwarz, paint);
    EXPECT_TRUE(bemalt(ecke).empty());
    ecke.dab({2.5, 2.5}, 0.5, 1, 1, schwarz, paint);
    EXPECT_EQ(bemalt(ecke), (std::set<std::pair<int64_t, int64_t>>{{2, 2}}));

    // Half outside paints the inside part only; the far left column is clipped away.
    RasterSurface rand(4, 4);
    // The centres (0.5, 1.5) and (0.5, 2.5) are 0.71 away. (1.5, 1.5) and (0.5, 0.5) are at 1.58,
    // just past 1.5.
    rand.dab({0, 2}, 1.5, 1, 1, schwarz, paint);
    EXPECT_EQ(bemalt(rand), (std::set<std::pair<int64_t, int64_t>>{{0, 1}, {0, 2}}));
}

TEST(RasterSurface, DabsThatPaintNothing) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Fall {
        Point2D at;
        double radius, hardness, opacity;
    };
    // A centre at ±1e300 or an infinite radius has no valid integer pixel range, and converting
    // such a double to an integer is undefined, so these must be sorted out while still in
    // floating point. The last case covers the whole surface, but its alpha truncates to 0.
    const std::vector<Fall> faelle{
        {{5, 5}, 0, 1, 1},   {{5, 5}, -2, 1, 1},  {{5, 5}, 3, 1, 0},          {{5, 5}, 3, 1, -1},
        {{-20, 5}, 3, 1, 1}, {{5, 40}, 3, 1, 1},  {{nan, 5}, 3, 1, 1},        {{5, 5}, inf, 1, 1},
        {{5, 5}, 3, nan, 1}, {{5, 5}, 3, 1, nan}, {{1e300, -1e300}, 3, 1, 1}, {{5, 5}, 1e300, 1, 1e-300},
    };
    const RasterSurface leer(10, 10);
    for (const auto& f : faelle) {
        RasterSurface s(10, 10);
        s.dab(f.at, f.radius, f.hardness, f.opacity, schwarz, paint);
        // A stroke with equal ends still places dabs, so it must turn down the same values.
        s.stroke(f.at, f.at, f.radius, f.hardness, f.opacity, schwarz, paint);
        EXPECT_EQ(s, leer) << f.at.x << " r " << f.radius << " o " << f.opacity;
    }
    // Zero width leaves no pixels to index, even with a height of 7.
    RasterSurface nichts(0, 7);
    nichts.dab({0, 0}, 5, 1, 1, schwarz, paint);
    EXPECT_EQ(nichts.pixels().size(), 0u);
}

TEST(RasterSurface, HardnessAndOpacityShapeTheAlpha) {
    // The dab's centre is the centre of pixel 10, so entry i of the result is the alpha at
    // distance i. Entry 10 lies exactly on the radius and is therefore 0.
    auto alphas = [](double hardness, double opacity) {
        RasterSurface s(21, 1);
        s.dab({10.5, 0.5}, 10, hardness, opacity, schwarz, paint);
        std::vector<int> out;
        for (int x = 10; x < 21; ++x)
            out.push_back(s.pixel(x, 0).a);
        return out;
    };
    EXPECT_EQ(alphas(1, 0.5), (std::vector<int>{127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 0}));
    // Hardness is clamped to 0..1 and opacity is capped at 1, so these pairs must match exactly.
    EXPECT_EQ(alphas(3, 1), alphas(1, 1));
    EXPECT_EQ(alphas(1, 2), alphas(1, 1));
    EXPECT_EQ(alphas(-1, 1), alphas(0, 1));
    const auto weich = alphas(0, 1);
    EXPECT_EQ(weich.front(), 255);
    // Sorted when read backwards: alpha doesn't rise on the way out.
    EXPECT_TRUE(std::is_sorted(weich.rbegin(), weich.rend()));
    EXPECT_LT(weich[9], 10); // 9.5 of 10 from the centre: almost nothing left
    // At distance 9 of 10 the falloff is 1 − 0.5 · (1 − cos 0.9π) / 2 ≈ 0.512, so alpha is 130.
    // With hardness 0 the same spot gets 6.
    const auto halb = alphas(0.5, 1);
    EXPECT_GT(halb[9], 127); // falls to the hardness at the rim
}

// Dabs lie at most max(radius / 2, 1) apart. The length divided by that is rounded up to n, at
// least 1, and n + 1 dabs are spread evenly with one on either end.
TEST(RasterSurface, StrokeIsARowOfDabs) {
    // Soft dabs of low opacity build up where they overlap, so one dab too many or too few shows
    // in the pixels.
    auto dabs = [](std::vector<double> xs, double radius) {
        RasterSurface s(16, 8);
        for (double x : xs)
            s.dab({x, 0}, radius, 0.3, 0.4, {200, 10, 10, 255}, paint);
        return s;
    };
    auto stroke = [](Point2D from, Point2D to, double radius) {
        RasterSurface s(16, 8);
        s.stroke(from, to, radius, 0.3, 0.4, {200, 10, 10, 255}, paint);
        return s;
    };
    // Length 10 at spacing 2 gives 5 steps and 6 dabs.
    EXPECT_EQ(stroke({0, 0}, {10, 0}, 4), dabs({0, 2, 4, 6, 8, 10}, 4));
    EXPECT_NE(stroke({0, 0}, {10, 0}, 4), dabs({0, 2.5, 5, 7.5, 10}, 4));
    // Half the radius would be 0.5, but the spacing stops at 1, so there are 11 dabs and not 21.
    EXPECT_EQ(stroke({0, 0}, {10, 0}, 1), dabs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1));
    // A stroke of no length still has one step and so two dabs on the same spot, which cover more
    // than a single dab: at 0.4 each, about 1 − 0.6² = 0.64 in the middle.
    EXPECT_EQ(stroke({3, 0}, {3, 0}, 4), dabs({3, 3}, 4));
}

// The formula written out pixel by pixel, for comparing the painted coverage with.
std::vector<int> referenzAlpha(int64_t w, int64_t h, Point2D c, double r, double hardness, double o) {
    std::vector<int> out;
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            const double d = std::sqrt(std::pow(x + 0.5 - c.x, 2) + std::pow(y + 0.5 - c.y, 2));
            // Falls along a cosine from 1 in the centre to the hardness at the rim; halfway out
            // with hardness 0 it is 0.5. Hardness below 0 is not clamped here as dab does it, so
            // the cases must stay at 0 or above.
            const double f = hardness >= 1 ? 1 : 1 - (1 - hardness) * (1 - std::cos(M_PI * d / r)) / 2;
            out.push_back(d < r ? static_cast<int>(std::clamp(o * f * 255, 0.0, 255.0)) : 0);
        }
    return out;
}

TEST(RasterSurface, StrokeCoverageFollowsTheFormulaAtAnyOffset) {
    // Painting white at full colour alpha onto transparent pixels leaves alpha = k.
    struct Fall {
        Point2D from, to;
        double radius, hardness, opacity;
    };
    const std::vector<Fall> faelle{{{3.3, 7.7}, {41.9, 20.15}, 6.2, 0.35, 0.8},
                                   {{-5.01, 30}, {60, 2.5}, 2.75, 0, 1},
                                   {{24, 24}, {24.25, 24.5}, 17.3, 0.9, 0.55},
                                   {{10.5, 10.5}, {40.5, 10.5}, 300, 0.2, 0.3}};
    for (const auto& f : faelle) {
        const double dx = f.to.x - f.from.x, dy = f.to.y - f.from.y;
        // In the first case the length is 40.56 and the spacing 3.1, so 13.08 rounds up to 14
        // steps and 15 dabs.
        const double n = std::max(std::ceil(std::hypot(dx, dy) / std::max(f.radius / 2, 1.0)), 1.0);
        for (double i = 0; i <= n; ++i) {
            const Point2D c{f.from.x + dx * (i / n), f.from.y + dy * (i / n)};
            // A fresh surface for each dab: with overlaps the alpha would no longer be the plain
            // coverage that the formula describes.
            RasterSurface s(48, 48);
            s.dab(c, f.radius, f.hardness, f.opacity, {255, 255, 255, 255}, paint);
            std::vector<int> alpha;
            for (int64_t y = 0; y < 48; ++y)
                for (int64_t x = 0; x < 48; ++x)
                    alpha.push_back(s.pixel(x, y).a);
            // Both lists run row by row. ASSERT stops at the first bad centre and prints it.
            ASSERT_EQ(alpha, referenzAlpha(48, 48, c, f.radius, f.hardness, f.opacity)) << c.x << "," << c.y;
        }
    }
}

TEST(RasterSurface, TiltedSoftStrokeEqualsItsDabsOneByOne) {
    // Every dab centre has its own sub-pixel offset, so the stroke builds a new mask for each, while
    // a lone dab is checked against the formula above. Low opacities keep overlaps from saturating,
    // so one step of coverage anywhere changes the result.
    struct Fall {
        Point2D from, to;
        double radius, hardness, opacity;
    };
    // The first stroke is 72.2 long with spacing 4.65, so 16 steps. The one with radius 1.3 falls
    // under the minimum spacing of 1 and takes 77. Hardness 0.999 is still below 1 and must go
    // through the falloff.
    const std::vector<Fall> faelle{{{2.37, 3.81}, {61.44, 45.31}, 9.3, 0, 0.3},
                                   {{60.1, 1.7}, {0.3, 62.9}, 20, 0.25, 1},
                                   {{-3.3, 30.03}, {70.7, 33.9}, 3.7, 0.6, 0.45},
                                   {{5.55, 5.05}, {58.8, 59.9}, 1.3, 0, 0.8},
                                   {{1.1, 60.2}, {62.7, 2.9}, 31.7, 0.999, 0.05}};
    for (const auto& f : faelle) {
        RasterSurface strich(64, 64), einzeln(64, 64);
        strich.stroke(f.from, f.to, f.radius, f.hardness, f.opacity, {255, 255, 255, 255}, paint);
        const double dx = f.to.x - f.from.x, dy = f.to.y - f.from.y;
        const double n =
            std::max(std::ceil(std::sqrt(dx * dx + dy * dy) / std::max(0.5 * f.radius, 1.0)), 1.0);
        // The centres have to match those of stroke to the last bit. Dividing i / n first is part
        // of that, since another order can round differently and tip a truncated alpha by one.
        for (double i = 0; i <= n; ++i)
            einzeln.dab({f.from.x + dx * (i / n), f.from.y + dy * (i / n)}, f.radius, f.hardness, f.opacity,
                        {255, 255, 255, 255}, paint);
        EXPECT_EQ(strich, einzeln) << f.radius << " " << f.hardness << " " << f.opacity;
    }
}

TEST(RasterSurface, FarOffStrokesOnlyVisitDabsNearTheSurface) {
    // Without clipping these would place about 10^17 dabs.
    RasterSurface s(10, 10);
    // Spacing is 1, so dabs sit at 5.5, 6.5 and so on. Pixel 3 has its centre exactly 2 from the
    // first dab and stays empty.
    s.stroke({5.5, 5.5}, {1e17, 5.5}, 2, 1, 1, schwarz, paint);
    EXPECT_EQ(s.pixel(9, 5).a, 255);
    EXPECT_EQ(s.pixel(5, 5).a, 255);
    EXPECT_EQ(s.pixel(3, 5).a, 0);

    // Both ends far off: where the dabs land is left to rounding, but the stroke returns at once.
    RasterSurface quer(10, 10);
    quer.stroke({-1e17, -1e17}, {1e17, 1e17}, 2, 1, 1, schwarz, paint);
    EXPECT_EQ(quer.width(), 10);
    RasterSurface nah(10, 10);
    // Neither end is near the surface, so the dabs that matter are from the middle of the row and
    // have to be found without walking there. They are at most 1.5 apart with radius 3, so row 5
    // has no gaps.
    nah.stroke({-1e6, 5.5}, {1e6, 5.5}, 3, 1, 1, schwarz, paint);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(nah.pixel(x, 5).a, 255) << x;
}

TEST(RasterSurface, PixelsOutsideAreTransparentBlack) {
    auto s = RasterSurface(3, 2);
    // Radius 5 covers the whole 3 × 2 surface. An unchecked y · width + x would turn (3, 0) into
    // the painted pixel (0, 1), so a missing bounds check would show below.
    s.dab({1.5, 1}, 5, 1, 1, {1, 2, 3, 255}, paint);
    EXPECT_EQ(s.pixel(2, 1), (RasterColor{1, 2, 3, 255}));
    for (auto [x, y] : std::vector<std::pair<int64_t, int64_t>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(s.pixel(x, y), (RasterColor{0, 0, 0, 0}));
    // A negative side counts as 0; an impossible size throws instead. 2^40 · 2^40 is 2^80, past
    // int64_t, so the size has to be checked before it is multiplied.
    EXPECT_EQ(RasterSurface(-4, 3).width(), 0);
    EXPECT_THROW(RasterSurface(int64_t{1} << 40, int64_t{1} << 40), RasterSurfaceError);
}

TEST(RasterSurface, SnapshotsShareUntilPainted) {
    RasterSurface s(8, 8);
    s.dab({4, 4}, 3, 1, 1, schwarz, paint);
    const auto vorher = s.snapshot();
    EXPECT_TRUE(s.sharesPixelsWith(vorher));
    // Painting gives s its own pixels first. Without that step the erase would reach into vorher
    // as well.
    s.dab({4, 4}, 3, 1, 1, schwarz, erase);
    EXPECT_FALSE(s.sharesPixelsWith(vorher));
    EXPECT_EQ(vorher.pixel(4, 4).a, 255);
    EXPECT_EQ(s.pixel(4, 4).a, 0);

    s.restore(RasterSurface(8, 9));
    EXPECT_EQ(s.pixel(4, 4).a, 0);
    // Restoring takes over the snapshot's pixels by sharing them again, so nothing is copied until
    // the next dab.
    s.restore(vorher);
    EXPECT_EQ(s, vorher);
    EXPECT_TRUE(s.sharesPixelsWith(vorher));
}

TEST(RasterSurface, FromUnitTruncatesAndClamps) {
    EXPECT_EQ(RasterColor::fromUnit(0.5, 1, 0, 1), (RasterColor{127, 255, 0, 255}));
    // Out-of-range values are clamped and NaN becomes 0, which has to happen before the
    // conversion, since turning NaN into an integer is undefined. 0.999 · 255 = 254.7 is cut to
    // 254.
    EXPECT_EQ(RasterColor::fromUnit(-0.2, 1.5, std::nan(""), 0.999), (RasterColor{0, 255, 0, 254}));
    EXPECT_EQ(rasterPaintModeFromText("erase"), RasterPaintMode::erase);
    EXPECT_EQ(rasterPaintModeFromText("Erase"), std::nullopt);
    EXPECT_EQ(rasterPaintModeText(RasterPaintMode::paint), "paint");
}

TEST(RasterSurface, PNGKeepsEveryPixelExactly) {
    RasterSurface s(40, 30);
    // Two soft crossing strokes and a soft erase leave many different alphas and mixed colours,
    // the pixels where a detour through premultiplied alpha would lose precision.
    s.stroke({0, 0}, {40, 30}, 9, 0, 0.7, {200, 100, 50, 200}, paint);
    s.stroke({40, 0}, {0, 30}, 6, 0.2, 0.5, {10, 220, 90, 127}, paint);
    s.stroke({0, 15}, {40, 15}, 4, 0, 0.6, {0, 0, 0, 0}, erase);
    const auto png = s.pngData();
    ASSERT_TRUE(png);
    // PixelOffloadCache names files by the digest of these bytes, so equal pixels must encode to
    // equal bytes or the same picture would be stored twice.
    EXPECT_EQ(s.snapshot().pngData(), png); // fixed encoder settings
    const auto zurueck = RasterSurface::fromPNGData(*png);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(*zurueck, s);

    EXPECT_EQ(RasterSurface(0, 5).pngData(), std::nullopt);
    EXPECT_EQ(RasterSurface::fromPNGData("kein Bild"), std::nullopt);
    // Half a file is refused as a whole; no partly filled surface comes back.
    EXPECT_EQ(RasterSurface::fromPNGData(png->substr(0, png->size() / 2)), std::nullopt);
}

TEST(RasterSurface, DisplayImageIsStraightRGBA) {
    EXPECT_TRUE(RasterSurface(0, 3).toImage().isNull());
    RasterSurface s(4, 3);
    s.dab({2.5, 1.5}, 0.5, 1, 0.5, {200, 100, 50, 255}, paint);
    const QImage image = s.toImage();
    EXPECT_EQ(image.size(), QSize(4, 3));
    // Red stays 200 at alpha 127; only the alpha carries the opacity of 0.5.
    EXPECT_EQ(image.pixelColor(2, 1), QColor(200, 100, 50, 127));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST(RasterSurface, ColourJSONDecodesStrictly) {
    using kelvo::json::JSONValue;
    EXPECT_EQ(RasterColor({200, 100, 50, 127}).json().serialized(), R"({"r":200,"g":100,"b":50,"a":127})");
    // Fields are found by name, so their order doesn't matter, and the unknown "x" is ignored.
    EXPECT_EQ(RasterColor::fromJSON(JSONValue::parse(R"({"a":4,"b":3,"g":2,"r":1,"x":0})")),
              (RasterColor{1, 2, 3, 4}));
    // Unlike fromUnit, decoding doesn't clamp: 256 and −1 are refused, as are fractions, strings,
    // a missing channel and an array.
    for (const char* text :
         {R"({"r":1,"g":2,"b":3})", R"({"r":1,"g":2,"b":3,"a":256})", R"({"r":-1,"g":2,"b":3,"a":4})",
          R"({"r":1.5,"g":2,"b":3,"a":4})", R"({"r":"1","g":2,"b":3,"a":4})", "[1,2,3,4]"})
        EXPECT_EQ(RasterColor::fromJSON(JSONValue::parse(text)), std::nullopt) << text;
}

} // namespace raster_surface_tests
