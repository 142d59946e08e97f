// Plan-polygon operations of polygon roofs: cleaning, half-plane clipping, splitting, subtracting a
// triangle, joining pieces along shared edges, convexity, joining collinear segments, and the
// intersection area of two polygons.
#include "geometry/CADDach.hpp"

#include "geometry/CADDachVektor.hpp"
#include "geometry/CADGeometrie.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace kelvo::cad {

using namespace dachvektor;
using Polygon = CADDach::Polygon;

namespace {
constexpr double minFlaeche = 0.001;

bool behalten(const Polygon& p) {
    return p.size() >= 3 && CADGeometrie::polygonFlaeche(p) > minFlaeche;
}
} // namespace

Polygon CADDach::bereinige(const Polygon& polygon, double toleranz) {
    Polygon p;
    for (const CADPoint& q : polygon)
        if (p.empty() || q.abstand(p.back()) >= toleranz) p.push_back(q);
    while (p.size() >= 2 && p.back().abstand(p.front()) < toleranz)
        p.pop_back();
    bool entfernt = true;
    while (entfernt && p.size() >= 3) {
        entfernt = false;
        const std::size_t n = p.size();
        for (std::size_t i = 0; i < n; ++i) {
            const CADPoint& a = p[(i + n - 1) % n];
            const CADPoint& s = p[(i + 1) % n];
            const CADPoint as = vMinus(s, a);
            const double l2 = vSkalar(as, as);
            if (!(l2 > 0)) continue;
            const double abstand = std::abs(vKreuz(as, vMinus(p[i], a))) / std::sqrt(l2);
            if (abstand < toleranz && vSkalar(vMinus(p[i], a), vMinus(s, p[i])) > 0) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                entfernt = true;
                break;
            }
        }
    }
    return p;
}

Polygon CADDach::halbebene(const Polygon& polygon, const CADPoint& n, double c) {
    Polygon out;
    if (polygon.empty()) return out;
    out.reserve(polygon.size() + 2);
    CADPoint e = polygon.back();
    double f = vSkalar(n, e) - c;
    for (const CADPoint& g : polygon) {
        const double h = vSkalar(n, g) - c;
        if ((f <= 1e-9) != (h <= 1e-9)) out.push_back(vPlus(e, vMal(vMinus(g, e), f / (f - h))));
        if (h <= 1e-9) out.push_back(g);
        e = g;
        f = h;
    }
    return out;
}

std::vector<Polygon> CADDach::teile(const std::vector<Polygon>& polygone, const CADPoint& n, double c) {
    std::vector<Polygon> out;
    out.reserve(polygone.size() * 2);
    for (const Polygon& p : polygone) {
        Polygon links = halbebene(p, n, c);
        if (behalten(links)) out.push_back(std::move(links));
        Polygon rechts = halbebene(p, vMal(n, -1), -c);
        if (behalten(rechts)) out.push_back(std::move(rechts));
    }
    return out;
}

std::vector<Polygon> CADDach::abziehen(const Polygon& polygon, const Polygon& dreieck) {
    if (!(CADGeometrie::polygonFlaeche(dreieck) > minFlaeche)) return {polygon};
    Polygon d = dreieck;
    if (CADGeometrie::polygonFlaecheVorzeichen(d) < 0) std::reverse(d.begin(), d.end());
    // Wholly outside the first edge: the first pass would give the polygon back unchanged and leave
    // nothing inside (valley fans test every piece against every triangle, so this path is hot).
    {
        const CADPoint richtung = vMinus(d[1], d[0]);
        const CADPoint dir = vMal(richtung, 1 / vLaenge(richtung));
        const CADPoint m{-dir.y, dir.x};
        const double k = vSkalar(m, d[0]);
        const bool aussen = std::all_of(polygon.begin(), polygon.end(),
                                        [&](const CADPoint& p) { return vSkalar(m, p) - k < -1e-9; });
        if (aussen) return behalten(polygon) ? std::vector<Polygon>{polygon} : std::vector<Polygon>{};
    }
    std::vector<Polygon> out;
    Polygon rest = polygon;
    for (std::size_t j = 0; j < 3; ++j) {
        const CADPoint richtung = vMinus(d[(j + 1) % 3], d[j]);
        const CADPoint dir = vMal(richtung, 1 / vLaenge(richtung));
        const CADPoint m{-dir.y, dir.x};
        const double k = vSkalar(m, d[j]);
        Polygon aussen = halbebene(rest, m, k);
        if (behalten(aussen)) out.push_back(std::move(aussen));
        rest = halbebene(rest, vMal(m, -1), -k);
        if (rest.size() < 3) break;
    }
    return out;
}

bool CADDach::konvex(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    if (n <= 3) return true;
    int vorzeichen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint& a = polygon[i];
        const CADPoint& b = polygon[(i + 1) % n];
        const CADPoint& c = polygon[(i + 2) % n];
        const double k = vKreuz(vMinus(b, a), vMinus(c, b));
        if (std::abs(k) < 1e-9) continue;
        const int s = k > 0 ? 1 : -1;
        if (vorzeichen == 0) {
            vorzeichen = s;
        } else if (s != vorzeichen) {
            return false;
        }
    }
    return true;
}

