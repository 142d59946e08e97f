// Each protocol call as a short, fixed sequence of cairo calls. Input cairo would answer with a
// permanent error state (non-finite numbers, bad dashes, bad UTF-8, zero font size) is not passed on.
#include "KelvoCAD/plan/CairoPlanMaler.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {

// A non-finite channel becomes 0; finite values outside 0 to 1 pass through, as cairo clamps them
// itself.
double kanal(double v) {
    return std::isfinite(v) ? v : 0;
}

} // namespace

CairoPlanMaler::CairoPlanMaler(cairo_t* kontext)
    : kontext_(kontext) {}

// The source colour stays set in the context, so each drawing method sets it again before it
// paints. An opacity that is not a number fails the comparison and draws opaque; a negative one
// becomes 0.
void CairoPlanMaler::farbeSetzen(const PlanFarbe& farbe) {
    const auto k = farbe.kanaele();
    if (farbe.deckkraft < 1) {
        cairo_set_source_rgba(kontext_, kanal(k[0]), kanal(k[1]), kanal(k[2]),
                              std::max(kanal(farbe.deckkraft), 0.0));
        return;
    }
    cairo_set_source_rgb(kontext_, kanal(k[0]), kanal(k[1]), kanal(k[2]));
}

// Strokes the path the caller has just built. cairo_stroke also empties that path, so nothing of
// it reaches the next call.
void CairoPlanMaler::strichen(const PlanFarbe& farbe, double breitePt) {
    farbeSetzen(farbe);
    cairo_set_line_width(kontext_, breitePt > 0 ? breitePt : 0);
    cairo_stroke(kontext_);
}

// The save and its count happen for an unusable rectangle too, so that the matching clipEnde
// closes this group and not an outer one. Cairo intersects a new clip with the current one, so
// nested groups can only narrow the visible area.
void CairoPlanMaler::clipBeginn(const PlanRechteck& rechteck) {
    cairo_save(kontext_);
    ++offeneGruppen_;
    // The current path is not part of what cairo_save stores, and a leftover piece would widen the
    // clip.
    cairo_new_path(kontext_);
    if (endlich(rechteck)) {
        cairo_rectangle(kontext_, rechteck.x, rechteck.y, rechteck.breite, rechteck.hoehe);
    }
    cairo_clip(kontext_); // an unusable rectangle clips everything away
}

void CairoPlanMaler::clipEnde() {
    if (offeneGruppen_ == 0) return;
    --offeneGruppen_;
    cairo_restore(kontext_);
}

void CairoPlanMaler::flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) {
    // One non-finite point drops the whole area, not just that corner.
    if (punkte.size() < 3 || !endlich(punkte)) return;
    cairo_new_path(kontext_);
    cairo_move_to(kontext_, punkte[0].x, punkte[0].y);
    for (std::size_t i = 1; i < punkte.size(); ++i)
        cairo_line_to(kontext_, punkte[i].x, punkte[i].y);
    cairo_close_path(kontext_);
    farbeSetzen(farbe);
    // With the winding rule, parts that an outline covers twice in the same direction stay filled;
    // even-odd would leave them open. rechteckFuellen needs no rule of its own, as both rules fill
    // a plain rectangle.
    cairo_set_fill_rule(kontext_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(kontext_);
}

void CairoPlanMaler::pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen,
                                const PlanFarbe& farbe, double breitePt) {
    if (punkte.size() < 2 || !endlich(punkte) || !std::isfinite(breitePt)) return;
    cairo_new_path(kontext_);
    cairo_move_to(kontext_, punkte[0].x, punkte[0].y);
    for (std::size_t i = 1; i < punkte.size(); ++i)
        cairo_line_to(kontext_, punkte[i].x, punkte[i].y);
    // Closing joins the last corner to the first; a line drawn back to the start would leave two
    // butt ends there.
    if (geschlossen) cairo_close_path(kontext_);
    strichen(farbe, breitePt);
}

void CairoPlanMaler::zuegeStrich(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) {
    if (!endlich(zuege.punkte) || !std::isfinite(breitePt)) return;
    cairo_new_path(kontext_);
    std::size_t von = 0;
    bool etwas = false;
    for (const auto& [bis, geschlossen] : zuege.enden) {
        const std::size_t anfang = von;
        // An end beyond the points is cut to their count, and one before the current start yields
        // an empty path, so the indices below stay in range and never run backwards.
        von = std::max(von, std::min(bis, zuege.punkte.size()));
        // A path of fewer than two points is skipped, but `von` has already moved past it, so its
        // point does not slip into the next path.
        if (von < anfang + 2) continue;
        cairo_move_to(kontext_, zuege.punkte[anfang].x, zuege.punkte[anfang].y);
        for (std::size_t i = anfang + 1; i < von; ++i)
            cairo_line_to(kontext_, zuege.punkte[i].x, zuege.punkte[i].y);
        if (geschlossen) cairo_close_path(kontext_);
        etwas = true;
    }
    if (etwas) strichen(farbe, breitePt);
}

