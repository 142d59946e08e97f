// Section views (cut walls, openings and slabs along a section line) and elevations (walls projected
// onto one of the four compass sides), both computed from the document value.
#include "KelvoCAD/geometry/CADAnsichten.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::CADAnsichten {

namespace {

// A wall whose layer exists and is hidden is left out; a missing layer hides nothing.
bool ebeneVerborgen(const CADDocument& d, const UUID& ebeneId) {
    const Ebene* e = d.ebene(ebeneId);
    return e && !e->sichtbar;
}

double geschossNiveau(const CADDocument& d, const UUID& geschossId) {
    // A storey id the document does not know puts the element at level 0 instead of dropping it.
    const Geschoss* g = d.geschoss(geschossId);
    return g ? g->hoehenlage : 0;
}

std::vector<Geschoss> geschosseNachHoehe(const CADDocument& d) {
    std::vector<Geschoss> g = d.geschosse.flach();
    // Stable, so that storeys of equal height keep the order of the list; the slab search in
    // schnittAnsicht pairs neighbours of this order.
    std::stable_sort(g.begin(), g.end(),
                     [](const Geschoss& a, const Geschoss& b) { return a.hoehenlage < b.hoehenlage; });
    return g;
}

std::vector<CADGeschossHoehe> geschossLinien(const CADDocument& d) {
    std::vector<CADGeschossHoehe> r;
    for (const auto& g : geschosseNachHoehe(d))
        r.push_back({g.name, g.hoehenlage});
    return r;
}

CADSchnittAnsicht::OeffnungsRechteck oeffnungsRechteck(const Oeffnung& o, double s0, double s1,
                                                       double niveau) {
    CADSchnittAnsicht::OeffnungsRechteck r;
    // The rectangle is absolute, while sill and lintel height stay relative to the storey. At
    // level 3000, a sill of 900 and a height of 1200 give z from 3900 to 5100, with a lintel
    // height of 2100.
    r.rechteck = {s0, s1, niveau + o.bruestung, niveau + o.bruestung + o.hoehe, o.id};
    r.art = o.art;
    r.bruestung = o.bruestung;
    r.sturzhoehe = o.bruestung + o.hoehe;
    return r;
}

CADPoint mische(const CADPoint& a, const CADPoint& b, double u) {
    return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
}

} // namespace

std::optional<std::pair<double, double>> segmentInKonvexem(const CADPoint& a, const CADPoint& b,
                                                           const std::vector<CADPoint>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return std::nullopt;
    // The sign of the area tells on which side of each edge the interior lies, so that the normal
    // below points inwards for either orientation.
    const bool ccw = CADGeometrie::polygonFlaecheVorzeichen(polygon) > 0;
    const CADPoint d{b.x - a.x, b.y - a.y};
    double t0 = 0, t1 = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint& p = polygon[i];
        const CADPoint& q = polygon[(i + 1) % n];
        const CADPoint e{q.x - p.x, q.y - p.y};
        const CADPoint nrm = ccw ? CADPoint{-e.y, e.x} : CADPoint{e.y, -e.x};
        // Both values are scaled by the edge length: w tells whether a→b runs inwards (positive)
        // or outwards across this edge, v is negative when a lies outside it. The scale cancels in
        // t = -v / w.
        const double w = nrm.x * d.x + nrm.y * d.y;
        const double v = nrm.x * (a.x - p.x) + nrm.y * (a.y - p.y);
        // Parallel to the edge, the segment is wholly inside or outside its half plane; lying on
        // the edge counts as inside. A repeated polygon point gives w = v = 0 and is passed over
        // here, before the division.
        if (std::abs(w) < 1e-12) {
            if (v < 0) return std::nullopt;
            continue;
        }
        const double t = -v / w;
        // Entering an edge raises the lower bound, leaving one lowers the upper bound. From (0,0)
        // to (10,0) through a box with x from 2 to 6 and y from -1 to 1, this leaves t0 = 0.2 and
        // t1 = 0.6.
        if (w > 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return std::nullopt;
    }
    // Written as a negated comparison so that NaN parameters count as no cut.
    if (!(t1 - t0 > 1e-9)) return std::nullopt;
    return std::pair{t0, t1};
}

