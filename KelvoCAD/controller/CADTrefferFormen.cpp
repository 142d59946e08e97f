// The hit shapes of the kinds and the dimension hit the canvas shares with them.
#include "KelvoCAD/controller/CADTrefferFormen.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace treffer_formen {

// Distance to a segment; a zero-length segment is never hit (infinite distance).
double streckenAbstand(const CADPoint& p, const CADPoint& a, const CADPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // The negated test also catches a squared length that is not a number, so the division below
    // only sees a positive value.
    if (!(l2 > 0)) return INFINITY;
    // Clamping keeps the foot point on the segment. For a from (0,0) to (10,0) and p at (13,4), t
    // would be 1.3, becomes 1, and the distance is 5, measured from the end point.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A single point has no segment and is never hit. Repeated neighbouring points are harmless,
// because their zero-length segment answers with an infinite distance.
bool nahePolylinie(const CADPoint& p, const std::vector<CADPoint>& punkte, bool geschlossen, double tol) {
    if (punkte.empty()) return false;
    for (std::size_t i = 1; i < punkte.size(); ++i) {
        if (streckenAbstand(p, punkte[i - 1], punkte[i]) <= tol) return true;
    }
    return geschlossen && punkte.size() > 1 && streckenAbstand(p, punkte.back(), punkte.front()) <= tol;
}

// Cheap refusal before the exact test: the point lies farther than `rand` outside the box of the points.
bool ausserhalbBox(const CADPoint& p, const std::vector<CADPoint>& punkte, double rand) {
    if (punkte.empty()) return true;
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const auto& q : punkte) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Strict comparisons let a point exactly on the margin through, matching the inclusive `<=` of
    // the exact tests.
    return p.x < x0 - rand || p.x > x1 + rand || p.y < y0 - rand || p.y > y1 + rand;
}

// Twice the signed area of the ring, the modulo joining the last point to the first. The square
// (0,0), (10,0), (10,10), (0,10) gives 200, and the reverse order gives -200.
double schnuerSumme(const std::vector<CADPoint>& p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const CADPoint& a = p[i];
        const CADPoint& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

using Art = CADAuswahl::Art;

} // namespace treffer_formen

namespace tf = treffer_formen;

// Tests against the geometry the dimension is drawn with, so what is hit follows the drawing. A
// dimension that yields no drawing is never hit.
bool CADWerkzeugController::bemassungTreffer(const Bemassung& b, const CADPoint& p, double tau) const {
    const auto g = CADBemassungsFabrik::darstellung(b, dokument(), std::nullopt, std::nullopt, std::nullopt);
    if (!g) return false;
    if (tf::nahePolylinie(p, g->masslinie, false, tau)) return true;
    for (const auto& h : g->hilfslinien) {
        if (tf::streckenAbstand(p, h.anfang, h.ende) <= tau) return true;
    }
    // The text counts as a disc around its position. The radius grows beyond 400 only when the
    // tolerance is larger.
    return p.abstand(g->textPosition) <= std::max(400.0, tau);
}

// Only the given points count: an edge crossing the band with both ends outside is not caught, and
// an empty list gives false.
bool CADTrefferBand::enthaeltEinen(const std::vector<CADPoint>& punkte) const {
    return std::any_of(punkte.begin(), punkte.end(), [&](const CADPoint& p) { return enthaelt(p); });
}

bool CADTrefferForm<tf::Art::wand>::trifft(const Wand& e, const CADTrefferAnfrage& q) {
    const CADPoint& p = q.punkt;
    const double tol = std::max(e.dicke, q.h);
    // The axis box grown by tol encloses every point within tol of the axis, so this early exit
    // cannot lose a hit.
    if (p.x < std::min(e.achseStart.x, e.achseEnde.x) - tol ||
        p.x > std::max(e.achseStart.x, e.achseEnde.x) + tol ||
        p.y < std::min(e.achseStart.y, e.achseEnde.y) - tol ||
        p.y > std::max(e.achseStart.y, e.achseEnde.y) + tol)
        return false;
    return tf::streckenAbstand(p, e.achseStart, e.achseEnde) <= tol;
}

