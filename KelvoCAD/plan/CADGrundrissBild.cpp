#include "KelvoCAD/plan/CADGrundrissBild.hpp"

#include "KelvoCAD/geometry/CADGrundrissUmfang.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"

#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"
#include "KelvoCAD/plan/CairoPlanMaler.hpp"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace kelvo::cad::CADGrundrissBild {

namespace {

constexpr double rand = 40;
constexpr double spielraum = 500;
constexpr double tuerBlau[3] = {0, 0.45, 1.0};
constexpr double raumFarbe[3] = {0.1, 0.7, 0.7};

struct Zeichnung {
    const CADDocument& d;
    const std::set<UUID>& ausgeblendet;
    cairo_t* cr;
    Transform t;

    bool ebeneSichtbar(const UUID& ebeneId) const {
        const Ebene* e = d.ebene(ebeneId);
        return !e || e->sichtbar;
    }
    bool sichtbar(const UUID& ebeneId, const UUID& geschossId) const {
        return ebeneSichtbar(ebeneId) && !ausgeblendet.contains(geschossId);
    }
    std::vector<PlanPunkt> abgebildet(const std::vector<CADPoint>& punkte) const {
        std::vector<PlanPunkt> r;
        r.reserve(punkte.size());
        for (const auto& p : punkte)
            r.push_back(t.punkt(p));
        return r;
    }
    void pfad(const std::vector<PlanPunkt>& punkte, bool geschlossen) const {
        cairo_new_path(cr);
        if (punkte.empty()) return;
        cairo_move_to(cr, punkte[0].x, punkte[0].y);
        for (std::size_t i = 1; i < punkte.size(); ++i)
            cairo_line_to(cr, punkte[i].x, punkte[i].y);
        if (geschlossen) cairo_close_path(cr);
    }
    void farbe(double r, double g, double b, double a = 1) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void grau(double g, double a = 1) const { farbe(g, g, g, a); }
    void strich(double breite) const {
        cairo_set_line_width(cr, breite);
        cairo_stroke(cr);
    }
    void fuellen() const {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // Lines `abstand` pixels apart, spread evenly about the anchor and starting at it.
    void zeilen(const std::string& text, PlanPunkt anker, double groesse, double abstand,
                const PlanFarbe& f) const {
        std::vector<std::string> teile;
        std::size_t start = 0;
        for (;;) {
            const std::size_t ende = text.find('\n', start);
            teile.push_back(text.substr(start, ende == std::string::npos ? std::string::npos : ende - start));
            if (ende == std::string::npos) break;
            start = ende + 1;
        }
        CairoPlanMaler maler(cr);
        const double n = static_cast<double>(teile.size());
        for (std::size_t i = 0; i < teile.size(); ++i)
            maler.text(teile[i],
                       {anker.x, anker.y + (n - 1) * abstand / 2 - abstand * static_cast<double>(i)}, groesse,
                       f);
    }
};

void zeichneRaster(cairo_t* cr, const Transform& t, double breite, double hoehe) {
    if (!(1000 * t.s > 8)) return;
    const double xL = (0 - t.ox) / t.s, xR = (breite - t.ox) / t.s;
    const double yB = (0 - t.oy) / t.s, yT = (hoehe - t.oy) / t.s;
    cairo_new_path(cr);
    for (double k = std::floor(xL / 1000); k * 1000 <= xR; ++k) {
        const double x = k * 1000 * t.s + t.ox;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, hoehe);
    }
    for (double k = std::floor(yB / 1000); k * 1000 <= yT; ++k) {
        const double y = k * 1000 * t.s + t.oy;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, breite, y);
    }
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.15);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

std::string flaecheText(double quadratmeter) {
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, quadratmeter, std::chars_format::fixed, 2);
    return std::string(puffer, r.ptr) + " m²";
}

// Truncated to whole millimetres; a length no integer holds gets no label.
std::optional<std::string> masszahl(double laenge) {
    const double ganz = std::trunc(laenge);
    if (!std::isfinite(ganz) || std::fabs(ganz) >= 9.2e18) return std::nullopt;
    return std::to_string(static_cast<long long>(ganz));
}

// One element in the plan's pen for its kind.
void zeichneElement(const Zeichnung& z, const Raum& r) {
    if (!z.sichtbar(r.ebeneId, r.geschossId)) return;
    const auto umriss = z.abgebildet(r.umriss);
    if (umriss.size() < 3) return;
    z.pfad(umriss, true);
    z.farbe(raumFarbe[0], raumFarbe[1], raumFarbe[2], 0.08);
    z.fuellen();
    for (const auto& loch : r.loecher) {
        z.pfad(z.abgebildet(loch), true);
        z.grau(1);
        z.fuellen();
    }
    z.farbe(raumFarbe[0], raumFarbe[1], raumFarbe[2], 0.6);
    z.pfad(umriss, true);
    z.strich(1.0);
    for (const auto& loch : r.loecher) {
        z.pfad(z.abgebildet(loch), true);
        z.strich(1.0);
    }
    PlanPunkt mitte;
    for (const auto& p : umriss) {
        mitte.x += p.x / static_cast<double>(umriss.size());
        mitte.y += p.y / static_cast<double>(umriss.size());
    }
    z.zeilen(r.name + "\n" + flaecheText(CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(r, z.d)), mitte,
             11, 13, PlanFarbe::rgb(0.1, 0.6, 0.6));
}