std::vector<Polygon> CADDach::vereinige(const std::vector<Polygon>& polygone) {
    // Vertex lookup: the first vertex within 0.0001 in both coordinates. A grid of that cell size finds
    // the same vertex as a scan of the whole table (the smallest index among the nearby cells; two cells
    // each way absorb the rounding of the cell index).
    std::vector<CADPoint> ecken;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> raster;
    std::vector<std::size_t> ausserhalb; // coordinates too large for the grid: scanned
    constexpr double zelle = 0.0001;
    const auto imRaster = [](const CADPoint& p) { return std::abs(p.x) < 1e9 && std::abs(p.y) < 1e9; };
    const auto schluessel = [](std::int64_t i, std::int64_t j) {
        return (static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint64_t>(j) * 0x9E3779B97F4A7C15ull;
    };
    const auto eckeVon = [&](const CADPoint& p) {
        const auto passt = [&](std::size_t i) {
            return std::abs(ecken[i].x - p.x) < zelle && std::abs(ecken[i].y - p.y) < zelle;
        };
        std::optional<std::size_t> gefunden;
        const auto pruefe = [&](std::size_t i) {
            if ((!gefunden || i < *gefunden) && passt(i)) gefunden = i;
        };
        if (imRaster(p)) {
            const auto ci = static_cast<std::int64_t>(std::floor(p.x / zelle));
            const auto cj = static_cast<std::int64_t>(std::floor(p.y / zelle));
            for (std::int64_t di = -2; di <= 2; ++di)
                for (std::int64_t dj = -2; dj <= 2; ++dj)
                    if (const auto it = raster.find(schluessel(ci + di, cj + dj)); it != raster.end())
                        for (const std::size_t i : it->second)
                            pruefe(i);
        } else {
            for (const std::size_t i : ausserhalb)
                pruefe(i);
        }
        if (gefunden) return *gefunden;
        ecken.push_back(p);
        const std::size_t neu = ecken.size() - 1;
        if (imRaster(p)) {
            raster[schluessel(static_cast<std::int64_t>(std::floor(p.x / zelle)),
                              static_cast<std::int64_t>(std::floor(p.y / zelle)))]
                .push_back(neu);
        } else {
            ausserhalb.push_back(neu);
        }
        return neu;
    };

    std::vector<std::vector<std::size_t>> ringe;
    for (const Polygon& eingabe : polygone) {
        if (eingabe.size() < 3) continue;
        Polygon p = eingabe;
        if (!(CADGeometrie::polygonFlaecheVorzeichen(p) > 0)) std::reverse(p.begin(), p.end());
        std::vector<std::size_t> ring;
        for (const CADPoint& q : p) {
            const std::size_t v = eckeVon(q);
            if (ring.empty() || ring.back() != v) ring.push_back(v);
        }
        if (ring.size() >= 2 && ring.back() == ring.front()) ring.pop_back();
        if (ring.size() >= 3) ringe.push_back(std::move(ring));
    }

    // A splitting vertex lies within 0.0001 of its edge, so only vertices in the edge's box widened by
    // that much need the full test; they are tested in vertex order as a scan of the table would.
    std::vector<std::size_t> nachX(ecken.size());
    for (std::size_t i = 0; i < nachX.size(); ++i)
        nachX[i] = i;
    std::stable_sort(nachX.begin(), nachX.end(),
                     [&](std::size_t a, std::size_t b) { return ecken[a].x < ecken[b].x; });
    const auto nahe = [&](const CADPoint& a, const CADPoint& b) {
        const double x0 = std::min(a.x, b.x) - zelle, x1 = std::max(a.x, b.x) + zelle;
        const double y0 = std::min(a.y, b.y) - zelle, y1 = std::max(a.y, b.y) + zelle;
        std::vector<std::size_t> out;
        auto it = std::lower_bound(nachX.begin(), nachX.end(), x0,
                                   [&](std::size_t i, double x) { return ecken[i].x < x; });
        for (; it != nachX.end() && ecken[*it].x <= x1; ++it)
            if (ecken[*it].y >= y0 && ecken[*it].y <= y1) out.push_back(*it);
        std::sort(out.begin(), out.end());
        return out;
    };

    std::set<std::pair<std::size_t, std::size_t>> kanten;
    for (const auto& ring : ringe) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t u = ring[i], w = ring[(i + 1) % ring.size()];
            const CADPoint uw = vMinus(ecken[w], ecken[u]);
            const double l2 = vSkalar(uw, uw);
            std::vector<std::pair<double, std::size_t>> teiler;
            if (l2 > 0) {
                for (const std::size_t v : nahe(ecken[u], ecken[w])) {
                    if (v == u || v == w) continue;
                    const double t = vSkalar(vMinus(ecken[v], ecken[u]), uw) / l2;
                    if (!(t > 1e-9 && t < 0.999999999)) continue;
                    const CADPoint fuss = vPlus(ecken[u], vMal(uw, t));
                    const CADPoint abw = vMinus(fuss, ecken[v]);
                    if (vSkalar(abw, abw) < 1e-8) teiler.emplace_back(t, v);
                }
            }
            std::stable_sort(teiler.begin(), teiler.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            std::size_t vor = u;
            for (const auto& [t, v] : teiler) {
                kanten.insert({vor, v});
                vor = v;
            }
            kanten.insert({vor, w});
        }
    }

    // Shared edges cancel; the set iterates sorted by start, then end.
    std::vector<std::pair<std::size_t, std::size_t>> offen;
    for (const auto& k : kanten)
        if (!kanten.contains({k.second, k.first})) offen.push_back(k);
    std::map<std::size_t, std::vector<std::size_t>> nachfolger;
    for (const auto& [a, b] : offen)
        nachfolger[a].push_back(b);

    std::set<std::pair<std::size_t, std::size_t>> benutzt;
    std::vector<Polygon> ergebnis;
    for (const auto& [s, b] : offen) {
        if (benutzt.contains({s, b})) continue;
        benutzt.insert({s, b});
        std::vector<std::size_t> kette{s};
        bool fertig = b == s;
        std::size_t P = b;
        while (!fertig) {
            kette.push_back(P);
            const auto it = nachfolger.find(P);
            if (it == nachfolger.end()) break;
            std::optional<std::size_t> naechster;
            for (const std::size_t q : it->second) {
                if (!benutzt.contains({P, q})) {
                    naechster = q;
                    break;
                }
            }
            if (!naechster) break;
            benutzt.insert({P, *naechster});
            if (*naechster == s) {
                fertig = true;
            } else {
                P = *naechster;
            }
        }
        if (!fertig) continue;
        Polygon poly;
        for (const std::size_t v : kette)
            poly.push_back(ecken[v]);
        poly = bereinige(poly, 0.001);
        if (behalten(poly)) ergebnis.push_back(std::move(poly));
    }
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const Polygon& x, const Polygon& y) {
        return CADGeometrie::polygonFlaeche(x) > CADGeometrie::polygonFlaeche(y);
    });
    return ergebnis;
}

