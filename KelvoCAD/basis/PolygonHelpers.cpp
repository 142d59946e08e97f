// Polygon measures, inner offset, convex clipping, point test and centroid.
#include "KelvoCAD/basis/CADGeometrie.hpp"

#include <cmath>

namespace kelvo::cad::CADGeometrie {

namespace {

// Twice the signed area: a counter-clockwise rectangle of 4 by 3 gives 24. The modulo adds the
// closing edge, so the first point must not be needed again at the end.
double shoelaceSumme(const std::vector<CADPoint>& p) {
    const std::size_t n = p.size();
    double summe = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint& a = p[i];
        const CADPoint& b = p[(i + 1) % n];
        summe += a.x * b.y - b.x * a.y;
    }
    return summe;
}

} // namespace

double polygonFlaecheVorzeichen(const std::vector<CADPoint>& polygon) {
    if (polygon.size() < 3) return 0;
    return shoelaceSumme(polygon) / 2;
}

double polygonFlaeche(const std::vector<CADPoint>& polygon) {
    if (polygon.size() < 3) return 0;
    return std::abs(shoelaceSumme(polygon)) / 2;
}

double polygonUmfang(const std::vector<CADPoint>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 2) return 0;
    double summe = 0;
    for (std::size_t i = 0; i < n; ++i)
        summe += polygon[i].abstand(polygon[(i + 1) % n]);
    return summe;
}

// Writes each edge as a line, normal · point = constant, raises the constant by the edge's
// distance and intersects neighbouring lines. Corner i lies between edge i - 1 and edge i, so it
// uses both distances. For the counter-clockwise square from (0, 0) to (10, 10) with 2 on the last
// edge and 1 on the first, corner 0 gets s = 2, t = 1 and moves to (2, 1).
std::vector<CADPoint> polygonInnenOffset(const std::vector<CADPoint>& polygon,
                                         const std::vector<double>& abstaende) {
    const std::size_t n = polygon.size();
    if (n < 3 || abstaende.size() != n) return polygon;
    const bool ccw = polygonFlaecheVorzeichen(polygon) > 0;

    // Inward unit normal of the edge from a to b.
    const auto normale = [ccw](const CADPoint& a, const CADPoint& b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double l = std::hypot(dx, dy);
        return ccw ? CADPoint{-dy / l, dx / l} : CADPoint{dy / l, -dx / l};
    };
    const auto laengeQuadrat = [](const CADPoint& a, const CADPoint& b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        return dx * dx + dy * dy;
    };

    std::vector<CADPoint> ergebnis;
    ergebnis.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = (i + n - 1) % n;
        const std::size_t q = (i + 1) % n;
        const CADPoint& pp = polygon[p];
        const CADPoint& pi = polygon[i];
        const CADPoint& pq = polygon[q];
        // An edge of no length has no direction, and its normal would divide by zero; the corner
        // stays where it is.
        if (laengeQuadrat(pp, pi) <= 0 || laengeQuadrat(pi, pq) <= 0) {
            ergebnis.push_back(pi);
            continue;
        }
        const CADPoint u = normale(pp, pi);
        const CADPoint w = normale(pi, pq);
        const double s = u.x * pp.x + u.y * pp.y + abstaende[p];
        const double t = w.x * pi.x + w.y * pi.y + abstaende[i];
        const double det = u.x * w.y - u.y * w.x;
        // Both normals have length 1, so det is the sine of the turn at this corner; near 0 the
        // two lines are parallel and cannot be intersected.
        if (std::abs(det) > 1e-9) {
            ergebnis.push_back({(s * w.y - t * u.y) / det, (u.x * t - w.x * s) / det});
        } else if (std::abs(s - t) < 1e-9) {
            ergebnis.push_back({pi.x + w.x * abstaende[i], pi.y + w.y * abstaende[i]});
        } else {
            // Collinear edges with different distances, or a spike: no sound intersection.
            ergebnis.push_back(pi);
        }
    }
    return ergebnis;
}

