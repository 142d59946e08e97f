#include "KelvoCAD/mesh/CADWandUnion.hpp"

#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADMeshRaster.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoPlatform/MemoryRelease.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <queue>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad::CADWandUnion {

using meshbau::kreuz;
using meshbau::mal;
using meshbau::minus;
using meshbau::plus;
using meshbau::skalar;
using P = CADPoint3D;
using Zelle = std::array<std::int64_t, 3>;

namespace {

constexpr double rand = 0.01;
constexpr double kleinsteFlaeche = 1e-9;
constexpr double pruefVersatz = 0.001;
constexpr double innenToleranz = 0.005;
// Triangles from which a union hands the pages its freed pieces leave behind back to the system.
constexpr std::size_t grosseUnion = std::size_t{1} << 20;

// `v = {}` would assign an empty list and keep the storage; this gives it back.
template <typename V> void freigeben(V& v) {
    V().swap(v);
}

struct ZellHash {
    std::size_t operator()(const Zelle& z) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        for (auto v : z) {
            h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// The weld cell; points that cannot be snapped only equal themselves (the union never makes them).
bool gleicheEcke(const P& a, const P& b) {
    const auto za = CADMeshRaster::rasterZelle(a), zb = CADMeshRaster::rasterZelle(b);
    if (za && zb) return *za == *zb;
    return a == b;
}

// A point's coordinates as bits (0 and -0 alike): equal exactly for equal points.
Zelle genau(const P& p) {
    Zelle z;
    const double w[3] = {p.x + 0.0, p.y + 0.0, p.z + 0.0};
    std::memcpy(z.data(), w, sizeof w);
    return z;
}

// Within twice the margin of a border between weld cells along some coordinate: a corner there may
// have a twin (a corner within the margin, the same corner to the union) across the border, or one
// step further, a twin of such a twin.
bool nahAnZellGrenze(const P& p) {
    for (const double v : {p.x, p.y, p.z}) {
        const double r = v * 10;
        if (!std::isfinite(r) || std::abs(r) >= 4503599627370496.0) continue;
        if (std::abs(r - std::floor(r) - 0.5) / 10 < 2 * rand) return true;
    }
    return false;
}

// On the weld grid, zero without its sign: a corner snapped from just below zero would be written
// apart from the same corner snapped from just above.
P eingerastet(const P& p) {
    const P q = CADMeshRaster::schweissPunkt(p);
    return {q.x + 0.0, q.y + 0.0, q.z + 0.0};
}

// entdoppeln without a second list.
void entdoppelnAnOrt(std::vector<P>& polygon) {
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (behalten == 0 || !gleicheEcke(polygon[behalten - 1], polygon[i]))
            polygon[behalten++] = polygon[i];
    polygon.resize(behalten);
    while (polygon.size() >= 2 && gleicheEcke(polygon.front(), polygon.back()))
        polygon.pop_back();
}

double quadrat(const P& a) {
    return skalar(a, a);
}

bool endlich(const P& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Far beyond any building, and keeps every snapped coordinate inside the 64-bit grid.
bool brauchbar(const Kasten& k) {
    const auto klein = [](const P& p) {
        return endlich(p) && std::abs(p.x) < 1e12 && std::abs(p.y) < 1e12 && std::abs(p.z) < 1e12;
    };
    return klein(k.u) && klein(k.t) && klein(k.z) && klein(k.mitte) && std::isfinite(k.hu) &&
           std::isfinite(k.ht) && std::isfinite(k.hz) && std::abs(k.hu) < 1e12 && std::abs(k.ht) < 1e12 &&
           std::abs(k.hz) < 1e12;
}

struct Schranken {
    P min, max;
};

std::array<P, 8> ecken(const Kasten& k) {
    std::array<P, 8> e;
    for (int i = 0; i < 8; ++i) {
        const double sa = (i & 4) ? 1 : -1, sb = (i & 2) ? 1 : -1, sc = (i & 1) ? 1 : -1;
        e[i] = plus(plus(plus(k.mitte, mal(k.u, sa * k.hu)), mal(k.t, sb * k.ht)), mal(k.z, sc * k.hz));
    }
    return e;
}

std::array<std::vector<P>, 6> flaechen(const Kasten& k) {
    static constexpr int index[6][4] = {{4, 6, 7, 5}, {0, 1, 3, 2}, {2, 3, 7, 6},
                                        {0, 4, 5, 1}, {1, 5, 7, 3}, {0, 2, 6, 4}};
    const auto e = ecken(k);
    std::array<std::vector<P>, 6> f;
    for (int i = 0; i < 6; ++i)
        f[i] = {e[index[i][0]], e[index[i][1]], e[index[i][2]], e[index[i][3]]};
    return f;
}

Schranken weltSchranken(const Kasten& k) {
    Schranken s{k.mitte, k.mitte};
    for (const auto& p : ecken(k)) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
    }
    s.min = minus(s.min, {rand, rand, rand});
    s.max = plus(s.max, {rand, rand, rand});
    return s;
}

Schranken polygonSchranken(std::span<const P> poly) {
    Schranken s{poly.front(), poly.front()};
    for (const auto& p : poly) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
    }
    return s;
}

bool treffen(const Schranken& a, const Schranken& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

std::array<std::pair<P, double>, 3> achsen(const Kasten& k) {
    return {{{k.u, k.hu}, {k.t, k.ht}, {k.z, k.hz}}};
}

bool ebenenSchneidenNicht(std::span<const P> poly, const Kasten& k) {
    if (poly.empty()) return true;
    for (const auto& [A, h] : achsen(k)) {
        const double c = skalar(k.mitte, A);
        double lo = skalar(poly.front(), A), hi = lo;
        for (const auto& p : poly) {
            const double d = skalar(p, A);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        for (const double Y : {c - h, c + h}) {
            if (lo < Y - rand && hi > Y + rand) return false;
        }
    }
    return true;
}

// Where a box's axes are coordinate axes (each a unit vector along one), the projection of a point
// onto each is that coordinate or its negation, exactly, so a piece's bounds answer
// ebenenSchneidenNicht without its points.
struct Achsenlage {
    std::array<int, 3> koordinate{};
    std::array<bool, 3> negativ{};
    bool gilt = false;
};

Achsenlage achsenlage(const Kasten& k) {
    Achsenlage l;
    const auto achse = achsen(k);
    for (std::size_t i = 0; i < 3; ++i) {
        const P& A = achse[i].first;
        const std::array<double, 3> c{A.x, A.y, A.z};
        int eins = -1, nullen = 0;
        for (int j = 0; j < 3; ++j) {
            if (c[j] == 0)
                ++nullen;
            else if (c[j] == 1 || c[j] == -1)
                eins = j;
        }
        if (nullen != 2 || eins < 0) return {};
        l.koordinate[i] = eins;
        l.negativ[i] = c[eins] < 0;
    }
    l.gilt = true;
    return l;
}

double koordinate(const P& p, int i) {
    return i == 0 ? p.x : i == 1 ? p.y : p.z;
}

// ebenenSchneidenNicht for a piece with bounds b, for a box whose Achsenlage holds.
bool ebenenSchneidenNicht(const Schranken& b, const Kasten& k, const Achsenlage& l) {
    const auto achse = achsen(k);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [A, h] = achse[i];
        const double c = skalar(k.mitte, A);
        const double a0 = koordinate(b.min, l.koordinate[i]), a1 = koordinate(b.max, l.koordinate[i]);
        const double lo = l.negativ[i] ? -a1 : a0, hi = l.negativ[i] ? -a0 : a1;
        for (const double Y : {c - h, c + h}) {
            if (lo < Y - rand && hi > Y + rand) return false;
        }
    }
    return true;
}

double flaecheVon(std::span<const P> polygon) {
    if (polygon.size() < 3) return 0;
    P s{};
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        s = plus(s, kreuz(minus(polygon[i], polygon[0]), minus(polygon[i + 1], polygon[0])));
    return std::sqrt(quadrat(s)) / 2;
}

// A piece of a face being cut: its corners in the face's pool, and its area.
struct Teil {
    std::uint32_t von = 0, anzahl = 0;
    double flaeche = 0;
};

// The corners of every piece of the face being cut in one pool, which only grows until the next face:
// a list per piece would be allocated, copied and freed at every cut. Kept for a run of boxes.
struct Schnittpuffer {
    std::vector<P> punkte;
    std::vector<Teil> stuecke, neu; // zerschneide's two lists taking turns
    std::span<const P> ecken(const Teil& t) const { return {punkte.data() + t.von, t.anzahl}; }
    // The pieces' corners moved to the front, in order, once most of the pool is dropped pieces: a
    // face cut many times would otherwise keep every piece it ever had.
    void verdichte(std::vector<Teil>& lebend) {
        std::size_t n = 0;
        for (const auto& t : lebend)
            n += t.anzahl;
        if (punkte.size() < 4096 || punkte.size() < 4 * n) return;
        std::vector<P> neuePunkte;
        neuePunkte.reserve(2 * n);
        for (auto& t : lebend) {
            const auto e = ecken(t);
            t.von = static_cast<std::uint32_t>(neuePunkte.size());
            neuePunkte.insert(neuePunkte.end(), e.begin(), e.end());
        }
        punkte.swap(neuePunkte);
    }
    // Room for n more corners, so that the pool does not move while a piece in it is read.
    void platz(std::size_t n) {
        if (punkte.capacity() - punkte.size() < n)
            punkte.reserve(std::max(punkte.size() + n, 2 * punkte.capacity()));
    }
};

// One side of the plane of a piece in the pool, as a new piece there (its area left unset).
Teil teil(Schnittpuffer& b, const Teil& stueck, const P& A, double Y, bool unten) {
    const std::size_t n = stueck.anzahl;
    // Every corner adds at most itself and one crossing.
    b.platz(2 * n);
    const P* poly = b.punkte.data() + stueck.von;
    const std::size_t anfang = b.punkte.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        const double dp = skalar(p, A), dq = skalar(q, A);
        if (unten ? dp <= Y + rand : dp >= Y - rand) b.punkte.push_back(p);
        if ((dp < Y - rand) != (dq < Y - rand) && std::abs(dp - Y) > rand && std::abs(dq - Y) > rand) {
            b.punkte.push_back(plus(p, mal(minus(q, p), (Y - dp) / (dq - dp))));
        }
    }
    return {static_cast<std::uint32_t>(anfang), static_cast<std::uint32_t>(b.punkte.size() - anfang), 0};
}

// The pieces of `stueck` (in b's pool) along k's face planes, appended to `aus`, their corners added to
// the pool. With `lage` (of k, holding) and `grenzen` (of the piece), a plane is first tried against the
// piece's bounds while the piece is still whole: along a coordinate axis they are its extent exactly.
void zerschneide(Schnittpuffer& b, Teil stueck, const Kasten& k, const Achsenlage* lage,
                 const Schranken* grenzen, std::vector<Teil>& aus) {
    bool ganz = lage && grenzen && lage->gilt;
    // Each piece's area beside it, made once: a piece the plane leaves whole keeps its area, and the
    // pieces of a cut have theirs from the cut.
    stueck.flaeche = stueck.anzahl < 3 ? 0 : flaecheVon(b.ecken(stueck));
    auto& stuecke = b.stuecke;
    auto& neu = b.neu;
    stuecke.assign(1, stueck);
    const auto achse = achsen(k);
    for (std::size_t ai = 0; ai < achse.size(); ++ai) {
        const auto& [A, h] = achse[ai];
        for (const double s : {1.0, -1.0}) {
            const double Y = s * h + skalar(k.mitte, A);
            if (ganz) {
                const int c = lage->koordinate[ai];
                const double a0 = koordinate(grenzen->min, c), a1 = koordinate(grenzen->max, c);
                const double unten = lage->negativ[ai] ? -a1 : a0, oben = lage->negativ[ai] ? -a0 : a1;
                // Beyond the margin the piece stays as it is, as the cut below would leave it.
                if ((oben < Y - rand || unten > Y + rand) && stuecke[0].anzahl >= 3 &&
                    stuecke[0].flaeche > kleinsteFlaeche)
                    continue;
            }
            // The piece is still whole after this plane where it is passed on itself.
            const std::uint32_t vorher = ganz ? stuecke[0].von : 0;
            neu.clear();
            for (std::size_t i = 0; i < stuecke.size(); ++i) {
                const Teil piece = stuecke[i];
                if (piece.anzahl < 3) continue;
                // Wholly on one side, beyond the margin: the cut would give the piece back unchanged.
                double unten, oben;
                {
                    const auto ecken = b.ecken(piece);
                    unten = skalar(ecken.front(), A);
                    oben = unten;
                    for (const auto& p : ecken) {
                        const double d = skalar(p, A);
                        unten = std::min(unten, d);
                        oben = std::max(oben, d);
                    }
                }
                if (oben < Y - rand || unten > Y + rand) {
                    if (piece.flaeche > kleinsteFlaeche) neu.push_back(piece);
                    continue;
                }
                const double a = piece.flaeche;
                // A piece no corner of which lies beyond the margin on one side (one touching the plane,
                // or lying in it) is its own part on that side: no corner is dropped there, and no edge
                // crosses. That part is the piece itself, with its area.
                const bool ganzOben = unten >= Y - rand, ganzUnten = oben <= Y + rand;
                Teil lo = ganzUnten ? piece : teil(b, piece, A, Y, true);
                Teil hi = ganzOben ? Teil{} : teil(b, piece, A, Y, false);
                if (ganzOben && !ganzUnten) hi = piece;
                lo.flaeche = ganzUnten ? a : flaecheVon(b.ecken(lo));
                hi.flaeche = ganzOben ? a : flaecheVon(b.ecken(hi));
                if (lo.flaeche > kleinsteFlaeche) {
                    // With both sides the piece itself, the upper part is that piece again (fh == a).
                    neu.push_back(lo);
                    if (hi.flaeche > kleinsteFlaeche && std::abs(hi.flaeche - a) > kleinsteFlaeche)
                        neu.push_back(hi);
                } else if (hi.flaeche > kleinsteFlaeche) {
                    neu.push_back(hi);
                }
            }
            std::swap(stuecke, neu);
            ganz = ganz && stuecke.size() == 1 && stuecke[0].von == vorher;
        }
    }
    aus.insert(aus.end(), stuecke.begin(), stuecke.end());
}

// The piece lies on a face plane of m that faces the same way (within the margin).
bool gleichgerichtetAufFlaeche(const P& mittelpunkt, const P& n, const Kasten& m) {
    for (const auto& [A, h] : achsen(m)) {
        for (const double s : {1.0, -1.0}) {
            if (skalar(mal(A, s), n) < 1 - 1e-9) continue;
            if (std::abs(skalar(mittelpunkt, A) - (skalar(m.mitte, A) + s * h)) <= rand) return true;
        }
    }
    return false;
}

bool innen(const P& q, const Kasten& m, const Schranken& welt) {
    if (q.x < welt.min.x || q.x > welt.max.x || q.y < welt.min.y || q.y > welt.max.y || q.z < welt.min.z ||
        q.z > welt.max.z)
        return false;
    const P e = minus(q, m.mitte);
    return std::abs(skalar(e, m.u)) <= m.hu + innenToleranz &&
           std::abs(skalar(e, m.t)) <= m.ht + innenToleranz &&
           std::abs(skalar(e, m.z)) <= m.hz + innenToleranz;
}

// std::stable_sort on the worker threads: runs sorted side by side, then merged pairwise, the earlier
// run first among equals.
template <typename T, typename L> void stabilSortiert(std::vector<T>& werte, L kleiner) {
    constexpr std::size_t teile = 8;
    const std::size_t n = werte.size();
    if (n < 65536) {
        std::stable_sort(werte.begin(), werte.end(), kleiner);
        return;
    }
    std::array<std::size_t, teile + 1> grenze{};
    for (std::size_t k = 0; k <= teile; ++k)
        grenze[k] = n * k / teile;
    parallelTeile(teile, [&](std::size_t k) {
        std::stable_sort(werte.begin() + static_cast<std::ptrdiff_t>(grenze[k]),
                         werte.begin() + static_cast<std::ptrdiff_t>(grenze[k + 1]), kleiner);
    });
    std::vector<T> anderes(n);
    std::vector<T>*von = &werte, *nach = &anderes;
    for (std::size_t breite = 1; breite < teile; breite *= 2) {
        // Each pair of runs merged in `teile` slices side by side, so that the last merges do not
        // fall to one or two threads: a slice of the first run takes the second run's items below
        // its first item, which keeps the first run first among equals.
        const std::size_t paare = teile / (2 * breite);
        parallelTeile(paare * teile, [&](std::size_t jk) {
            const std::size_t j = jk / teile, k = jk % teile;
            const auto a = von->begin() + static_cast<std::ptrdiff_t>(grenze[2 * j * breite]);
            const auto m = von->begin() + static_cast<std::ptrdiff_t>(grenze[(2 * j + 1) * breite]);
            const auto e = von->begin() + static_cast<std::ptrdiff_t>(grenze[(2 * j + 2) * breite]);
            const auto erstes = [&](std::size_t s) {
                return a + (m - a) * static_cast<std::ptrdiff_t>(s) / teile;
            };
            const auto zweites = [&](std::size_t s) {
                return s == 0 ? m : s == teile ? e : std::lower_bound(m, e, *erstes(s), kleiner);
            };
            const auto a0 = erstes(k), a1 = erstes(k + 1), b0 = zweites(k), b1 = zweites(k + 1);
            // Copied, not moved: other slices still read the runs' items to find their bounds.
            std::merge(a0, a1, b0, b1, nach->begin() + (a0 - von->begin()) + (b0 - m), kleiner);
        });
        std::swap(von, nach);
    }
    if (von != &werte) werte.swap(*von);
}

// Whether every piece that cutting `stueck` (of a face with normal n) could leave is dropped for lying
// inside m, so that it need not be cut further: its corners, moved as the test moves a piece's
// midpoint, lie inside m by more than any rounding of a cut or a midpoint, and, where m comes after
// the piece's own box, away from m's face planes that face the same way. These regions are convex, so
// the midpoint of every piece cut from it lies in them too.
bool bedeckt(std::span<const P> stueck, const P& n, const Kasten& m, const Schranken& welt, bool mSpaeter) {
    if (stueck.empty()) return false;
    const double spiel = 1e-6 + 1e-12 * (std::abs(m.mitte.x) + std::abs(m.mitte.y) + std::abs(m.mitte.z) +
                                         std::abs(m.hu) + std::abs(m.ht) + std::abs(m.hz));
    for (const P& c : stueck) {
        const P q = plus(c, mal(n, pruefVersatz));
        if (!(q.x >= welt.min.x + spiel && q.x <= welt.max.x - spiel && q.y >= welt.min.y + spiel &&
              q.y <= welt.max.y - spiel && q.z >= welt.min.z + spiel && q.z <= welt.max.z - spiel))
            return false;
        const P e = minus(q, m.mitte);
        if (!(std::abs(skalar(e, m.u)) <= m.hu + innenToleranz - spiel &&
              std::abs(skalar(e, m.t)) <= m.ht + innenToleranz - spiel &&
              std::abs(skalar(e, m.z)) <= m.hz + innenToleranz - spiel))
            return false;
    }
    if (!mSpaeter) return true;
    for (const auto& [A, h] : achsen(m)) {
        for (const double s : {1.0, -1.0}) {
            if (skalar(mal(A, s), n) < 1 - 1e-9) continue;
            const double ebene = skalar(m.mitte, A) + s * h;
            bool davor = true, dahinter = true;
            for (const P& c : stueck) {
                const double d = skalar(c, A) - ebene;
                davor = davor && d < -(rand + spiel);
                dahinter = dahinter && d > rand + spiel;
            }
            if (!davor && !dahinter) return false;
        }
    }
    return true;
}

// Boxes by plan cells, so a face meets only the boxes near it. The cell follows the boxes: the
// thickness of a typical box, but no less than the plan's area per box, so that densely overlapping
// walls crowd few entries into a cell and a sparse plan needs few cells. Every query answers in input
// order with the boxes whose plan bounds meet it, so the result is that of testing every box.
class PlanRaster {
public:
    explicit PlanRaster(const std::vector<Schranken>& welt)
        : welt_(welt)
        , groesse_(zellGroesse(welt)) {
        // Every box's cells, listed in box order on the worker threads and sorted stably by cell:
        // each cell's boxes are one run, ascending. The table is read only by key, so where a cell
        // lands among the slots does not matter.
        const std::size_t n = welt.size();
        erste_.resize(n);
        constexpr std::size_t block = std::size_t{1} << 14;
        const std::size_t bloecke = (n + block - 1) / block;
        std::vector<char> gross(n, 0);
        std::vector<std::size_t> lage(bloecke + 1, 0);
        parallelTeile(bloecke, [&](std::size_t b) {
            std::size_t zahl = 0;
            for (std::size_t i = b * block; i < std::min(n, (b + 1) * block); ++i) {
                const Bereich g = bereich(welt[i]);
                if (g.zahl() > 4096) {
                    gross[i] = 1;
                    continue;
                }
                erste_[i] = {g.x0, g.y0};
                zahl += static_cast<std::size_t>(std::max<std::int64_t>(0, g.x1 - g.x0 + 1) *
                                                 std::max<std::int64_t>(0, g.y1 - g.y0 + 1));
            }
            lage[b + 1] = zahl;
        });
        for (std::size_t i = 0; i < n; ++i)
            if (gross[i]) gross_.push_back(static_cast<int>(i));
        std::partial_sum(lage.begin(), lage.end(), lage.begin());
        if (lage.back() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("plan grid beyond 2^32 entries");
        std::vector<std::pair<std::uint64_t, int>> eintraege(lage.back());
        parallelTeile(bloecke, [&](std::size_t b) {
            std::size_t k = lage[b];
            for (std::size_t i = b * block; i < std::min(n, (b + 1) * block); ++i) {
                if (gross[i]) continue;
                const Bereich g = bereich(welt[i]);
                for (auto x = g.x0; x <= g.x1; ++x)
                    for (auto y = g.y0; y <= g.y1; ++y)
                        eintraege[k++] = {schluessel(x, y), static_cast<int>(i)};
            }
        });
        stabilSortiert(eintraege, [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t m = eintraege.size();
        werte_.resize(m);
        const std::size_t laeufe = (m + block - 1) / block;
        const auto zellAnfang = [&](std::size_t k) {
            return k == 0 || eintraege[k].first != eintraege[k - 1].first;
        };
        std::vector<std::size_t> zellenJeLauf(laeufe, 0);
        parallelTeile(laeufe, [&](std::size_t r) {
            std::size_t z = 0;
            for (std::size_t k = r * block; k < std::min(m, (r + 1) * block); ++k) {
                werte_[k] = eintraege[k].second;
                z += zellAnfang(k) ? 1 : 0;
            }
            zellenJeLauf[r] = z;
        });
        const std::size_t zellen = std::accumulate(zellenJeLauf.begin(), zellenJeLauf.end(), std::size_t{0});
        std::size_t groesse = 16;
        while (groesse < 2 * zellen)
            groesse *= 2;
        tafel_.assign(groesse, Platz{});
        // Every cell comes once: a slot is taken by its extent, and the key follows.
        parallelTeile(laeufe, [&](std::size_t r) {
            const std::size_t ende = std::min(m, (r + 1) * block);
            for (std::size_t k = r * block; k < ende; ++k) {
                if (!zellAnfang(k)) continue;
                std::size_t j = k + 1;
                while (j < m && eintraege[j].first == eintraege[k].first)
                    ++j;
                const std::uint64_t ausdehnung = static_cast<std::uint64_t>(k) | static_cast<std::uint64_t>(j)
                                                                                     << 32;
                for (std::size_t at = streuung(eintraege[k].first) & (groesse - 1);;
                     at = (at + 1) & (groesse - 1)) {
                    std::uint64_t frei = 0;
                    if (std::atomic_ref<std::uint64_t>(tafel_[at].lage)
                            .compare_exchange_strong(frei, ausdehnung, std::memory_order_relaxed)) {
                        tafel_[at].schluessel = eintraege[k].first;
                        break;
                    }
                }
            }
        });
    }
    // Ascending, into `ergebnis` (the caller's, so that threads may ask side by side).
    void kandidaten(const Schranken& s, std::vector<int>& ergebnis) const {
        ergebnis.clear();
        for (const int i : gross_)
            if (trifft(s, i)) ergebnis.push_back(i);
        const Bereich q = bereich(s);
        if (q.zahl() > 4096) {
            ergebnis.clear();
            for (std::size_t i = 0; i < welt_.size(); ++i)
                if (trifft(s, static_cast<int>(i))) ergebnis.push_back(static_cast<int>(i));
            return;
        }
        const bool einzeln = ergebnis.empty() && q.zahl() == 1;
        for (auto x = q.x0; x <= q.x1; ++x)
            for (auto y = q.y0; y <= q.y1; ++y) {
                const Platz* p = platz(schluessel(x, y));
                if (!p) continue;
                for (std::uint32_t k = p->von(); k < p->bis(); ++k) {
                    const int i = werte_[k];
                    if (!trifft(s, i)) continue;
                    // A box meeting the query shares a run of its cells; only the first reports it.
                    const auto& [bx, by] = erste_[static_cast<std::size_t>(i)];
                    if (!einzeln && (x != std::max(bx, q.x0) || y != std::max(by, q.y0))) continue;
                    ergebnis.push_back(i);
                }
            }
        if (!einzeln) std::sort(ergebnis.begin(), ergebnis.end());
    }

private:
    struct Bereich {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        // In doubles: a far box would overflow the product.
        double zahl() const { return (double(x1 - x0) + 1) * (double(y1 - y0) + 1); }
    };
    struct Platz {
        std::uint64_t schluessel = 0;
        std::uint64_t lage = 0; // von | bis << 32; bis == 0: free
        std::uint32_t von() const { return static_cast<std::uint32_t>(lage); }
        std::uint32_t bis() const { return static_cast<std::uint32_t>(lage >> 32); }
    };

    static double zellGroesse(const std::vector<Schranken>& welt) {
        if (welt.empty()) return 1;
        std::vector<double> dicken;
        dicken.reserve(welt.size());
        double x0 = welt[0].min.x, y0 = welt[0].min.y, x1 = welt[0].max.x, y1 = welt[0].max.y;
        for (const auto& w : welt) {
            dicken.push_back(std::min(w.max.x - w.min.x, w.max.y - w.min.y));
            x0 = std::min(x0, w.min.x);
            y0 = std::min(y0, w.min.y);
            x1 = std::max(x1, w.max.x);
            y1 = std::max(y1, w.max.y);
        }
        std::nth_element(dicken.begin(), dicken.begin() + static_cast<std::ptrdiff_t>(dicken.size() / 2),
                         dicken.end());
        const double jeKasten = std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(welt.size()));
        const double g = std::max(dicken[dicken.size() / 2], jeKasten);
        return std::isfinite(g) ? std::clamp(g, 1.0, 1e7) : 2000.0;
    }
    bool trifft(const Schranken& s, int i) const {
        const Schranken& b = welt_[static_cast<std::size_t>(i)];
        return s.min.x <= b.max.x && b.min.x <= s.max.x && s.min.y <= b.max.y && b.min.y <= s.max.y;
    }
    std::int64_t spalte(double v) const { return static_cast<std::int64_t>(std::floor(v / groesse_)); }
    Bereich bereich(const Schranken& s) const {
        return {spalte(s.min.x), spalte(s.min.y), spalte(s.max.x), spalte(s.max.y)};
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }
    static std::size_t streuung(std::uint64_t k) {
        k *= 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(k ^ (k >> 29));
    }
    const Platz* platz(std::uint64_t k) const {
        if (tafel_.empty()) return nullptr;
        const std::size_t maske = tafel_.size() - 1;
        for (std::size_t at = streuung(k) & maske;; at = (at + 1) & maske) {
            if (tafel_[at].bis() == 0) return nullptr;
            if (tafel_[at].schluessel == k) return &tafel_[at];
        }
    }

    const std::vector<Schranken>& welt_;
    double groesse_ = 2000;
    std::vector<Platz> tafel_;                                 // open addressing over the cells in use
    std::vector<int> werte_;                                   // each cell's boxes, one run per cell
    std::vector<std::pair<std::int64_t, std::int64_t>> erste_; // each box's first cell
    std::vector<int> gross_;
};

std::int64_t gerundet(double v) {
    return static_cast<std::int64_t>(std::round(v));
}

// `arbeit(von, bis)` over [0, n) in runs of equal length on the worker threads. Every run writes only
// its own items, so the result is that of one pass in order; small inputs stay on the caller.
constexpr std::size_t unionLauf = 64;

std::size_t unionLaeufe(std::size_t n) {
    return (n + unionLauf - 1) / unionLauf;
}

template <typename F> void unionInLaeufen(std::size_t n, F arbeit) {
    parallelTeile(
        unionLaeufe(n), [&](std::size_t t) { arbeit(t * unionLauf, std::min(n, (t + 1) * unionLauf)); },
        n < 512 ? 1 : 0);
}

// What `arbeit(von, bis, aus)` appends for the runs of [0, n), joined in run order.
template <typename T, typename F> std::vector<T> gesammeltInLaeufen(std::size_t n, F arbeit) {
    std::vector<std::vector<T>> jeLauf(unionLaeufe(n));
    unionInLaeufen(n, [&](std::size_t von, std::size_t bis) { arbeit(von, bis, jeLauf[von / unionLauf]); });
    std::size_t gesamt = 0;
    for (const auto& l : jeLauf)
        gesamt += l.size();
    std::vector<T> aus;
    aus.reserve(gesamt);
    for (auto& l : jeLauf)
        aus.insert(aus.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
    return aus;
}

struct DreiecksSchluessel {
    Zelle a, b, c;
    std::int64_t nx = 0, ny = 0, nz = 0;
    bool operator==(const DreiecksSchluessel&) const = default;
};

struct DreiecksHash {
    std::size_t operator()(const DreiecksSchluessel& k) const noexcept {
        const ZellHash h;
        std::size_t s = h(k.a);
        for (const std::size_t v : {h(k.b), h(k.c), h({k.nx, k.ny, k.nz})})
            s = s * 0x100000001b3ull ^ v;
        return s;
    }
};

// A triangle by the numbers of its corners' weld cells, sorted, and its rounded normal.
struct NummernSchluessel {
    std::array<std::uint32_t, 3> ecken;
    Zelle normale;
    bool operator==(const NummernSchluessel&) const = default;
};

struct NummernHash {
    std::size_t operator()(const NummernSchluessel& k) const noexcept {
        std::uint64_t s = (std::uint64_t{k.ecken[0]} << 32 | k.ecken[1]) * 0x9e3779b97f4a7c15ull;
        s = (s ^ k.ecken[2]) * 0x100000001b3ull;
        const ZellHash h;
        return s ^ h(k.normale);
    }
};

// For every item, the position of the first item equal to it (its own when none comes before). The
// items are split by hash into parts that run side by side, each in input order.
// Below 2^32 items a slot holds 32 bits of the hash and the position in half the room; which bits
// of the hash it keeps only decides how often items are compared, not the result.
template <typename Stelle> struct GleichEintrag {
    using Streu = std::conditional_t<sizeof(Stelle) == 4, std::uint32_t, std::uint64_t>;
    Streu streu = 0;
    Stelle stelle = 0; // position + 1 in the tables, 0 is free
};

template <typename Eintrag, typename Ergebnis, typename W, typename H>
Feld<Ergebnis> ersteGleicheMit(const W& werte, H hash) {
    // Many parts, so that a pass over a few of them still has one for every worker thread.
    constexpr std::size_t teile = 256;
    using Zaehler = std::array<std::size_t, teile>;
    const std::size_t n = werte.size();
    // The input in runs that count their items per part, so that they scatter side by side and every
    // part still holds its items in input order.
    const std::size_t laeufe = std::clamp<std::size_t>(n / 16384, 1, 64);
    const std::size_t laenge = (n + laeufe - 1) / laeufe;
    const auto lauf = [&](std::size_t r) { return std::pair{r * laenge, std::min(n, (r + 1) * laenge)}; };
    // Hashed again where scattered rather than held: the list would be as long as the input.
    const auto streu = [&](std::size_t i) {
        return static_cast<std::uint64_t>(hash(werte[i])) * 0x9e3779b97f4a7c15ull;
    };
    Feld<Ergebnis> erste(n);
    // Each item's part, found once: a big input goes through in passes over a few parts each, so that
    // only those parts' items are scattered at once, and the other passes pass it over by its part.
    const auto teilVon = [&](std::uint64_t h) { return static_cast<std::size_t>(h >> 56); };
    Feld<std::uint8_t> teilDes(n);
    std::vector<Zaehler> gezaehlt(laeufe, Zaehler{});
    parallelTeile(
        laeufe,
        [&](std::size_t r) {
            const auto [von, bis] = lauf(r);
            for (std::size_t i = von; i < bis; ++i) {
                const std::size_t t = teilVon(streu(i));
                teilDes[i] = static_cast<std::uint8_t>(t);
                ++gezaehlt[r][t];
            }
        },
        laeufe < 2 ? 1 : 0);
    std::size_t durchgaenge = 1;
    while (durchgaenge < 8 && n > durchgaenge * (std::size_t{1} << 22))
        durchgaenge *= 2;
    const std::size_t jeDurchgang = teile / durchgaenge;
    for (std::size_t durchgang = 0; durchgang < durchgaenge; ++durchgang) {
        const std::size_t erster = durchgang * jeDurchgang, letzter = erster + jeDurchgang;
        const auto dabei = [&](std::size_t t) { return t >= erster && t < letzter; };
        std::vector<Zaehler> platz = gezaehlt;
        std::vector<std::size_t> anfang(teile + 1, 0);
        for (std::size_t t = erster, summe = 0; t < letzter; ++t) {
            anfang[t] = summe;
            for (auto& z : platz) {
                const std::size_t anzahl = z[t];
                z[t] = summe;
                summe += anzahl;
            }
            anfang[t + 1] = summe;
        }
        Feld<Eintrag> jeTeil(anfang[letzter]);
        parallelTeile(
            laeufe,
            [&](std::size_t r) {
                const auto [von, bis] = lauf(r);
                auto& frei = platz[r];
                for (std::size_t i = von; i < bis; ++i) {
                    if (!dabei(teilDes[i])) continue;
                    const std::uint64_t h = streu(i);
                    jeTeil[frei[teilDes[i]]++] = {static_cast<typename Eintrag::Streu>(h ^ (h >> 31)),
                                                  static_cast<decltype(Eintrag::stelle)>(i + 1)};
                }
            },
            laeufe < 2 ? 1 : 0);
        // Open addressing per part; a slot keeps the hash beside the position, so that only equal
        // hashes need the items compared.
        parallelTeile(
            jeDurchgang,
            [&](std::size_t tt) {
                const std::size_t t = erster + tt;
                const std::size_t von = anfang[t], bis = anfang[t + 1];
                std::size_t groesse = 16;
                while (groesse < 2 * (bis - von))
                    groesse *= 2;
                const std::size_t maske = groesse - 1;
                std::vector<Eintrag> tafel(groesse);
                for (std::size_t k = von; k < bis; ++k) {
                    const auto [h, stelle] = jeTeil[k];
                    const std::size_t i = stelle - 1;
                    for (std::size_t at = static_cast<std::size_t>(h) & maske;; at = (at + 1) & maske) {
                        const Eintrag& belegt = tafel[at];
                        if (belegt.stelle == 0) {
                            tafel[at] = {h, stelle};
                            erste[i] = static_cast<Ergebnis>(i);
                            break;
                        }
                        if (belegt.streu == h && werte[belegt.stelle - 1] == werte[i]) {
                            erste[i] = belegt.stelle - 1;
                            break;
                        }
                    }
                }
            },
            n < 4096 ? 1 : 0);
    }
    return erste;
}

template <typename W, typename H> Feld<std::size_t> ersteGleiche(const W& werte, H hash) {
    if (werte.size() < std::numeric_limits<std::uint32_t>::max())
        return ersteGleicheMit<GleichEintrag<std::uint32_t>, std::size_t>(werte, hash);
    return ersteGleicheMit<GleichEintrag<std::size_t>, std::size_t>(werte, hash);
}

// Items made when asked, for ersteGleiche over values that need not be held: they are made again
// for each comparison.
template <typename F> struct Berechnet {
    std::size_t anzahl;
    F wert;
    std::size_t size() const { return anzahl; }
    auto operator[](std::size_t i) const { return wert(i); }
};

// For the items numbered from anfang[i] to anfang[i + 1] for each i, that i (fewer than 2^32 of them).
Feld<std::uint32_t> stueckJeDreieck(const std::vector<std::size_t>& anfang) {
    Feld<std::uint32_t> von(anfang.back());
    unionInLaeufen(anfang.size() - 1, [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i)
            std::fill(von.begin() + static_cast<std::ptrdiff_t>(anfang[i]),
                      von.begin() + static_cast<std::ptrdiff_t>(anfang[i + 1]),
                      static_cast<std::uint32_t>(i));
    });
    return von;
}

} // namespace

namespace {

// Whether two boxes of different sources penetrate each other by more than `toleranz`.
bool durchdringen(const Kasten& a, const Kasten& b, double toleranz) {
    const double hoehe = std::abs(b.mitte.z - a.mitte.z) - (a.hz + b.hz);
    if (std::isnan(hoehe) || hoehe >= -toleranz) return false;
    const P d = minus(b.mitte, a.mitte);
    for (const P& A : {a.u, a.t, b.u, b.t}) {
        const double r = a.hu * std::abs(skalar(a.u, A)) + a.ht * std::abs(skalar(a.t, A)) +
                         b.hu * std::abs(skalar(b.u, A)) + b.ht * std::abs(skalar(b.t, A));
        // A NaN leaves the pair unreported, like the height test.
        if (!(std::abs(skalar(d, A)) - r < -toleranz)) return false;
    }
    return true;
}

// Boxes standing upright with a square plan: two such boxes whose plan rectangles lie apart are
// parted along one of the four directions the test tries, so only boxes whose plan bounds meet
// need the test.
bool aufrechtUndRechtwinklig(const Kasten& k) {
    return brauchbar(k) && k.hu >= 0 && k.ht >= 0 && std::abs(k.u.z) <= 1e-12 && std::abs(k.t.z) <= 1e-12 &&
           std::abs(skalar(k.u, k.t)) <= 1e-12 && std::abs(skalar(k.u, k.u) - 1) <= 1e-9 &&
           std::abs(skalar(k.t, k.t) - 1) <= 1e-9;
}

} // namespace

namespace {

// Whether the pairs of these boxes are searched in a plan raster rather than by testing every pair.
bool paareMitRaster(const std::vector<Kasten>& kaesten, double toleranz) {
    return std::isfinite(toleranz) && kaesten.size() > 16 &&
           std::all_of(kaesten.begin(), kaesten.end(), aufrechtUndRechtwinklig);
}

// Plan bounds grown by a negative tolerance's reach and far more than any rounding.
Schranken paarSchranke(const Kasten& k, double toleranz) {
    auto s = weltSchranken(k);
    const double m =
        std::max(0.0, -toleranz) + 1e-6 * (1 + std::abs(k.mitte.x) + std::abs(k.mitte.y) + k.hu + k.ht);
    s.min = minus(s.min, {m, m, 0});
    s.max = plus(s.max, {m, m, 0});
    return s;
}

std::vector<Schranken> paarSchranken(const std::vector<Kasten>& kaesten, double toleranz) {
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten)
        welt.push_back(paarSchranke(k, toleranz));
    return welt;
}

} // namespace

std::vector<std::array<int, 2>> ueberlappendePaare(const std::vector<Kasten>& kaesten, double toleranz) {
    // Sorted and made unique once found: a set would hold every pair in a node of its own, which for
    // walls drawn densely side by side is millions of nodes.
    const auto geordnet = [](std::vector<std::array<int, 2>> paare) {
        if (paare.size() >= 65536)
            stabilSortiert(paare, std::less<>{});
        else
            std::sort(paare.begin(), paare.end());
        paare.erase(std::unique(paare.begin(), paare.end()), paare.end());
        return paare;
    };
    if (!paareMitRaster(kaesten, toleranz)) {
        std::vector<std::array<int, 2>> paare;
        for (std::size_t i = 0; i < kaesten.size(); ++i)
            for (std::size_t k = i + 1; k < kaesten.size(); ++k) {
                const Kasten& a = kaesten[i];
                const Kasten& b = kaesten[k];
                if (a.quelle != b.quelle && durchdringen(a, b, toleranz))
                    paare.push_back({std::min(a.quelle, b.quelle), std::max(a.quelle, b.quelle)});
            }
        return geordnet(std::move(paare));
    }
    const auto welt = paarSchranken(kaesten, toleranz);
    const PlanRaster raster(welt);
    // Each run of boxes gathers its own pairs; sorting orders them all the same.
    auto paare = gesammeltInLaeufen<std::array<int, 2>>(
        kaesten.size(), [&](std::size_t von, std::size_t bis, auto& gefunden) {
            std::vector<int> kandidaten;
            for (std::size_t i = von; i < bis; ++i) {
                raster.kandidaten(welt[i], kandidaten);
                for (const int k : kandidaten) {
                    if (static_cast<std::size_t>(k) <= i) continue;
                    const Kasten& a = kaesten[i];
                    const Kasten& b = kaesten[static_cast<std::size_t>(k)];
                    if (a.quelle != b.quelle && durchdringen(a, b, toleranz))
                        gefunden.push_back({std::min(a.quelle, b.quelle), std::max(a.quelle, b.quelle)});
                }
            }
        });
    return geordnet(std::move(paare));
}

namespace {

// A box's place and size without its source, as bit patterns (0 and -0 alike), so that alike boxes
// compare equal and sort in one total order.
using KastenLage = std::array<std::uint64_t, 15>;

KastenLage lageDes(const Kasten& k) {
    const double w[15] = {k.u.x, k.u.y,     k.u.z,     k.t.x,     k.t.y, k.t.z, k.z.x, k.z.y,
                          k.z.z, k.mitte.x, k.mitte.y, k.mitte.z, k.hu,  k.ht,  k.hz};
    KastenLage l{};
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double v = w[i] + 0.0;
        std::memcpy(&l[i], &v, sizeof v);
    }
    return l;
}

struct KastenLagenHash {
    std::size_t operator()(const KastenLage& l) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        for (const auto b : l)
            h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// A box alike to an earlier one adds nothing to the union and cuts no other face: each of its face
// pieces lies inside the earlier box, and its planes are the earlier one's.
// The first of each place is found side by side, the places made again where compared.
void ohneDoppelte(std::vector<Kasten>& kaesten) {
    const auto lage = [&](std::size_t i) { return lageDes(kaesten[i]); };
    const auto erste = ersteGleiche(Berechnet<decltype(lage)>{kaesten.size(), lage}, KastenLagenHash{});
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < kaesten.size(); ++i)
        if (erste[i] == i) kaesten[behalten++] = kaesten[i];
    kaesten.resize(behalten);
}

} // namespace

namespace {

// The boxes of each group's first member one group after another, searched for the groups that
// penetrate a given one as ueberlappendePaare would pair them. The boxes are the caller's, kept here
// and named by number: a copy would be as big as the boxes.
struct PartnerSuche {
    std::vector<Kasten> kaesten;
    std::vector<std::uint32_t> kasten;  // the groups' boxes: kaesten[kasten[anfang[g]]] ...
    std::vector<std::uint32_t> gruppe;  // of each of kasten
    std::vector<std::size_t> anfang{0}; // group g's boxes: kasten[anfang[g], anfang[g + 1])
    std::vector<int> klasse;            // of each group
    double toleranz = 0;
    std::vector<Schranken> welt;
    std::optional<PlanRaster> raster; // none: every box is a candidate

