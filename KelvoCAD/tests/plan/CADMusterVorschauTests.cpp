// Pattern preview pictures: size rules, white ground, where the hatch lands (y up) and the painter calls.
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/plan/CADMusterVorschau.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace muster_vorschau_tests {

using namespace kelvo::cad;

// Checks the pattern preview on two routes. The first renders a pattern to PNG bytes, decodes them
// again through cairo and probes single pixels for size, white ground and line positions. The
// second hands the drawing routine a painter that records its calls, so coordinates and stroke
// widths can be compared as numbers, without antialiasing. The decoded picture owns its cairo
// surface, and the pixel reader does no bounds check, so callers must keep x and y inside the
// picture.
struct Bild {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, &cairo_surface_destroy};
    int breite() const { return cairo_image_surface_get_width(s.get()); }
    int hoehe() const { return cairo_image_surface_get_height(s.get()); }
    // Red channel of pixel (x, y), y down (the pictures are grey).
    int rot(int x, int y) const {
        // A pixel is one 32-bit word in native byte order with red in bits 16 to 23, so the shift
        // works on any endianness. Rows are found by the stride, which may exceed 4 times the
        // width.
        std::uint32_t w;
        std::memcpy(&w,
                    cairo_image_surface_get_data(s.get()) +
                        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s.get()) + x * 4,
                    4);
        return int((w >> 16) & 255);
    }
};