void zeichneElement(const Zeichnung& z, const Wand& w) {
    if (!z.sichtbar(w.ebeneId, w.geschossId)) return;
    const auto umriss = z.abgebildet(CADWandGeometrie::grundrissUmriss(w));
    if (umriss.size() >= 3) {
        z.pfad(umriss, true);
        z.grau(0.4, 0.6);
        z.fuellen();
    }
    z.pfad({z.t.punkt(w.achseStart), z.t.punkt(w.achseEnde)}, false);
    z.grau(0, 0.7);
    z.strich(1.0);
}

void zeichneElement(const Zeichnung& z, const Oeffnung& o) {
    if (!z.ebeneSichtbar(o.ebeneId) || !o.wandId) return;
    const Wand* w = z.d.wand(*o.wandId);
    if (!w || z.ausgeblendet.contains(w->geschossId)) return;
    const auto ecken = oeffnungsRechteck(o, *w);
    z.pfad(z.abgebildet({ecken.begin(), ecken.end()}), true);
    z.grau(1);
    cairo_fill_preserve(z.cr);
    z.farbe(tuerBlau[0], tuerBlau[1], tuerBlau[2]);
    z.strich(1.5);
    if (o.art != OeffnungsArt::tuer) return;

    const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
    const double laenge = std::hypot(dx, dy);
    const double teiler = laenge < 1 ? 1 : laenge;
    const double ux = dx / teiler, uy = dy / teiler;
    const double seite = o.anschlag == AnschlagSeite::links ? -1 : 1;
    const double sinn = o.oeffnetNachInnen ? 1 : -1;
    const double b = o.breite;
    const CADPoint m{w->achseStart.x + ux * o.abstandAufAchse, w->achseStart.y + uy * o.abstandAufAchse};
    const CADPoint H{m.x + ux * seite * b / 2, m.y + uy * seite * b / 2};
    const CADPoint F{m.x - ux * seite * b / 2, m.y - uy * seite * b / 2};
    const double a0 = std::atan2(F.y - H.y, F.x - H.x);
    const double a1 = std::atan2(sinn * ux, sinn * -uy);
    double sweep = a1 - a0;
    if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    const PlanPunkt h = z.t.punkt(H);
    std::vector<PlanPunkt> bogen;
    for (int i = 0; i <= 12; ++i) {
        const double a = a0 + sweep * i / 12;
        bogen.push_back({h.x + b * z.t.s * std::cos(a), h.y + b * z.t.s * std::sin(a)});
    }
    z.pfad(bogen, false);
    z.farbe(tuerBlau[0], tuerBlau[1], tuerBlau[2]);
    z.strich(1.0);
}

void zeichneElement(const Zeichnung& z, const CADSymbol& s) {
    if (!z.sichtbar(s.ebeneId, s.geschossId)) return;
    const auto zeichnung = CADSymbolGrafik::zeichnung(
        CADSymbolGrafik::grafik(s.symbolId), {s.einfuegepunkt.x, s.einfuegepunkt.y}, s.drehungGrad,
        s.skalierung, z.t.s, [&z](const CADPoint& p) { return z.t.punkt(p); });
    z.grau(0.15);
    cairo_set_line_width(z.cr, 1.2);
    for (const auto& l : zeichnung.linienzuege) {
        if (l.punkte.empty()) continue;
        z.pfad(l.punkte, l.geschlossen);
        cairo_stroke(z.cr);
    }
    for (const auto& b : zeichnung.boegen) {
        cairo_new_path(z.cr);
        cairo_arc(z.cr, b.zentrum.x, b.zentrum.y, b.radius, b.startRad, b.endRad);
        cairo_stroke(z.cr);
    }
    for (const auto& k : zeichnung.kreise) {
        cairo_new_path(z.cr);
        cairo_arc(z.cr, k.mittelpunkt.x, k.mittelpunkt.y, std::fabs(k.radius), 0, 2 * std::numbers::pi);
        cairo_close_path(z.cr);
        cairo_stroke(z.cr);
    }
}

// Lines, polylines and arcs share the pen set before them.
void zeichneElement(const Zeichnung& z, const CADLinie& l) {
    if (!z.ebeneSichtbar(l.ebeneId)) return;
    z.pfad({z.t.punkt(l.start), z.t.punkt(l.ende)}, false);
    cairo_stroke(z.cr);
}

void zeichneElement(const Zeichnung& z, const CADPolylinie& l) {
    if (!z.ebeneSichtbar(l.ebeneId) || l.punkte.empty()) return;
    z.pfad(z.abgebildet(l.punkte), l.geschlossen);
    cairo_stroke(z.cr);
}