    const Kasten& box(std::size_t i) const { return kaesten[kasten[i]]; }
    void suchbereit() {
        // Only the groups' boxes are searched: the other members' boxes go.
        if (kasten.size() > 16 &&
            std::all_of(kasten.begin(), kasten.end(),
                        [&](std::uint32_t b) { return aufrechtUndRechtwinklig(kaesten[b]); }) &&
            std::isfinite(toleranz)) {
            welt.reserve(kasten.size());
            for (std::size_t i = 0; i < kasten.size(); ++i)
                welt.push_back(paarSchranke(box(i), toleranz));
            raster.emplace(welt);
        }
    }
    // The other groups of g's class that penetrate it, ascending.
    void partner(std::size_t g, std::vector<std::size_t>& aus, std::vector<int>& kandidaten) const {
        aus.clear();
        for (std::size_t i = anfang[g]; i < anfang[g + 1]; ++i) {
            const auto pruefe = [&](std::size_t k) {
                const std::size_t h = gruppe[k];
                if (h == g || klasse[h] != klasse[g]) return;
                // In the order ueberlappendePaare tests them.
                if (durchdringen(box(std::min(i, k)), box(std::max(i, k)), toleranz)) aus.push_back(h);
            };
            if (raster) {
                raster->kandidaten(welt[i], kandidaten);
                for (const int k : kandidaten)
                    pruefe(static_cast<std::size_t>(k));
            } else {
                for (std::size_t k = 0; k < kasten.size(); ++k)
                    pruefe(k);
            }
        }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }
};

struct LagenHash {
    std::size_t operator()(int klasse, const std::vector<KastenLage>& lagen) const noexcept {
        std::size_t h = static_cast<std::size_t>(klasse) * 0x9e3779b97f4a7c15ull;
        for (const auto& l : lagen)
            h = h * 0x100000001b3ull ^ KastenLagenHash {}(l);
        return h;
    }
};

} // namespace

Paargruppen ueberlappendeGruppen(const std::vector<Kasten>& kaesten, double toleranz,
                                 std::span<const int> klassen) {
    return ueberlappendeGruppen(std::vector<Kasten>(kaesten), toleranz, klassen);
}

Paargruppen ueberlappendeGruppen(std::vector<Kasten>&& eingabe, double toleranz,
                                 std::span<const int> klassen) {
    Paargruppen g;
    const auto suche = std::make_shared<PartnerSuche>();
    suche->toleranz = toleranz;
    suche->kaesten = std::move(eingabe);
    const auto& kaesten = suche->kaesten;
    if (kaesten.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("wall overlaps beyond 2^32 boxes");
    // Each source's boxes by place, the sources ascending.
    std::vector<std::uint32_t> folge(kaesten.size());
    std::iota(folge.begin(), folge.end(), std::uint32_t{0});
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return kaesten[a].quelle < kaesten[b].quelle; });
    const auto klasse = [&](int quelle) {
        return quelle >= 0 && static_cast<std::size_t>(quelle) < klassen.size()
                   ? klassen[static_cast<std::size_t>(quelle)]
                   : 0;
    };
    {
        // The groups by their class and their boxes' places, as the first member's boxes kept for the
        // search have them: an open-addressed table of group numbers with their keys' hashes, not a
        // node and a list of places for every source.
        std::size_t quellenZahl = 0;
        for (std::size_t i = 0; i < folge.size(); ++i)
            if (i == 0 || kaesten[folge[i]].quelle != kaesten[folge[i - 1]].quelle) ++quellenZahl;
        g.quellen_.reserve(quellenZahl);
        g.gruppeVon_.reserve(quellenZahl);
        std::size_t groesse = 16;
        while (groesse < 2 * quellenZahl)
            groesse *= 2;
        const std::size_t maske = groesse - 1;
        std::vector<std::pair<std::size_t, std::size_t>> tafel(groesse); // hash, group + 1 (0: free)
        std::vector<KastenLage> lagen, andere;
        const auto gleich = [&](std::size_t gruppe, int k) {
            if (suche->klasse[gruppe] != k) return false;
            const std::size_t von = suche->anfang[gruppe], bis = suche->anfang[gruppe + 1];
            if (bis - von != lagen.size()) return false;
            andere.clear();
            for (std::size_t b = von; b < bis; ++b)
                andere.push_back(lageDes(suche->box(b)));
            std::sort(andere.begin(), andere.end());
            return andere == lagen;
        };
        for (std::size_t i = 0; i < folge.size();) {
            const int quelle = kaesten[folge[i]].quelle;
            std::size_t j = i;
            lagen.clear();
            for (; j < folge.size() && kaesten[folge[j]].quelle == quelle; ++j)
                lagen.push_back(lageDes(kaesten[folge[j]]));
            std::sort(lagen.begin(), lagen.end());
            const int k = klasse(quelle);
            const std::size_t h = LagenHash{}(k, lagen);
            std::size_t at = h & maske;
            while (tafel[at].second != 0 && !(tafel[at].first == h && gleich(tafel[at].second - 1, k)))
                at = (at + 1) & maske;
            if (tafel[at].second == 0) {
                const std::size_t neueGruppe = suche->klasse.size();
                tafel[at] = {h, neueGruppe + 1};
                // The boxes of the group's first member.
                for (std::size_t b = i; b < j; ++b) {
                    suche->kasten.push_back(folge[b]);
                    suche->gruppe.push_back(static_cast<std::uint32_t>(neueGruppe));
                }
                suche->anfang.push_back(suche->kasten.size());
                suche->klasse.push_back(k);
            }
            g.quellen_.push_back(quelle);
            g.gruppeVon_.push_back(static_cast<std::uint32_t>(tafel[at].second - 1));
            i = j;
        }
    }
    freigeben(folge);
    const std::size_t n = suche->klasse.size();
    // The members of each group in one list, ascending as the sources are.
    g.mitgliedAnfang_.assign(n + 1, 0);
    for (const auto k : g.gruppeVon_)
        ++g.mitgliedAnfang_[k + 1];
    std::partial_sum(g.mitgliedAnfang_.begin(), g.mitgliedAnfang_.end(), g.mitgliedAnfang_.begin());
    g.mitglieder_.resize(g.quellen_.size());
    {
        std::vector<std::size_t> frei(g.mitgliedAnfang_.begin(), g.mitgliedAnfang_.end() - 1);
        for (std::size_t i = 0; i < g.quellen_.size(); ++i)
            g.mitglieder_[frei[g.gruppeVon_[i]]++] = g.quellen_[i];
    }
    const auto mitglieder = [&](std::size_t k) { return g.mitgliedAnfang_[k + 1] - g.mitgliedAnfang_[k]; };
    const auto letztes = [&](std::size_t k) { return g.mitglieder_[g.mitgliedAnfang_[k + 1] - 1]; };
    g.selbst_.assign(n, 0);
    // Members of one group penetrate each other where two copies of its boxes do.
    for (std::size_t k = 0; k < n; ++k) {
        if (mitglieder(k) < 2) continue;
        std::vector<Kasten> zwei;
        for (int kopie = 0; kopie < 2; ++kopie)
            for (std::size_t b = suche->anfang[k]; b < suche->anfang[k + 1]; ++b) {
                zwei.push_back(suche->box(b));
                zwei.back().quelle = kopie;
            }
        g.selbst_[k] = ueberlappendePaare(zwei, toleranz).empty() ? 0 : 1;
    }
    suche->suchbereit();
    // The pairs are counted group by group, side by side, and not held: densely drawn walls pair
    // millions of times. Each group keeps the highest source it pairs with, so that listing the
    // first pairs searches again only where there are some.
    g.hoechsterPartner_.assign(n, -1);
    std::vector<std::size_t> proLauf(unionLaeufe(n), 0);
    unionInLaeufen(n, [&](std::size_t von, std::size_t bis) {
        std::vector<std::size_t> partner;
        std::vector<int> kandidaten;
        std::size_t summe = 0;
        for (std::size_t k = von; k < bis; ++k) {
            const std::size_t m = mitglieder(k);
            int hoechster = g.selbst_[k] ? letztes(k) : -1;
            if (g.selbst_[k]) summe += m * (m - 1) / 2;
            suche->partner(k, partner, kandidaten);
            for (const auto h : partner) {
                if (h > k) summe += m * mitglieder(h);
                hoechster = std::max(hoechster, letztes(h));
            }
            g.hoechsterPartner_[k] = hoechster;
        }
        proLauf[von / unionLauf] = summe;
    });
    g.anzahl_ = std::accumulate(proLauf.begin(), proLauf.end(), std::size_t{0});
    g.partner_ = [suche](std::size_t k, std::vector<std::size_t>& aus) {
        std::vector<int> kandidaten;
        suche->partner(k, aus, kandidaten);
    };
    return g;
}

