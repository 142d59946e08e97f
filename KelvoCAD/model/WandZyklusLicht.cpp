// Axis polygon of a wall ring, its clear outline (each edge moved to its wall's inner face), and the
// choice of a ring for a new room.
#include "KelvoCAD/model/WandZyklus.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_set>

namespace kelvo::cad::WandZyklus {

namespace {

// Distance up to which two points count as the same, for chaining edges, closing the ring and
// matching corners.
constexpr double toleranz = 1.0;

// Points of a polygon together with, for edge k (point k to k + 1, the last back to the first), the
// ring edge it runs along.
struct AchsPolygon {
    std::vector<CADPoint> punkte;
    // Indexes into the ring, since the chain may take the edges in another order than the ring
    // lists them. As long as the end point repeats the start it is one shorter than punkte;
    // equally long once that point is dropped.
    std::vector<std::size_t> kanteJeSegment;
};

// The ring's edges chained end to end from the first edge (reversed when asked); none when an edge
// does not connect. Records the ring edge of every segment.
std::optional<AchsPolygon> kette(const Zyklus& z, bool richtungUmkehren) {
    AchsPolygon k;
    if (z.empty()) return k;
    k.punkte = richtungUmkehren ? std::vector{z[0].bis, z[0].von} : std::vector{z[0].von, z[0].bis};
    k.kanteJeSegment.push_back(0);
    std::vector<std::size_t> rest;
    for (std::size_t i = 1; i < z.size(); ++i)
        rest.push_back(i);
    // Greedy, without backtracking: the first remaining edge touching the open end is taken. If
    // that leads to a point where nothing fits, the whole attempt fails, even with most edges
    // chained.
    while (!rest.empty()) {
        const CADPoint p = k.punkte.back();
        const auto it = std::find_if(rest.begin(), rest.end(), [&](std::size_t i) {
            return z[i].von.abstand(p) <= toleranz || z[i].bis.abstand(p) <= toleranz;
        });
        if (it == rest.end()) return std::nullopt;
        const ZyklusKante& e = z[*it];
        // Edges keep their wall's axis direction, so the chain may meet one at either end and
        // continues from the other. If both ends are in reach, von counts as the joint.
        k.punkte.push_back(e.von.abstand(p) <= toleranz ? e.bis : e.von);
        k.kanteJeSegment.push_back(*it);
        rest.erase(it);
    }
    return k;
}

// The second attempt helps open chains: with edges A to B and A to C, starting at B finds nothing,
// while the reversed start B, A goes on to C.
AchsPolygon achsPolygon(const Zyklus& z) {
    if (z.empty()) return {};
    for (const bool umkehren : {false, true}) {
        auto k = kette(z, umkehren);
        if (!k || k->punkte.size() < 3) continue;
        if (k->punkte.front().abstand(k->punkte.back()) > toleranz) return *k;
        // The last point repeats the first. Four closed edges give five points and leave four; two
        // edges running there and back leave two, too few for a polygon.
        k->punkte.pop_back();
        if (k->punkte.size() >= 3) return *k;
    }
    return {};
}

LichtesErgebnis nichtBerechenbar(std::vector<CADPoint> p) {
    return {std::move(p), std::string(hinweisNichtBerechenbar)};
}

} // namespace

std::vector<CADPoint> polygon(const Zyklus& zyklus) {
    return achsPolygon(zyklus).punkte;
}

std::string hinweisWandstummel(std::size_t anzahl) {
    char zahl[24];
    const auto [ende, fehler] = std::to_chars(zahl, zahl + sizeof zahl, anzahl);
    (void)fehler;
    // to_chars writes no terminator, so the string is built from the range up to ende.
    return "Wandstummel: " + std::string(zahl, ende) +
           " Kante(n) zu kurz für eine lichte Raumkante — Maß markiert, ggf. Achsmaß";
}

LichtesErgebnis lichtesMass(const Zyklus& zyklus) {
    const AchsPolygon ap = achsPolygon(zyklus);
    const auto& p = ap.punkte;
    const std::size_t n = p.size();
    // Equal counts mean a closed ring: an open chain of four edges has five points and stops here
    // with its axis points and the note.
    if (!(n > 2 && n == zyklus.size())) return nichtBerechenbar(p);
    // The winding tells which side of each edge faces the room.
    const bool ccw = CADGeometrie::polygonFlaecheVorzeichen(p) > 0;

    std::vector<double> abstaende;
    abstaende.reserve(n);
    for (std::size_t k = 0; k < n && k < ap.kanteJeSegment.size(); ++k) {
        const CADPoint a = p[k], b = p[(k + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double el = std::hypot(ex, ey);
        // A zero-length edge has no normal to move along, as when an outline repeats its first
        // point at the end.
        if (!(el > 0)) return nichtBerechenbar(p);
        const Wand& w = zyklus[ap.kanteJeSegment[k]].wand;
        if (w.ausrichtung == WandAusrichtung::mittig) {
            abstaende.push_back(w.dicke / 2);
            continue;
        }
        // The body's side depends on the wall's own axis, which the ring may follow backwards, so
        // the segment's direction cannot be used here.
        const double ax = w.achseEnde.x - w.achseStart.x, ay = w.achseEnde.y - w.achseStart.y;
        const double al = std::max(std::hypot(ax, ay), 1e-9);
        const CADPoint links{-ay / al, ax / al};
        const CADPoint koerper =
            w.ausrichtung == WandAusrichtung::links ? links : CADPoint{-links.x, -links.y};
        const CADPoint innen = ccw ? CADPoint{-ey / el, ex / el} : CADPoint{ey / el, -ex / el};
        // A body on the room side moves the edge by the full thickness, otherwise the axis already
        // is the inner face. For an axis from (0,0) to (4000,0), links and 240 thick, the body
        // normal is (0,1): a counterclockwise ring running the same way has inner normal (0,1) and
        // gets 240, a clockwise one (0,-1) and gets 0.
        abstaende.push_back(koerper.x * innen.x + koerper.y * innen.y > 0 ? w.dicke : 0);
    }
    if (abstaende.size() < n) return nichtBerechenbar(p);

    std::size_t zuKurz = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double laenge = p[k].abstand(p[(k + 1) % n]);
        if (laenge - (abstaende[(k + n - 1) % n] + abstaende[k]) <= 1e-6) ++zuKurz;
    }
    auto q = CADGeometrie::polygonInnenOffset(p, abstaende);
    if (q.size() < 3) return nichtBerechenbar(p);
    if (zuKurz == 0) return {std::move(q), std::nullopt};
    return {std::move(q), hinweisWandstummel(zuKurz)};
}

std::vector<CADPoint> lichtesPolygon(const Zyklus& zyklus) {
    return lichtesMass(zyklus).polygon;
}

std::vector<CADPoint> lichtesPolygon(const std::vector<CADPoint>& achsumriss, double wanddicke) {
    // The negated comparison also catches a NaN thickness.
    if (achsumriss.size() <= 2 || !(wanddicke > 0)) return achsumriss;
    Zyklus z;
    z.reserve(achsumriss.size());
    for (std::size_t i = 0; i < achsumriss.size(); ++i) {
        const CADPoint a = achsumriss[i], b = achsumriss[(i + 1) % achsumriss.size()];
        // Throwaway walls with fresh ids let the outline take the same path as a real ring. Being
        // centred, each moves its edge by half the thickness.
        Wand w(UUID::generate(), UUID::generate(), UUID::generate(), a, b, wanddicke, 0,
               WandAusrichtung::mittig, "", "vollwand");
        z.push_back({std::move(w), a, b});
    }
    return lichtesMass(z).polygon;
}

std::optional<RaumAusWaenden> raumAusWaenden(const CADDocument& in, const std::optional<CADPoint>& bei,
                                             const std::optional<std::vector<CADPoint>>& achsumriss,
                                             const std::optional<UUID>& geschossId) {
    if (!bei && !achsumriss) return std::nullopt;
    // Sets, so that neither the order nor repeats of a room's wall ids matter.
    std::set<std::set<UUID>> vorhanden;
    for (const auto& r : in.raeume)
        if (!r.quellWandIds.empty())
            vorhanden.insert(std::set<UUID>(r.quellWandIds.begin(), r.quellWandIds.end()));

    std::vector<Zyklus> alle = zyklen(in);
    if (geschossId) {
        // Stable, so the smaller area still comes first within the storey; rings of other storeys
        // stay as a fallback.
        std::stable_partition(alle.begin(), alle.end(), [&](const Zyklus& z) {
            return !z.empty() && z.front().wand.geschossId == *geschossId;
        });
    }
    for (const Zyklus& z : alle) {
        if (z.empty()) continue;
        // A wall cut at a node can supply several edges but is listed once, in ring order.
        std::vector<UUID> ids;
        std::unordered_set<UUID> gesehen;
        for (const auto& k : z)
            if (gesehen.insert(k.wand.id).second) ids.push_back(k.wand.id);
        if (vorhanden.contains(std::set<UUID>(ids.begin(), ids.end()))) continue;
        const auto p = polygon(z);
        if (p.size() < 3) continue;
        // The point takes precedence: when it is given, the outline is ignored.
        if (bei) {
            if (!CADGeometrie::punktInPolygon(*bei, p)) continue;
        } else {
            const double a = CADGeometrie::polygonFlaeche(p);
            const double b = CADGeometrie::polygonFlaeche(*achsumriss);
            // A ring of 20,000,000 mm² may differ by 20,000 mm²; below 1000 mm² the fixed 1 mm²
            // applies.
            const double erlaubt = std::max(0.001 * a, 1.0);
            if (!(std::abs(a - b) <= erlaubt)) continue;
            // Checked one way only: the ring may have extra points, such as a T-join along a
            // straight side, that the outline lacks.
            const bool ecken = std::all_of(achsumriss->begin(), achsumriss->end(), [&](const CADPoint& q) {
                return std::any_of(p.begin(), p.end(),
                                   [&](const CADPoint& e) { return e.abstand(q) <= toleranz; });
            });
            if (!ecken) continue;
        }
        LichtesErgebnis licht = lichtesMass(z);
        if (licht.polygon.size() < 3) continue;
        // Storey and layer come from the ring's first edge, even if other walls of the ring are on
        // different layers.
        return RaumAusWaenden{std::move(licht), std::move(ids), z.front().wand.geschossId,
                              z.front().wand.ebeneId};
    }
    return std::nullopt;
}

} // namespace kelvo::cad::WandZyklus
