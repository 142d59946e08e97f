// Hit testing: the element under a plan point, kinds by priority, and the wall and polygon helpers the
// canvas shares with it.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace kelvo::cad {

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
    const auto i = waende.indexVon(id);
    return i ? &waende[*i] : nullptr;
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
    using Art = CADAuswahl::Art;
    const CADDocument& d = dokument();
    const double h = t / 2;

    // Whether the point hits one element, by the rule of its kind.
    const auto trifft = [&](auto k, const auto& e) -> bool {
        constexpr Art art = decltype(k)::art;
        if constexpr (art == Art::oeffnung) {
            if (!e.wandId) return false;
            const Wand* w = wandUeberIndex(*e.wandId);
            return w && p.abstand(mitte(e, *w)) <= t;
        } else if constexpr (art == Art::bemassung) {
            // Their text answers within 400 mm, so the cheap box test keeps that margin.
            const auto pkt = punkteFuerVorpruefung(e);
            const double rand = std::max(400.0, h) + std::abs(e.versatz) + 2000.0 +
                                (e.textVersatz ? std::hypot(e.textVersatz->x, e.textVersatz->y) : 0.0);
            if (ausserhalbBox(p, pkt.begin(), pkt.end(), rand)) return false;
            return bemassungTreffer(e, p, h);
        } else if constexpr (art == Art::wand) {
            // The whole thickness counts, at least h.
            const double tol = std::max(e.dicke, h);
            if (p.x < std::min(e.achseStart.x, e.achseEnde.x) - tol ||
                p.x > std::max(e.achseStart.x, e.achseEnde.x) + tol ||
                p.y < std::min(e.achseStart.y, e.achseEnde.y) - tol ||
                p.y > std::max(e.achseStart.y, e.achseEnde.y) + tol)
                return false;
            return streckenAbstand(p, e.achseStart, e.achseEnde) <= tol;
        } else if constexpr (art == Art::linie) {
            return streckenAbstand(p, e.start, e.ende) <= h;
        } else if constexpr (art == Art::bogen) {
            // The whole circle.
            return std::abs(p.abstand(e.mittelpunkt) - e.radius) <= h;
        } else if constexpr (art == Art::polylinie) {
            return nahePolylinie(p, e.punkte, e.geschlossen, h);
        } else if constexpr (art == Art::symbol) {
            // The insertion point, else the drawing box in symbol coordinates.
            const CADPoint ein{e.einfuegepunkt.x, e.einfuegepunkt.y};
            if (p.abstand(ein) <= t) return true;
            if (e.skalierung == 0 || !symbolRahmen) return false;
            const auto r = symbolRahmen(e.symbolId);
            if (!r) return false;
            const double phi = -e.drehungGrad * std::numbers::pi / 180.0;
            const double dx = p.x - ein.x, dy = p.y - ein.y;
            const double qx = (std::cos(phi) * dx - std::sin(phi) * dy) / e.skalierung;
            const double qy = (std::sin(phi) * dx + std::cos(phi) * dy) / e.skalierung;
            const double m = h / std::abs(e.skalierung);
            return r->min.x - m <= qx && qx <= r->max.x + m && r->min.y - m <= qy && qy <= r->max.y + m;
        } else if constexpr (art == Art::koerper) {
            const auto u = e.grundrissUmriss();
            if (!u || u->size() < 3) return false;
            return nahePolylinie(p, *u, true, h) || CADGeometrie::punktInPolygon(p, *u);
        } else if constexpr (art == Art::schnitt) {
            // The segment grown by h at both ends.
            const double dx = e.ende.x - e.start.x, dy = e.ende.y - e.start.y;
            const double l = std::hypot(dx, dy);
            if (!(l > 0)) return false;
            const double a = ((p.x - e.start.x) * dx + (p.y - e.start.y) * dy) / l;
            const double quer = std::abs((p.x - e.start.x) * dy - (p.y - e.start.y) * dx) / l;
            return -h <= a && a <= l + h && quer <= h;
        } else if constexpr (art == Art::dach) {
            const auto u = CADDachGeometrie::umrissMitUeberstand(e);
            return !u.empty() && CADGeometrie::punktInPolygon(p, u);
        } else if constexpr (art == Art::treppe) {
            const auto u = CADTreppenGeometrie::laufUmriss(e, d);
            return u.size() >= 3 && CADGeometrie::punktInPolygon(p, u);
        } else if constexpr (art == Art::polyeder) {
            // Within the largest vertex distance from their mean.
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
            return p.abstand(m) <= std::max(r, h);
        } else if constexpr (art == Art::referenz) {
            for (const auto& [a, b] : e.kanten()) {
                if (streckenAbstand(p, {a.x, a.y}, {b.x, b.y}) <= h) return true;
            }
            return false;
        } else {
            static_assert(art == Art::raum);
            // A real area, and the point inside.
            if (e.umriss.size() < 3 || schnuerSumme(e.umriss) == 0) return false;
            return CADGeometrie::punktInPolygon(p, e.umriss);
        }
    };

    // The spatial index names the candidates of the big lists; a tolerance it cannot bound scans all.
    const bool mitIndex = std::isfinite(t) && t >= 0;
    const auto kandidaten = mitIndex ? planSuche(d, CADPlanRahmen::um(p, t)) : CADPlanTreffer{};

    // Kinds by hit priority (not the kind order): small things on top of large ones, rooms last.
    for (const Art art :
         {Art::oeffnung, Art::bemassung, Art::wand, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
          Art::koerper, Art::schnitt, Art::dach, Art::treppe, Art::polyeder, Art::referenz, Art::raum}) {
        std::optional<CADAuswahl> treffer;
        mitElementArt(art, [&](auto k) {
            const auto* nur = mitIndex ? kandidaten.von(art) : nullptr;
            if (!nur) {
                k.fuerJedes(d, [&](const auto& e) {
                    if (!treffer && trifft(k, e)) treffer = CADAuswahl{art, e.id};
                });
                return;
            }
            const auto& liste = *k.liste(d);
            for (const auto i : *nur) {
                if (trifft(k, liste[i])) {
                    treffer = CADAuswahl{art, liste[i].id};
                    break;
                }
            }
        });
        if (treffer) return treffer;
    }
    return std::nullopt;
}

} // namespace kelvo::cad