CADSchnittAnsicht schnittAnsicht(const CADDocument& d, const CADSchnitt& schnitt) {
    CADSchnittAnsicht v;
    const CADPoint a = schnitt.start, b = schnitt.ende;
    const double l = a.abstand(b);
    v.laenge = l;
    // Also true for a NaN length. The view then carries the length alone, without rectangles or
    // storey lines.
    if (!(l > 1e-6)) return v;

    const auto sBereich = [&](const std::pair<double, double>& t) {
        // Without blickLinks, s is measured from the end of the line, and the bounds swap so that
        // the smaller stays first. For l = 10000 and t from 0.2 to 0.6, s is 2000 to 6000 looking
        // left, else 4000 to 8000.
        return schnitt.blickLinks ? std::pair{t.first * l, t.second * l}
                                  : std::pair{l - t.second * l, l - t.first * l};
    };
    // Cut wall rectangles per storey, for the slabs.
    std::vector<std::pair<UUID, CADSchnittAnsicht::Rechteck>> proGeschoss;

    const auto oeffnungen = d.oeffnungenJeWand();
    for (const auto& w : d.waende) {
        if (ebeneVerborgen(d, w.ebeneId)) continue;
        const auto umriss = CADWandGeometrie::grundrissUmriss(w);
        // The corner indices used for the openings need exactly four corners, with 0→1 and 3→2
        // running along the two long sides in axis direction.
        if (umriss.size() != 4) continue;
        const auto t = segmentInKonvexem(a, b, umriss);
        if (!t) continue;
        const double niveau = geschossNiveau(d, w.geschossId);
        const auto [s0, s1] = sBereich(*t);
        CADSchnittAnsicht::Rechteck r{s0, s1, niveau, niveau + w.hoehe, w.id};
        v.waende.push_back(r);
        proGeschoss.emplace_back(w.geschossId, r);

        const double len = w.achsenlaenge();
        const auto jeWand = oeffnungen.find(w.id);
        if (jeWand == oeffnungen.end()) continue;
        for (const Oeffnung* oz : jeWand->second) {
            const Oeffnung& o = *oz;
            if (ebeneVerborgen(d, o.ebeneId)) continue;
            // The opening's extent as a share of the wall axis, cut at the wall ends. With len
            // 4000, distance 1000 and width 900 it runs from 0.1375 to 0.3625.
            double uLo = (o.abstandAufAchse - o.breite / 2) / len;
            double uHi = (o.abstandAufAchse + o.breite / 2) / len;
            if (uLo <= 0) uLo = 0;
            if (uHi > 1) uHi = 1;
            // The opening's footprint through the whole wall thickness. The second side is taken
            // from uHi back to uLo, so that the corners go round the figure and its edges do not
            // cross, as the clipping needs.
            const std::vector<CADPoint> fuss{
                mische(umriss[0], umriss[1], uLo), mische(umriss[0], umriss[1], uHi),
                mische(umriss[3], umriss[2], uHi), mische(umriss[3], umriss[2], uLo)};
            const auto to = segmentInKonvexem(a, b, fuss);
            if (!to) continue;
            const auto [o0, o1] = sBereich(*to);
            v.oeffnungen.push_back(oeffnungsRechteck(o, o0, o1, niveau));
        }
    }

    const auto sortiert = geschosseNachHoehe(d);
    // A slab fills the gap up to the next storey, so the topmost one gets none; i + 1 on the left
    // also copes with an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < sortiert.size(); ++i) {
        const double oben = sortiert[i].hoehenlage + sortiert[i].geschosshoehe;
        const double naechste = sortiert[i + 1].hoehenlage;
        // Gaps of up to 1 mm give no slab. Level 0 with a storey height of 2700 below a storey at
        // 3000 gives one from 2700 to 3000.
        if (!(naechste - oben > 1)) continue;
        std::optional<CADSchnittAnsicht::Rechteck> decke;
        // One slab spans all cut walls of the storey, rooms between them included: walls at 0 to
        // 300 and 5000 to 5300 give 0 to 5300. A storey without a cut wall gets none.
        for (const auto& [gid, r] : proGeschoss) {
            if (gid != sortiert[i].id) continue;
            if (!decke) {
                decke = CADSchnittAnsicht::Rechteck{r.s0, r.s1, oben, naechste, std::nullopt};
            } else {
                decke->s0 = std::min(decke->s0, r.s0);
                decke->s1 = std::max(decke->s1, r.s1);
            }
        }
        if (decke) v.decken.push_back(*decke);
    }
    v.geschossHoehen = geschossLinien(d);
    return v;
}

