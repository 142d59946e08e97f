// Texture tiles and swatches: the noise's worked values, corner pixels, pattern geometry, saturation.
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/materials/CADMaterialVorschau.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace kelvo::cad {
namespace {

namespace T = CADMaterialTextur;
using Pixel = std::array<int, 4>;

// i is the row and j the column, four bytes per pixel in the order R, G, B, A. In a tile 8 wide,
// row 1 and column 2 start at byte (8 + 2) * 4 = 40. The position is not checked, so callers must
// stay within the tile.
Pixel pixel(const CADMaterialKachel& k, int i, int j) {
    const auto* p = &k.rgba[(static_cast<std::size_t>(i) * k.breite + j) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The noise depends on the id, and without one each call gets a new random id. A test that
// recomputes the noise therefore has to keep the material and use its id.
CADMaterial material(CADMaterial::MusterArt art, CADFarbe farbe, UUID id = UUID::generate()) {
    return CADMaterial::erstelle(id, "t", farbe, art, 500, 0);
}

TEST(CADMaterialTextur, RauschenTrifftDieBeispielwerte) {
    const UUID id = *UUID::parse("CADD0001-0000-4000-8000-000000000001");
    EXPECT_DOUBLE_EQ(T::kachelRauschen(0, id), 0.54516);
    EXPECT_DOUBLE_EQ(T::kachelRauschen(1, id), 0.70470);
    EXPECT_DOUBLE_EQ(T::kachelRauschen(2, id), 0.39472);
    // Negative indices are their bit pattern, still inside [0, 1).
    const double neg = T::kachelRauschen(-1, id);
    // The range is half-open: the painters scale this value, and 1 itself must not occur.
    EXPECT_GE(neg, 0);
    EXPECT_LT(neg, 1);
}

TEST(CADMaterialTextur, EckpixelDerEingebautenBeiJederGroesse) {
    // The sizes include both sides of the plank threshold at 17 and 18. The corner always lies in
    // plank 0 at its first row, where the wood formula has no term that depends on n, so its
    // colour must not change with the size.
    for (int n : {8, 17, 18, 64, 96, 128}) {
        const auto putz = T::kachelBytes(CADMaterialKatalog::putz(), n);
        const auto holz = T::kachelBytes(CADMaterialKatalog::holz(), n);
        ASSERT_TRUE(putz && holz);
        EXPECT_EQ(pixel(*putz, 0, 0), (Pixel{246, 241, 230, 255})) << n;
        EXPECT_EQ(pixel(*holz, 0, 0), (Pixel{132, 89, 51, 255})) << n;
    }
}

TEST(CADMaterialTextur, GleichesMaterialGleicheBytesAndereIdAndereMaserung) {
    for (const auto& m : CADMaterialKatalog::alle()) {
        const auto a = T::kachelBytes(m, 64);
        EXPECT_EQ(a, T::kachelBytes(m, 64)) << m.name;
        // Without a pattern the tile is one flat colour and the id has no effect, so the
        // comparison below would not hold.
        if (m.musterArt == CADMaterial::MusterArt::ohne) continue;
        // Everything but the id stays the same, which leaves the noise as the only possible cause
        // of a difference.
        CADMaterial anders = m;
        anders.id = UUID::generate();
        const auto b = T::kachelBytes(anders, 64);
        EXPECT_NE(a->rgba, b->rgba) << m.name;
        // Same mean colour within a few levels.
        for (int c = 0; c < 3; ++c) {
            double sa = 0, sb = 0;
            // Starts at the byte of channel c and steps over whole pixels. Alpha is left out, as c
            // ends at 2.
            for (std::size_t k = c; k < a->rgba.size(); k += 4) {
                sa += a->rgba[k];
                sb += b->rgba[k];
            }
            const double pixelZahl = 64.0 * 64.0;
            EXPECT_NEAR(sa / pixelZahl, sb / pixelZahl, 3) << m.name << " channel " << c;
        }
    }
}

TEST(CADMaterialTextur, FlachUndGesaettigtUndMindestgroesse) {
    // A side of 5 is raised to the minimum of 8, and so is a negative one further down. The colour
    // maps to 0.2 * 255 = 51, 102 and 153.
    const auto flach = T::kachelBytes(material(CADMaterial::MusterArt::ohne, {0.2, 0.4, 0.6}), 5);
    ASSERT_TRUE(flach);
    EXPECT_EQ(flach->breite, 8);
    EXPECT_EQ(flach->hoehe, 8);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(pixel(*flach, i, j), (Pixel{51, 102, 153, 255}));
    EXPECT_EQ(T::kachelBytes(material(CADMaterial::MusterArt::ohne, {}), -3)->breite, 8);
    // Any side a bitmap can have gives a tile; beyond that none.
    const auto gross = T::kachelBytes(material(CADMaterial::MusterArt::ohne, {}), 8193);
    ASSERT_TRUE(gross);
    EXPECT_EQ(gross->breite, 8193);
    // One pixel above the limit gives no tile at all; unlike a side that is too small, it is not
    // adjusted. The swatch follows the same idea with an empty byte list: 40000 is beyond the
    // 32767 pixels that cairo allows per side.
    EXPECT_FALSE(T::kachelBytes(material(CADMaterial::MusterArt::ohne, {}), T::groessteKachelPx + 1));
    EXPECT_TRUE(CADMaterialVorschau::dreieckPng(material(CADMaterial::MusterArt::ohne, {}), 40000).empty());

    for (auto art : alleFaelle<CADMaterial::MusterArt>()) {
        // Red at 3.0 stays above 1 even after the wood shading, which goes no lower than about
        // 0.74, so it must clamp to 255. Green is negative and must clamp to 0. Blue starts at 1
        // and varies with the pattern, so it is not checked.
        const auto k = T::kachelBytes(material(art, {3.0, -1.0, 1.0}), 32);
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                const auto p = pixel(*k, i, j);
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[1], 0);
                EXPECT_EQ(p[3], 255);
            }
        }
    }
}

// Each painter against its formula at the size thresholds of planks and blocks.
TEST(CADMaterialTextur, PlankenUndBlockgroesseWechselnAnDerSchwelle) {
    // One more pixel of tile size moves the block edge b from 2 to 3.
    for (auto [n, b] : std::vector<std::pair<int, int>>{{23, 2}, {24, 3}}) {
        const CADMaterial m = material(CADMaterial::MusterArt::beton, {0.5, 0.5, 0.5});
        const auto k = T::kachelBytes(m, n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // Block noise gives a factor from 0.88 to 1.04, and the grain of the single pixel
                // adds up to 0.05 either way. Integer division makes all pixels of a block share
                // an index: with n = 24 and b = 3, pixel (4, 7) has block index 2 * 131 + 1 * 977
                // = 1239 and grain index 4 * 24 + 7 + 50021 = 50124. The offset keeps the grain
                // clear of the block indices, which end at 7756 here.
                const double f = (T::kachelRauschen((j / b) * 131 + (i / b) * 977, m.id) * 0.16 + 0.88) +
                                 (T::kachelRauschen(std::int64_t(i) * n + j + 50021, m.id) - 0.5) * 0.1;
                // The comparison is exact, so the grouping of the sums above matters:
                // floating-point addition in another order can tip a byte at a rounding boundary.
                // Red is enough because the base colour is grey.
                ASSERT_EQ(pixel(*k, i, j)[0], T::kanalByte(0.5 * f)) << n << " " << i << "," << j;
            }
        }
    }
    for (auto [n, a] : std::vector<std::pair<int, int>>{{17, 2}, {18, 3}}) {
        const CADMaterial m = material(CADMaterial::MusterArt::holz, {0.5, 0.5, 0.5});
        const auto k = T::kachelBytes(m, n);
        for (int i = 0; i < n; ++i) {
            // Plank number and row within the plank. With n = 18 and a = 3, row 4 is row 1 of
            // plank 1.
            const int p = i / a;
            const int r = i % a;
            // Only column 0 is compared, where the part of the wave that depends on the column is
            // 0.0. Row 4 from above gives 0.04 * sin(1.7) + 0.78 + 0.08 * sin(60°), about 0.889,
            // plus up to 0.1 of noise from index 31.
            const double f =
                (0.04 * std::sin(0.0 + p * 1.7) + (0.78 + 0.08 * std::sin(double(r) / a * M_PI))) +
                0.1 * T::kachelRauschen(31 * p, m.id);
            ASSERT_EQ(pixel(*k, i, 0)[0], T::kanalByte(0.5 * f)) << n << " row " << i;
        }
    }
}