// Cairo pulls the bytes through a callback while the create call runs, so the reader state can
// live on this stack frame. A bad PNG is reported by a non-fatal check, since fatal gtest
// assertions cannot be used in a function that returns a value.
Bild lies(const std::vector<std::uint8_t>& png) {
    struct Leser {
        const std::vector<std::uint8_t>* v;
        std::size_t pos = 0;
    } leser{&png};
    Bild b;
    b.s.reset(cairo_image_surface_create_from_png_stream(
        [](void* z, unsigned char* daten, unsigned int n) {
            auto* l = static_cast<Leser*>(z);
            // Refusing a request that passes the end turns truncated or empty data into a cairo
            // error instead of a read beyond the vector.
            if (l->pos + n > l->v->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(daten, l->v->data() + l->pos, n);
            l->pos += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &leser));
    EXPECT_EQ(cairo_surface_status(b.s.get()), CAIRO_STATUS_SUCCESS);
    return b;
}

CADMuster muster(std::vector<CADMuster::Element> elemente) {
    return CADMuster::erstelle(kelvo::UUID::generate(), "Test", 100, std::move(elemente));
}

TEST(CADMusterVorschau, SeitenlaengeWirdAufAchtAngehoben) {
    const struct {
        int px;
        int seite;
    } faelle[] = {{-3, 8}, {0, 8}, {5, 8}, {8, 8}, {9, 9}, {120, 120}, {4097, 4097}};
    for (const auto& f : faelle) {
        const Bild b = lies(CADMusterVorschau::png(CADMusterKatalog::beton(), f.px));
        EXPECT_EQ(b.breite(), f.seite) << f.px;
        EXPECT_EQ(b.hoehe(), f.seite) << f.px;
    }
    // A side no bitmap can have gives empty data.
    EXPECT_TRUE(CADMusterVorschau::png(CADMusterKatalog::beton(), 40000).empty());
}

TEST(CADMusterVorschau, OhneElementeReinWeiss) {
    const Bild b = lies(CADMusterVorschau::png(muster({}), 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(b.rot(x, y), 255) << x << "," << y;
}

// 400 mm across 120 pixels: the lines at 50, 150, 250, 350 mm fall on x = 15, 45, 75, 105.
TEST(CADMusterVorschau, Schraffur90ZeigtVierSenkrechteLinien) {
    const Bild b = lies(CADMusterVorschau::png(CADMusterKatalog::schraffur90(), 120));
    for (int x : {15, 45, 75, 105}) {
        for (int y : {5, 60, 114}) {
            // A line centred on x = 15 is shared by pixels 14 and 15, so the darker of the two is
            // judged. Lines are 30 pixels apart, so 8 pixels to either side must still be pure
            // white.
            EXPECT_LT(std::min(b.rot(x - 1, y), b.rot(x, y)), 200) << x << "," << y;
            EXPECT_EQ(b.rot(x - 8, y), 255) << x << "," << y;
            EXPECT_EQ(b.rot(x + 8, y), 255) << x << "," << y;
        }
    }
}

// Cell y grows upwards: a line at y 90 of each 100-pixel cell lies 10 pixels below each cell's top.
TEST(CADMusterVorschau, ZellenYZeigtNachOben) {
    const Bild b = lies(CADMusterVorschau::png(muster({CADMuster::Linie{{0, 90}, {100, 90}}}), 400));
    for (int reihe : {10, 110, 210, 310}) {
        EXPECT_LT(std::min(b.rot(200, reihe - 1), b.rot(200, reihe)), 200) << reihe;
        // Rows 90, 190, 290 and 390 are where the line would land if cell y grew downwards.
        EXPECT_EQ(b.rot(200, reihe + 80), 255) << reihe;
    }
}

// Recording painter: straight strokes are kept with their arguments in call order, and every other
// painter call just raises one counter, so a zero there proves that nothing but lines was drawn.
struct Mitschrift final : PlanMaler {
    struct Strich {
        PlanPunkt von, bis;
        PlanFarbe farbe;
        double breite;
    };
    std::vector<Strich> striche;
    int sonstige = 0;
    void clipBeginn(const PlanRechteck&) override { ++sonstige; }
    void clipEnde() override { ++sonstige; }
    void flaecheFuellen(const std::vector<PlanPunkt>&, const PlanFarbe&) override { ++sonstige; }
    void pfadStrich(const std::vector<PlanPunkt>&, bool, const PlanFarbe&, double) override { ++sonstige; }
    void linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                     double breite) override {
        striche.push_back({von, bis, farbe, breite});
    }
    void bogenStrich(const PlanPunkt&, double, double, double, const PlanFarbe&, double) override {
        ++sonstige;
    }
    void kreisStrich(const PlanPunkt&, double, const PlanFarbe&, double) override { ++sonstige; }
    void rechteckStrich(const PlanRechteck&, const PlanFarbe&, double) override { ++sonstige; }
    void rechteckFuellen(const PlanRechteck&, const PlanFarbe&) override { ++sonstige; }
    void text(const std::string&, const PlanPunkt&, double, const PlanFarbe&) override { ++sonstige; }
    void strichmuster(const std::vector<double>&) override { ++sonstige; }
};

// An 800-wide rectangle shows 400 mm at twice the size; strokes only, black, 800 / 150 wide.
TEST(CADMusterVorschau, FuelleSkaliertAufDieRechteckbreite) {
    Mitschrift maler;
    CADMusterVorschau::fuelle(CADMusterKatalog::schraffur90(), {0, 0, 800, 800}, maler, 1);
    EXPECT_EQ(maler.sonstige, 0);
    ASSERT_EQ(maler.striche.size(), 4u);
    std::vector<double> xs;
    for (const auto& s : maler.striche) {
        EXPECT_EQ(s.farbe, PlanFarbe::schwarz());
        EXPECT_DOUBLE_EQ(s.breite, 800.0 / 150);
        EXPECT_DOUBLE_EQ(s.von.x, s.bis.x);
        EXPECT_NEAR(std::abs(s.bis.y - s.von.y), 800, 1e-9);
        xs.push_back(s.von.x);
    }
    // The order of the strokes is not part of the rule, so the positions are sorted before
    // comparing: 50, 150, 250 and 350 mm, doubled.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{100, 300, 500, 700}));

    Mitschrift klein;
    CADMusterVorschau::fuelle(CADMusterKatalog::schraffur90(), {0, 0, 40, 40}, klein, 1);
    ASSERT_FALSE(klein.striche.empty());
    // 40 / 150 would be about 0.27, so the lower limit of 0.75 applies.
    EXPECT_DOUBLE_EQ(klein.striche[0].breite, 0.75);
}

} // namespace muster_vorschau_tests