std::vector<std::array<int, 2>> Paargruppen::erste(std::size_t hoechstens) const {
    std::vector<std::array<int, 2>> aus;
    // For each low source in order, its partners merged ascending from the groups that pair with it.
    using Lauf = std::pair<const int*, const int*>;
    const auto spaeter = [](const Lauf& x, const Lauf& y) { return *x.first > *y.first; };
    std::vector<std::size_t> partner;
    std::size_t partnerVon = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < quellen_.size() && aus.size() < hoechstens; ++i) {
        const int a = quellen_[i];
        const std::size_t k = gruppeVon_[i];
        if (hoechsterPartner_[k] <= a) continue;
        if (partnerVon != k) {
            partner_(k, partner);
            partnerVon = k;
        }
        std::priority_queue<Lauf, std::vector<Lauf>, decltype(spaeter)> laeufe(spaeter);
        const auto nimm = [&](std::size_t gruppe) {
            const int* ende = mitglieder_.data() + mitgliedAnfang_[gruppe + 1];
            const auto* von = std::upper_bound(mitglieder_.data() + mitgliedAnfang_[gruppe], ende, a);
            if (von != ende) laeufe.push({von, ende});
        };
        if (selbst_[k]) nimm(k);
        for (const auto h : partner)
            nimm(h);
        while (!laeufe.empty() && aus.size() < hoechstens) {
            auto [von, bis] = laeufe.top();
            laeufe.pop();
            aus.push_back({a, *von});
            if (++von != bis) laeufe.push({von, bis});
        }
    }
    return aus;
}

