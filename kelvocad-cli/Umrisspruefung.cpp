// Outline checks with orientation tests; quadratic in the number of edges, which stays small for rooms.
#include "kelvocad-cli/Umrisspruefung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cli {

using cad::CADPoint;

namespace {

// Cross product of ab and ac, which is twice the signed area of the triangle abc. It is positive
// when c lies to the left of a→b with y pointing up, and zero when the three are collinear: (0,0),
// (4,0), (0,3) gives 12.
double orientierung(const CADPoint& a, const CADPoint& b, const CADPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Yields 1, 0 or -1. Only the signs are multiplied later, so large coordinates cannot overflow the
// product.
int vorzeichen(double v) {
    return (v > 0) - (v < 0);
}

// c lies on the segment ab, given that the three are collinear.
bool aufStrecke(const CADPoint& a, const CADPoint& b, const CADPoint& c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// True for a real crossing and also for a mere touch. The first test needs each segment to
// separate the other's ends; the second catches an end lying on the other segment, collinear
// overlap included. (0,0)-(4,0) and (2,0)-(2,3) touch because c lies on ab.
bool beruehren(const CADPoint& a, const CADPoint& b, const CADPoint& c, const CADPoint& d) {
    const int o1 = vorzeichen(orientierung(a, b, c)), o2 = vorzeichen(orientierung(a, b, d));
    const int o3 = vorzeichen(orientierung(c, d, a)), o4 = vorzeichen(orientierung(c, d, b));
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && aufStrecke(a, b, c)) || (o2 == 0 && aufStrecke(a, b, d)) ||
           (o3 == 0 && aufStrecke(c, d, a)) || (o4 == 0 && aufStrecke(c, d, b));
}

// Drops direct repeats and a repeated closing point: A, A, B, C, A becomes A, B, C. A point that
// returns after others stays in the list, so the edge tests see it as a touch.
std::vector<CADPoint> ohneWiederholungen(const std::vector<CADPoint>& punkte) {
    std::vector<CADPoint> p;
    for (const auto& q : punkte)
        if (p.empty() || !(p.back() == q)) p.push_back(q);
    // The size test keeps the last remaining point from being compared with itself and removed.
    while (p.size() > 1 && p.back() == p.front())
        p.pop_back();
    return p;
}

} // namespace

std::optional<std::string> umrissFehler(const std::vector<CADPoint>& umriss, std::string_view name) {
    const auto p = ohneWiederholungen(umriss);
    const std::string option = "--" + std::string(name);
    // Largest x or y distance from the first point. At 4000 the threshold below is 1e-9 ×
    // 16,000,000 = 0.016.
    double ausdehnung = 0;
    for (const auto& q : p)
        ausdehnung = std::max({ausdehnung, std::fabs(q.x - p.front().x), std::fabs(q.y - p.front().y)});
    // Relative to the outline's size, so rounding of large coordinates does not count as area.
    const double klein = 1e-9 * ausdehnung * ausdehnung;
    const std::string ohneFlaeche =
        option + " hat keine Fläche (weniger als drei verschiedene Punkte oder alle auf einer Geraden)";
    // Has to come before the searches below, which use the first point and would have none in an
    // empty outline.
    if (p.size() < 3) return ohneFlaeche;
    // The farthest point gives the longest base line from the first one. A close neighbour as base
    // would make the collinearity test depend on rounding.
    const auto fern = std::max_element(p.begin(), p.end(), [&](const CADPoint& l, const CADPoint& r) {
        return p.front().abstand(l) < p.front().abstand(r);
    });
    if (std::all_of(p.begin(), p.end(),
                    [&](const CADPoint& q) { return std::fabs(orientierung(p.front(), *fern, q)) <= klein; }))
        return ohneFlaeche;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint &a = p[i], &b = p[(i + 1) % n];
        // Starting at i + 1 tests each pair of edges once.
        for (std::size_t j = i + 1; j < n; ++j) {
            const CADPoint &c = p[j], &d = p[(j + 1) % n];
            // With at least three points a pair cannot be both. In the closing pair the shared
            // point is p[0], which is a and also d.
            const bool folgt = j == i + 1, schliesst = i == 0 && j == n - 1;
            bool schnitt = false;
            if (folgt) {
                // Neighbours share b; they may only meet there, so neither runs back along the other.
                schnitt = vorzeichen(orientierung(a, b, d)) == 0 && aufStrecke(a, b, d);
                schnitt = schnitt || (vorzeichen(orientierung(c, d, a)) == 0 && aufStrecke(c, d, a));
            } else if (schliesst) {
                schnitt = vorzeichen(orientierung(c, d, b)) == 0 && aufStrecke(c, d, b);
                schnitt = schnitt || (vorzeichen(orientierung(a, b, c)) == 0 && aufStrecke(a, b, c));
            } else {
                schnitt = beruehren(a, b, c, d);
            }
            // Edges are counted from 1 in the list without repeats, so a repeated point typed
            // earlier shifts the numbers.
            if (schnitt)
                return option + " schneidet sich selbst (Kante " + std::to_string(i + 1) + " und Kante " +
                       std::to_string(j + 1) + ")";
        }
    }
    // Comes after the crossing test on purpose. The figure eight (0,0), (4,4), (4,0), (0,4) has a
    // shoelace sum of 0, but is reported as edges 1 and 3 crossing, which tells the user more.
    if (cad::CADGeometrie::polygonFlaeche(p) <= klein) return ohneFlaeche;
    return std::nullopt;
}

// If one hole point is inside and no hole edge touches an outline edge, the whole hole is inside.
// Only the hole is checked for its own shape; the outline is taken as given.
std::optional<std::string> lochFehler(const std::vector<CADPoint>& loch,
                                      const std::vector<CADPoint>& umriss) {
    if (auto f = umrissFehler(loch, "loch")) return f;
    const auto l = ohneWiederholungen(loch), u = ohneWiederholungen(umriss);
    // front() is valid here because a hole with fewer than three distinct points has already been
    // refused. The loops stop as soon as `innen` turns false.
    bool innen = cad::CADGeometrie::punktInPolygon(l.front(), u);
    for (std::size_t i = 0; innen && i < l.size(); ++i)
        for (std::size_t j = 0; innen && j < u.size(); ++j)
            if (beruehren(l[i], l[(i + 1) % l.size()], u[j], u[(j + 1) % u.size()])) innen = false;
    if (!innen) return std::string("--loch liegt nicht ganz im Raumumriss");
    return std::nullopt;
}

} // namespace kelvo::cli
