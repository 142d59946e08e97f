#include "KelvoAssetKit/rendering/KelvoShowLeinwand.hpp"

#include "KelvoAssetKit/rendering/CairoRGBA.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kelvo::assets {

namespace {

// Pango counts in 1/1024 of a unit in 32 bits: larger sizes would overflow its measures.
constexpr double kGroessteSchrift = 1e5;

void setzeFarbe(cairo_t* cr, const KelvoShowLeinwand::Farbe& f) {
    cairo_set_source_rgba(cr, f.red, f.green, f.blue, f.alpha);
}

bool endlich(KelvoShowPunkt p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

cairo_status_t anZeichenkette(void* ziel, const unsigned char* daten, unsigned int laenge) {
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

struct KelvoShowLeinwand::Zeile {
    PangoLayout* layout = nullptr;
    PangoRectangle tinte{};
    double grundlinie = 0;
    ~Zeile() {
        if (layout) g_object_unref(layout);
    }
};

std::unique_ptr<KelvoShowLeinwand> KelvoShowLeinwand::erstelle(int pixel) {
    if (pixel < 1) return nullptr;
    std::unique_ptr<KelvoShowLeinwand> l(new KelvoShowLeinwand);
    l->pixel_ = pixel;
    l->flaeche_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixel, pixel);
    if (cairo_surface_status(l->flaeche_) != CAIRO_STATUS_SUCCESS) return nullptr;
    l->cr_ = cairo_create(l->flaeche_);
    if (cairo_status(l->cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
    l->text_ = pango_cairo_create_context(l->cr_);
    if (l->text_ == nullptr) return nullptr;
    // Unhinted outlines and metrics: text keeps its proportions at every picture size.
    cairo_font_options_t* optionen = cairo_font_options_create();
    cairo_font_options_set_hint_style(optionen, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(optionen, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(optionen, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(l->text_, optionen);
    cairo_font_options_destroy(optionen);
    pango_context_set_round_glyph_positions(l->text_, FALSE);
    return l;
}

KelvoShowLeinwand::~KelvoShowLeinwand() {
    if (text_) g_object_unref(text_);
    if (cr_) cairo_destroy(cr_);
    if (flaeche_) cairo_surface_destroy(flaeche_);
}

void KelvoShowLeinwand::setzeBasis(double tx, double ty, double s) {
    cairo_matrix_init(&basis_, s, 0, 0, s, tx, ty);
    cairo_set_matrix(cr_, &basis_);
}

void KelvoShowLeinwand::erholeNachFehler() {
    if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return;
    cairo_destroy(cr_);
    cr_ = cairo_create(flaeche_);
    cairo_set_matrix(cr_, &basis_);
}

void KelvoShowLeinwand::setzePfad(const KelvoShowPath& pfad) {
    cairo_new_path(cr_);
    if (!pfad.endlich()) return;
    for (const KelvoShowPath::Segment& s : pfad.segmente) {
        switch (s.art) {
        case KelvoShowPath::Art::bewegen:
            cairo_move_to(cr_, s.punkt.x, s.punkt.y);
            break;
        case KelvoShowPath::Art::linie:
            cairo_line_to(cr_, s.punkt.x, s.punkt.y);
            break;
        case KelvoShowPath::Art::kurve:
            cairo_curve_to(cr_, s.kontrolle1.x, s.kontrolle1.y, s.kontrolle2.x, s.kontrolle2.y, s.punkt.x,
                           s.punkt.y);
            break;
        case KelvoShowPath::Art::bogen:
            if (s.steigend)
                cairo_arc(cr_, s.mitte.x, s.mitte.y, std::abs(s.radius), s.startWinkel, s.endWinkel);
            else
                cairo_arc_negative(cr_, s.mitte.x, s.mitte.y, std::abs(s.radius), s.startWinkel, s.endWinkel);
            break;
        case KelvoShowPath::Art::schliessen:
            cairo_close_path(cr_);
            break;
        }
    }
}

void KelvoShowLeinwand::fuelle(const KelvoShowPath& pfad, const Farbe& farbe) {
    setzePfad(pfad);
    setzeFarbe(cr_, farbe);
    cairo_fill(cr_);
}

void KelvoShowLeinwand::konturiere(const KelvoShowPath& pfad, const Farbe& farbe, double breite,
                                   const std::vector<double>& muster, bool rund) {
    if (!std::isfinite(breite)) return;
    cairo_save(cr_);
    setzePfad(pfad);
    setzeFarbe(cr_, farbe);
    cairo_set_line_width(cr_, breite);
    cairo_set_dash(cr_, muster.data(), static_cast<int>(muster.size()), 0);
    if (rund) cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void KelvoShowLeinwand::verlauf(const KelvoShowPath& pfad, const std::vector<Stopp>& stopps,
                                KelvoShowPunkt von, KelvoShowPunkt bis) {
    if (!endlich(von) || !endlich(bis)) return;
    cairo_pattern_t* muster = cairo_pattern_create_linear(von.x, von.y, bis.x, bis.y);
    for (const Stopp& s : stopps)
        cairo_pattern_add_color_stop_rgba(muster, s.ort, s.farbe.red, s.farbe.green, s.farbe.blue,
                                          s.farbe.alpha);
    cairo_pattern_set_extend(muster, CAIRO_EXTEND_PAD);
    cairo_save(cr_);
    setzePfad(pfad);
    cairo_clip(cr_);
    cairo_set_source(cr_, muster);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(muster);
}

std::unique_ptr<KelvoShowLeinwand::Zeile> KelvoShowLeinwand::zeile(std::string_view text, double groesse,
                                                                   bool fett) {
    if (text.empty() || !(groesse > 0) || groesse > kGroessteSchrift) return nullptr;
    pango_cairo_update_context(cr_, text_);
    auto z = std::make_unique<Zeile>();
    z->layout = pango_layout_new(text_);
    PangoFontDescription* schrift = pango_font_description_new();
    pango_font_description_set_family_static(schrift, "sans-serif");
    pango_font_description_set_weight(schrift, fett ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(schrift, groesse * PANGO_SCALE);
    pango_layout_set_font_description(z->layout, schrift);
    pango_font_description_free(schrift);
    // One line: a line break shows as a glyph instead of starting a second line.
    pango_layout_set_single_paragraph_mode(z->layout, TRUE);
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    pango_layout_set_text(z->layout, gueltig.data(), static_cast<int>(gueltig.size()));
    pango_layout_get_extents(z->layout, &z->tinte, nullptr);
    z->grundlinie = static_cast<double>(pango_layout_get_baseline(z->layout)) / PANGO_SCALE;
    return z;
}

std::optional<KelvoShowRechteck> KelvoShowLeinwand::tinte(std::string_view text, double groesse, bool fett) {
    const std::unique_ptr<Zeile> z = zeile(text, groesse, fett);
    if (!z) return std::nullopt;
    const double s = PANGO_SCALE;
    return KelvoShowRechteck{z->tinte.x / s, z->tinte.y / s - z->grundlinie, z->tinte.width / s,
                             z->tinte.height / s};
}

void KelvoShowLeinwand::textZentriert(std::string_view text, double groesse, bool fett, const Farbe& farbe,
                                      const KelvoShowRechteck& rahmen) {
    const std::unique_ptr<Zeile> z = zeile(text, groesse, fett);
    if (!z || !rahmen.endlich()) return;
    const double s = PANGO_SCALE;
    const double x = rahmen.midX() - (z->tinte.x + z->tinte.width / 2.0) / s;
    const double y = rahmen.midY() - (z->tinte.y + z->tinte.height / 2.0) / s;
    cairo_save(cr_);
    setzeFarbe(cr_, farbe);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, z->layout);
    cairo_restore(cr_);
}

void KelvoShowLeinwand::textAufGrundlinie(std::string_view text, double groesse, bool fett,
                                          const Farbe& farbe, KelvoShowPunkt p, bool mitte) {
    const std::unique_ptr<Zeile> z = zeile(text, groesse, fett);
    if (!z || !endlich(p)) return;
    const double s = PANGO_SCALE;
    const double x = p.x - z->tinte.x / s - (mitte ? z->tinte.width / s / 2 : 0);
    const double y = p.y - z->grundlinie;
    cairo_save(cr_);
    setzeFarbe(cr_, farbe);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, z->layout);
    cairo_restore(cr_);
}

void KelvoShowLeinwand::bild(const platform::RGBAImage& bild, const KelvoShowRechteck& r) {
    if (r.leer() || !r.endlich()) return;
    CairoRGBA::zeichne(cr_, bild, r.x, r.y, r.breite, r.hoehe);
}

platform::RGBAImage KelvoShowLeinwand::rgba() {
    return CairoRGBA::lies(flaeche_, pixel_, pixel_);
}

std::optional<std::string> KelvoShowLeinwand::png() {
    cairo_surface_flush(flaeche_);
    std::string daten;
    if (cairo_surface_write_to_png_stream(flaeche_, anZeichenkette, &daten) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return daten;
}

namespace KelvoShowMalregeln {

Farbe grau(double weiss) {
    return Farbe{weiss, weiss, weiss, 1};
}

void fuelleUndKonturiere(KelvoShowLeinwand& l, const KelvoShowPath& pfad, const KelvoShowElement& e,
                         const std::optional<std::string>& fuellOverride) {
    if (fuellOverride) {
        if (const std::optional<Farbe> f = farbe(fuellOverride)) l.fuelle(pfad, *f);
    } else if (const json::JSONObject* verlauf = e.object("fill")) {
        const json::JSONValue* typ = verlauf->get("type");
        const json::JSONValue* stopps = verlauf->get("stops");
        const json::JSONArray* liste = stopps ? stopps->asArray() : nullptr;
        const bool linear = typ && typ->asString() && std::string_view(*typ->asString()) == "linearGradient";
        if (linear && liste && liste->size() > 1) {
            std::vector<KelvoShowLeinwand::Stopp> farben;
            bool alleObjekte = true;
            for (const json::JSONValue& stopp : *liste) {
                const json::JSONObject* o = stopp.asObject();
                if (!o) {
                    alleObjekte = false;
                    break;
                }
                const json::JSONValue* f = o->get("color");
                const std::optional<Farbe> c =
                    farbe(f && f->asString() ? std::optional<std::string>(*f->asString()) : std::nullopt);
                if (c) farben.push_back({kelvoShowZahl(o->get("offset")).value_or(0), *c});
            }
            const std::optional<KelvoShowRechteck> g = pfad.grenzen();
            if (alleObjekte && farben.size() >= 2 && g) {
                const double winkel =
                    kelvoShowZahl(verlauf->get("angle")).value_or(0) * std::numbers::pi / 180;
                const double lang = std::max(g->breite, g->hoehe);
                const KelvoShowPunkt d{lang * std::cos(winkel), lang * std::sin(winkel)};
                l.verlauf(pfad, farben, g->mitte() - d, g->mitte() + d);
            }
        }
    } else if (const std::optional<Farbe> f = farbe(e.fillColor())) {
        l.fuelle(pfad, *f);
    }
    if (const std::optional<Farbe> kontur = farbe(e.string("stroke")))
        l.konturiere(pfad, *kontur, strichbreite(e), strichmuster(e));
}

void konturiereLinie(KelvoShowLeinwand& l, const KelvoShowPath& pfad, const KelvoShowElement& e) {
    if (const std::optional<Farbe> kontur = farbe(e.string("stroke")))
        l.konturiere(pfad, *kontur, strichbreite(e), strichmuster(e), true);
}

void zeichneText(KelvoShowLeinwand& l, const std::string& text, const KelvoShowRechteck& rahmen,
                 const KelvoShowElement& e, const Farbe& farbe) {
    const Schrift s = beschriftung(e);
    l.textZentriert(text, s.groesse, s.fett, farbe, rahmen);
}

void zeichnePlatzhalter(KelvoShowLeinwand& l, const std::string& name, const KelvoShowRechteck& r) {
    const std::optional<Platzhalter> p = platzhalter(r);
    if (!p) return;
    const KelvoShowPath box = KelvoShowPath::abgerundet(p->box, 6);
    l.fuelle(box, grau(0.96));
    l.konturiere(box, grau(0.55), 1.2, {5, 4});
    l.textZentriert(name, p->schriftgroesse, false, grau(0.4), p->box);
}

} // namespace KelvoShowMalregeln

} // namespace kelvo::assets
