// Hit testing: the element under a plan point, kinds by priority, and the wall and polygon helpers the
// canvas shares with it.
#include "controller/CADWerkzeugController.hpp"

#include "basis/CADGeometrie.hpp"
#include "geometry/CADBemassungsFabrik.hpp"
#include "geometry/CADDachGeometrie.hpp"
#include "geometry/CADTreppenGeometrie.hpp"
#include "model/CADDach.hpp"
#include "model/CADKoerper.hpp"
#include "model/CADListenZugriff.hpp"
#include "model/CADMeshReferenz.hpp"
#include "model/CADPolyeder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace kelvo::cad {

namespace lz = listenzugriff;

namespace {

// Distance to a segment; a zero-length segment is never hit (infinite distance).
double streckenAbstand(const CADPoint& p, const CADPoint& a, const CADPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return INFINITY;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool nahePolylinie(const CADPoint& p, const std::vector<CADPoint>& punkte, bool geschlossen, double tol) {
    if (punkte.empty()) return false;
    for (std::size_t i = 1; i < punkte.size(); ++i) {
        if (streckenAbstand(p, punkte[i - 1], punkte[i]) <= tol) return true;
    }
    return geschlossen && punkte.size() > 1 && streckenAbstand(p, punkte.back(), punkte.front()) <= tol;
}

// Cheap refusal before the exact test: the point lies farther than `rand` outside the box of the points.
template <typename It> bool ausserhalbBox(const CADPoint& p, It anfang, It ende, double rand) {
    if (anfang == ende) return true;
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (It i = anfang; i != ende; ++i) {
        x0 = std::min(x0, i->x);
        x1 = std::max(x1, i->x);
        y0 = std::min(y0, i->y);
        y1 = std::max(y1, i->y);
    }
    return p.x < x0 - rand || p.x > x1 + rand || p.y < y0 - rand || p.y > y1 + rand;
}

double schnuerSumme(const std::vector<CADPoint>& p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const CADPoint& a = p[i];
        const CADPoint& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

} // namespace

const Wand* CADWerkzeugController::wandUeberIndex(const UUID& id) const {
    const auto& waende = dokument().waende;
    if (!wandIndexQuelle_.teiltSpeicherMit(waende) || (wandIndex_.empty() && !waende.empty())) {
        // Holding the list keeps its storage alive, so sharing storage means the same walls.
        wandIndexQuelle_ = waende;
        wandIndex_.clear();
        wandIndex_.reserve(waende.size());
        for (std::size_t i = 0; i < waende.size(); ++i)
            wandIndex_.try_emplace(waende[i].id, i);
    }
    const auto it = wandIndex_.find(id);
    return it == wandIndex_.end() ? nullptr : &waende[it->second];
}

// The dimension's resolved points; wall-end anchors through the id index (the model's resolution
// scans the wall list per anchor).
std::vector<CADPoint> CADWerkzeugController::punkteFuerVorpruefung(const Bemassung& b) const {
    std::vector<CADPoint> out;
    out.reserve(b.punkte.size());
    for (std::size_t i = 0; i < b.punkte.size(); ++i) {
        if (i >= b.anker.size()) {
            out.push_back(b.punkte[i]);
            continue;
        }
        const auto& fall = b.anker[i].fall;
        if (const auto* p = std::get_if<BemassungsAnker::Punkt>(&fall)) {
            out.push_back(p->punkt);
        } else if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&fall)) {
            const Wand* wand = wandUeberIndex(w->wandId);
            out.push_back(!wand                             ? b.punkte[i]
                          : w->ende == WandAnkerEnde::start ? wand->achseStart
                                                            : wand->achseEnde);
        } else {
            return b.aktuellePunkte(dokument());
        }
    }
    return out;
}

CADPoint CADWerkzeugController::normale(const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return {0, 1};
    const double l = std::sqrt(l2);
    return {-dy / l, dx / l};
}

std::optional<CADWandProjektion> CADWerkzeugController::projektion(const Wand& w, const CADPoint& p) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return std::nullopt;
    const double s = ((p.x - w.achseStart.x) * dx + (p.y - w.achseStart.y) * dy) / l2;
    const double fx = w.achseStart.x + s * dx, fy = w.achseStart.y + s * dy;
    return CADWandProjektion{std::hypot(p.x - fx, p.y - fy), s * std::sqrt(l2)};
}

bool CADWerkzeugController::punktInPolygon(const CADPoint& p, const std::vector<CADPoint>& poly) {
    return CADGeometrie::punktInPolygon(p, poly);
}

bool CADWerkzeugController::bemassungTreffer(const Bemassung& b, const CADPoint& p, double tau) const {
    const auto g = CADBemassungsFabrik::darstellung(b, dokument());
    if (!g) return false;
    if (nahePolylinie(p, g->masslinie, false, tau)) return true;
    for (const auto& h : g->hilfslinien) {
        if (streckenAbstand(p, h.anfang, h.ende) <= tau) return true;
    }
    return p.abstand(g->textPosition) <= std::max(400.0, tau);
}

