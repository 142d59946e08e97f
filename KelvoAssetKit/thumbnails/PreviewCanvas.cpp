/*
 * Paints rectangles, pictures and Pango text onto one Cairo image surface and returns its pixels
 * as RGBA. Creation builds surface, drawing context and text context in that order, each on the
 * one before, and yields a canvas only if all three succeed. Measuring and drawing text go through
 * the same layout builder, so both use the same font settings. Coordinates are pixels from the top
 * left, and later drawing covers earlier drawing.
 */
#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoAssetKit/rendering/CairoRGBA.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo::assets {

namespace preview_canvas {

// Pango counts in 1/1024 of a unit in 32 bits: larger sizes would overflow its measures.
constexpr double groessteSchrift = 1e5;

// Owns the reference that layout() hands out and drops it on every return path; a null layout is
// allowed.
struct LayoutHalter {
    PangoLayout* layout = nullptr;
    ~LayoutHalter() {
        if (layout) g_object_unref(layout);
    }
};

} // namespace preview_canvas

std::unique_ptr<PreviewCanvas> PreviewCanvas::erstelle(PreviewSize size, double scale) {
    const double w = size.width * scale;
    const double h = size.height * scale;
    // The finite test is needed for NaN, which would pass all four comparisons and then reach the
    // cast to int.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1 || w > groessteSeite || h > groessteSeite)
        return nullptr;
    // Fractions are cut off: 100.5 becomes 100 pixels, so a canvas can be slightly smaller than
    // size × scale.
    return erstellePixel(static_cast<int>(w), static_cast<int>(h));
}