void zeichneElement(const Zeichnung& z, const CADBogen& b) {
    if (!z.ebeneSichtbar(b.ebeneId)) return;
    const PlanPunkt m = z.t.punkt(b.mittelpunkt);
    cairo_new_path(z.cr);
    cairo_arc(z.cr, m.x, m.y, std::fabs(b.radius * z.t.s), b.startWinkelGrad * std::numbers::pi / 180,
              b.endWinkelGrad * std::numbers::pi / 180);
    cairo_stroke(z.cr);
}

void beschriftungen(const Zeichnung& z) {
    for (const CADBeschriftung& b : z.d.beschriftungen) {
        if (!z.ebeneSichtbar(b.ebeneId)) continue;
        z.zeilen(b.text, z.t.punkt(b.position), 13, 15, PlanFarbe::schwarz());
    }
}

void zeichneElement(const Zeichnung& z, const Bemassung& b) {
    if (!z.ebeneSichtbar(b.ebeneId) || b.punkte.empty()) return;
    const PlanPunkt a = z.t.punkt(b.punkte.front()), e = z.t.punkt(b.punkte.back());
    z.pfad({a, e}, false);
    z.farbe(1, 0, 0);
    z.strich(1.0);
    if (const auto text = masszahl(b.gesamtlaenge()))
        z.zeilen(*text, {(a.x + e.x) / 2, (a.y + e.y) / 2}, 10, 12, PlanFarbe::rgb(1, 0, 0));
}

} // namespace

Transform transform(const CADDocument& dokument, double breite, double hoehe) {
    const auto u = CADGrundrissUmfang::von(dokument).value_or(CADGrundrissUmfang{0, 0, 4000, 4000});
    double minX = u.minX, minY = u.minY, maxX = u.maxX, maxY = u.maxY;
    minX -= spielraum, minY -= spielraum, maxX += spielraum, maxY += spielraum;
    const double spanX = maxX - minX, spanY = maxY - minY;
    const double innenB = breite - 2 * rand, innenH = hoehe - 2 * rand;
    const double s = std::min(innenB / spanX, innenH / spanY);
    return {s, rand + (innenB - spanX * s) / 2 - minX * s, rand + (innenH - spanY * s) / 2 - minY * s};
}

std::array<CADPoint, 4> oeffnungsRechteck(const Oeffnung& o, const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double laenge = std::hypot(dx, dy);
    const double teiler = laenge < 1 ? 1 : laenge;
    const double ux = dx / teiler, uy = dy / teiler;
    const CADPoint m{w.achseStart.x + ux * o.abstandAufAchse, w.achseStart.y + uy * o.abstandAufAchse};
    const double hx = ux * o.breite / 2, hy = uy * o.breite / 2;
    const double lx = -uy * w.dicke / 2, ly = ux * w.dicke / 2;
    return {CADPoint{m.x + hx + lx, m.y + hy + ly}, CADPoint{m.x - hx + lx, m.y - hy + ly},
            CADPoint{m.x - hx - lx, m.y - hy - ly}, CADPoint{m.x + hx - lx, m.y + hy - ly}};
}

void zeichne(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse, cairo_t* kontext,
             double breite, double hoehe) {
    const Zeichnung z{dokument, ausgeblendeteGeschosse, kontext, transform(dokument, breite, hoehe)};
    cairo_save(kontext);
    cairo_set_dash(kontext, nullptr, 0, 0);
    zeichneRaster(kontext, z.t, breite, hoehe);
    using Art = CADAuswahl::Art;
    const auto element = [&z](const auto& e) { zeichneElement(z, e); };
    CADElementArten::fuerJedes<Art::raum, Art::wand, Art::oeffnung, Art::symbol>(dokument, element);
    z.grau(0);
    cairo_set_line_width(kontext, 1.0);
    CADElementArten::fuerJedes<Art::linie, Art::polylinie, Art::bogen>(dokument, element);
    beschriftungen(z);
    CADElementArten::fuerJedes<Art::bemassung>(dokument, element);
    cairo_restore(kontext);
}

std::optional<std::string> png(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse,
                               double breite, double hoehe) {
    if (!std::isfinite(breite) || !std::isfinite(hoehe)) return std::nullopt;
    const double b = std::trunc(breite), h = std::trunc(hoehe);
    // cairo's own limit on image surfaces.
    if (b < 1 || h < 1 || b > 32767 || h > 32767) return std::nullopt;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(b), static_cast<int>(h)),
        &cairo_surface_destroy);
    if (cairo_surface_status(flaeche.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(flaeche.get()),
                                                                    &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // Picture space has y up like the model, so nothing is mirrored on the way.
        cairo_translate(cr.get(), 0, h);
        cairo_scale(cr.get(), 1, -1);
        zeichne(dokument, ausgeblendeteGeschosse, cr.get(), b, h);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    cairo_surface_flush(flaeche.get());
    std::string daten;
    const auto anhaengen = [](void* ziel, const unsigned char* bytes, unsigned int laenge) {
        static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(bytes), laenge);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(flaeche.get(), anhaengen, &daten) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return daten;
}

} // namespace kelvo::cad::CADGrundrissBild
