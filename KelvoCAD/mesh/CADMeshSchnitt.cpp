/*
 * Cuts a triangle list at a given height and returns the cut as plan lines. schnitt turns a
 * triangle that crosses the plane into at most one segment, verketten joins the segments greedily
 * with the help of EndpunktRaster, and bereinigeKollinear thins each finished line. The order of
 * the segments decides where lines begin and which neighbour is taken. Two tolerances run through
 * the code: one for heights against the plane, one for squared distances between plan points.
 */
#include "KelvoCAD/mesh/CADMeshSchnitt.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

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
        // Triangles with one or two corners in the plane go on. One that merely touches it with a
        // single corner gets no point below and so no segment.
        if (alleIn || alleUeber || alleUnter) continue;
        std::vector<CADPoint> punkte;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if ((d[i] < -ebenenToleranz && d[j] > ebenenToleranz) ||
                (d[i] > ebenenToleranz && d[j] < -ebenenToleranz)) {
                // The two heights have opposite signs, so the divisor cannot be zero. Heights -1
                // and 3 give s = -1 / -4 = 0.25, a quarter of the way from e[i] to e[j].
                const double s = d[i] / (d[i] - d[j]);
                punkte.push_back({e[i].x + s * (e[j].x - e[i].x), e[i].y + s * (e[j].y - e[i].y)});
            }
        }
        for (int k = 0; k < 3; ++k) {
            // The plane runs through corner k and cuts the opposite edge; -1e-18 is the negative
            // square of the height tolerance.
            if (std::abs(d[k]) <= ebenenToleranz && d[(k + 1) % 3] * d[(k + 2) % 3] < -1e-18)
                punkte.push_back({e[k].x, e[k].y});
        }
        // The step above may already have added one corner of an edge in the plane: heights 0,
        // -5e-10 and 1 add corner 0. Both corners are then added here, and the repeated one falls
        // out below.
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

namespace {

// Endpoints bucketed by cells one tolerance wide, so finding the next segment looks at nine
// cells instead of every open segment (a cut through a dense mesh has many thousands).
class EndpunktRaster {
public:
    explicit EndpunktRaster(const std::vector<Segment>& segmente)
        : segmente_(segmente) {
        zellen_.reserve(segmente.size() * 2);
        for (std::uint32_t i = 0; i < segmente.size(); ++i) {
            zellen_[zelle(segmente[i].a)].push_back(i);
            const Zelle zb = zelle(segmente[i].b);
            // A segment whose ends share a cell is entered there once, so a cell's list holds no
            // index twice.
            if (!(zb == zelle(segmente[i].a))) zellen_[zb].push_back(i);
        }
    }

    // The lowest index among the unused segments with an end near `p`, as a scan in list order
    // would find it; none when there is none.
    std::optional<std::uint32_t> naechstes(const CADPoint& p, const std::vector<char>& benutzt) {
        std::optional<std::uint32_t> best;
        const Zelle z = zelle(p);
        // A cell is as wide as the joining distance, so a near end is at most one cell away on
        // each axis: 0.0015 lies in cell 1 and 0.0024 in cell 2.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = zellen_.find({z.x + dx, z.y + dy});
                if (it == zellen_.end()) continue;
                auto& liste = it->second;
                for (std::size_t k = 0; k < liste.size();) {
                    const std::uint32_t i = liste[k];
                    // The last entry takes the freed place, so k stays put to look at it. This
                    // changes the list's order, hence the comparison with best. A dropped index
                    // does not come back, so `benutzt` must not be reset while the raster is in
                    // use.
                    if (benutzt[i]) { // drop used entries as they are met: each goes once
                        liste[k] = liste.back();
                        liste.pop_back();
                        continue;
                    }
                    if ((!best || i < *best) && (abstand2(segmente_[i].a, p) <= punktNaehe ||
                                                 abstand2(segmente_[i].b, p) <= punktNaehe))
                        best = i;
                    ++k;
                }
            }
        }
        return best;
    }

