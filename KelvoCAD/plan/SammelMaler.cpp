// Batches of opaque strokes and culling in front of another painter.
#include "KelvoCAD/plan/SammelMaler.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace {

using Bereich = SammelMaler::Bereich;

// Stands between a caller and another painter, dropping what cannot show and merging strokes. Each
// call is first tested against the visible area, the top of a stack that clipBeginn() narrows and
// clipEnde() restores. Opaque paths, lines and rectangles are cut to their visible segments and
// gathered while the pen stays the same. Whatever cannot join the batch first sends it on, which
// keeps the painting order. The caller's dash pattern and the one last given to the inner painter
// are tracked apart, so the inner one is told only when a stroke needs it.
Bereich umRechteck(const PlanRechteck& r) {
    return {std::min(r.x, r.x + r.breite), std::min(r.y, r.y + r.hoehe), std::max(r.x, r.x + r.breite),
            std::max(r.y, r.y + r.hoehe)};
}

// Needs at least one point, since the first one seeds the bounds.
Bereich umPunkte(const PlanPunkt* punkte, std::size_t n) {
    Bereich b{punkte[0].x, punkte[0].y, punkte[0].x, punkte[0].y};
    for (std::size_t i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, punkte[i].x);
        b.x1 = std::max(b.x1, punkte[i].x);
        b.y0 = std::min(b.y0, punkte[i].y);
        b.y1 = std::max(b.y1, punkte[i].y);
    }
    return b;
}

Bereich vergroessert(Bereich b, double um) {
    return {b.x0 - um, b.y0 - um, b.x1 + um, b.y1 + um};
}

// Only opaque strokes may be merged: where two translucent strokes cross, the ink is darker than
// in one stroke covering both. A NaN opacity counts as opaque.
bool deckend(const PlanFarbe& f) {
    return !(f.deckkraft < 1);
}

// Whether the segment a→b meets the area (Liang–Barsky).
bool trifft(const PlanPunkt& a, const PlanPunkt& b, const Bereich& r) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each pair p, q stands for one edge, in the order left, right, lower y, upper y. The part of
    // the segment inside that edge is where t * p <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it lies wholly inside or wholly outside it.
        // This also handles a segment of length zero, which is then tested as a point.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Entries raise t0 and exits lower t1. From (0,0) to (10,0) against x from 4 to 6, t0
        // becomes 0.4 and t1 becomes 0.6, so it meets the area. Equal values still count, so a
        // mere touch is a hit.
        if (t0 > t1) return false;
    }
    return true;
}

// More than antialiasing or the surface's rounding of a drawing's bounds to whole points can reach.
constexpr double rand = 2;

// How far a stroke's ink reaches beyond its path: mitred joins half cairo's miter limit (10) times the
// width, and the rest of the way to `rand`.
double reichweite(double breitePt) {
    // A width of 1 gives 5 + 2 = 7 points.
    return 5 * std::fabs(breitePt) + rand;
}

} // namespace

SammelMaler::SammelMaler(PlanMaler& innen, const PlanRechteck& blatt)
    : innen_(innen) {
    // The sheet is the bottom entry and clipEnde() pops only what clipBeginn() pushed, so
    // sicht_.back() is valid at all times. A non-finite sheet becomes the empty area.
    sicht_.push_back(endlich(blatt) ? umRechteck(blatt) : Bereich{});
}

// Compares bounds only, and touching edges count as visible. A shape whose bounds overlap the area
// without its ink doing so is kept, which costs a call but loses nothing.
bool SammelMaler::sichtbar(const Bereich& b) const {
    const Bereich& s = sicht_.back();
    return b.x0 <= s.x1 && b.x1 >= s.x0 && b.y0 <= s.y1 && b.y1 >= s.y0;
}

bool SammelMaler::strichSichtbar(Bereich b, double breitePt) const {
    return sichtbar(vergroessert(b, reichweite(breitePt)));
}

// For strokes handed on directly. It must follow weitergeben(), which may set the inner painter to
// the batch's older pattern.
void SammelMaler::musterAnwenden() {
    if (innenMuster_ == muster_) return;
    innen_.strichmuster(muster_);
    innenMuster_ = muster_;
}