// Owns the cairo surface and destroys it with the object, so a PngBild can be moved but not
// copied.
struct PngBild {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, &cairo_surface_destroy};
    // R, G, B of pixel (x, y), y down.
    std::array<int, 3> rgb(int x, int y) const {
        // cairo stores each pixel as a 32-bit word in the byte order of the machine, with red in
        // bits 16 to 23. Reading the word and shifting works on any machine, while picking single
        // bytes would not. Rows are stride bytes apart, which may be more than four times the
        // width.
        const auto* d = cairo_image_surface_get_data(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        std::uint32_t w;
        std::memcpy(&w, d + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
        return {int((w >> 16) & 255), int((w >> 8) & 255), int(w & 255)};
    }
};

PngBild lesePng(const std::vector<std::uint8_t>& png) {
    // Read position for the callback below. cairo asks for the data in many small pieces, and pos
    // remembers how far it got.
    struct Leser {
        const std::vector<std::uint8_t>* v;
        std::size_t pos = 0;
    } leser{&png};
    PngBild b;
    // The lambda captures nothing, since cairo takes a plain function pointer; the state travels
    // through the last argument. On failure cairo returns a surface in an error state and not
    // null, so a caller has to look at cairo_surface_status.
    b.s.reset(cairo_image_surface_create_from_png_stream(
        [](void* z, unsigned char* daten, unsigned int n) {
            auto* l = static_cast<Leser*>(z);
            // A truncated PNG ends as a read error instead of a copy past the end of the vector.
            if (l->pos + n > l->v->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(daten, l->v->data() + l->pos, n);
            l->pos += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &leser));
    return b;
}

TEST(CADMaterialVorschau, DreieckZeigtFarbeInnenGrauAussenUndRand) {
    const auto png =
        CADMaterialVorschau::dreieckPng(material(CADMaterial::MusterArt::ohne, {0.2, 0.4, 0.6}), 96);
    // The signature of a PNG file alone takes 8 bytes.
    ASSERT_GT(png.size(), 8u);
    const auto bild = lesePng(png);
    ASSERT_EQ(cairo_surface_status(bild.s.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(bild.s.get()), 96);
    EXPECT_EQ(bild.rgb(2, 2), (std::array<int, 3>{245, 245, 245}));   // outside, top left
    EXPECT_EQ(bild.rgb(48, 40), (std::array<int, 3>{51, 102, 153}));  // inside, base along the top
    EXPECT_EQ(bild.rgb(48, 93), (std::array<int, 3>{245, 245, 245})); // below the apex
    // The apex is at y = 84. The outline there has to be darker than the grey background of 245
    // and must also differ from the fill colour.
    const auto rand = bild.rgb(48, 96 - 12);                          // the apex lies on the outline
    EXPECT_LT(rand[0], 200);
    EXPECT_NE(rand, (std::array<int, 3>{51, 102, 153}));
    EXPECT_EQ(cairo_image_surface_get_width(
                  lesePng(CADMaterialVorschau::dreieckPng(CADMaterialKatalog::weiss(), 0)).s.get()),
              8);
}

// Wood planks are horizontal: the mean of a row changes from row to row (plank shading) far more than
// the mean of a column changes from column to column. Turned by 90 degrees the roles swap.
TEST(CADMaterialVorschau, RichtungDrehtDieHolzplanken) {
    // Returns the sum of squared deviations of 32 row means or 32 column means of the red channel.
    // It is not divided by the count, which doesn't matter, as only sums over the same number of
    // means are compared.
    const auto streuung = [](const PngBild& b, bool zeilen) {
        // A square well inside the triangle of a 128-pixel swatch.
        std::vector<double> mittel;
        for (int k = 0; k < 32; ++k) {
            double s = 0;
            for (int t = 0; t < 32; ++t)
                s += zeilen ? b.rgb(48 + t, 24 + k)[0] : b.rgb(48 + k, 24 + t)[0];
            mittel.push_back(s / 32);
        }
        double m = 0, v = 0;
        for (double x : mittel)
            m += x / mittel.size();
        for (double x : mittel)
            v += (x - m) * (x - m);
        return v;
    };
    CADMaterial holz = CADMaterialKatalog::holz();
    const auto flach = lesePng(CADMaterialVorschau::dreieckPng(holz, 128));
    // The id stays the same, so both swatches show the same grain and differ only in direction.
    holz.richtungGrad = 90;
    const auto gedreht = lesePng(CADMaterialVorschau::dreieckPng(holz, 128));
    // The factor of 1.5 asks for a clear difference, so that grain noise alone can't satisfy the
    // check.
    EXPECT_GT(streuung(flach, true), 1.5 * streuung(flach, false));
    EXPECT_GT(streuung(gedreht, false), 1.5 * streuung(gedreht, true));
}

} // namespace
} // namespace kelvo::cad
