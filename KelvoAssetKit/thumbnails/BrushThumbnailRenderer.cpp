/*
 * Paints the paint brush glyph in the middle of a filled canvas, whatever file is passed.
 * thumbnail first moves and scales cairo's user space so that 256 glyph units span the icon's
 * side, then setzePfad replays the glyph's commands as a cairo path, which is filled in one go.
 */
#include "KelvoAssetKit/thumbnails/BrushThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoUI/design/KelvoPaperAppearance.hpp"
#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"

#include <algorithm>
#include <variant>

namespace kelvo::assets::BrushThumbnailRenderer {

namespace brush_thumbnail {

// Joins several lambdas into one overload set for std::visit; a command type without a matching
// lambda fails to compile.
template <class... F> struct Faelle : F... { using F::operator()...; };
template <class... F> Faelle(F...) -> Faelle<F...>;

// The glyph grid and cairo's user space both point y down.
void setzePfad(cairo_t* cr, const ui::GlyphPath& pfad) {
    cairo_new_path(cr);
    double x = 0, y = 0;
    for (const ui::GlyphPath::Befehl& b : pfad.befehle) {
        std::visit(
            Faelle{
                [&](const ui::GlyphPath::Move& m) { cairo_move_to(cr, m.to.x, m.to.y); },
                [&](const ui::GlyphPath::Line& l) { cairo_line_to(cr, l.to.x, l.to.y); },
                [&](const ui::GlyphPath::Arc& a) {
                    // The sign picks the cairo call: cairo_arc raises an end angle below the start
                    // by full turns, so a sweep of -90° would come out as 270°.
                    const double sweep = a.sweep();
                    if (sweep >= 0)
                        cairo_arc(cr, a.center.x, a.center.y, a.radius, a.startAngle, a.startAngle + sweep);
                    else
                        cairo_arc_negative(cr, a.center.x, a.center.y, a.radius, a.startAngle,
                                           a.startAngle + sweep);
                },
                [&](const ui::GlyphPath::Curve& k) {
                    cairo_curve_to(cr, k.control1.x, k.control1.y, k.control2.x, k.control2.y, k.to.x,
                                   k.to.y);
                },
                [&](const ui::GlyphPath::QuadCurve& q) {
                    // Without a current point cairo would report (0, 0) and the curve would start
                    // there.
                    if (!cairo_has_current_point(cr)) cairo_move_to(cr, q.control.x, q.control.y);
                    cairo_get_current_point(cr, &x, &y);
                    // Cairo has cubic curves only, so the quadratic is raised by a degree: from 0
                    // over control 3 to 6, the cubic controls lie at 2 and 4.
                    cairo_curve_to(cr, x + 2.0 / 3 * (q.control.x - x), y + 2.0 / 3 * (q.control.y - y),
                                   q.to.x + 2.0 / 3 * (q.control.x - q.to.x),
                                   q.to.y + 2.0 / 3 * (q.control.y - q.to.y), q.to.x, q.to.y);
                },
                [&](const ui::GlyphPath::Close&) { cairo_close_path(cr); },
            },
            b);
    }
}

} // namespace brush_thumbnail

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path&, PreviewSize size, double scale) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    c->fuelle(farben.textHintergrund);
    const double w = c->breite(), h = c->hoehe();
    const double seite = 0.6 * std::min(w, h);
    cairo_t* cr = c->cairo();
    cairo_save(cr);
    // Cairo transforms points as they are added, so this must precede setzePfad. On a 100 by 50
    // canvas the side is 30 and the offset (35, 10).
    cairo_translate(cr, (w - seite) / 2, (h - seite) / 2);
    cairo_scale(cr, seite / 256, seite / 256);
    brush_thumbnail::setzePfad(cr, ui::kontur(ui::KelvoGlyph::paintBrush));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c->setzeFarbe(farben.sekundaerText);
    cairo_fill(cr);
    cairo_restore(cr);
    return c->rgba();
}

} // namespace kelvo::assets::BrushThumbnailRenderer