bool CADTrefferForm<tf::Art::oeffnung>::trifft(const Oeffnung& e, const CADTrefferAnfrage& q) {
    if (!e.wandId) return false;
    const Wand* w = q.controller.wandUeberIndex(*e.wandId);
    return w && q.punkt.abstand(CADElementArt<tf::Art::oeffnung>::mitte(e, *w)) <= q.t;
}

bool CADTrefferForm<tf::Art::oeffnung>::imBand(const Oeffnung& e, const CADTrefferBand& b) {
    if (!e.wandId) return false;
    const Wand* w = b.controller.wandUeberIndex(*e.wandId);
    return w && b.enthaelt(CADElementArt<tf::Art::oeffnung>::mitte(e, *w));
}

bool CADTrefferForm<tf::Art::raum>::trifft(const Raum& e, const CADTrefferAnfrage& q) {
    // A ring with zero signed area, such as collinear points, has no inside to pick, so it is
    // refused before the polygon test.
    if (e.umriss.size() < 3 || tf::schnuerSumme(e.umriss) == 0) return false;
    return CADGeometrie::punktInPolygon(q.punkt, e.umriss);
}

bool CADTrefferForm<tf::Art::linie>::trifft(const CADLinie& e, const CADTrefferAnfrage& q) {
    return tf::streckenAbstand(q.punkt, e.start, e.ende) <= q.h;
}

bool CADTrefferForm<tf::Art::bogen>::trifft(const CADBogen& e, const CADTrefferAnfrage& q) {
    // Measures the gap to the circle line, so a click at the centre misses unless the radius is at
    // most h. Start and end angles play no part.
    return std::abs(q.punkt.abstand(e.mittelpunkt) - e.radius) <= q.h;
}

bool CADTrefferForm<tf::Art::polylinie>::trifft(const CADPolylinie& e, const CADTrefferAnfrage& q) {
    return tf::nahePolylinie(q.punkt, e.punkte, e.geschlossen, q.h);
}

bool CADTrefferForm<tf::Art::symbol>::trifft(const CADSymbol& e, const CADTrefferAnfrage& q) {
    const CADPoint& p = q.punkt;
    const CADPoint ein{e.einfuegepunkt.x, e.einfuegepunkt.y};
    if (p.abstand(ein) <= q.t) return true;
    // A zero scale would divide by zero below. Without a box lookup only the insertion point can
    // be hit.
    if (e.skalierung == 0 || !q.controller.symbolRahmen) return false;
    const auto r = q.controller.symbolRahmen(e.symbolId);
    if (!r) return false;
    // The negative angle undoes the symbol's rotation. With 90 degrees, scale 2 and the insertion
    // point at the origin, plan point (0,10) becomes (5,0) in symbol coordinates.
    const double phi = -e.drehungGrad * std::numbers::pi / 180.0;
    const double dx = p.x - ein.x, dy = p.y - ein.y;
    const double qx = (std::cos(phi) * dx - std::sin(phi) * dy) / e.skalierung;
    const double qy = (std::sin(phi) * dx + std::cos(phi) * dy) / e.skalierung;
    // The tolerance is scaled along with the point, so h stays a plan distance. The absolute value
    // keeps the margin from turning negative under a negative scale.
    const double m = q.h / std::abs(e.skalierung);
    return r->min.x - m <= qx && qx <= r->max.x + m && r->min.y - m <= qy && qy <= r->max.y + m;
}

bool CADTrefferForm<tf::Art::koerper>::trifft(const CADKoerper& e, const CADTrefferAnfrage& q) {
    const auto u = e.grundrissUmriss();
    if (!u || u->size() < 3) return false;
    // The outline test comes on top of the inside test so that clicks up to h outside an edge
    // still hit.
    return tf::nahePolylinie(q.punkt, *u, true, q.h) || CADGeometrie::punktInPolygon(q.punkt, *u);
}