std::vector<CADDach::Strecke> CADDach::vereinigeStrecken(const std::vector<Strecke>& strecken) {
    struct Gruppe {
        CADPoint o;
        CADPoint d;
        std::vector<std::pair<double, double>> intervalle;
    };
    std::vector<Gruppe> gruppen;
    for (const auto& [p, q] : strecken) {
        const CADPoint pq = vMinus(q, p);
        const double L = vLaenge(pq);
        if (L <= 1e-6) continue;
        CADPoint d = vMal(pq, 1 / L);
        if (d.x < -1e-9 || (d.y < 0 && std::abs(d.x) <= 1e-9)) d = vMal(d, -1);
        Gruppe* ziel = nullptr;
        for (Gruppe& g : gruppen) {
            if (std::abs(d.y * g.d.x - d.x * g.d.y) < 1e-7 && std::abs(vKreuz(vMinus(p, g.o), g.d)) < 0.001) {
                ziel = &g;
                break;
            }
        }
        if (!ziel) {
            gruppen.push_back({p, d, {}});
            ziel = &gruppen.back();
        }
        const double t0 = vSkalar(vMinus(p, ziel->o), ziel->d);
        const double t1 = vSkalar(vMinus(q, ziel->o), ziel->d);
        ziel->intervalle.emplace_back(std::min(t0, t1), std::max(t0, t1));
    }
    std::vector<Strecke> out;
    for (Gruppe& g : gruppen) {
        std::stable_sort(g.intervalle.begin(), g.intervalle.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        auto [s, e] = g.intervalle.front();
        for (std::size_t i = 1; i < g.intervalle.size(); ++i) {
            const auto [s2, e2] = g.intervalle[i];
            if (s2 <= e + 0.001) {
                e = std::max(e, e2);
            } else {
                out.push_back({vPlus(g.o, vMal(g.d, s)), vPlus(g.o, vMal(g.d, e))});
                s = s2;
                e = e2;
            }
        }
        out.push_back({vPlus(g.o, vMal(g.d, s)), vPlus(g.o, vMal(g.d, e))});
    }
    return out;
}

double CADGeometrie::schnittFlaeche(const std::vector<CADPoint>& a, const std::vector<CADPoint>& b) {
    if (a.size() < 3 || b.size() < 3) return 0;
    if (b.size() == 3) return polygonFlaeche(polygonBeschneiden(a, b));
    double summe = 0;
    for (const auto& d : trianguliere(b))
        summe += polygonFlaeche(polygonBeschneiden(a, {b[d.a], b[d.b], b[d.c]}));
    return summe;
}

} // namespace kelvo::cad
