// Ear clipping and the bridging of holes into one ring.
#include "KelvoCAD/basis/CADGeometrie.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvo::cad::CADGeometrie {

namespace {

double kreuz(const CADPoint& a, const CADPoint& b) {
    return a.x * b.y - a.y * b.x;
}
CADPoint minus(const CADPoint& a, const CADPoint& b) {
    return {a.x - b.x, a.y - b.y};
}

// Boundary points count as inside; points at a corner of the triangle are ignored by the caller.
bool imDreieck(const CADPoint& p, const CADPoint& a, const CADPoint& b, const CADPoint& c) {
    const double d1 = kreuz(minus(a, p), minus(b, p));
    const double d2 = kreuz(minus(b, p), minus(c, p));
    const double d3 = kreuz(minus(c, p), minus(a, p));
    const bool negativ = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positiv = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negativ && positiv);
}

bool istOhr(const std::vector<CADPoint>& punkte, const std::vector<std::size_t>& ring, std::size_t vor,
            std::size_t mitte, std::size_t nach) {
    const CADPoint& a = punkte[vor];
    const CADPoint& b = punkte[mitte];
    const CADPoint& c = punkte[nach];
    if (kreuz(minus(b, a), minus(c, a)) <= 1e-9) return false;
    // Outside the triangle's box a point is outside the triangle: most points end there, before the
    // test and the distances to the corners.
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    for (const std::size_t idx : ring) {
        if (idx == vor || idx == mitte || idx == nach) continue;
        const CADPoint& p = punkte[idx];
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
        if (!imDreieck(p, a, b, c)) continue;
        if (p.abstand(a) <= 1e-9 || p.abstand(b) <= 1e-9 || p.abstand(c) <= 1e-9) continue;
        return false;
    }
    return true;
}

// Strict crossing: touching, collinear overlap and shared ends do not count.
bool kreuztStrikt(const CADPoint& h, const CADPoint& v, const CADPoint& e0, const CADPoint& e1) {
    const auto entgegengesetzt = [](double p, double q) {
        return (p > 1e-9 && q < -1e-9) || (p < -1e-9 && q > 1e-9);
    };
    const CADPoint hv = minus(v, h);
    const CADPoint e = minus(e1, e0);
    return entgegengesetzt(kreuz(hv, minus(e0, h)), kreuz(hv, minus(e1, h))) &&
           entgegengesetzt(kreuz(e, minus(h, e0)), kreuz(e, minus(v, e0)));
}

bool kreuztRing(const CADPoint& h, const CADPoint& v, const std::vector<CADPoint>& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        if (kreuztStrikt(h, v, ring[i], ring[(i + 1) % n])) return true;
    return false;
}

// Whether the direction from ring[c] towards h lies in the inner wedge of the counter-clockwise ring at c.
bool zeigtNachInnen(const std::vector<CADPoint>& ring, std::size_t c, const CADPoint& h) {
    const std::size_t n = ring.size();
    const CADPoint& v = ring[c];
    std::size_t vor = (c + n - 1) % n, nach = (c + 1) % n;
    while (vor != c && ring[vor] == v)
        vor = (vor + n - 1) % n;
    while (nach != c && ring[nach] == v)
        nach = (nach + 1) % n;
    if (vor == c || nach == c) return false;
    constexpr double vollkreis = 2 * 3.14159265358979323846;
    const auto winkel = [&v](const CADPoint& p) { return std::atan2(p.y - v.y, p.x - v.x); };
    const auto relativ = [&](double a, double basis) {
        const double r = std::fmod(a - basis, vollkreis);
        return r < 0 ? r + vollkreis : r;
    };
    const double a0 = winkel(ring[nach]);
    return relativ(winkel(h), a0) <= relativ(winkel(ring[vor]), a0);
}

// A point of the ring can occur several times after earlier bridges; the bridge must leave from the
// copy whose corner opens towards the hole, or the merged ring overlaps itself.
std::size_t passendeKopie(const std::vector<CADPoint>& ring, std::size_t c, const CADPoint& h) {
    std::vector<std::size_t> kopien;
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (ring[i] == ring[c]) kopien.push_back(i);
    if (kopien.size() < 2) return c;
    for (const std::size_t i : kopien)
        if (zeigtNachInnen(ring, i, h)) return i;
    return c;
}

double groessteX(const std::vector<CADPoint>& p) {
    double m = p.front().x;
    for (const CADPoint& q : p)
        m = std::max(m, q.x);
    return m;
}

} // namespace

