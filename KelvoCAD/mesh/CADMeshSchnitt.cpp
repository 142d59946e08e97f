#include "mesh/CADMeshSchnitt.hpp"

#include <cmath>

namespace kelvo::cad::CADMeshSchnitt {

namespace {

constexpr double ebenenToleranz = 1e-9;
constexpr double punktNaehe = 1e-6; // squared plan distance

double abstand2(const CADPoint& a, const CADPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

std::vector<std::vector<CADPoint>> schnitt(const CADMeshReferenz& referenz, double zEbene) {
    const auto& p = referenz.positionen;
    std::vector<Segment> segmente;
    for (std::size_t t = 0; t + 9 <= p.size(); t += 9) {
        const CADPoint3D e[3] = {
            {p[t], p[t + 1], p[t + 2]}, {p[t + 3], p[t + 4], p[t + 5]}, {p[t + 6], p[t + 7], p[t + 8]}};
        const double d[3] = {e[0].z - zEbene, e[1].z - zEbene, e[2].z - zEbene};
        bool alleIn = true, alleUeber = true, alleUnter = true;
        int inEbene = 0;
        for (const double x : d) {
            alleIn = alleIn && std::abs(x) <= ebenenToleranz;
            alleUeber = alleUeber && x > ebenenToleranz;
            alleUnter = alleUnter && x < -ebenenToleranz;
            inEbene += std::abs(x) <= ebenenToleranz ? 1 : 0;
        }
        if (alleIn || alleUeber || alleUnter) continue;
        std::vector<CADPoint> punkte;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if ((d[i] < -ebenenToleranz && d[j] > ebenenToleranz) ||
                (d[i] > ebenenToleranz && d[j] < -ebenenToleranz)) {
                const double s = d[i] / (d[i] - d[j]);
                punkte.push_back({e[i].x + s * (e[j].x - e[i].x), e[i].y + s * (e[j].y - e[i].y)});
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (std::abs(d[k]) <= ebenenToleranz && d[(k + 1) % 3] * d[(k + 2) % 3] < -1e-18)
                punkte.push_back({e[k].x, e[k].y});
        }
        if (inEbene == 2 && punkte.size() <= 1) {
            for (int k = 0; k < 3; ++k)
                if (std::abs(d[k]) <= ebenenToleranz) punkte.push_back({e[k].x, e[k].y});
        }
        std::vector<CADPoint> behalten;
        for (const auto& q : punkte) {
            bool doppelt = false;
            for (const auto& b : behalten)
                doppelt = doppelt || abstand2(q, b) <= punktNaehe;
            if (!doppelt) behalten.push_back(q);
        }
        if (behalten.size() >= 2) segmente.push_back({behalten[0], behalten[1]});
    }
    return verketten(segmente);
}

std::vector<std::vector<CADPoint>> verketten(const std::vector<Segment>& segmente) {
    std::vector<Segment> offen = segmente;
    std::vector<std::vector<CADPoint>> aus;
    const std::size_t grenze = segmente.size();
    while (!offen.empty()) {
        std::vector<CADPoint> linie{offen.front().a, offen.front().b};
        offen.erase(offen.begin());
        for (std::size_t n = 0; n < grenze; ++n) {
            const CADPoint ende = linie.back();
            std::size_t i = 0;
            while (i < offen.size() && abstand2(offen[i].a, ende) > punktNaehe &&
                   abstand2(offen[i].b, ende) > punktNaehe)
                ++i;
            if (i == offen.size()) break;
            const Segment s = offen[i];
            offen.erase(offen.begin() + static_cast<std::ptrdiff_t>(i));
            const CADPoint naechster = abstand2(s.a, ende) <= punktNaehe ? s.b : s.a;
            if (abstand2(naechster, linie.front()) <= punktNaehe) break;
            linie.push_back(naechster);
        }
        aus.push_back(bereinigeKollinear(std::move(linie)));
    }
    return aus;
}

std::vector<CADPoint> bereinigeKollinear(std::vector<CADPoint> p) {
    if (p.size() <= 3) return p;
    std::size_t i = 0;
    while (i < p.size() && p.size() > 3) {
        const std::size_t n = p.size();
        const CADPoint& a = p[(i + n - 1) % n];
        const CADPoint& b = p[(i + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y, e2 = ex * ex + ey * ey;
        bool weg = false;
        if (e2 > 1e-12) {
            const double t = ((p[i].x - a.x) * ex + (p[i].y - a.y) * ey) / e2;
            weg = t > 0 && t < 1 && abstand2(p[i], {a.x + t * ex, a.y + t * ey}) <= punktNaehe;
        }
        if (weg) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return p;
}

} // namespace kelvo::cad::CADMeshSchnitt