void SammelMaler::weitergeben() {
    if (gesammelt_.empty()) return;
    // The batch needs the pattern it was gathered under, which the caller may have changed since.
    if (innenMuster_ != gesammeltMuster_) {
        innen_.strichmuster(gesammeltMuster_);
        innenMuster_ = gesammeltMuster_;
    }
    innen_.zuegeStrich(gesammelt_, farbe_, breite_);
    gesammelt_.punkte.clear();
    gesammelt_.enden.clear();
}

// After the batch, the inner painter also gets the caller's current pattern, so direct use of it
// afterwards goes on with the right one.
void SammelMaler::abschliessen() {
    weitergeben();
    musterAnwenden();
}

// Expects an opaque colour and at least two finite points; callers check both. With n = 1 an open
// path would have no segment, with n = 0 the count below would wrap around.
void SammelMaler::sammle(const PlanPunkt* punkte, std::size_t n, bool geschlossen, const PlanFarbe& farbe,
                         double breitePt) {
    // A batch has one pen, so a change of colour, width or pattern sends the old one on first.
    if (!gesammelt_.empty() && (!(farbe_ == farbe) || breite_ != breitePt || gesammeltMuster_ != muster_))
        weitergeben();
    if (gesammelt_.empty()) {
        farbe_ = farbe;
        breite_ = breitePt;
        gesammeltMuster_ = muster_;
    }
    // A closed path has one more segment, from the last point back to the first.
    const std::size_t strecken = geschlossen ? n : n - 1;
    const Bereich bereich = vergroessert(sicht_.back(), reichweite(breitePt));
    // Becomes the index of the first segment out of reach, or the segment count when all are
    // within reach. In the latter case the path is kept whole, with its closing join.
    std::size_t fehlt = 0;
    // A dash pattern runs on along the path, so a dashed path stays whole.
    if (muster_.empty())
        while (fehlt < strecken && trifft(punkte[fehlt], punkte[(fehlt + 1) % n], bereich))
            ++fehlt;
    if (!muster_.empty() || fehlt == strecken) {
        gesammelt_.punkte.insert(gesammelt_.punkte.end(), punkte, punkte + n);
        gesammelt_.beende(geschlossen);
        return;
    }
    // Segments wholly out of reach of the visible area are left out, the rest go on as open runs: the
    // joins and caps that change lie where nothing shows. A closed path's runs start after a gap.
    const std::size_t anfang = geschlossen ? fehlt + 1 : 0;
    bool lauf = false;
    // Starting just after a gap keeps a run that crosses the closing point in one piece. In a
    // square whose segment 1 is out of reach, the order is 2, 3, 0, 1: the first three form one
    // open run through points 2, 3, 0, 1, and the gap ends it.
    for (std::size_t k = 0; k < strecken; ++k) {
        const std::size_t i = (anfang + k) % n;
        const PlanPunkt &a = punkte[i], &b = punkte[(i + 1) % n];
        if (trifft(a, b, bereich)) {
            // The start point is added only when a run begins, because within a run it is the end
            // point of the segment before.
            if (!lauf) gesammelt_.punkte.push_back(a);
            gesammelt_.punkte.push_back(b);
            lauf = true;
        } else if (lauf) {
            gesammelt_.beende(false);
            lauf = false;
        }
    }
    // Ends a run that reaches the end of an open path. A closed path finishes on its known gap, so
    // no run is left there.
    if (lauf) gesammelt_.beende(false);
}

void SammelMaler::clipBeginn(const PlanRechteck& rechteck) {
    // Strokes gathered so far belong outside the clip and must go out before the inner group
    // opens. Saving the patterns comes after, since this call may change the inner one.
    weitergeben();
    gruppen_.push_back({muster_, innenMuster_});
    innen_.clipBeginn(rechteck);
    Bereich s{};
    if (endlich(rechteck)) {
        const Bereich r = umRechteck(rechteck), &alt = sicht_.back();
        // Nested clips can only shrink the area: 0 to 100 cut with 50 to 150 leaves 50 to 100.
        // Separate ranges such as 0 to 10 and 20 to 30 give 20 to 10, which is the empty form.
        s = {std::max(r.x0, alt.x0), std::max(r.y0, alt.y0), std::min(r.x1, alt.x1), std::min(r.y1, alt.y1)};
    }
    sicht_.push_back(s);
}

