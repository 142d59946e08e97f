// The parts of a room's areas that need the walls and stairs around it: the visible wall axis, the
// gross floor area by DIN 277 and the stair-well deduction.
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvo::cad {

// Measures a room against what surrounds it, along two separate paths. For stairs, the flight
// outlines that arrive on the room's storey are clipped to the room's outline; the pieces become
// holes in the measured room and extra edges in its perimeter, while the area deduction makes the
// same selection itself and sums the clipped areas. For walls, the gross area adds to the room's
// own area a share of each source wall, based on an axis length shortened where it runs into other
// walls. Nothing is cached or written back, so each call reads the document afresh. Lengths stay
// in millimetres until a final division.
double CADRaumFlaechen::sichtbareAchsenlaenge(const Wand& wand, const CADDocument& in) {
    const CADPoint a = wand.achseStart, b = wand.achseEnde;
    const CADPoint eigen{b.x - a.x, b.y - a.y};
    const double eigenLaenge = std::hypot(eigen.x, eigen.y);
    double laenge = eigenLaenge;
    for (const CADPoint& endpunkt : {a, b}) {
        for (const auto& w : *CADElementArt<CADAuswahl::Art::wand>::liste(in)) {
            if (w.id == wand.id || w.geschossId != wand.geschossId) continue;
            const CADPoint e{w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y};
            const double wl = std::hypot(e.x, e.y);
            // Both divisions by wl below need a wall of real length; the negated comparison also
            // turns away NaN.
            if (!(wl > 0)) continue;
            const CADPoint d{endpunkt.x - w.achseStart.x, endpunkt.y - w.achseStart.y};
            const double quer = std::abs(d.x * e.y - d.y * e.x) / wl;
            const double laengs = (d.x * e.x + d.y * e.y) / wl;
            // The endpoint must lie within 1 mm of the other wall's axis and more than 1 mm inside
            // its ends. On an axis from (0,0) to (4000,0), the point (1500,0.4) counts as a
            // T-joint, whereas (0,0) is a corner and shortens nothing.
            if (!(quer < 1 && laengs > 1 && laengs < wl - 1)) continue;
            // Sine of the angle between the two axes; above 0.5 they meet at more than 30 degrees,
            // so nearly parallel walls take nothing off. For a zero-length wall this is NaN, the
            // test fails and the result stays 0.
            const double sinus = std::abs(e.x * eigen.y - e.y * eigen.x) / (wl * eigenLaenge);
            if (sinus > 0.5) {
                // The axis ends on the other wall's axis, so half that wall's thickness covers it.
                // A 5000 mm axis butting into 240 mm walls at both ends leaves 4760 mm.
                laenge -= w.dicke / 2;
                // Each endpoint is shortened at most once, even where several walls pass through
                // it.
                break;
            }
        }
    }
    return laenge > 0 ? laenge : 0;
}

std::vector<std::vector<CADPoint>> CADRaumFlaechen::treppenAugen(const Raum& raum, const CADDocument& in) {
    std::vector<std::vector<CADPoint>> augen;
    if (!in.treppen) return augen;
    for (const auto& t : *in.treppen) {
        const Geschoss* oben = CADTreppenGeometrie::oberesGeschoss(t, in);
        // The well belongs to the storey the stair leads up to, not to the one it starts from.
        if (!oben || oben->id != raum.geschossId) continue;
        auto auge = CADGeometrie::polygonBeschneiden(raum.umriss, CADTreppenGeometrie::laufUmriss(t, in));
        // Every overlap with an area is a well, however small, so the reports deduct what
        // treppenAbzugQuadratmeter deducts; a flight that only touches the outline leaves nothing.
        if (auge.size() >= 3 && CADGeometrie::polygonFlaeche(auge) > 0) augen.push_back(std::move(auge));
    }
    return augen;
}

// Every overlap counts, however thin; only the cut-outs of the measured floor leave slivers out.
double CADRaumFlaechen::treppenAbzugQuadratmeter(const Raum& raum, const CADDocument& in) {
    double mm2 = 0;
    if (!in.treppen) return 0;
    for (const auto& t : *in.treppen) {
        const Geschoss* oben = CADTreppenGeometrie::oberesGeschoss(t, in);
        if (!oben || oben->id != raum.geschossId) continue;
        const auto auge =
            CADGeometrie::polygonBeschneiden(raum.umriss, CADTreppenGeometrie::laufUmriss(t, in));
        if (auge.size() >= 3) mm2 += CADGeometrie::polygonFlaeche(auge);
    }
    return mm2 / 1'000'000;
}

// Works on a copy: the room's existing holes stay and the wells are appended behind them.
Raum CADRaumFlaechen::gemessenerRaum(const Raum& raum, const CADDocument& in) {
    Raum r = raum;
    for (auto& auge : treppenAugen(raum, in))
        r.loecher.push_back(std::move(auge));
    return r;
}

namespace {

constexpr double randToleranzMm = 1e-3;

double abstandZurStrecke(const CADPoint& p, const CADPoint& a, const CADPoint& b) {
    const CADPoint d{b.x - a.x, b.y - a.y};
    const double l2 = d.x * d.x + d.y * d.y;
    // Projects p onto the segment; the clamp makes the distance run to the nearer end when the
    // foot falls outside. A segment of zero length is treated as the point a.
    double t = l2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * d.x, p.y - a.y - t * d.y);
}

bool aufRingRand(const CADPoint& p, const std::vector<CADPoint>& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (abstandZurStrecke(p, ring[i], ring[(i + 1) % ring.size()]) < randToleranzMm) return true;
    return false;
}

// The edge is tested separately so that the answer there does not depend on how the polygon test
// treats boundary points.
bool imAugeOderAufSeinemRand(const CADPoint& p, const std::vector<CADPoint>& auge) {
    return aufRingRand(p, auge) || CADGeometrie::punktInPolygon(p, auge);
}

// Length of the parts of a → b that `behalten` keeps, the segment split wherever it meets a corner or
// crosses an edge of the rings.
double behalteneLaenge(const CADPoint& a, const CADPoint& b,
                       const std::vector<const std::vector<CADPoint>*>& ringe,
                       const std::function<bool(const CADPoint&)>& behalten) {
    const CADPoint d{b.x - a.x, b.y - a.y};
    const double l2 = d.x * d.x + d.y * d.y;
    if (!(l2 > 0)) return 0;
    // Split positions as fractions of the segment, with both ends included from the start.
    std::vector<double> ts{0, 1};
    for (const auto* ring : ringe) {
        const auto& r = *ring;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const CADPoint& p = r[i];
            const CADPoint& q = r[(i + 1) % r.size()];
            const double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2;
            // Corners lying on the segment are added here because the parallel edges joining them
            // are skipped below and would give no split of their own.
            if (t > 0 && t < 1 && abstandZurStrecke(p, a, b) < randToleranzMm) ts.push_back(t);
            const CADPoint e{q.x - p.x, q.y - p.y};
            const double nenner = d.x * e.y - d.y * e.x;
            if (std::fabs(nenner) < 1e-12) continue;
            // Solves a + s·d = p + u·e: s is the position on the segment, u the position on the
            // ring's edge.
            const double s = ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / nenner;
            const double u = ((p.x - a.x) * d.y - (p.y - a.y) * d.x) / nenner;
            if (s > 0 && s < 1 && u >= 0 && u <= 1) ts.push_back(s);
        }
    }
    std::sort(ts.begin(), ts.end());
    const double laenge = std::sqrt(l2);
    double summe = 0;
    for (std::size_t i = 1; i < ts.size(); ++i) {
        const double stueck = (ts[i] - ts[i - 1]) * laenge;
        if (!(stueck > randToleranzMm)) continue;
        // After the splits a piece does not change sides, so its midpoint decides for all of it.
        // On a 5000 mm segment with a well along 1000 to 2000, the splits 0, 0.2, 0.4 and 1 give
        // midpoints at 500, 1500 and 3500; dropping the middle piece leaves 4000.
        const double m = (ts[i] + ts[i - 1]) / 2;
        if (behalten({a.x + m * d.x, a.y + m * d.y})) summe += stueck;
    }
    return summe;
}

} // namespace