void CairoPlanMaler::linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                                 double breitePt) {
    if (!endlich(von) || !endlich(bis) || !std::isfinite(breitePt)) return;
    cairo_new_path(kontext_);
    cairo_move_to(kontext_, von.x, von.y);
    cairo_line_to(kontext_, bis.x, bis.y);
    strichen(farbe, breitePt);
}

void CairoPlanMaler::bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                                 const PlanFarbe& farbe, double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt) || !std::isfinite(startRad) || !std::isfinite(endRad) ||
        !std::isfinite(breitePt))
        return;
    // Without a fresh path cairo would first draw a line from the current point to the start of
    // the arc.
    cairo_new_path(kontext_);
    // Increasing angles run counter-clockwise in the y-up user space; cairo lifts an end below the start
    // by whole turns, so 0 → −π/2 covers three quarters as well.
    cairo_arc(kontext_, zentrum.x, zentrum.y, radiusPt, startRad, endRad);
    strichen(farbe, breitePt);
}

void CairoPlanMaler::kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                                 double breitePt) {
    if (!endlich(zentrum) || !std::isfinite(radiusPt) || !std::isfinite(breitePt)) return;
    cairo_new_path(kontext_);
    // The sign of the radius is dropped: −5 draws the same circle as 5.
    cairo_arc(kontext_, zentrum.x, zentrum.y, std::fabs(radiusPt), 0, 2 * std::numbers::pi);
    cairo_close_path(kontext_);
    strichen(farbe, breitePt);
}

void CairoPlanMaler::rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) {
    if (!endlich(rechteck) || !std::isfinite(breitePt)) return;
    cairo_new_path(kontext_);
    cairo_rectangle(kontext_, rechteck.x, rechteck.y, rechteck.breite, rechteck.hoehe);
    strichen(farbe, breitePt);
}

void CairoPlanMaler::rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) {
    if (!endlich(rechteck)) return;
    cairo_new_path(kontext_);
    cairo_rectangle(kontext_, rechteck.x, rechteck.y, rechteck.breite, rechteck.hoehe);
    farbeSetzen(farbe);
    cairo_fill(kontext_);
}

void CairoPlanMaler::text(const std::string& text, const PlanPunkt& bei, double hoehePt,
                          const PlanFarbe& farbe) {
    zeile(text, bei, hoehePt, farbe, false, true);
}

void CairoPlanMaler::grundlinienText(const std::string& text, const PlanPunkt& grundlinie, double hoehePt,
                                     const PlanFarbe& farbe, bool fett) {
    zeile(text, grundlinie, hoehePt, farbe, fett, false);
}

// Shared by text and grundlinienText, which differ in weight and in whether `bei` is the lower
// edge or the baseline. Font, size, colour and the flipped axes are all set between save and
// restore, so none of them leaks into later drawing.
void CairoPlanMaler::zeile(const std::string& text, const PlanPunkt& bei, double hoehePt,
                           const PlanFarbe& farbe, bool fett, bool vonUnterkante) {
    if (text.empty() || !endlich(bei) || !(hoehePt > 0) || !std::isfinite(hoehePt)) return;
    const std::string gueltig = platform::UnicodeText::validUTF8(text);
    cairo_save(kontext_);
    cairo_new_path(kontext_);
    // Glyphs want y down: flip locally about `bei`.
    cairo_translate(kontext_, bei.x, bei.y);
    cairo_scale(kontext_, 1, -1);
    cairo_select_font_face(kontext_, schriftFamilie, CAIRO_FONT_SLANT_NORMAL,
                           fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(kontext_, hoehePt);
    double abstieg = 0;
    // The descent can be measured only now, once face and size are set, because cairo reports it
    // for the current font.
    if (vonUnterkante) {
        cairo_font_extents_t masse;
        cairo_font_extents(kontext_, &masse);
        abstieg = masse.descent;
    }
    farbeSetzen(farbe);
    // After the flip a negative y points up the sheet: with a descent of 2 the baseline lies 2
    // points above `bei`.
    cairo_move_to(kontext_, 0, -abstieg);
    // The text is passed as a C string, so a zero byte in it would end the line there.
    cairo_show_text(kontext_, gueltig.c_str());
    cairo_restore(kontext_);
}

// The pattern holds for all later strokes until the next call, or until clipEnde restores the one
// from before its group. Single zero lengths are allowed as long as one length is positive; {3}
// gives 3 points on and 3 off.
void CairoPlanMaler::strichmuster(const std::vector<double>& laengenPt) {
    // A negative, non-finite or all-zero pattern draws solid: cairo would take it as an error of the
    // whole context and draw nothing more on the page.
    bool brauchbar = !laengenPt.empty();
    bool nichtNull = false;
    for (const double l : laengenPt) {
        if (!std::isfinite(l) || l < 0) brauchbar = false;
        if (l > 0) nichtNull = true;
    }
    if (!brauchbar || !nichtNull) {
        cairo_set_dash(kontext_, nullptr, 0, 0);
        return;
    }
    cairo_set_dash(kontext_, laengenPt.data(), static_cast<int>(laengenPt.size()), 0);
}

} // namespace kelvo::cad