std::unique_ptr<PreviewCanvas> PreviewCanvas::erstellePixel(int breite, int hoehe) {
    if (breite < 1 || hoehe < 1 || breite > groessteSeite || hoehe > groessteSeite) return nullptr;
    std::unique_ptr<PreviewCanvas> c(new PreviewCanvas);
    c->breite_ = breite;
    c->hoehe_ = hoehe;
    c->flaeche_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, breite, hoehe);
    // Cairo reports failure through a status on a non-null object, so a null test would miss it.
    // On an early return the unique_ptr runs the destructor, which releases what was made so far.
    if (cairo_surface_status(c->flaeche_) != CAIRO_STATUS_SUCCESS) return nullptr;
    c->cr_ = cairo_create(c->flaeche_);
    if (cairo_status(c->cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
    c->text_ = pango_cairo_create_context(c->cr_);
    if (c->text_ == nullptr) return nullptr;
    cairo_font_options_t* optionen = cairo_font_options_create();
    // Hinted metrics would be rounded to whole pixels and make text widths jump between scales.
    cairo_font_options_set_hint_metrics(optionen, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(optionen, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c->text_, optionen);
    cairo_font_options_destroy(optionen);
    return c;
}

PreviewCanvas::~PreviewCanvas() {
    // Released in reverse order of creation.
    if (text_) g_object_unref(text_);
    if (cr_) cairo_destroy(cr_);
    if (flaeche_) cairo_surface_destroy(flaeche_);
}

void PreviewCanvas::setzeFarbe(const Farbe& f) {
    cairo_set_source_rgba(cr_, f.red, f.green, f.blue, f.alpha);
}

void PreviewCanvas::fuelle(const Farbe& farbe) {
    fuelle(PreviewRect{0, 0, static_cast<double>(breite_), static_cast<double>(hoehe_)}, farbe);
}

void PreviewCanvas::fuelle(const PreviewRect& r, const Farbe& farbe) {
    // Save and restore keep the fill colour from leaking into the caller's later drawing.
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    setzeFarbe(farbe);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

// The caller owns the returned layout and must unref it. Null means that there is nothing to lay
// out: empty text, or a size that is not positive, is NaN or is too large.
PangoLayout* PreviewCanvas::layout(std::string_view text, const Schrift& schrift, double breite,
                                   double hoehe) {
    if (text.empty() || !(schrift.groesse > 0) || schrift.groesse > preview_canvas::groessteSchrift)
        return nullptr;
    // The Cairo context may have been transformed since the last text, and Pango has to measure
    // with the current transformation.
    pango_cairo_update_context(cr_, text_);
    PangoLayout* l = pango_layout_new(text_);
    PangoFontDescription* f = pango_font_description_new();
    pango_font_description_set_family_static(f, "sans-serif");
    pango_font_description_set_weight(f, static_cast<PangoWeight>(schrift.gewicht));
    // Absolute sizes are device units rather than points: a size of 8 is passed as 8192.
    pango_font_description_set_absolute_size(f, schrift.groesse * PANGO_SCALE);
    pango_layout_set_font_description(l, f);
    pango_font_description_free(f);
    // Without wrapping, line breaks in the text do not start new lines either.
    pango_layout_set_single_paragraph_mode(l, !schrift.umbrechen);
    // A width of 0, as textMasse passes, leaves the line unlimited, with neither wrapping nor an
    // ellipsis.
    if (breite > 0 && breite < preview_canvas::groessteSchrift) {
        pango_layout_set_width(l, static_cast<int>(breite * PANGO_SCALE));
        const bool kuerzen = schrift.kuerzung != Kuerzung::keine;
        if (schrift.umbrechen) {
            pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
            // Pango uses the height only together with an ellipsis, so without shortening the
            // extra lines are laid out and left to the clip in text().
            if (kuerzen && hoehe > 0 && hoehe < preview_canvas::groessteSchrift)
                pango_layout_set_height(l, static_cast<int>(hoehe * PANGO_SCALE));
        }
        if (kuerzen)
            pango_layout_set_ellipsize(l, schrift.kuerzung == Kuerzung::mitte ? PANGO_ELLIPSIZE_MIDDLE
                                                                              : PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_alignment(l, schrift.zentriert ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    // Pango expects valid UTF-8, which a file name need not be. The layout copies the text, so
    // this local string may go at the return.
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    pango_layout_set_text(l, gueltig.data(), static_cast<int>(gueltig.size()));
    return l;
}

PreviewCanvas::Masse PreviewCanvas::textMasse(std::string_view text, const Schrift& schrift) {
    preview_canvas::LayoutHalter h{layout(text, schrift, 0)};
    if (!h.layout) return {};
    // The logical rectangle includes the full line height, so names with and without descenders
    // measure the same; the ink rectangle would vary with the letters.
    PangoRectangle logisch{};
    pango_layout_get_extents(h.layout, nullptr, &logisch);
    return {static_cast<double>(logisch.width) / PANGO_SCALE,
            static_cast<double>(logisch.height) / PANGO_SCALE};
}

void PreviewCanvas::text(std::string_view text, const Schrift& schrift, const PreviewRect& r) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    preview_canvas::LayoutHalter h{layout(text, schrift, r.width, r.height)};
    if (!h.layout) return;
    // The clip lasts until the restore; without the pair it would also cut everything drawn later.
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
    cairo_move_to(cr_, r.x, r.y);
    if (schrift.kontur > 0) {
        pango_cairo_layout_path(cr_, h.layout);
        setzeFarbe(schrift.farbe);
        // Keeps the glyph path for the stroke, which is centred on the edge: half of its width
        // lies over the fill just painted.
        cairo_fill_preserve(cr_);
        setzeFarbe(schrift.konturFarbe);
        cairo_set_line_width(cr_, schrift.kontur);
        cairo_stroke(cr_);
    } else {
        setzeFarbe(schrift.farbe);
        pango_cairo_show_layout(cr_, h.layout);
    }
    cairo_restore(cr_);
}

void PreviewCanvas::bild(const platform::RGBAImage& bild, const PreviewRect& r) {
    // Written as negations so that a NaN side is turned away like an empty one.
    if (!(r.width > 0) || !(r.height > 0)) return;
    CairoRGBA::zeichne(cr_, bild, r.x, r.y, r.width, r.height);
}

platform::RGBAImage PreviewCanvas::rgba() {
    return CairoRGBA::lies(flaeche_, breite_, hoehe_);
}

} // namespace kelvo::assets
