// The glyph table judged by what cairo draws from it, not by the table's own lists: every glyph
// leaves ink, inside the grid and the own glyphs' margin, and the mask's opening stays open.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

using namespace kelvo::ui;

namespace {

// The 256-unit grid with a border of this width around it, so ink that leaves the grid is seen.
constexpr int rand_ = 32;
constexpr int seite = 256 + 2 * rand_;

struct Bild {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche{
        cairo_image_surface_create(CAIRO_FORMAT_A8, seite, seite), &cairo_surface_destroy};

    // Coverage 0...255 at a grid point (rounded down to the pixel).
    int deckung(double x, double y) {
        cairo_surface_flush(flaeche.get());
        const int px = static_cast<int>(x) + rand_, py = static_cast<int>(y) + rand_;
        return cairo_image_surface_get_data(
            flaeche.get())[py * cairo_image_surface_get_stride(flaeche.get()) + px];
    }

    // The grid rectangle holding every pixel of at least half coverage; none for an empty picture.
    struct Kasten {
        int minX, minY, maxX, maxY;
    };
    std::optional<Kasten> tinte() {
        cairo_surface_flush(flaeche.get());
        const unsigned char* daten = cairo_image_surface_get_data(flaeche.get());
        const int stride = cairo_image_surface_get_stride(flaeche.get());
        std::optional<Kasten> k;
        for (int y = 0; y < seite; ++y)
            for (int x = 0; x < seite; ++x) {
                if (daten[y * stride + x] < 128) continue;
                const int gx = x - rand_, gy = y - rand_;
                if (!k) k = Kasten{gx, gy, gx, gy};
                k->minX = std::min(k->minX, gx), k->minY = std::min(k->minY, gy);
                k->maxX = std::max(k->maxX, gx), k->maxY = std::max(k->maxY, gy);
            }
        return k;
    }
};

// The path as cairo commands: arcs by their signed sweep, quadratic curves raised to cubic ones.
void zeichnePfad(cairo_t* cr, const GlyphPath& pfad) {
    for (const auto& befehl : pfad.befehle) {
        if (const auto* m = std::get_if<GlyphPath::Move>(&befehl)) cairo_move_to(cr, m->to.x, m->to.y);
        if (const auto* l = std::get_if<GlyphPath::Line>(&befehl)) cairo_line_to(cr, l->to.x, l->to.y);
        if (const auto* c = std::get_if<GlyphPath::Curve>(&befehl))
            cairo_curve_to(cr, c->control1.x, c->control1.y, c->control2.x, c->control2.y, c->to.x, c->to.y);
        if (const auto* q = std::get_if<GlyphPath::QuadCurve>(&befehl)) {
            double x0 = 0, y0 = 0;
            cairo_get_current_point(cr, &x0, &y0);
            const auto dritteln = [](double von, double kontrolle) {
                return von + 2.0 / 3.0 * (kontrolle - von);
            };
            cairo_curve_to(cr, dritteln(x0, q->control.x), dritteln(y0, q->control.y),
                           dritteln(q->to.x, q->control.x), dritteln(q->to.y, q->control.y), q->to.x,
                           q->to.y);
        }
        if (const auto* a = std::get_if<GlyphPath::Arc>(&befehl)) {
            const double ende = a->startAngle + a->sweep();
            if (ende >= a->startAngle)
                cairo_arc(cr, a->center.x, a->center.y, a->radius, a->startAngle, ende);
            else
                cairo_arc_negative(cr, a->center.x, a->center.y, a->radius, a->startAngle, ende);
        }
        if (std::holds_alternative<GlyphPath::Close>(befehl)) cairo_close_path(cr);
    }
}

// The outline as the table describes it: own centrelines stroked with the round 16-unit pen (dashed
// where the entry says so), published outlines filled by the non-zero rule.
Bild konturBild(const KelvoGlyphPaths::Zeichen& z) {
    Bild bild;
    cairo_t* cr = cairo_create(bild.flaeche.get());
    cairo_translate(cr, rand_, rand_);
    zeichnePfad(cr, z.kontur);
    if (z.quelle == KelvoGlyphQuelle::eigen) {
        cairo_set_line_width(cr, 16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (z.konturStrich)
            cairo_set_dash(cr, z.konturStrich->data(), static_cast<int>(z.konturStrich->size()), 0);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return bild;
}

Bild flaecheBild(const KelvoGlyphPaths::Zeichen& z, cairo_fill_rule_t regel) {
    Bild bild;
    cairo_t* cr = cairo_create(bild.flaeche.get());
    cairo_translate(cr, rand_, rand_);
    zeichnePfad(cr, *z.flaeche);
    cairo_set_fill_rule(cr, regel);
    cairo_fill(cr);
    cairo_destroy(cr);
    return bild;
}

} // namespace

TEST(KelvoGlyphPathsRenderTest, EveryGlyphInksInsideItsGrid) {
    for (const KelvoGlyph glyph : KelvoGlyphs::allCases()) {
        const auto& z = zeichen(glyph);
        const std::string_view name = rawValue(glyph);
        // Own drawings keep 24 units of margin for their centrelines, so the pen's ink keeps 16; the
        // published set uses the whole grid (the highlighter's tip touches its edge).
        const int innen = z.quelle == KelvoGlyphQuelle::eigen ? 16 : 0;
        const auto k = konturBild(z).tinte();
        ASSERT_TRUE(k) << name << " draws nothing";
        EXPECT_TRUE(k->minX >= innen && k->minY >= innen && k->maxX < 256 - innen && k->maxY < 256 - innen)
            << name << " inks " << k->minX << "," << k->minY << " to " << k->maxX << "," << k->maxY;
        if (!z.flaeche) continue;
        const auto f =
            flaecheBild(z, z.flaecheEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING).tinte();
        ASSERT_TRUE(f) << name << " has an empty fill";
        EXPECT_TRUE(f->minX >= 0 && f->minY >= 0 && f->maxX < 256 && f->maxY < 256) << name;
    }
}

TEST(KelvoGlyphPathsRenderTest, MaskFillLeavesItsOpeningOpen) {
    const auto& z = zeichen(KelvoGlyph::maske);
    ASSERT_TRUE(z.flaeche);
    Bild bild = flaecheBild(z, z.flaecheEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    EXPECT_EQ(bild.deckung(128, 128), 0);   // the opening's centre
    EXPECT_EQ(bild.deckung(60, 128), 255);  // the frame beside it
    EXPECT_EQ(bild.deckung(128, 200), 255); // and below it
    EXPECT_EQ(bild.deckung(20, 20), 0);     // outside the frame
}