bool CADTrefferForm<tf::Art::polyeder>::trifft(const CADPolyeder& e, const CADTrefferAnfrage& q) {
    CADPoint m;
    for (const auto& v : e.vertices) {
        m.x += v.x;
        m.y += v.y;
    }
    if (!e.vertices.empty()) {
        m.x /= double(e.vertices.size());
        m.y /= double(e.vertices.size());
    }
    double r = 0;
    for (const auto& v : e.vertices)
        r = std::max(r, m.abstand({v.x, v.y}));
    // The disc reaches past flat sides: for a cube of side 1000 the radius is about 707, so a
    // point 200 outside the middle of a side still hits.
    return q.punkt.abstand(m) <= std::max(r, q.h);
}

bool CADTrefferForm<tf::Art::polyeder>::imBand(const CADPolyeder& e, const CADTrefferBand& b) {
    CADPoint summe;
    for (const auto& v : e.vertices) {
        summe.x += v.x;
        summe.y += v.y;
    }
    const auto n = e.vertices.size();
    // Must use the same mean as `trifft`, and the count check avoids dividing by zero.
    return b.enthaelt(n ? CADPoint{summe.x / double(n), summe.y / double(n)} : CADPoint{});
}

bool CADTrefferForm<tf::Art::treppe>::trifft(const CADTreppe& e, const CADTrefferAnfrage& q) {
    const auto u = CADTreppenGeometrie::laufUmriss(e, q.dokument);
    return u.size() >= 3 && CADGeometrie::punktInPolygon(q.punkt, u);
}

bool CADTrefferForm<tf::Art::dach>::trifft(const CADDach& e, const CADTrefferAnfrage& q) {
    const auto u = CADDachGeometrie::umrissMitUeberstand(e);
    return !u.empty() && CADGeometrie::punktInPolygon(q.punkt, u);
}

bool CADTrefferForm<tf::Art::schnitt>::trifft(const CADSchnitt& e, const CADTrefferAnfrage& q) {
    const CADPoint& p = q.punkt;
    const double dx = e.ende.x - e.start.x, dy = e.ende.y - e.start.y;
    const double l = std::hypot(dx, dy);
    if (!(l > 0)) return false;
    const double a = ((p.x - e.start.x) * dx + (p.y - e.start.y) * dy) / l;
    const double quer = std::abs((p.x - e.start.x) * dy - (p.y - e.start.y) * dx) / l;
    // The hit area is a rectangle, not a rounded strip. For a section from (0,0) to (1000,0) with
    // h 50, the point (1040,40) hits although it lies about 57 from the end.
    return -q.h <= a && a <= l + q.h && quer <= q.h;
}

bool CADTrefferForm<tf::Art::bemassung>::trifft(const Bemassung& e, const CADTrefferAnfrage& q) {
    // The text answers within 400 mm, so the cheap box test keeps that margin.
    const auto pkt = q.controller.punkteFuerVorpruefung(e);
    // The box holds only the dimension's own points, so the margin must cover how far its drawing
    // can lie from them; too small a margin would drop real hits. With h 10, offset -500 and no
    // text offset it is 400 + 500 + 2000 = 2900.
    const double rand = std::max(400.0, q.h) + std::abs(e.versatz) + 2000.0 +
                        (e.textVersatz ? std::hypot(e.textVersatz->x, e.textVersatz->y) : 0.0);
    // A dimension without resolved points counts as outside the box and ends here.
    if (tf::ausserhalbBox(q.punkt, pkt, rand)) return false;
    return q.controller.bemassungTreffer(e, q.punkt, q.h);
}

bool CADTrefferForm<tf::Art::bemassung>::imBand(const Bemassung& e, const CADTrefferBand& b) {
    return b.enthaeltEinen(b.controller.punkteFuerVorpruefung(e));
}

bool CADTrefferForm<tf::Art::referenz>::trifft(const CADMeshReferenz& e, const CADTrefferAnfrage& q) {
    for (const auto& [a, b] : e.kanten()) {
        // Only x and y count, so an edge whose ends differ in height alone has zero length in the
        // plan and is never hit.
        if (tf::streckenAbstand(q.punkt, {a.x, a.y}, {b.x, b.y}) <= q.h) return true;
    }
    return false;
}

} // namespace kelvo::cad
