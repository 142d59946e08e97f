#include "KelvoAssetKit/rendering/CairoRGBA.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kelvo::assets::CairoRGBA {

void zeichne(cairo_t* cr, const platform::RGBAImage& bild, double x, double y, double breite, double hoehe) {
    if (bild.width == 0 || bild.height == 0) return;
    if (bild.pixels.size() != static_cast<size_t>(bild.width) * bild.height * 4) return;
    cairo_surface_t* quelle = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bild.width),
                                                         static_cast<int>(bild.height));
    if (cairo_surface_status(quelle) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(quelle);
        return;
    }
    cairo_surface_flush(quelle);
    unsigned char* ziel = cairo_image_surface_get_data(quelle);
    const int zeilenLaenge = cairo_image_surface_get_stride(quelle);
    for (uint32_t zy = 0; zy < bild.height; ++zy) {
        auto* zeile = reinterpret_cast<uint32_t*>(ziel + static_cast<size_t>(zy) * zeilenLaenge);
        const uint8_t* p = bild.pixels.data() + static_cast<size_t>(zy) * bild.width * 4;
        for (uint32_t zx = 0; zx < bild.width; ++zx, p += 4) {
            const uint32_t a = p[3];
            const auto vor = [a](uint32_t c) { return (c * a + 127) / 255; };
            zeile[zx] = (a << 24) | (vor(p[0]) << 16) | (vor(p[1]) << 8) | vor(p[2]);
        }
    }
    cairo_surface_mark_dirty(quelle);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, breite, hoehe);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, breite / bild.width, hoehe / bild.height);
    cairo_set_source_surface(cr, quelle, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(quelle);
}

platform::RGBAImage lies(cairo_surface_t* flaeche, int breite, int hoehe) {
    cairo_surface_flush(flaeche);
    platform::RGBAImage bild;
    bild.width = static_cast<uint32_t>(breite);
    bild.height = static_cast<uint32_t>(hoehe);
    bild.pixels.resize(static_cast<size_t>(breite) * hoehe * 4);
    const unsigned char* daten = cairo_image_surface_get_data(flaeche);
    const int zeilenLaenge = cairo_image_surface_get_stride(flaeche);
    uint8_t* ziel = bild.pixels.data();
    for (int zy = 0; zy < hoehe; ++zy) {
        const auto* zeile = reinterpret_cast<const uint32_t*>(daten + static_cast<size_t>(zy) * zeilenLaenge);
        for (int zx = 0; zx < breite; ++zx, ziel += 4) {
            const uint32_t p = zeile[zx];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Most pixels are opaque and need no division.
            if (a != 255) {
                const auto nach = [a](uint32_t c) {
                    return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a);
                };
                r = nach(r);
                g = nach(g);
                b = nach(b);
            }
            ziel[0] = static_cast<uint8_t>(r);
            ziel[1] = static_cast<uint8_t>(g);
            ziel[2] = static_cast<uint8_t>(b);
            ziel[3] = static_cast<uint8_t>(a);
        }
    }
    return bild;
}

} // namespace kelvo::assets::CairoRGBA