void SammelMaler::clipEnde() {
    // The group's strokes must go out while its clip is still in force.
    weitergeben();
    innen_.clipEnde();
    // Without an open group the call still reaches the inner painter, but the stacks here stay as
    // they are.
    if (gruppen_.empty()) return;
    // The inner painter's restore takes back a pattern set inside the group.
    muster_ = std::move(gruppen_.back().muster);
    innenMuster_ = std::move(gruppen_.back().innenMuster);
    gruppen_.pop_back();
    sicht_.pop_back();
}

void SammelMaler::flaecheFuellen(const std::vector<PlanPunkt>& punkte, const PlanFarbe& farbe) {
    if (punkte.size() < 3 || !endlich(punkte)) return;
    // Tested before the batch is sent on, so a fill that cannot show does not split it. Fills
    // ignore the dash pattern and leave it alone.
    if (!sichtbar(vergroessert(umPunkte(punkte.data(), punkte.size()), rand))) return;
    weitergeben();
    innen_.flaecheFuellen(punkte, farbe);
}

void SammelMaler::pfadStrich(const std::vector<PlanPunkt>& punkte, bool geschlossen, const PlanFarbe& farbe,
                             double breitePt) {
    if (punkte.size() < 2 || !endlich(punkte) || !std::isfinite(breitePt)) return;
    if (!strichSichtbar(umPunkte(punkte.data(), punkte.size()), breitePt)) return;
    if (deckend(farbe)) {
        sammle(punkte.data(), punkte.size(), geschlossen, farbe, breitePt);
        return;
    }
    weitergeben();
    musterAnwenden();
    innen_.pfadStrich(punkte, geschlossen, farbe, breitePt);
}

void SammelMaler::linieStrich(const PlanPunkt& von, const PlanPunkt& bis, const PlanFarbe& farbe,
                              double breitePt) {
    if (!endlich(von) || !endlich(bis) || !std::isfinite(breitePt)) return;
    const PlanPunkt punkte[2] = {von, bis};
    if (!strichSichtbar(umPunkte(punkte, 2), breitePt)) return;
    if (deckend(farbe)) {
        sammle(punkte, 2, false, farbe, breitePt);
        return;
    }
    weitergeben();
    musterAnwenden();
    innen_.linieStrich(von, bis, farbe, breitePt);
}

void SammelMaler::rechteckStrich(const PlanRechteck& rechteck, const PlanFarbe& farbe, double breitePt) {
    if (!endlich(rechteck) || !std::isfinite(breitePt)) return;
    if (!strichSichtbar(umRechteck(rechteck), breitePt)) return;
    if (deckend(farbe)) {
        const double x = rechteck.x, y = rechteck.y, x1 = x + rechteck.breite, y1 = y + rechteck.hoehe;
        // The corners go round in order as a closed path, so all four get a join. Negative sizes
        // work too, merely changing the direction.
        const PlanPunkt punkte[4] = {{x, y}, {x1, y}, {x1, y1}, {x, y1}};
        sammle(punkte, 4, true, farbe, breitePt);
        return;
    }
    weitergeben();
    musterAnwenden();
    innen_.rechteckStrich(rechteck, farbe, breitePt);
}

void SammelMaler::zuegeStrich(const Zuege& zuege, const PlanFarbe& farbe, double breitePt) {
    if (!endlich(zuege.punkte) || !std::isfinite(breitePt)) return;
    const bool einzeln = !deckend(farbe);
    Zuege sichtbare;
    std::size_t von = 0;
    // Each entry holds the index just past its path's last point and whether the path is closed; a
    // path begins where the previous one ended.
    for (const auto& [bis, geschlossen] : zuege.enden) {
        const std::size_t anfang = von;
        // Ends are held within the points and never go backwards. With 5 points and ends 3 and 9,
        // the second path gets points 3 and 4; with ends 3 and 2 it is empty and skipped.
        von = std::max(von, std::min(bis, zuege.punkte.size()));
        if (von < anfang + 2) continue;
        const PlanPunkt* p = zuege.punkte.data() + anfang;
        if (!strichSichtbar(umPunkte(p, von - anfang), breitePt)) continue;
        if (einzeln) {
            sichtbare.punkte.insert(sichtbare.punkte.end(), p, p + (von - anfang));
            sichtbare.beende(geschlossen);
        } else {
            sammle(p, von - anfang, geschlossen, farbe, breitePt);
        }
    }
    // Also the way out for opaque paths, which went to sammle() and left this list empty.
    if (sichtbare.empty()) return;
    // A translucent batch stays one stroke of its own.
    weitergeben();
    musterAnwenden();
    innen_.zuegeStrich(sichtbare, farbe, breitePt);
}