CADPoint3D newell(const std::vector<CADPoint3D>& polygon) {
    P n{};
    const std::size_t m = polygon.size();
    for (std::size_t i = 0; i < m; ++i) {
        const P& a = polygon[i];
        const P& b = polygon[(i + 1) % m];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double l = std::sqrt(quadrat(n));
    if (!(l > 1e-12)) return {0, 0, 1};
    return mal(n, 1 / l);
}

double flaeche(const std::vector<CADPoint3D>& polygon) {
    return flaecheVon(polygon);
}

std::vector<CADPoint3D> entdoppeln(const std::vector<CADPoint3D>& polygon) {
    std::vector<P> aus = polygon;
    entdoppelnAnOrt(aus);
    return aus;
}

namespace {

// Conformed pieces in runs of unionLauf, each run's corners in one list: one list per piece would cost
// its header, its allocation and its spare room, for millions of pieces.
struct StueckLauf {
    std::vector<P> ecken;
    std::vector<std::uint32_t> anfang{0}; // piece j of the run is ecken[anfang[j], anfang[j + 1])
    std::span<const P> stueck(std::size_t j) const {
        return {ecken.data() + anfang[j], anfang[j + 1] - anfang[j]};
    }
};

// konformiere, over any list of polygons that gives each as a range of corners; `fertig(von, bis)` is
// told as soon as polygons von to bis have been read for the last time.
template <typename Polygone, typename Fertig>
std::vector<StueckLauf> konformiert(const Polygone& polygone, Fertig fertig) {
    constexpr double zellGroesse = 200, schritt = zellGroesse / 4;
    // std::floor without the library call where the quotient is an exact integer range (nearly always).
    const auto zellIndex = [](double v) {
        const double q = v / zellGroesse;
        if (std::abs(q) < 4503599627370496.0) {
            const auto t = static_cast<std::int64_t>(q);
            return t - (static_cast<double>(t) > q ? 1 : 0);
        }
        return static_cast<std::int64_t>(std::floor(q));
    };
    const auto packe = [](std::int64_t cx, std::int64_t cy, std::int64_t cz) {
        constexpr std::int64_t versatz = 1 << 20;
        return (static_cast<std::uint64_t>(cx + versatz) << 42) |
               (static_cast<std::uint64_t>(cy + versatz) << 21) | static_cast<std::uint64_t>(cz + versatz);
    };
    // The first corner of each weld cell, by grid cell: sorted stably by cell, each cell's corners
    // are one run in input order, found through an open-addressed table of the cells. The sort moves
    // each corner's cell and place among the corners, not the corner itself: half the room where the
    // union needs the most.
    struct Eintrag {
        std::uint64_t zelle = 0;
        std::size_t stelle = 0;
    };
    std::vector<Eintrag> eingetragen;
    std::vector<P> ecken;
    {
        // Counted per run first, so that each corner's cell and the corner go straight to their
        // places: no run's list is held beside the joined one.
        const auto gilt = [](const P& p) {
            return CADMeshRaster::rasterZelle(p).has_value() && std::isfinite(p.x / zellGroesse);
        };
        std::vector<std::size_t> lage(unionLaeufe(polygone.size()) + 1, 0);
        unionInLaeufen(polygone.size(), [&](std::size_t von, std::size_t bis) {
            std::size_t n = 0;
            for (std::size_t i = von; i < bis; ++i)
                for (const auto& p : polygone[i])
                    n += gilt(p) ? 1 : 0;
            lage[von / unionLauf + 1] = n;
        });
        std::partial_sum(lage.begin(), lage.end(), lage.begin());
        Feld<const P*> punkt(lage.back());
        unionInLaeufen(polygone.size(), [&](std::size_t von, std::size_t bis) {
            std::size_t k = lage[von / unionLauf];
            for (std::size_t i = von; i < bis; ++i)
                for (const auto& p : polygone[i])
                    if (gilt(p)) punkt[k++] = &p;
        });
        // Every distinct corner, not one per weld cell: the union conforms its pieces before they are
        // snapped, and a corner lies on an edge that another corner of its weld cell may miss. The keys
        // are made again where compared, not held: there are as many as corners.
        const auto zelle = [&](std::size_t i) { return genau(*punkt[i]); };
        // Below 2^32 corners their first corners are 32-bit numbers: half the room.
        const auto eintragen = [&](auto erste) {
            std::vector<std::size_t> ersteJeLauf(unionLaeufe(punkt.size()) + 1, 0);
            unionInLaeufen(punkt.size(), [&](std::size_t von, std::size_t bis) {
                std::size_t n = 0;
                for (std::size_t i = von; i < bis; ++i)
                    n += erste[i] == i ? 1 : 0;
                ersteJeLauf[von / unionLauf + 1] = n;
            });
            std::partial_sum(ersteJeLauf.begin(), ersteJeLauf.end(), ersteJeLauf.begin());
            eingetragen.resize(ersteJeLauf.back());
            unionInLaeufen(punkt.size(), [&](std::size_t von, std::size_t bis) {
                std::size_t k = ersteJeLauf[von / unionLauf];
                for (std::size_t i = von; i < bis; ++i) {
                    if (erste[i] != i) continue;
                    const P& p = *punkt[i];
                    eingetragen[k++] = {packe(zellIndex(p.x), zellIndex(p.y), zellIndex(p.z)), i};
                }
            });
        };
        const Berechnet<decltype(zelle)> zellen{punkt.size(), zelle};
        if (punkt.size() < std::numeric_limits<std::uint32_t>::max())
            eintragen(ersteGleicheMit<GleichEintrag<std::uint32_t>, std::uint32_t>(zellen, ZellHash{}));
        else
            eintragen(ersteGleiche(zellen, ZellHash{}));
        stabilSortiert(eingetragen, [](const Eintrag& x, const Eintrag& y) { return x.zelle < y.zelle; });
        ecken.resize(eingetragen.size());
        unionInLaeufen(eingetragen.size(), [&](std::size_t von, std::size_t bis) {
            for (std::size_t i = von; i < bis; ++i)
                ecken[i] = *punkt[eingetragen[i].stelle];
        });
    }
    struct GitterZelle {
        std::uint64_t key = 0;
        std::uint64_t lage = 0; // von | bis << 32; bis == 0: free
        std::size_t von() const { return static_cast<std::uint32_t>(lage); }
        std::size_t bis() const { return lage >> 32; }
    };
    // The cells are found, counted and put in the table side by side: the table is read only by key,
    // so where a cell lands among the slots does not matter. A run of entries takes the cells that
    // start in it.
    constexpr std::size_t gitterLauf = std::size_t{1} << 16;
    const std::size_t gitterLaeufe = (eingetragen.size() + gitterLauf - 1) / gitterLauf;
    const auto zellAnfang = [&](std::size_t i) {
        return i == 0 || eingetragen[i].zelle != eingetragen[i - 1].zelle;
    };
    std::vector<std::size_t> zellenJeLauf(gitterLaeufe, 0);
    parallelTeile(gitterLaeufe, [&](std::size_t r) {
        std::size_t n = 0;
        for (std::size_t i = r * gitterLauf; i < std::min(eingetragen.size(), (r + 1) * gitterLauf); ++i)
            n += zellAnfang(i) ? 1 : 0;
        zellenJeLauf[r] = n;
    });
    const std::size_t zellenAnzahl =
        std::accumulate(zellenJeLauf.begin(), zellenJeLauf.end(), std::size_t{0});
    std::size_t tabellenGroesse = 16;
    while (tabellenGroesse < 2 * zellenAnzahl)
        tabellenGroesse *= 2;
    Feld<GitterZelle> gitter(tabellenGroesse);
    parallelTeile((tabellenGroesse + gitterLauf - 1) / gitterLauf, [&](std::size_t r) {
        std::fill(gitter.begin() + static_cast<std::ptrdiff_t>(r * gitterLauf),
                  gitter.begin() +
                      static_cast<std::ptrdiff_t>(std::min(tabellenGroesse, (r + 1) * gitterLauf)),
                  GitterZelle{});
    });
    const auto streue = [maske = tabellenGroesse - 1](std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & maske;
    };
    parallelTeile(gitterLaeufe, [&](std::size_t r) {
        const std::size_t ende = std::min(eingetragen.size(), (r + 1) * gitterLauf);
        std::size_t i = r * gitterLauf;
        while (i < ende && !zellAnfang(i))
            ++i;
        while (i < ende) {
            std::size_t j = i + 1;
            while (j < eingetragen.size() && eingetragen[j].zelle == eingetragen[i].zelle)
                ++j;
            // Every cell comes once: a slot is taken by its extent, and the key follows.
            const std::uint64_t lage = static_cast<std::uint64_t>(i) | static_cast<std::uint64_t>(j) << 32;
            for (std::size_t at = streue(eingetragen[i].zelle);; at = (at + 1) & (tabellenGroesse - 1)) {
                std::uint64_t frei = 0;
                if (std::atomic_ref<std::uint64_t>(gitter[at].lage)
                        .compare_exchange_strong(frei, lage, std::memory_order_relaxed)) {
                    gitter[at].key = eingetragen[i].zelle;
                    break;
                }
            }
            i = j;
        }
    });
    freigeben(eingetragen);
    const auto zelleFinden = [&](std::uint64_t key) -> const GitterZelle* {
        for (std::size_t at = streue(key);; at = (at + 1) & (tabellenGroesse - 1)) {
            if (gitter[at].bis() == 0) return nullptr;
            if (gitter[at].key == key) return &gitter[at];
        }
    };
    // The cells near the edge, each once, in the order the edge first meets them: the edge in steps,
    // each step's cells those of its bounds widened by the margin. Single points along the edge would
    // miss a cell whose corner the edge only clips between two of them. The steps move monotonically
    // along every axis, so a cell is met by one unbroken run of steps: a cell is new unless the
    // previous step met it already. Far out, where packed cells may share a key, a set of every cell
    // met keeps that order instead.
    const auto nah = [&](const P& p) {
        constexpr double grenze = (1 << 19) * zellGroesse;
        return std::abs(p.x) < grenze && std::abs(p.y) < grenze && std::abs(p.z) < grenze;
    };
    const auto kandidaten = [&](const P& a, const P& b, std::vector<P>& kand,
                                std::unordered_set<std::uint64_t>& weitGesehen,
                                std::vector<std::uint64_t>& neue) {
        kand.clear();
        neue.clear();
        const bool weit = !nah(a) || !nah(b);
        weitGesehen.clear();
        // A step is shorter than a cell, so it meets at most two cells along each axis.
        std::uint64_t vorige[8], diese[8];
        std::size_t nVorige = 0;
        std::int64_t vorigeSpannen[6] = {};
        const double laenge = std::sqrt(quadrat(minus(b, a)));
        const auto schritte =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(laenge / schritt)));
        const P d = minus(b, a);
        const auto spanne = [&](double von, double bis, std::int64_t* aus) {
            aus[0] = zellIndex(std::min(von, bis) - rand);
            aus[1] = std::min(zellIndex(std::max(von, bis) + rand), aus[0] + 1);
        };
        P vor = a;
        for (std::int64_t k = 1; k <= schritte; ++k) {
            const P s = plus(a, mal(d, static_cast<double>(k) / static_cast<double>(schritte)));
            std::int64_t spannen[6];
            spanne(vor.x, s.x, spannen);
            spanne(vor.y, s.y, spannen + 2);
            spanne(vor.z, s.z, spannen + 4);
            vor = s;
            // Most steps stay in the cells of the one before: nothing new there.
            if (k > 1 && std::equal(spannen, spannen + 6, vorigeSpannen)) continue;
            std::copy(spannen, spannen + 6, vorigeSpannen);
            std::size_t nDiese = 0;
            for (auto x = spannen[0]; x <= spannen[1]; ++x)
                for (auto y = spannen[2]; y <= spannen[3]; ++y)
                    for (auto z = spannen[4]; z <= spannen[5]; ++z) {
                        const auto key = packe(x, y, z);
                        diese[nDiese++] = key;
                        if (weit ? !weitGesehen.insert(key).second
                                 : std::find(vorige, vorige + nVorige, key) != vorige + nVorige)
                            continue;
                        neue.push_back(key);
                        __builtin_prefetch(&gitter[streue(key)]);
                    }
            std::copy(diese, diese + nDiese, vorige);
            nVorige = nDiese;
        }
        // Looked up only now, so that the misses of the cells' slots overlap.
        for (const auto key : neue)
            if (const auto* z = zelleFinden(key))
                kand.insert(kand.end(), ecken.begin() + static_cast<std::ptrdiff_t>(z->von()),
                            ecken.begin() + static_cast<std::ptrdiff_t>(z->bis()));
    };
    // An edge moving along one axis only (nearly every edge of upright boxes) meets a box of cells: the
    // samples move monotonically by less than a cell. Listed in another order than the samples meet
    // them, which matters only where two kept corners lie equally far along the edge.
    const auto kastenKandidaten = [&](const P& a, const P& b, std::vector<P>& kand,
                                      std::vector<std::uint64_t>& neue) {
        const P d = minus(b, a);
        if ((d.x != 0) + (d.y != 0) + (d.z != 0) != 1 || !nah(a) || !nah(b)) return false;
        // The last sample as the sampling computes it.
        const P e = plus(a, mal(d, 1.0));
        const auto spanne = [&](double von, double bis) {
            return std::array<std::int64_t, 2>{zellIndex(std::min(von, bis) - rand),
                                               zellIndex(std::max(von, bis) + rand)};
        };
        const auto xs = spanne(a.x, d.x != 0 ? e.x : a.x), ys = spanne(a.y, d.y != 0 ? e.y : a.y),
                   zs = spanne(a.z, d.z != 0 ? e.z : a.z);
        kand.clear();
        neue.clear();
        for (auto x = xs[0]; x <= xs[1]; ++x)
            for (auto y = ys[0]; y <= ys[1]; ++y)
                for (auto z = zs[0]; z <= zs[1]; ++z) {
                    const auto key = packe(x, y, z);
                    neue.push_back(key);
                    __builtin_prefetch(&gitter[streue(key)]);
                }
        for (const auto key : neue)
            if (const auto* z = zelleFinden(key))
                kand.insert(kand.end(), ecken.begin() + static_cast<std::ptrdiff_t>(z->von()),
                            ecken.begin() + static_cast<std::ptrdiff_t>(z->bis()));
        return true;
    };
    // The grid is read only from here on: every polygon is one item of the worker threads.
    std::vector<StueckLauf> aus(unionLaeufe(polygone.size()));
    unionInLaeufen(polygone.size(), [&](std::size_t von, std::size_t bis) {
        std::vector<P> kand;
        std::unordered_set<std::uint64_t> weitGesehen;
        std::vector<std::uint64_t> neue;
        std::vector<std::pair<double, P>> behalten;
        auto& lauf = aus[von / unionLauf];
        auto& neu = lauf.ecken;
        lauf.anfang.reserve(bis - von + 1);
        const auto gemacht = [&] {
            if (neu.size() >= std::numeric_limits<std::uint32_t>::max())
                throw std::length_error("wall union beyond 2^32 corners in a run of pieces");
            lauf.anfang.push_back(static_cast<std::uint32_t>(neu.size()));
        };
        for (std::size_t pi = von; pi < bis; ++pi) {
            const auto& poly = polygone[pi];
            if (poly.size() < 3) {
                neu.insert(neu.end(), poly.begin(), poly.end());
                gemacht();
                continue;
            }
            const std::size_t n = poly.size();
            for (std::size_t i = 0; i < n; ++i) {
                const P& a = poly[i];
                const P& b = poly[(i + 1) % n];
                neu.push_back(a);
                const P ab = minus(b, a);
                const double l2 = quadrat(ab);
                // A non-finite length would sample without end; such an edge gets nothing.
                if (!(l2 > 4e-4) || !std::isfinite(l2)) continue;
                const auto behalte = [&] {
                    behalten.clear();
                    for (const auto& c : kand) {
                        const P ac = minus(c, a);
                        const double t = skalar(ac, ab) / l2;
                        if (t > 0 && t < 1 && quadrat(minus(ac, mal(ab, t))) < 1e-4 && quadrat(ac) > 1e-4 &&
                            quadrat(minus(c, b)) > 1e-4)
                            behalten.push_back({t, c});
                    }
                    std::stable_sort(behalten.begin(), behalten.end(),
                                     [](const auto& x, const auto& y) { return x.first < y.first; });
                };
                if (std::sqrt(l2) / schritt > static_cast<double>(ecken.size())) {
                    // An edge longer than the corners are many: walking its cells would take time
                    // and room in its length, so every corner is a candidate, in the cells' order.
                    kand.assign(ecken.begin(), ecken.end());
                    behalte();
                } else if (kastenKandidaten(a, b, kand, neue)) {
                    behalte();
                    // Equally far along, the order the samples met the corners in decides.
                    if (std::adjacent_find(behalten.begin(), behalten.end(),
                                           [](const auto& x, const auto& y) { return x.first == y.first; }) !=
                        behalten.end()) {
                        kandidaten(a, b, kand, weitGesehen, neue);
                        behalte();
                    }
                } else {
                    kandidaten(a, b, kand, weitGesehen, neue);
                    behalte();
                }
                for (const auto& [t, c] : behalten) {
                    if (!gleicheEcke(neu.back(), c)) neu.push_back(c);
                }
            }
            gemacht();
        }
        // Told once per run: a count shared by neighbouring runs, taken per polygon, costs more
        // than the polygon's own work.
        fertig(von, bis);
        // The doubling's spare room would be a third of all conformed corners.
        neu.shrink_to_fit();
    });
    return aus;
}

