// PDF and PNG output of sheets through cairo, written into memory.
#include "KelvoCAD/plan/PlanAusgabe.hpp"

#include "KelvoCAD/plan/CairoPlanMaler.hpp"
#include "KelvoCAD/plan/SammelMaler.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>

namespace kelvo::cad::PlanAusgabe {

namespace {

// cairo's own limit for image surfaces.
constexpr double groessteKante = 32767;
// PDF's largest page side at the default user unit.
constexpr double groesstesBlattPt = 14400;

cairo_status_t anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
}

void pruefeGroesse(const Seite& s) {
    if (!(s.breitePt > 0) || !(s.hoehePt > 0) || !std::isfinite(s.breitePt) || !std::isfinite(s.hoehePt) ||
        s.breitePt > groesstesBlattPt || s.hoehePt > groesstesBlattPt) {
        throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::ungueltigeGroesse,
                                "sheet sides must be positive, finite and at most 14400 points");
    }
}

void pruefe(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::zeichenFehler, cairo_status_to_string(status));
    }
}

using Flaeche = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Kontext = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

} // namespace

std::string pdf(const std::vector<Seite>& seiten) {
    if (seiten.empty())
        throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::keineSeiten, "a PDF needs at least one sheet");
    for (const auto& s : seiten)
        pruefeGroesse(s);
    std::string daten;
    Flaeche flaeche(
        cairo_pdf_surface_create_for_stream(&anhaengen, &daten, seiten[0].breitePt, seiten[0].hoehePt),
        &cairo_surface_destroy);
    pruefe(cairo_surface_status(flaeche.get()));
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        const auto& seite = seiten[i];
        if (i) cairo_pdf_surface_set_size(flaeche.get(), seite.breitePt, seite.hoehePt);
        Kontext cr(cairo_create(flaeche.get()), &cairo_destroy);
        cairo_translate(cr.get(), 0, seite.hoehePt);
        cairo_scale(cr.get(), 1, -1);
        CairoPlanMaler maler(cr.get());
        // cairo writes each stroke across a clip with a clip and the whole pen of its own: strokes of one
        // pen go as one, and what lies off the page is left out before cairo works on it.
        SammelMaler sammler(maler, {0, 0, seite.breitePt, seite.hoehePt});
        if (seite.zeichne) seite.zeichne(sammler);
        sammler.abschliessen();
        cairo_show_page(cr.get());
        pruefe(cairo_status(cr.get()));
    }
    cairo_surface_finish(flaeche.get());
    pruefe(cairo_surface_status(flaeche.get()));
    return daten;
}

void vorbereiten() noexcept {
    // A page into nothing that asks for the labels' font as the painter does: fontconfig's setup and
    // the font match are what a first drawing waits for.
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 1, 1);
    cairo_t* cr = cairo_create(flaeche);
    cairo_select_font_face(cr, CairoPlanMaler::schriftFamilie, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_font_extents_t masse;
    cairo_font_extents(cr, &masse);
    cairo_destroy(cr);
    cairo_surface_finish(flaeche);
    cairo_surface_destroy(flaeche);
}

std::string png(const Seite& seite, double dpi) {
    pruefeGroesse(seite);
    const double faktor = dpi / 72;
    const double breite = std::round(seite.breitePt * faktor), hoehe = std::round(seite.hoehePt * faktor);
    if (!(faktor > 0) || !(breite >= 1) || !(hoehe >= 1) || breite > groessteKante || hoehe > groessteKante) {
        throw PlanAusgabeFehler(PlanAusgabeFehler::Kind::ungueltigeGroesse,
                                "the bitmap must be 1 to 32767 pixels wide and high");
    }
    Flaeche flaeche(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(breite), static_cast<int>(hoehe)),
        &cairo_surface_destroy);
    pruefe(cairo_surface_status(flaeche.get()));
    {
        Kontext cr(cairo_create(flaeche.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_translate(cr.get(), 0, hoehe);
        cairo_scale(cr.get(), faktor, -faktor);
        CairoPlanMaler maler(cr.get());
        if (seite.zeichne) seite.zeichne(maler);
        pruefe(cairo_status(cr.get()));
    }
    cairo_surface_flush(flaeche.get());
    std::string daten;
    pruefe(cairo_surface_write_to_png_stream(flaeche.get(), &anhaengen, &daten));
    return daten;
}

} // namespace kelvo::cad::PlanAusgabe