CADFassadenAnsicht fassadenAnsicht(const CADDocument& d, Himmelsrichtung richtung,
                                   const std::optional<UUID>& geschossId) {
    CADFassadenAnsicht v(richtung);
    // The horizontal coordinate of the elevation. Opposite sides mirror each other, so s can be
    // negative: a wall with x from 1000 to 5000 lies at -5000 to -1000 on side s.
    const auto p = [richtung](const CADPoint& q) {
        switch (richtung) {
        case Himmelsrichtung::n:
            return q.x;
        case Himmelsrichtung::s:
            return -q.x;
        case Himmelsrichtung::w:
            return q.y;
        case Himmelsrichtung::o:
            return -q.y;
        }
        return q.x;
    };
    const bool nordSued = richtung == Himmelsrichtung::n || richtung == Himmelsrichtung::s;

    const auto oeffnungen = d.oeffnungenJeWand();
    for (const auto& w : d.waende) {
        if (ebeneVerborgen(d, w.ebeneId)) continue;
        if (geschossId && w.geschossId != *geschossId) continue;
        const double dx = std::abs(w.achseEnde.x - w.achseStart.x);
        const double dy = std::abs(w.achseEnde.y - w.achseStart.y);
        // The axis direction alone decides, not where the wall stands or what is in front of it. A
        // wall at exactly 45 degrees passes for all four sides.
        if (nordSued ? !(dx >= dy) : !(dy >= dx)) continue;
        const double niveau = geschossNiveau(d, w.geschossId);
        const double pa = p(w.achseStart), pe = p(w.achseEnde);
        v.waende.push_back({std::min(pa, pe), std::max(pa, pe), niveau, niveau + w.hoehe, w.id});

        const double len = w.achsenlaenge();
        // The wall keeps its rectangle, but its openings are placed by dividing by len.
        if (!(len > 0)) continue;
        const auto jeWand = oeffnungen.find(w.id);
        if (jeWand == oeffnungen.end()) continue;
        for (const Oeffnung* oz : jeWand->second) {
            const Oeffnung& o = *oz;
            if (ebeneVerborgen(d, o.ebeneId)) continue;
            // The projection shortens openings in slanted walls: on an axis from (0,0) to
            // (4000,3000), an opening 1000 wide shows 800 wide on side n.
            const double j0 = p(mische(w.achseStart, w.achseEnde, (o.abstandAufAchse - o.breite / 2) / len));
            const double j1 = p(mische(w.achseStart, w.achseEnde, (o.abstandAufAchse + o.breite / 2) / len));
            // The projected ends come in either order, depending on the side and the direction the
            // wall was drawn in.
            v.oeffnungen.push_back(oeffnungsRechteck(o, std::min(j0, j1), std::max(j0, j1), niveau));
        }
    }
    v.geschossHoehen = geschossLinien(d);
    return v;
}

} // namespace kelvo::cad::CADAnsichten