// Snapping for the corners of conformed pieces. Corners closer than the margin are one corner to the
// conforming (none is put on an edge beside the other), but snapped one by one, twins on either side
// of a border between weld cells would part: boxes placed through turned transforms are exact only to
// a few thousandths of a millimetre. Near such borders each group of twins takes the weld cell of its
// first corner in polygon order; elsewhere a twin lies in its corner's own cell anyway.
class ZwillingsRaster {
public:
    explicit ZwillingsRaster(const std::vector<StueckLauf>& laeufe) {
        // The corners near borders, each once, in polygon order.
        auto nahe = gesammeltInLaeufen<P>(laeufe.size(), [&](std::size_t von, std::size_t bis, auto& aus) {
            for (std::size_t i = von; i < bis; ++i)
                for (const auto& p : laeufe[i].ecken)
                    if (nahAnZellGrenze(p) && CADMeshRaster::rasterZelle(p)) aus.push_back(p);
        });
        if (nahe.empty()) return;
        {
            const auto schluessel = [&](std::size_t i) { return genau(nahe[i]); };
            const auto erste =
                ersteGleiche(Berechnet<decltype(schluessel)>{nahe.size(), schluessel}, ZellHash{});
            std::size_t behalten = 0;
            for (std::size_t i = 0; i < nahe.size(); ++i)
                if (erste[i] == i) nahe[behalten++] = nahe[i];
            nahe.resize(behalten);
        }
        const std::size_t n = nahe.size();
        std::vector<Zelle> zellen(n);
        // The corners by weld cell, each cell's in polygon order.
        std::vector<std::pair<Zelle, std::uint32_t>> geordnet(n);
        unionInLaeufen(n, [&](std::size_t von, std::size_t bis) {
            for (std::size_t i = von; i < bis; ++i) {
                zellen[i] = *CADMeshRaster::rasterZelle(nahe[i]);
                geordnet[i] = {zellen[i], static_cast<std::uint32_t>(i)};
            }
        });
        stabilSortiert(geordnet, [](const auto& x, const auto& y) { return x.first < y.first; });
        // Every pair of twins, the earlier corner first, looked up side by side.
        const auto paare = gesammeltInLaeufen<std::pair<std::uint32_t, std::uint32_t>>(
            n, [&](std::size_t von, std::size_t bis, auto& aus) {
                for (std::size_t i = von; i < bis; ++i) {
                    const P& p = nahe[i];
                    Zelle nachbarn[8];
                    std::size_t m = 0;
                    for (int k = 0; k < 8; ++k) {
                        const P q{p.x + ((k & 4) ? rand : -rand), p.y + ((k & 2) ? rand : -rand),
                                  p.z + ((k & 1) ? rand : -rand)};
                        const auto z = CADMeshRaster::rasterZelle(q);
                        if (!z || std::find(nachbarn, nachbarn + m, *z) != nachbarn + m) continue;
                        nachbarn[m++] = *z;
                    }
                    for (std::size_t k = 0; k < m; ++k) {
                        auto e = std::lower_bound(geordnet.begin(), geordnet.end(), nachbarn[k],
                                                  [](const auto& x, const Zelle& z) { return x.first < z; });
                        for (; e != geordnet.end() && e->first == nachbarn[k]; ++e) {
                            const std::uint32_t j = e->second;
                            if (j < i && quadrat(minus(p, nahe[j])) <= 1e-4)
                                aus.push_back({j, static_cast<std::uint32_t>(i)});
                        }
                    }
                }
            });
        // Each group's first corner is its root; only corners outside their root's cell are looked up.
        std::vector<std::uint32_t> wurzel(n);
        std::iota(wurzel.begin(), wurzel.end(), std::uint32_t{0});
        const auto finde = [&](std::uint32_t k) {
            while (wurzel[k] != k)
                k = wurzel[k] = wurzel[wurzel[k]];
            return k;
        };
        for (const auto& [j, i] : paare) {
            const std::uint32_t a = finde(j), b = finde(i);
            wurzel[std::max(a, b)] = std::min(a, b);
        }
        for (const auto& [j, i] : paare)
            for (const std::uint32_t k : {j, i}) {
                const std::uint32_t r = finde(k);
                if (zellen[r] != zellen[k]) punkt_.emplace(genau(nahe[k]), eingerastet(nahe[r]));
            }
    }
    P operator()(const P& p) const {
        if (!punkt_.empty() && nahAnZellGrenze(p))
            if (const auto it = punkt_.find(genau(p)); it != punkt_.end()) return it->second;
        return eingerastet(p);
    }

private:
    std::unordered_map<Zelle, P, ZellHash> punkt_; // the corners whose group's root lies in another cell
};

} // namespace

