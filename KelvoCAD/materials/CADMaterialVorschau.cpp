// Triangle swatches drawn with cairo in y-up coordinates, so the pattern turns counter-clockwise.
#include "KelvoCAD/materials/CADMaterialVorschau.hpp"

#include "KelvoCAD/materials/CADMaterialTextur.hpp"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <numbers>

namespace kelvo::cad::CADMaterialVorschau {

namespace {

struct SurfaceLoeschen {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct KontextLoeschen {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceLoeschen>;
using Kontext = std::unique_ptr<cairo_t, KontextLoeschen>;

double klemme(double v) {
    return std::min(1.0, std::max(0.0, v));
}

// The tile in cairo's native-endian premultiplied ARGB words (alpha is 255 throughout).
Surface kachelSurface(const CADMaterial& m) {
    const auto k = CADMaterialTextur::kachelBytes(m, 64);
    if (!k) return nullptr;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k->breite, k->hoehe));
    // cairo reports a failed creation through an error surface, not a null pointer, so the status
    // is what has to be tested.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Direct pixel access must sit between this flush and the mark_dirty below, or cairo may work
    // with stale contents.
    cairo_surface_flush(s.get());
    auto* daten = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int i = 0; i < k->hoehe; ++i) {
        // The stride counts bytes and may exceed 4 · breite, so the row is found on the byte
        // pointer before the cast.
        auto* zeile = reinterpret_cast<std::uint32_t*>(daten + static_cast<std::ptrdiff_t>(i) * stride);
        for (int j = 0; j < k->breite; ++j) {
            const auto* p = &k->rgba[(static_cast<std::size_t>(i) * k->breite + j) * 4];
            // R 200, G 100, B 50 becomes 0xFFC86432.
            zeile[j] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// cairo calls this with successive pieces of the PNG; ziel is the vector handed to the write call.
cairo_status_t anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ziel);
    v->insert(v->end(), daten, daten + laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::vector<std::uint8_t> dreieckPng(const CADMaterial& material, int groessePx) {
    const int n = std::max(8, groessePx);
    Surface flaeche(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n));
    if (cairo_surface_status(flaeche.get()) != CAIRO_STATUS_SUCCESS) return {};
    Kontext cr(cairo_create(flaeche.get()));
    cairo_t* c = cr.get();
    // y up, origin bottom left.
    cairo_translate(c, 0, n);
    cairo_scale(c, 1, -1);

    cairo_set_source_rgb(c, 0.96, 0.96, 0.96);
    cairo_paint(c);

    // With n = 100 the corners are (50, 12), (88, 88) and (12, 88).
    const double d = 0.12 * n;
    auto dreieck = [&] {
        cairo_new_path(c);
        cairo_move_to(c, 0.5 * n, d);
        cairo_line_to(c, n - d, n - d);
        cairo_line_to(c, d, n - d);
        cairo_close_path(c);
    };

    // Saved so that the clip and the pattern's turn end before the outline is drawn; otherwise the
    // clip would cut off the outer half of the stroke.
    cairo_save(c);
    dreieck();
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    cairo_clip(c);
    if (material.musterArt != CADMaterial::MusterArt::ohne) {
        if (Surface kachel = kachelSurface(material)) {
            // Turns about the centre of the swatch. The clip was fixed beforehand, so the triangle
            // itself does not turn.
            cairo_translate(c, 0.5 * n, 0.5 * n);
            cairo_rotate(c, material.richtungGrad * std::numbers::pi / 180);
            cairo_translate(c, -0.5 * n, -0.5 * n);
            const double w = cairo_image_surface_get_width(kachel.get());
            // The swatch's corners lie about 0.71 · n from its centre, so tiles laid from -1.5 · n
            // to at least 1.5 · n cover it at any angle: n = 64 draws 3 × 3 tiles.
            for (double y = -1.5 * n; y < 1.5 * n; y += w) {
                for (double x = -1.5 * n; x < 1.5 * n; x += w) {
                    // Upright image in y-up space: its top row at y + w.
                    cairo_save(c);
                    cairo_translate(c, x, y + w);
                    cairo_scale(c, 1, -1);
                    cairo_set_source_surface(c, kachel.get(), 0, 0);
                    // The filter belongs to the pattern that set_source_surface has just created,
                    // so it is set anew for each tile.
                    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
                    cairo_rectangle(c, 0, 0, w, w);
                    cairo_fill(c);
                    cairo_restore(c);
                }
            }
        }
    } else {
        cairo_set_source_rgb(c, klemme(material.farbe.r), klemme(material.farbe.g), klemme(material.farbe.b));
        cairo_paint(c);
    }
    cairo_restore(c);

    // cairo_clip consumed the first path, so it is built again.
    dreieck();
    cairo_set_source_rgb(c, 0.35, 0.35, 0.35);
    cairo_set_line_width(c, std::max(0.75, n / 96.0));
    cairo_stroke(c);
    // A cairo context keeps its first error, so this one test covers all the drawing above.
    if (cairo_status(c) != CAIRO_STATUS_SUCCESS) return {};

    cairo_surface_flush(flaeche.get());
    std::vector<std::uint8_t> png;
    if (cairo_surface_write_to_png_stream(flaeche.get(), &anhaengen, &png) != CAIRO_STATUS_SUCCESS) return {};
    return png;
}

} // namespace kelvo::cad::CADMaterialVorschau