std::optional<CADAuswahl> CADWerkzeugController::auswahl(const CADPoint& p, double t) const {
    const CADDocument& d = dokument();
    const double h = t / 2;

    // 1. Openings.
    for (const auto& o : d.oeffnungen) {
        if (!o.wandId) continue;
        const Wand* w = wandUeberIndex(*o.wandId);
        if (w && p.abstand(mitte(o, *w)) <= t) return CADAuswahl::oeffnung(o.id);
    }
    // 2. Dimensions: their text answers within 400 mm, so the cheap box test keeps that margin.
    for (const auto& b : d.bemassungen) {
        const auto pkt = punkteFuerVorpruefung(b);
        const double rand = std::max(400.0, h) + std::abs(b.versatz) + 2000.0 +
                            (b.textVersatz ? std::hypot(b.textVersatz->x, b.textVersatz->y) : 0.0);
        if (ausserhalbBox(p, pkt.begin(), pkt.end(), rand)) continue;
        if (bemassungTreffer(b, p, h)) return CADAuswahl::bemassung(b.id);
    }
    // 3. Walls: the whole thickness counts, at least h.
    for (const auto& w : d.waende) {
        const double tol = std::max(w.dicke, h);
        if (p.x < std::min(w.achseStart.x, w.achseEnde.x) - tol ||
            p.x > std::max(w.achseStart.x, w.achseEnde.x) + tol ||
            p.y < std::min(w.achseStart.y, w.achseEnde.y) - tol ||
            p.y > std::max(w.achseStart.y, w.achseEnde.y) + tol)
            continue;
        if (streckenAbstand(p, w.achseStart, w.achseEnde) <= tol) return CADAuswahl::wand(w.id);
    }
    // 4. Lines.
    for (const auto& l : d.linien) {
        if (streckenAbstand(p, l.start, l.ende) <= h) return CADAuswahl::linie(l.id);
    }
    // 5. Arcs: the whole circle.
    for (const auto& b : d.boegen) {
        if (std::abs(p.abstand(b.mittelpunkt) - b.radius) <= h) return CADAuswahl::bogen(b.id);
    }
    // 6. Polylines.
    for (const auto& pl : d.polylinien) {
        if (nahePolylinie(p, pl.punkte, pl.geschlossen, h)) return CADAuswahl::polylinie(pl.id);
    }
    // 7. Symbols: the insertion point, else the drawing box in symbol coordinates.
    for (const auto& s : d.symbole) {
        const CADPoint e{s.einfuegepunkt.x, s.einfuegepunkt.y};
        if (p.abstand(e) <= t) return CADAuswahl::symbol(s.id);
        if (s.skalierung == 0 || !symbolRahmen) continue;
        const auto r = symbolRahmen(s.symbolId);
        if (!r) continue;
        const double phi = -s.drehungGrad * std::numbers::pi / 180.0;
        const double dx = p.x - e.x, dy = p.y - e.y;
        const double qx = (std::cos(phi) * dx - std::sin(phi) * dy) / s.skalierung;
        const double qy = (std::sin(phi) * dx + std::cos(phi) * dy) / s.skalierung;
        const double m = h / std::abs(s.skalierung);
        if (r->min.x - m <= qx && qx <= r->max.x + m && r->min.y - m <= qy && qy <= r->max.y + m)
            return CADAuswahl::symbol(s.id);
    }
    // 8. Bodies.
    for (const auto& k : lz::alle<CADKoerper>(d.koerper)) {
        const auto u = k.grundrissUmriss();
        if (!u || u->size() < 3) continue;
        if (nahePolylinie(p, *u, true, h) || CADGeometrie::punktInPolygon(p, *u))
            return CADAuswahl::koerper(k.id);
    }
    // 9. Sections: the segment grown by h at both ends.
    if (d.schnitte) {
        for (const auto& s : *d.schnitte) {
            const double dx = s.ende.x - s.start.x, dy = s.ende.y - s.start.y;
            const double l = std::hypot(dx, dy);
            if (!(l > 0)) continue;
            const double a = ((p.x - s.start.x) * dx + (p.y - s.start.y) * dy) / l;
            const double quer = std::abs((p.x - s.start.x) * dy - (p.y - s.start.y) * dx) / l;
            if (-h <= a && a <= l + h && quer <= h) return CADAuswahl::schnitt(s.id);
        }
    }
    // 10. Roofs.
    if (d.daecher) {
        for (const auto& dach : lz::alle<CADDach>(*d.daecher)) {
            const auto u = CADDachGeometrie::umrissMitUeberstand(dach);
            if (!u.empty() && CADGeometrie::punktInPolygon(p, u)) return CADAuswahl::dach(dach.id);
        }
    }
    // 11. Stairs.
    if (d.treppen) {
        for (const auto& tr : *d.treppen) {
            const auto u = CADTreppenGeometrie::laufUmriss(tr, d);
            if (u.size() >= 3 && CADGeometrie::punktInPolygon(p, u)) return CADAuswahl::treppe(tr.id);
        }
    }
    // 12. Polyhedra: within the largest vertex distance from their mean.
    for (const auto& ph : lz::alle<CADPolyeder>(d.polyeder)) {
        CADPoint m;
        for (const auto& v : ph.vertices) {
            m.x += v.x;
            m.y += v.y;
        }
        if (!ph.vertices.empty()) {
            m.x /= double(ph.vertices.size());
            m.y /= double(ph.vertices.size());
        }
        double r = 0;
        for (const auto& v : ph.vertices)
            r = std::max(r, m.abstand({v.x, v.y}));
        if (p.abstand(m) <= std::max(r, h)) return CADAuswahl::polyeder(ph.id);
    }
    // 13. Mesh references.
    for (const auto& ref : lz::alle<CADMeshReferenz>(d.meshReferenzen)) {
        for (const auto& [a, b] : ref.kanten()) {
            if (streckenAbstand(p, {a.x, a.y}, {b.x, b.y}) <= h) return CADAuswahl::referenz(ref.id);
        }
    }
    // 14. Rooms: a real area, and the point inside.
    for (const auto& r : d.raeume) {
        if (r.umriss.size() < 3 || schnuerSumme(r.umriss) == 0) continue;
        if (CADGeometrie::punktInPolygon(p, r.umriss)) return CADAuswahl::raum(r.id);
    }
    return std::nullopt;
}

} // namespace kelvo::cad