double CADRaumFlaechen::umfangMeter(const Raum& raum, const CADDocument& in) {
    const auto augen = treppenAugen(raum, in);
    if (augen.empty()) return raum.umfangMeter();
    std::vector<const std::vector<CADPoint>*> alleAugen;
    for (const auto& a : augen)
        alleAugen.push_back(&a);
    // The floor's boundary: the outline where no well lies along or over it, and the wells' edges where
    // they do not run along the outline or inside another well.
    double mm = 0;
    const auto& o = raum.umriss;
    for (std::size_t i = 0; i < o.size() && o.size() >= 2; ++i)
        mm += behalteneLaenge(o[i], o[(i + 1) % o.size()], alleAugen, [&](const CADPoint& p) {
            return std::none_of(augen.begin(), augen.end(),
                                [&](const auto& auge) { return imAugeOderAufSeinemRand(p, auge); });
        });
    for (std::size_t k = 0; k < augen.size(); ++k) {
        std::vector<const std::vector<CADPoint>*> ringe{&o};
        for (std::size_t j = 0; j < augen.size(); ++j)
            if (j != k) ringe.push_back(&augen[j]);
        const auto& w = augen[k];
        for (std::size_t i = 0; i < w.size(); ++i)
            mm += behalteneLaenge(w[i], w[(i + 1) % w.size()], ringe, [&](const CADPoint& p) {
                // A well edge on the outline has no floor on either side within the room; the
                // outline pass above has dropped the same stretch.
                if (aufRingRand(p, o)) return false;
                // An edge two wells share counts once (for the first of them).
                for (std::size_t j = 0; j < augen.size(); ++j)
                    if (j != k &&
                        (aufRingRand(p, augen[j]) ? j < k : CADGeometrie::punktInPolygon(p, augen[j])))
                        return false;
                return true;
            });
    }
    // The outline is already measured above, so it is emptied in a copy to keep it from being
    // added a second time.
    Raum nurLoecher = raum;
    nurLoecher.umriss.clear();
    return mm / 1000 + nurLoecher.umfangMeter();
}

double CADRaumFlaechen::flaecheDin277BgfQuadratmeter(const Raum& raum, const CADDocument& in) {
    double m2 = raum.flaecheQuadratmeter();
    for (const UUID& wid : raum.quellWandIds) {
        const Wand* w = in.wand(wid);
        if (!w) continue;
        // Counts the rooms that name this wall as a source, so that its footprint is split evenly
        // among them. A visible 5000 mm at 240 mm thickness is 1.2 m², or 0.6 m² for each of two
        // rooms.
        std::size_t anzahl = 0;
        CADElementArt<CADAuswahl::Art::raum>::fuerJedes(in, [&](const Raum& r) {
            if (std::find(r.quellWandIds.begin(), r.quellWandIds.end(), wid) != r.quellWandIds.end())
                ++anzahl;
        });
        // The room passed in need not be among the document's rooms, so the count can be zero and
        // must not reach the division.
        if (anzahl == 0) continue;
        m2 += sichtbareAchsenlaenge(*w, in) * w->dicke / 1'000'000 / static_cast<double>(anzahl);
    }
    return m2;
}

} // namespace kelvo::cad
