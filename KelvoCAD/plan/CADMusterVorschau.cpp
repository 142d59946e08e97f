#include "KelvoCAD/plan/CADMusterVorschau.hpp"

#include "KelvoCAD/patterns/CADMusterFuellung.hpp"
#include "KelvoCAD/plan/CairoPlanMaler.hpp"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace kelvo::cad::CADMusterVorschau {

namespace {

struct SurfaceLoeschen {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct KontextLoeschen {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

cairo_status_t anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ziel);
    v->insert(v->end(), daten, daten + laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void fuelle(const CADMuster& muster, const PlanRechteck& rechteck, PlanMaler& maler, double zellenFaktor) {
    const double breite = rechteck.breite;
    const double k = breite / 400;
    if (!(k > 0)) return;
    const double x0 = std::min(rechteck.x, rechteck.x + rechteck.breite);
    const double x1 = std::max(rechteck.x, rechteck.x + rechteck.breite);
    const double y0 = std::min(rechteck.y, rechteck.y + rechteck.hoehe);
    const double y1 = std::max(rechteck.y, rechteck.y + rechteck.hoehe);
    const std::vector<CADPoint> umriss{
        {x0 / k, y0 / k}, {x1 / k, y0 / k}, {x1 / k, y1 / k}, {x0 / k, y1 / k}};
    const double strich = std::max(0.75, breite / 150);
    for (const auto& s : CADMusterFuellung::segmente(muster, umriss, zellenFaktor)) {
        maler.linieStrich({s.von.x * k, s.von.y * k}, {s.bis.x * k, s.bis.y * k}, PlanFarbe::schwarz(),
                          strich);
    }
}

std::vector<std::uint8_t> png(const CADMuster& muster, int groessePx) {
    // Any side the bitmap can be made at gives a picture; beyond cairo's largest image it cannot.
    const int n = groessePx < 9 ? 8 : groessePx;
    std::unique_ptr<cairo_surface_t, SurfaceLoeschen> flaeche(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n));
    if (cairo_surface_status(flaeche.get()) != CAIRO_STATUS_SUCCESS) return {};
    std::unique_ptr<cairo_t, KontextLoeschen> kontext(cairo_create(flaeche.get()));
    cairo_t* c = kontext.get();
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    // The sheet's frame: y up, origin at the lower left, 400 drawing units across.
    cairo_translate(c, 0, n);
    cairo_scale(c, n / 400.0, -n / 400.0);
    CairoPlanMaler maler(c);
    fuelle(muster, {0, 0, 400, 400}, maler, 1);
    if (cairo_status(c) != CAIRO_STATUS_SUCCESS) return {};
    cairo_surface_flush(flaeche.get());
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(flaeche.get(), &anhaengen, &bytes) != CAIRO_STATUS_SUCCESS)
        return {};
    return bytes;
}

} // namespace kelvo::cad::CADMusterVorschau