private:
    struct Zelle {
        std::int64_t x;
        std::int64_t y;
        bool operator==(const Zelle&) const = default;
    };
    struct ZellenHash {
        std::size_t operator()(const Zelle& z) const noexcept {
            const auto x = static_cast<std::uint64_t>(z.x), y = static_cast<std::uint64_t>(z.y);
            return std::hash<std::uint64_t>{}(x * 0x9E3779B97F4A7C15ULL ^ y);
        }
    };
    static std::int64_t index(double v) {
        // Saturates far outside any model; such points share edge cells and are still compared
        // exactly.
        const double c = std::floor(v / zellenBreite);
        // The negated test sends NaN to the lower bound as well, since casting it would be
        // undefined. Both bounds leave room for the ±1 in naechstes.
        if (!(c > -4e18)) return static_cast<std::int64_t>(-4e18);
        if (c > 4e18) return static_cast<std::int64_t>(4e18);
        return static_cast<std::int64_t>(c);
    }
    static Zelle zelle(const CADPoint& p) { return {index(p.x), index(p.y)}; }

    static constexpr double zellenBreite = 1e-3; // the square root of punktNaehe
    // Held by reference: the segments must outlive the raster and keep their order, because the
    // cells store indices into them.
    const std::vector<Segment>& segmente_;
    std::unordered_map<Zelle, std::vector<std::uint32_t>, ZellenHash> zellen_;
};

} // namespace

std::vector<std::vector<CADPoint>> verketten(const std::vector<Segment>& segmente) {
    std::vector<std::vector<CADPoint>> aus;
    EndpunktRaster raster(segmente);
    std::vector<char> benutzt(segmente.size(), 0);
    std::size_t erstesOffenes = 0;
    const std::size_t grenze = segmente.size();
    while (true) {
        while (erstesOffenes < segmente.size() && benutzt[erstesOffenes])
            ++erstesOffenes;
        if (erstesOffenes == segmente.size()) break;
        benutzt[erstesOffenes] = 1;
        std::vector<CADPoint> linie{segmente[erstesOffenes].a, segmente[erstesOffenes].b};
        for (std::size_t n = 0; n < grenze; ++n) {
            const CADPoint ende = linie.back();
            const auto i = raster.naechstes(ende, benutzt);
            if (!i) break;
            benutzt[*i] = 1;
            const Segment& s = segmente[*i];
            // Segments may run either way, so the line goes on with the end away from `ende`.
            const CADPoint naechster = abstand2(s.a, ende) <= punktNaehe ? s.b : s.a;
            // The closing segment is already marked as used, so it is consumed without adding a
            // point: the four sides of a square give four points.
            if (abstand2(naechster, linie.front()) <= punktNaehe) break;
            linie.push_back(naechster);
        }
        aus.push_back(bereinigeKollinear(std::move(linie)));
    }
    return aus;
}

std::vector<CADPoint> bereinigeKollinear(std::vector<CADPoint> p) {
    const std::size_t n = p.size();
    if (n <= 3) return p;
    // A ring as linked indices: each point is looked at once, in order, against its current
    // neighbours, without shifting the vector on every removal.
    std::vector<std::size_t> vor(n), nach(n);
    for (std::size_t i = 0; i < n; ++i) {
        vor[i] = (i + n - 1) % n;
        nach[i] = (i + 1) % n;
    }
    std::vector<char> weg(n, 0);
    std::size_t uebrig = n;
    for (std::size_t i = 0; i < n && uebrig > 3; ++i) {
        const CADPoint& a = p[vor[i]];
        const CADPoint& b = p[nach[i]];
        const double ex = b.x - a.x, ey = b.y - a.y, e2 = ex * ex + ey * ey;
        // Neighbours that coincide give no direction to measure against, so the point stays.
        if (e2 <= 1e-12) continue;
        const double t = ((p[i].x - a.x) * ex + (p[i].y - a.y) * ey) / e2;
        // For (0,0), (5,0), (10,0) t is 50 / 100 = 0.5 and the distance is 0, so the middle point
        // goes. Keeping t strictly between 0 and 1 preserves the tip of a spike that doubles back.
        if (t > 0 && t < 1 && abstand2(p[i], {a.x + t * ex, a.y + t * ey}) <= punktNaehe) {
            weg[i] = 1;
            // Later points are then measured against the surviving neighbour instead of the
            // removed one.
            nach[vor[i]] = nach[i];
            vor[nach[i]] = vor[i];
            --uebrig;
        }
    }
    std::vector<CADPoint> aus;
    aus.reserve(uebrig);
    for (std::size_t i = 0; i < n; ++i)
        if (!weg[i]) aus.push_back(p[i]);
    return aus;
}

} // namespace kelvo::cad::CADMeshSchnitt