std::vector<Dreieck> trianguliere(const std::vector<CADPoint>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return {};
    std::vector<std::size_t> ring(n);
    std::iota(ring.begin(), ring.end(), std::size_t{0});
    if (polygonFlaecheVorzeichen(polygon) <= 0) std::reverse(ring.begin(), ring.end());

    std::vector<Dreieck> dreiecke;
    dreiecke.reserve(n - 2);
    if (ring.size() == 3) {
        dreiecke.push_back({ring[0], ring[1], ring[2]});
        return dreiecke;
    }
    const std::size_t maxDurchlaeufe = n * n;
    for (std::size_t durchlauf = 0; durchlauf < maxDurchlaeufe; ++durchlauf) {
        const std::size_t m = ring.size();
        bool gefunden = false;
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t vor = ring[(i + m - 1) % m];
            const std::size_t mitte = ring[i];
            const std::size_t nach = ring[(i + 1) % m];
            if (!istOhr(polygon, ring, vor, mitte, nach)) continue;
            dreiecke.push_back({vor, mitte, nach});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            gefunden = true;
            break;
        }
        if (!gefunden) break;
        if (ring.size() == 3) {
            dreiecke.push_back({ring[0], ring[1], ring[2]});
            break;
        }
    }
    return dreiecke;
}

std::optional<Triangulierung> trianguliereMitLoechern(const std::vector<CADPoint>& aussen,
                                                      const std::vector<std::vector<CADPoint>>& loecher) {
    if (aussen.size() < 3) return std::nullopt;
    std::vector<CADPoint> ring = aussen;
    if (polygonFlaecheVorzeichen(ring) <= 0) std::reverse(ring.begin(), ring.end());

    std::vector<std::vector<CADPoint>> holes;
    for (const auto& loch : loecher) {
        if (loch.size() < 3) continue;
        holes.push_back(loch);
        if (polygonFlaecheVorzeichen(holes.back()) > 0)
            std::reverse(holes.back().begin(), holes.back().end());
    }
    // Rightmost holes first, so each bridge sees the holes to its right already merged.
    std::stable_sort(holes.begin(), holes.end(),
                     [](const auto& l, const auto& r) { return groessteX(l) > groessteX(r); });

    for (std::size_t k = 0; k < holes.size(); ++k) {
        const auto& loch = holes[k];
        std::size_t h = 0;
        for (std::size_t i = 1; i < loch.size(); ++i)
            if (loch[i].x > loch[h].x) h = i;
        const CADPoint H = loch[h];

        std::vector<std::size_t> kandidaten(ring.size());
        std::iota(kandidaten.begin(), kandidaten.end(), std::size_t{0});
        std::vector<double> distanz(ring.size());
        for (std::size_t i = 0; i < ring.size(); ++i)
            distanz[i] = H.abstand(ring[i]);
        std::stable_sort(kandidaten.begin(), kandidaten.end(),
                         [&](std::size_t l, std::size_t r) { return distanz[l] < distanz[r]; });

        std::optional<std::size_t> gewaehlt;
        for (const std::size_t c : kandidaten) {
            const CADPoint& V = ring[c];
            if (kreuztRing(H, V, ring)) continue;
            bool frei = true;
            for (const auto& anderes : holes) {
                if (kreuztRing(H, V, anderes)) {
                    frei = false;
                    break;
                }
            }
            if (frei) {
                gewaehlt = c;
                break;
            }
        }
        if (!gewaehlt) return std::nullopt;

        const std::size_t c = passendeKopie(ring, *gewaehlt, H);
        const std::size_t m = loch.size();
        std::vector<CADPoint> neu;
        neu.reserve(ring.size() + m + 2);
        neu.insert(neu.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(c + 1));
        neu.push_back(H);
        for (std::size_t j = 1; j < m; ++j)
            neu.push_back(loch[(h + j) % m]);
        neu.push_back(H);
        neu.push_back(ring[c]);
        neu.insert(neu.end(), ring.begin() + static_cast<std::ptrdiff_t>(c + 1), ring.end());
        ring = std::move(neu);
    }

    auto dreiecke = trianguliere(ring);
    if (dreiecke.size() != ring.size() - 2) return std::nullopt;
    return Triangulierung{std::move(ring), std::move(dreiecke)};
}

} // namespace kelvo::cad::CADGeometrie