void SammelMaler::bogenStrich(const PlanPunkt& zentrum, double radiusPt, double startRad, double endRad,
                              const PlanFarbe& farbe, double breitePt) {
    // The whole circle's bounds are used whatever the angles, so an arc may be kept though only
    // its undrawn part is in view. Non-finite values skip the test and are left to the inner
    // painter.
    if (std::isfinite(radiusPt) && endlich(zentrum) &&
        !strichSichtbar(vergroessert(umPunkte(&zentrum, 1), std::fabs(radiusPt)), breitePt))
        return;
    weitergeben();
    musterAnwenden();
    innen_.bogenStrich(zentrum, radiusPt, startRad, endRad, farbe, breitePt);
}

void SammelMaler::kreisStrich(const PlanPunkt& zentrum, double radiusPt, const PlanFarbe& farbe,
                              double breitePt) {
    if (std::isfinite(radiusPt) && endlich(zentrum) &&
        !strichSichtbar(vergroessert(umPunkte(&zentrum, 1), std::fabs(radiusPt)), breitePt))
        return;
    weitergeben();
    musterAnwenden();
    innen_.kreisStrich(zentrum, radiusPt, farbe, breitePt);
}

void SammelMaler::rechteckFuellen(const PlanRechteck& rechteck, const PlanFarbe& farbe) {
    if (endlich(rechteck) && !sichtbar(vergroessert(umRechteck(rechteck), rand))) return;
    weitergeben();
    innen_.rechteckFuellen(rechteck, farbe);
}

void SammelMaler::text(const std::string& text, const PlanPunkt& bei, double hoehePt,
                       const PlanFarbe& farbe) {
    if (endlich(bei) && std::isfinite(hoehePt)) {
        // A glyph stays within two ems per byte of its UTF-8 across and within two ems of the line
        // above and below: far more than any face of the labels' family draws.
        const double h = std::fabs(hoehePt), n = static_cast<double>(text.size());
        // Five bytes of height 10 at (100, 50) give x from 80 to 220 and y from 30 to 80, before
        // the margin is added.
        const Bereich b{bei.x - 2 * h, bei.y - 2 * h, bei.x + (2 * n + 2) * h, bei.y + 3 * h};
        if (!sichtbar(vergroessert(b, rand))) return;
    }
    weitergeben();
    innen_.text(text, bei, hoehePt, farbe);
}

void SammelMaler::grundlinienText(const std::string& text, const PlanPunkt& grundlinie, double hoehePt,
                                  const PlanFarbe& farbe, bool fett) {
    if (endlich(grundlinie) && std::isfinite(hoehePt)) {
        // As for `text`: the line lies within two ems of its baseline.
        const double h = std::fabs(hoehePt), n = static_cast<double>(text.size());
        const Bereich b{grundlinie.x - 2 * h, grundlinie.y - 2 * h, grundlinie.x + (2 * n + 2) * h,
                        grundlinie.y + 3 * h};
        if (!sichtbar(vergroessert(b, rand))) return;
    }
    weitergeben();
    innen_.grundlinienText(text, grundlinie, hoehePt, farbe, fett);
}

// Nothing is sent on here. A pattern changed and set back between two strokes leaves the batch
// unbroken, because sammle() compares patterns only when a stroke arrives.
void SammelMaler::strichmuster(const std::vector<double>& laengenPt) {
    // Taken up by the next stroke; the gathered ones keep theirs.
    muster_ = laengenPt;
}

} // namespace kelvo::cad