// Each edge of the clipping polygon cuts what the edges before it left over. The walk starts with
// the last point as predecessor, so the closing edge is cut too.
std::vector<CADPoint> polygonBeschneiden(const std::vector<CADPoint>& polygon,
                                         const std::vector<CADPoint>& durchKonvexes) {
    if (polygon.size() < 3 || durchKonvexes.size() < 3) return {};
    const bool ccw = polygonFlaecheVorzeichen(durchKonvexes) > 0;
    std::vector<CADPoint> aktuell = polygon;
    const std::size_t m = durchKonvexes.size();
    for (std::size_t k = 0; k < m; ++k) {
        const CADPoint& a = durchKonvexes[k];
        const CADPoint& b = durchKonvexes[(k + 1) % m];
        const auto kreuz = [&](const CADPoint& p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const auto innen = [&](double c) { return ccw ? c >= -1e-9 : c <= 1e-9; };

        std::vector<CADPoint> neu;
        neu.reserve(aktuell.size() + 2);
        CADPoint vorher = aktuell.back();
        double cVorher = kreuz(vorher);
        for (const CADPoint& jetzt : aktuell) {
            const double cJetzt = kreuz(jetzt);
            const bool jetztInnen = innen(cJetzt);
            if (jetztInnen != innen(cVorher)) {
                // The two cross products lie on different sides of the inside limit, so they
                // differ and the division is sound. Values of 4 and -12 give s = 0.25, a quarter
                // of the way from the previous point.
                const double s = cVorher / (cVorher - cJetzt);
                neu.push_back({vorher.x + s * (jetzt.x - vorher.x), vorher.y + s * (jetzt.y - vorher.y)});
            }
            if (jetztInnen) neu.push_back(jetzt);
            vorher = jetzt;
            cVorher = cJetzt;
        }
        // The next round reads the last point, which an empty list does not have.
        if (neu.empty()) return {};
        aktuell = std::move(neu);
    }
    return aktuell;
}

// Counts the edges crossed by a ray from the point to the right; each crossing flips the answer.
bool punktInPolygon(const CADPoint& punkt, const std::vector<CADPoint>& polygon) {
    bool innen = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CADPoint& pi = polygon[i];
        const CADPoint& pj = polygon[j];
        // Comparing with < at both ends lets a ray through a corner between a rising and a falling
        // neighbour count consistently, and rules out horizontal edges before the division by
        // their height difference.
        if ((punkt.y < pi.y) != (punkt.y < pj.y) &&
            punkt.x < pi.x + (punkt.y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y))
            innen = !innen;
    }
    return innen;
}

std::optional<CADPoint> polygonSchwerpunkt(const std::vector<CADPoint>& polygon) {
    const std::size_t n = polygon.size();
    if (n == 0) return std::nullopt;
    double summe = 0, cx = 0, cy = 0;
    if (n >= 3) {
        // Relative to the first point, so far-off coordinates keep their precision.
        const CADPoint o = polygon[0];
        for (std::size_t i = 0; i < n; ++i) {
            const CADPoint a{polygon[i].x - o.x, polygon[i].y - o.y};
            const CADPoint b{polygon[(i + 1) % n].x - o.x, polygon[(i + 1) % n].y - o.y};
            const double k = a.x * b.y - b.x * a.y;
            summe += k;
            cx += (a.x + b.x) * k;
            cy += (a.y + b.y) * k;
        }
        // The sum is twice the signed area, and its sign cancels, so either orientation works. For
        // (0, 0), (3, 0), (0, 3) it is 9 and cx is 27, giving x = 27 / 27 = 1.
        if (std::abs(summe) > 1e-12) return CADPoint{o.x + cx / (3 * summe), o.y + cy / (3 * summe)};
    }
    double mx = 0, my = 0;
    for (const CADPoint& p : polygon) {
        mx += p.x;
        my += p.y;
    }
    return CADPoint{mx / static_cast<double>(n), my / static_cast<double>(n)};
}

} // namespace kelvo::cad::CADGeometrie