std::vector<std::vector<CADPoint3D>> konformiere(const std::vector<std::vector<CADPoint3D>>& polygone) {
    std::vector<std::vector<P>> aus;
    aus.reserve(polygone.size());
    for (const auto& lauf : konformiert(polygone, [](std::size_t, std::size_t) {}))
        for (std::size_t j = 0; j + 1 < lauf.anfang.size(); ++j) {
            const auto s = lauf.stueck(j);
            aus.emplace_back(s.begin(), s.end());
        }
    return aus;
}

namespace {

using EckNummern = std::array<std::uint32_t, 3>;

// trianguliereKonvex by corner numbers into the polygon, appended to `aus`: the union keeps its corners
// in one list per run of pieces and its triangles as numbers into it.
void trianguliereKonvexNummern(std::span<const P> polygon, const P& normale, std::uint32_t versatz,
                               EckNummern* aus, std::size_t& anzahl) {
    const double nl2 = quadrat(normale);
    if (polygon.size() < 3 || !(nl2 > 0)) return;
    const P n = mal(normale, 1 / std::sqrt(nl2));
    std::vector<std::uint32_t> nummer(polygon.size());
    std::iota(nummer.begin(), nummer.end(), std::uint32_t{0});
    // Each corner's weld cell beside it, made once: every ear tried compares it with every corner.
    std::vector<std::optional<Zelle>> zellen(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i)
        zellen[i] = CADMeshRaster::rasterZelle(polygon[i]);
    const auto ecke = [&](std::size_t j) -> const P& { return polygon[nummer[j]]; };
    const auto gleich = [&](std::size_t j, std::size_t k) {
        if (zellen[j] && zellen[k]) return *zellen[j] == *zellen[k];
        return ecke(j) == ecke(k);
    };
    const auto dreh = [&](const P& a, const P& b, const P& c) {
        return skalar(kreuz(minus(b, a), minus(c, b)), n);
    };
    const auto echteEcke = [&](std::size_t i) {
        const std::size_t m = nummer.size();
        const std::size_t vi = (i + m - 1) % m, ni = (i + 1) % m;
        const P& prev = ecke(vi);
        const P& cur = ecke(i);
        const P& next = ecke(ni);
        if (!(dreh(prev, cur, next) > 1e-7)) return false;
        const P D = minus(next, prev);
        const double d2 = quadrat(D);
        for (std::size_t j = 0; j < m; ++j) {
            if (j == i) continue;
            if (gleich(j, vi) || gleich(j, ni)) continue;
            const P e = minus(ecke(j), prev);
            const double t = skalar(e, D) / d2;
            if (t > 0 && t < 1 && quadrat(minus(e, mal(D, t))) < 1e-4) return false;
        }
        return true;
    };
    const auto nimm = [&](std::size_t a, std::size_t b, std::size_t c) {
        aus[anzahl++] = {versatz + nummer[a], versatz + nummer[b], versatz + nummer[c]};
    };
    while (nummer.size() > 3) {
        std::optional<std::size_t> ohr;
        for (std::size_t i = 0; i < nummer.size(); ++i) {
            if (echteEcke(i)) {
                ohr = i;
                break;
            }
        }
        if (!ohr) return;
        const std::size_t m = nummer.size(), i = *ohr;
        nimm((i + m - 1) % m, i, (i + 1) % m);
        nummer.erase(nummer.begin() + static_cast<std::ptrdiff_t>(i));
        zellen.erase(zellen.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (skalar(kreuz(minus(ecke(1), ecke(0)), minus(ecke(2), ecke(0))), n) > 1e-7) nimm(0, 1, 2);
}

} // namespace

std::vector<std::tuple<CADPoint3D, CADPoint3D, CADPoint3D>>
trianguliereKonvex(const std::vector<CADPoint3D>& polygon, const CADPoint3D& normale) {
    std::vector<EckNummern> nummern(polygon.size() < 3 ? 0 : polygon.size() - 2);
    std::size_t anzahl = 0;
    trianguliereKonvexNummern(polygon, normale, 0, nummern.data(), anzahl);
    std::vector<std::tuple<P, P, P>> aus;
    aus.reserve(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i)
        aus.emplace_back(polygon[nummern[i][0]], polygon[nummern[i][1]], polygon[nummern[i][2]]);
    return aus;
}

std::vector<std::vector<Dreieck>> verschmolzen(const std::vector<Kasten>& eingabe) {
    const auto flach = verschmolzenFlach(eingabe);
    std::vector<std::vector<Dreieck>> aus(flach.anzahl());
    for (std::size_t f = 0; f < flach.anzahl(); ++f) {
        aus[f].reserve(flach.flaeche(f).size());
        for (const auto& t : flach.flaeche(f))
            aus[f].push_back(flach.dreieck(t));
    }
    return aus;
}

Flaechen verschmolzenFlach(const std::vector<Kasten>& eingabe) {
    return verschmolzenFlach(std::vector<Kasten>(eingabe));
}

Flaechen verschmolzenFlach(std::vector<Kasten>&& kaesten) {
    std::erase_if(kaesten, [](const Kasten& k) { return !brauchbar(k); });
    ohneDoppelte(kaesten);
    if (kaesten.empty()) return {};
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten)
        welt.push_back(weltSchranken(k));
    std::optional<PlanRaster> raster(std::in_place, welt);
    std::vector<Achsenlage> lagen;
    lagen.reserve(kaesten.size());
    for (const auto& k : kaesten)
        lagen.push_back(achsenlage(k));

    // Each box's faces are cut on their own; the pieces of all boxes then follow in box order.
    // Each run of boxes keeps its pieces' corners in one list, beside their normals and sources: a list
    // per piece would scatter millions of small blocks through the heap, and the pages between them
    // would stay resident long after they are freed.
    struct SchnittLauf {
        StueckLauf stuecke;
        std::vector<P> normalen;
        std::vector<int> quellen;
    };
    std::vector<SchnittLauf> jeLauf(unionLaeufe(kaesten.size()));
    unionInLaeufen(kaesten.size(), [&](std::size_t von, std::size_t bis) {
        auto& lauf = jeLauf[von / unionLauf];
        std::vector<int> kandidaten;
        Schnittpuffer puffer;
        std::vector<Teil> aktuell, teile;
        std::vector<Schranken> grenzen; // of each piece
        for (std::size_t mi = von; mi < bis; ++mi) {
            const Kasten& M = kaesten[mi];
            for (const auto& F : flaechen(M)) {
                const P n = newell(F);
                const Schranken fs = polygonSchranken(F);
                puffer.punkte.assign(F.begin(), F.end());
                aktuell.assign(1, Teil{0, static_cast<std::uint32_t>(F.size()), 0});
                grenzen.assign(1, fs);
                raster->kandidaten(fs, kandidaten);
                for (const int ri : kandidaten) {
                    if (static_cast<std::size_t>(ri) == mi) continue;
                    const Kasten& R = kaesten[ri];
                    if (!treffen(fs, welt[ri])) continue;
                    const bool spaeter = mi < static_cast<std::size_t>(ri);
                    if (ebenenSchneidenNicht(F, R)) {
                        // A face inside another box (walls side by side) leaves nothing.
                        if (bedeckt(F, n, R, welt[ri], spaeter)) {
                            aktuell.clear();
                            break;
                        }
                        continue;
                    }
                    const Achsenlage& lage = lagen[static_cast<std::size_t>(ri)];
                    // A box's planes cut few of the pieces: those are replaced where they stand. A piece
                    // inside the box is dropped now rather than cut by every box after it: densely
                    // overlapping walls would cut each face into as many pieces as it has neighbours.
                    for (std::size_t k = 0; k < aktuell.size();) {
                        const auto stelle = static_cast<std::ptrdiff_t>(k);
                        if (lage.gilt ? ebenenSchneidenNicht(grenzen[k], R, lage)
                                      : ebenenSchneidenNicht(puffer.ecken(aktuell[k]), R)) {
                            if (bedeckt(puffer.ecken(aktuell[k]), n, R, welt[ri], spaeter)) {
                                aktuell.erase(aktuell.begin() + stelle);
                                grenzen.erase(grenzen.begin() + stelle);
                            } else {
                                ++k;
                            }
                            continue;
                        }
                        teile.clear();
                        zerschneide(puffer, aktuell[k], R, &lage, &grenzen[k], teile);
                        std::erase_if(teile, [&](const Teil& t) {
                            return bedeckt(puffer.ecken(t), n, R, welt[ri], spaeter);
                        });
                        aktuell.erase(aktuell.begin() + stelle);
                        grenzen.erase(grenzen.begin() + stelle);
                        aktuell.insert(aktuell.begin() + stelle, teile.begin(), teile.end());
                        grenzen.insert(grenzen.begin() + stelle, teile.size(), Schranken{});
                        for (std::size_t t = 0; t < teile.size(); ++t)
                            grenzen[k + t] = polygonSchranken(puffer.ecken(teile[t]));
                        k += teile.size();
                    }
                    puffer.verdichte(aktuell);
                }
                for (const Teil& t : aktuell) {
                    const auto piece = puffer.ecken(t);
                    if (piece.size() < 3 || !(flaecheVon(piece) > kleinsteFlaeche)) continue;
                    P mittelpunkt{};
                    for (const auto& p : piece)
                        mittelpunkt = plus(mittelpunkt, p);
                    mittelpunkt = mal(mittelpunkt, 1.0 / static_cast<double>(piece.size()));
                    const P q = plus(mittelpunkt, mal(n, pruefVersatz));
                    // A face shared in one plane facing the same way stays on the first of its boxes
                    // only, so wall tops and duplicated walls stay closed.
                    bool drinnen = false;
                    raster->kandidaten({q, q}, kandidaten);
                    for (const int m : kandidaten) {
                        const auto mu = static_cast<std::size_t>(m);
                        if (mu == mi || !innen(q, kaesten[mu], welt[mu])) continue;
                        if (mi < mu && gleichgerichtetAufFlaeche(mittelpunkt, n, kaesten[mu])) continue;
                        drinnen = true;
                        break;
                    }
                    if (drinnen) continue;
                    auto& ecken = lauf.stuecke.ecken;
                    ecken.insert(ecken.end(), piece.begin(), piece.end());
                    if (ecken.size() >= std::numeric_limits<std::uint32_t>::max())
                        throw std::length_error("wall union beyond 2^32 corners in a run of pieces");
                    lauf.stuecke.anfang.push_back(static_cast<std::uint32_t>(ecken.size()));
                    lauf.normalen.push_back(n);
                    lauf.quellen.push_back(M.quelle);
                }
            }
        }
        lauf.stuecke.ecken.shrink_to_fit();
    });
    // The boxes are done with: the rest works on the pieces.
    raster.reset();
    freigeben(lagen);
    freigeben(welt);
    // The cut's many short-lived pieces leave free pages in the worker threads' heaps; a big union
    // hands them back before its pieces are conformed, which takes as much again.
    if (kaesten.size() >= grosseUnion / 8) platform::MemoryRelease::returnFreedHeap();
    freigeben(kaesten);
    // The pieces of all boxes in box order. Normals and sources go to lists of their own, as they are
    // all that is kept of a piece once it is triangulated.
    std::vector<std::size_t> stueckAnfang(jeLauf.size() + 1, 0);
    for (std::size_t r = 0; r < jeLauf.size(); ++r)
        stueckAnfang[r + 1] = stueckAnfang[r] + jeLauf[r].normalen.size();
    const std::size_t stueckZahl = stueckAnfang.back();
    if (stueckZahl >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("wall union beyond 2^32 pieces");
    std::vector<P> normalen(stueckZahl);
    std::vector<int> quellen(stueckZahl);
    std::vector<std::uint32_t> laufVon(stueckZahl); // each piece's run of boxes
    // The counts of each run's pieces not yet conformed: the last one gives the run's corners back.
    std::vector<std::atomic<std::uint32_t>> offen(jeLauf.size());
    unionInLaeufen(jeLauf.size(), [&](std::size_t von, std::size_t bis) {
        for (std::size_t r = von; r < bis; ++r) {
            auto& lauf = jeLauf[r];
            std::copy(lauf.normalen.begin(), lauf.normalen.end(),
                      normalen.begin() + static_cast<std::ptrdiff_t>(stueckAnfang[r]));
            std::copy(lauf.quellen.begin(), lauf.quellen.end(),
                      quellen.begin() + static_cast<std::ptrdiff_t>(stueckAnfang[r]));
            std::fill(laufVon.begin() + static_cast<std::ptrdiff_t>(stueckAnfang[r]),
                      laufVon.begin() + static_cast<std::ptrdiff_t>(stueckAnfang[r + 1]),
                      static_cast<std::uint32_t>(r));
            offen[r].store(static_cast<std::uint32_t>(lauf.normalen.size()), std::memory_order_relaxed);
            freigeben(lauf.normalen);
            freigeben(lauf.quellen);
        }
    });
    struct Geschnitten {
        const std::vector<SchnittLauf>& laeufe;
        const std::vector<std::uint32_t>& laufVon;
        const std::vector<std::size_t>& anfang;
        std::size_t size() const { return laufVon.size(); }
        std::span<const P> operator[](std::size_t i) const {
            const std::uint32_t r = laufVon[i];
            return laeufe[r].stuecke.stueck(i - anfang[r]);
        }
    };
    auto konform = konformiert(Geschnitten{jeLauf, laufVon, stueckAnfang}, [&](std::size_t von,
                                                                               std::size_t bis) {
        for (std::size_t i = von; i < bis;) {
            const std::uint32_t r = laufVon[i];
            std::size_t j = i + 1;
            while (j < bis && laufVon[j] == r)
                ++j;
            if (offen[r].fetch_sub(static_cast<std::uint32_t>(j - i), std::memory_order_acq_rel) == j - i) {
                freigeben(jeLauf[r].stuecke.ecken);
                freigeben(jeLauf[r].stuecke.anfang);
            }
            i = j;
        }
    });
    freigeben(jeLauf);
    freigeben(laufVon);
    freigeben(offen);
    freigeben(stueckAnfang);
    const auto stueckIn = [&](std::size_t i) { return konform[i / unionLauf].stueck(i % unionLauf); };

    // Conformed and triangulated before they are snapped: a corner of a wall that does not run along
    // the plan's axes leaves the line of the edge it lies on by up to half a grid step when snapped,
    // far beyond the margin that finds it there, and the snapped polygon need not be convex. The
    // triangles' corners are snapped instead; a triangle two of whose corners share a weld cell has
    // no area left, and its two other edges run against each other, so dropping it keeps the
    // surface closed. A triangle is its corners' numbers in its run's list, and those corners are
    // snapped in place once the run's pieces are triangulated.
    const ZwillingsRaster einrasten(konform);
    // Each piece's triangles from anfang[i] on: first as many places as it can have, then packed.
    std::vector<std::size_t> anfang(stueckZahl + 1, 0);
    for (std::size_t i = 0; i < stueckZahl; ++i)
        anfang[i + 1] = anfang[i] + std::max<std::size_t>(stueckIn(i).size(), 2) - 2;
    Feld<EckNummern> dreiecke(anfang.back());
    std::vector<std::size_t> zahl(stueckZahl, 0);
    unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
        auto& lauf = konform[von / unionLauf];
        for (std::size_t i = von; i < bis; ++i)
            trianguliereKonvexNummern(stueckIn(i), normalen[i], lauf.anfang[i - von],
                                      dreiecke.data() + anfang[i], zahl[i]);
        for (auto& p : lauf.ecken)
            p = einrasten(p);
        for (std::size_t i = von; i < bis; ++i) {
            std::size_t behalten = 0;
            for (std::size_t t = anfang[i]; t < anfang[i] + zahl[i]; ++t) {
                const auto& [a, b, c] = dreiecke[t];
                if (!gleicheEcke(lauf.ecken[a], lauf.ecken[b]) &&
                    !gleicheEcke(lauf.ecken[b], lauf.ecken[c]) && !gleicheEcke(lauf.ecken[c], lauf.ecken[a]))
                    dreiecke[anfang[i] + behalten++] = dreiecke[t];
            }
            zahl[i] = behalten;
        }
    });
    for (std::size_t i = 0, ende = 0; i < stueckZahl; ++i) {
        std::copy(dreiecke.begin() + static_cast<std::ptrdiff_t>(anfang[i]),
                  dreiecke.begin() + static_cast<std::ptrdiff_t>(anfang[i] + zahl[i]),
                  dreiecke.begin() + static_cast<std::ptrdiff_t>(ende));
        anfang[i] = ende;
        ende += zahl[i];
        if (i + 1 == stueckZahl) anfang[i + 1] = ende;
    }
    freigeben(zahl);
    dreiecke.resize(anfang.back());
    dreiecke.shrink_to_fit();
    // The conforming's and the ear clipping's short-lived lists leave free pages in the worker
    // threads' heaps; a big union hands them back before the triangles are compared.
    if (stueckZahl >= grosseUnion / 4) platform::MemoryRelease::returnFreedHeap();
    const auto ecken = [&](std::size_t i, const EckNummern& t) {
        const auto& e = konform[i / unionLauf].ecken;
        return std::array<const P*, 3>{&e[t[0]], &e[t[1]], &e[t[2]]};
    };
    // A triangle met again (same corners, same facing) stays only where it came first.
    const auto zelle = [](const P& p) { return CADMeshRaster::rasterZelle(p).value_or(Zelle{}); };
    // The runs' snapped corners by weld cell: each corner's number is that of the first corner of its
    // cell, over all runs in order. Triangles and their corners are then compared by these numbers,
    // which are equal exactly where the cells are: a run's corner serves about one and a half triangle
    // corners, and is read straight from its run's list.
    using Index = std::uint32_t;
    std::vector<std::size_t> laufAnfang(konform.size() + 1, 0);
    for (std::size_t r = 0; r < konform.size(); ++r)
        laufAnfang[r + 1] = laufAnfang[r] + konform[r].ecken.size();
    std::optional<Feld<Index>> zellNummer;
    if (const std::size_t laufEcken = laufAnfang.back(); laufEcken < std::numeric_limits<Index>::max()) {
        // The run of every 1024th corner, so that any corner's run is a few steps from it.
        constexpr unsigned blockBits = 10;
        std::vector<std::uint32_t> blockLauf((laufEcken >> blockBits) + 1);
        for (std::size_t b = 0, r = 0; b < blockLauf.size(); ++b) {
            while (r + 1 < konform.size() && laufAnfang[r + 1] <= (b << blockBits))
                ++r;
            blockLauf[b] = static_cast<std::uint32_t>(r);
        }
        const auto laufZelle = [&](std::size_t c) {
            std::size_t r = blockLauf[c >> blockBits];
            while (laufAnfang[r + 1] <= c)
                ++r;
            return zelle(konform[r].ecken[c - laufAnfang[r]]);
        };
        zellNummer = ersteGleicheMit<GleichEintrag<Index>, Index>(
            Berechnet<decltype(laufZelle)>{laufEcken, laufZelle}, ZellHash{});
    }
    std::vector<std::size_t> platz(stueckZahl + 1, 0);
    {
        const auto stueckVon = stueckJeDreieck(anfang);
        const auto behalte = [&](const auto& ersterDreieck) {
            // The kept triangles: numbered in piece order, each piece's from platz[i] on.
            std::size_t behalten = 0;
            for (std::size_t i = 0; i < stueckZahl; ++i) {
                for (std::size_t t = anfang[i]; t < anfang[i + 1]; ++t)
                    if (ersterDreieck[t] == t) dreiecke[behalten++] = dreiecke[t];
                platz[i + 1] = behalten;
            }
        };
        const auto vergleiche = [&](const auto& schluessel, auto hash) {
            const Berechnet<std::remove_cvref_t<decltype(schluessel)>> schluessel_{stueckVon.size(),
                                                                                   schluessel};
            if (stueckVon.size() < std::numeric_limits<std::uint32_t>::max())
                behalte(ersteGleicheMit<GleichEintrag<std::uint32_t>, std::uint32_t>(schluessel_, hash));
            else
                behalte(ersteGleiche(schluessel_, hash));
        };
        if (zellNummer) {
            vergleiche(
                [&](std::size_t t) {
                    const std::size_t i = stueckVon[t], basis = laufAnfang[i / unionLauf];
                    const P& n = normalen[i];
                    const auto& d = dreiecke[t];
                    std::array<Index, 3> z{(*zellNummer)[basis + d[0]], (*zellNummer)[basis + d[1]],
                                           (*zellNummer)[basis + d[2]]};
                    std::sort(z.begin(), z.end());
                    return NummernSchluessel{
                        z, {gerundet(n.x * 1000), gerundet(n.y * 1000), gerundet(n.z * 1000)}};
                },
                NummernHash{});
        } else {
            vergleiche(
                [&](std::size_t t) {
                    const std::size_t i = stueckVon[t];
                    const P& n = normalen[i];
                    const auto e = ecken(i, dreiecke[t]);
                    std::array<Zelle, 3> z{zelle(*e[0]), zelle(*e[1]), zelle(*e[2])};
                    std::sort(z.begin(), z.end());
                    return DreiecksSchluessel{
                        z[0], z[1], z[2], gerundet(n.x * 1000), gerundet(n.y * 1000), gerundet(n.z * 1000)};
                },
                DreiecksHash{});
        }
    }
    freigeben(anfang);
    const std::size_t anzahl = platz.back();
    dreiecke.resize(anzahl);
    // The comparison's tables, freed by now, stay resident in the worker threads' heaps; a big union
    // hands those pages back before the corners are numbered.
    if (anzahl >= grosseUnion) platform::MemoryRelease::returnFreedHeap();

