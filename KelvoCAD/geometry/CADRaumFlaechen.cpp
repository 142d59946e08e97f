// Living area of a room by WoFlV under the roofs of its storey: each point of the floor counts by the
// clear height of the lowest roof surface above it (≥ 2 m fully, 1–2 m half, below 1 m not at all), and
// by the room's own clear height where no roof covers it. The area by the room's method builds on it.
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"

#include "KelvoCAD/basis/CADDachVektor.hpp"
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

using namespace dachvektor;
using Polygon = std::vector<CADPoint>;

namespace {

// Convex polygons covering the given ones: convex ones as they are, the others triangulated.
std::vector<Polygon> konvexeTeile(const std::vector<Polygon>& polygone) {
    std::vector<Polygon> out;
    for (const Polygon& p : polygone) {
        if (p.size() < 3) continue;
        if (CADGeometrie::konvex(p)) {
            Polygon q = p;
            if (CADGeometrie::polygonFlaecheVorzeichen(q) < 0) std::reverse(q.begin(), q.end());
            out.push_back(std::move(q));
            continue;
        }
        for (const auto& d : CADGeometrie::trianguliere(p))
            out.push_back({p[d.a], p[d.b], p[d.c]});
    }
    return out;
}

struct Kasten {
    double x0, y0, x1, y1;
};

Kasten kasten(const Polygon& p) {
    const auto r = CADPunktRahmen::von(p);
    return {r.minX, r.minY, r.maxX, r.maxY};
}

bool ueberlappen(const Kasten& a, const Kasten& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Splits every cell along the edges of the convex, counter-clockwise polygon k, so that afterwards each
// cell lies either inside or outside k.
std::vector<Polygon> verfeinere(std::vector<Polygon> zellen, const Polygon& k) {
    const Kasten kk = kasten(k);
    std::vector<Polygon> out;
    out.reserve(zellen.size());
    for (Polygon& zelle : zellen) {
        if (!ueberlappen(kasten(zelle), kk)) {
            out.push_back(std::move(zelle));
            continue;
        }
        Polygon rest = std::move(zelle);
        for (std::size_t j = 0; j < k.size(); ++j) {
            const CADPoint a = k[j], b = k[(j + 1) % k.size()];
            const CADPoint ab = vMinus(b, a);
            const double l = vLaenge(ab);
            if (l <= 1e-9) continue;
            const CADPoint m{-ab.y / l, ab.x / l};
            const double c = vSkalar(m, a);
            Polygon aussen = CADGeometrie::halbebene(rest, m, c);
            if (CADGeometrie::polygonFlaeche(aussen) > 1e-6) out.push_back(std::move(aussen));
            rest = CADGeometrie::halbebene(rest, vMal(m, -1), -c);
            if (rest.size() < 3) break;
        }
        if (CADGeometrie::polygonFlaeche(rest) > 1e-6) out.push_back(std::move(rest));
    }
    return out;
}

bool inKonvexem(const CADPoint& p, const Polygon& k) {
    for (std::size_t j = 0; j < k.size(); ++j) {
        const CADPoint a = k[j], b = k[(j + 1) % k.size()];
        const CADPoint ab = vMinus(b, a);
        const double l = vLaenge(ab);
        if (l <= 1e-9) continue;
        if (vKreuz(ab, vMinus(p, a)) / l < -1e-7) return false;
    }
    return true;
}

bool inEinem(const CADPoint& p, const std::vector<Polygon>& teile) {
    return std::any_of(teile.begin(), teile.end(), [&p](const Polygon& k) { return inKonvexem(p, k); });
}

// The part of a roof's plan at least d from its eaves, as convex pieces.
std::vector<Polygon> abTraufabstand(const CADDach& dach, double d) {
    if (dach.polygonUmriss) return konvexeTeile(CADDachGeometrie::polygonInnenStuecke(dach, d));
    return konvexeTeile({CADDachGeometrie::innenRechteck(dach, d)});
}

struct DachStufen {
    std::vector<Polygon> deckung; // the plan without overhang
    std::vector<Polygon> voll;    // clear height ≥ 2 m
    std::vector<Polygon> halb;    // clear height ≥ 1 m
};

DachStufen stufen(const CADDach& dach) {
    const double t = CADDachGeometrie::steigung(dach);
    const double d1 = std::max((1000 - dach.traufhoeheMm) / t, 0.0);
    const double d2 = std::max((2000 - dach.traufhoeheMm) / t, 0.0);
    return {konvexeTeile({CADDachGeometrie::grundriss(dach)}), abTraufabstand(dach, d2),
            abTraufabstand(dach, d1)};
}

double hoehenFaktor(double lichteHoehe) {
    if (lichteHoehe >= 2000) return 1;
    if (lichteHoehe >= 1000) return 0.5;
    return 0;
}

} // namespace

double CADRaumFlaechen::flaecheWoflvQuadratmeter(const Raum& raum, const CADDocument& in) {
    // Without roofs on the storey the roof computation gives clear area × height factor itself; the
    // floor at 0 keeps it in line with the clear area when cut-outs exceed the outline.
    return std::max(0.0, woflvFlaecheUnterDaechern(raum, in));
}

double CADRaumFlaechen::flaecheNachErmittlungQuadratmeter(const Raum& raum, const CADDocument& in) {
    // The wells as cut-outs: the same floor every other measure of the room counts, weighted by the
    // WoFlV height rules where the well lies. Taking the whole well off the weighted living area would
    // give the row's area and its living-area column two different floors, and a well under a low roof
    // would take living area that lies elsewhere in the room.
    const Raum r = gemessenerRaum(raum, in);
    double m2 = 0;
    switch (r.flaechenErmittlung) {
    case FlaechenErmittlung::din277bgf:
        m2 = flaecheDin277BgfQuadratmeter(r, in);
        break;
    case FlaechenErmittlung::woflv:
        m2 = flaecheWoflvQuadratmeter(r, in);
        break;
    case FlaechenErmittlung::licht:
    case FlaechenErmittlung::din277:
        m2 = r.flaecheQuadratmeter();
        break;
    }
    if (!in.treppen) return m2;
    return m2 > 0 ? m2 : 0;
}

double CADRaumFlaechen::woflvFlaecheUnterDaechern(const Raum& raum, const CADDocument& dokument) {
    const double faktor = hoehenFaktor(raum.lichteHoehe);
    double licht = CADGeometrie::polygonFlaeche(raum.umriss);
    for (const auto& loch : raum.loecher)
        if (loch.size() >= 3) licht -= CADGeometrie::polygonFlaeche(loch);

    const std::vector<CADDach> daecher = daecherAuf(dokument, raum.geschossId);
    if (daecher.empty()) return licht * faktor / 1e6;
    if (raum.umriss.size() < 3) return 0;

    std::vector<DachStufen> alle;
    for (const CADDach& d : daecher)
        alle.push_back(stufen(d));
    std::vector<Polygon> loecher;
    for (const auto& loch : raum.loecher)
        if (loch.size() >= 3)
            for (Polygon& p : konvexeTeile({loch}))
                loecher.push_back(std::move(p));

    std::vector<Polygon> zellen = konvexeTeile({raum.umriss});
    const auto schneide = [&zellen](const std::vector<Polygon>& teile) {
        for (const Polygon& k : teile)
            zellen = verfeinere(std::move(zellen), k);
    };
    schneide(loecher);
    for (const DachStufen& s : alle) {
        schneide(s.deckung);
        schneide(s.voll);
        schneide(s.halb);
    }

    double summe = 0;
    for (const Polygon& zelle : zellen) {
        const double a = CADGeometrie::polygonFlaeche(zelle);
        CADPoint m;
        for (const CADPoint& q : zelle)
            m = vPlus(m, q);
        m = vMal(m, 1.0 / static_cast<double>(zelle.size()));
        if (inEinem(m, loecher)) continue;
        std::optional<double> f;
        for (const DachStufen& s : alle) {
            if (!inEinem(m, s.deckung)) continue;
            const double fi = inEinem(m, s.voll) ? 1 : inEinem(m, s.halb) ? 0.5 : 0;
            f = f ? std::min(*f, fi) : fi;
        }
        summe += a * f.value_or(faktor);
    }
    return std::clamp(summe, 0.0, std::max(licht, 0.0)) / 1e6;
}

} // namespace kelvo::cad