    // The corner table: the first corner of each weld cell; every triangle's corners become their
    // numbers there, as 32-bit numbers. The first corners are numbered in order side by side, then
    // every later corner takes its first corner's number, and the runs' corner lists go back run by
    // run as they are done with. Corners of one weld cell snap to one point; one that did not would
    // keep an entry of its own.
    if (3 * anzahl >= std::numeric_limits<Index>::max())
        throw std::length_error("wall union beyond 2^32 corners");
    Flaechen aus;
    Feld<Index> ecke;
    if (zellNummer) {
        // Each triangle corner takes the first triangle corner whose run corner has its cell's number.
        ecke.resize(3 * anzahl);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            const std::size_t basis = laufAnfang[von / unionLauf];
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k)
                ecke[k] = (*zellNummer)[basis + dreiecke[k / 3][k % 3]];
        });
        // From here on by a cell's number: the first triangle corner that names it.
        auto& ersteDreiecksEcke = *zellNummer;
        unionInLaeufen(ersteDreiecksEcke.size(), [&](std::size_t von, std::size_t bis) {
            std::fill(ersteDreiecksEcke.begin() + static_cast<std::ptrdiff_t>(von),
                      ersteDreiecksEcke.begin() + static_cast<std::ptrdiff_t>(bis),
                      std::numeric_limits<Index>::max());
        });
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k) {
                std::atomic_ref<Index> e(ersteDreiecksEcke[ecke[k]]);
                Index bisher = e.load(std::memory_order_relaxed);
                while (k < bisher &&
                       !e.compare_exchange_weak(bisher, static_cast<Index>(k), std::memory_order_relaxed)) {
                }
            }
        });
        unionInLaeufen(3 * anzahl, [&](std::size_t von, std::size_t bis) {
            for (std::size_t k = von; k < bis; ++k)
                ecke[k] = ersteDreiecksEcke[ecke[k]];
        });
        zellNummer.reset();
    } else {
        const auto stueckVon = stueckJeDreieck(platz);
        const auto eckZelle = [&](std::size_t k) {
            const std::size_t t = k / 3, i = stueckVon[t];
            return zelle(*ecken(i, dreiecke[t])[k % 3]);
        };
        ecke = ersteGleicheMit<GleichEintrag<Index>, Index>(
            Berechnet<decltype(eckZelle)>{3 * anzahl, eckZelle}, ZellHash{});
    }
    freigeben(laufAnfang);
    {
        const auto punkt = [&](std::size_t i, std::size_t k) -> const P& {
            return *ecken(i, dreiecke[k / 3])[k % 3];
        };
        std::vector<std::size_t> erstePlatz(unionLaeufe(stueckZahl) + 1, 0);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            std::size_t n = 0;
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k)
                n += ecke[k] == k ? 1 : 0;
            erstePlatz[von / unionLauf + 1] = n;
        });
        std::partial_sum(erstePlatz.begin(), erstePlatz.end(), erstePlatz.begin());
        aus.ecken.resize(erstePlatz.back());
        Feld<std::uint8_t> erste(3 * anzahl);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            std::size_t nummer = erstePlatz[von / unionLauf];
            for (std::size_t i = von; i < bis; ++i)
                for (std::size_t k = 3 * platz[i]; k < 3 * platz[i + 1]; ++k) {
                    erste[k] = ecke[k] == k ? 1 : 0;
                    if (!erste[k]) continue;
                    aus.ecken[nummer] = punkt(i, k);
                    ecke[k] = static_cast<Index>(nummer++);
                }
        });
        // Only later corners change now, and only first ones are read.
        const auto abweichend = gesammeltInLaeufen<std::pair<std::size_t, P>>(
            stueckZahl, [&](std::size_t von, std::size_t bis, auto& eigene) {
                for (std::size_t i = von; i < bis; ++i) {
                    for (std::size_t k = 3 * platz[i]; k < 3 * platz[i + 1]; ++k) {
                        if (erste[k]) continue;
                        const Index nummer = ecke[ecke[k]];
                        ecke[k] = nummer;
                        if (genau(aus.ecken[nummer]) != genau(punkt(i, k)))
                            eigene.push_back({k, punkt(i, k)});
                    }
                }
                // Given back here, side by side: the list's destructor would free them one by one.
                freigeben(konform[von / unionLauf].ecken);
                freigeben(konform[von / unionLauf].anfang);
            });
        for (const auto& [k, p] : abweichend) {
            ecke[k] = static_cast<Index>(aus.ecken.size());
            aus.ecken.push_back(p);
        }
    }
    freigeben(konform);
    freigeben(dreiecke);
    // The triangles' corner lists, freed by now, stay resident in the worker threads' heaps; a big
    // union hands those pages back before the surfaces are traced.
    if (anzahl >= grosseUnion) platform::MemoryRelease::returnFreedHeap();

    // Surfaces: triangles linked by shared corners; the surfaces follow their first triangles.
    Feld<Index> ort(anzahl);
    {
        Feld<Index> eltern(aus.ecken.size());
        std::iota(eltern.begin(), eltern.end(), Index{0});
        const auto finde = [&](Index k) {
            Index r = k;
            while (eltern[r] != r)
                r = eltern[r];
            while (eltern[k] != r) {
                const Index weiter = eltern[k];
                eltern[k] = r;
                k = weiter;
            }
            return r;
        };
        for (std::size_t i = 0; i < anzahl; ++i) {
            const Index ra = finde(ecke[3 * i]), rb = finde(ecke[3 * i + 1]), rc = finde(ecke[3 * i + 2]);
            const Index r = std::min({ra, rb, rc});
            eltern[ra] = r;
            eltern[rb] = r;
            eltern[rc] = r;
        }
        // Each triangle's root first: the links' list, no longer needed then, holds each root's
        // surface, so no third list of every corner is made.
        Feld<Index> flaecheVon(anzahl);
        for (std::size_t i = 0; i < anzahl; ++i)
            flaecheVon[i] = finde(ecke[3 * i]);
        constexpr Index keine = std::numeric_limits<Index>::max();
        auto& flaecheDerWurzel = eltern;
        std::fill(flaecheDerWurzel.begin(), flaecheDerWurzel.end(), keine);
        // Each triangle's surface and place in it.
        std::vector<std::size_t> groessen;
        for (std::size_t i = 0; i < anzahl; ++i) {
            Index& f = flaecheDerWurzel[flaecheVon[i]];
            if (f == keine) {
                f = static_cast<Index>(groessen.size());
                groessen.push_back(0);
            }
            flaecheVon[i] = f;
            ort[i] = static_cast<Index>(groessen[f]++);
        }
        aus.anfang.resize(groessen.size() + 1);
        for (std::size_t f = 0; f < groessen.size(); ++f)
            aus.anfang[f + 1] = aus.anfang[f] + groessen[f];
        for (std::size_t i = 0; i < anzahl; ++i)
            ort[i] += static_cast<Index>(aus.anfang[flaecheVon[i]]);
    }
    aus.dreiecke.resize(anzahl);
    unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i)
            for (std::size_t t = platz[i]; t < platz[i + 1]; ++t)
                aus.dreiecke[ort[t]] = {ecke[3 * t], ecke[3 * t + 1], ecke[3 * t + 2], static_cast<Index>(i)};
    });
    freigeben(ecke);
    freigeben(ort);
    aus.normalen = std::move(normalen);
    aus.quellen = std::move(quellen);
    return aus;
}

} // namespace kelvo::cad::CADWandUnion
