#include "KelvoCAD/mesh/CADWandUnion.hpp"

#include "KelvoCAD/mesh/CADMeshBau.hpp"
#include "KelvoCAD/mesh/CADMeshRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <set>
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

Schranken polygonSchranken(const std::vector<P>& poly) {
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

bool ebenenSchneidenNicht(const std::vector<P>& poly, const Kasten& k) {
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

std::vector<P> teil(const std::vector<P>& poly, const P& A, double Y, bool unten) {
    std::vector<P> aus;
    const std::size_t n = poly.size();
    aus.reserve(n + 2);
    for (std::size_t i = 0; i < n; ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        const double dp = skalar(p, A), dq = skalar(q, A);
        if (unten ? dp <= Y + rand : dp >= Y - rand) aus.push_back(p);
        if ((dp < Y - rand) != (dq < Y - rand) && std::abs(dp - Y) > rand && std::abs(dq - Y) > rand) {
            aus.push_back(plus(p, mal(minus(q, p), (Y - dp) / (dq - dp))));
        }
    }
    return aus;
}

std::vector<std::vector<P>> zerschneide(std::vector<std::vector<P>> stuecke, const Kasten& k) {
    for (const auto& [A, h] : achsen(k)) {
        for (const double s : {1.0, -1.0}) {
            const double Y = s * h + skalar(k.mitte, A);
            std::vector<std::vector<P>> neu;
            neu.reserve(stuecke.size() + 1);
            for (auto& piece : stuecke) {
                if (piece.size() < 3) continue;
                const double a = flaeche(piece);
                auto lo = teil(piece, A, Y, true);
                auto hi = teil(piece, A, Y, false);
                const double fl = flaeche(lo), fh = flaeche(hi);
                if (fl > kleinsteFlaeche) {
                    neu.push_back(std::move(lo));
                    if (fh > kleinsteFlaeche && std::abs(fh - a) > kleinsteFlaeche)
                        neu.push_back(std::move(hi));
                } else if (fh > kleinsteFlaeche) {
                    neu.push_back(std::move(hi));
                }
            }
            stuecke = std::move(neu);
        }
    }
    return stuecke;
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

// Boxes by plan cells, so a face meets only the boxes near it. Every query answers in input order,
// so the result is that of testing every box.
class PlanRaster {
public:
    explicit PlanRaster(const std::vector<Schranken>& welt) {
        for (std::size_t i = 0; i < welt.size(); ++i) {
            const auto [x0, y0] = zelle(welt[i].min);
            const auto [x1, y1] = zelle(welt[i].max);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
                gross_.push_back(static_cast<int>(i));
                continue;
            }
            for (auto x = x0; x <= x1; ++x)
                for (auto y = y0; y <= y1; ++y)
                    zellen_[schluessel(x, y)].push_back(static_cast<int>(i));
        }
    }
    const std::vector<int>& kandidaten(const Schranken& s) {
        ergebnis_ = gross_;
        const auto [x0, y0] = zelle(s.min);
        const auto [x1, y1] = zelle(s.max);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
            for (const auto& [k, liste] : zellen_)
                ergebnis_.insert(ergebnis_.end(), liste.begin(), liste.end());
        } else {
            for (auto x = x0; x <= x1; ++x)
                for (auto y = y0; y <= y1; ++y) {
                    const auto it = zellen_.find(schluessel(x, y));
                    if (it != zellen_.end())
                        ergebnis_.insert(ergebnis_.end(), it->second.begin(), it->second.end());
                }
        }
        std::sort(ergebnis_.begin(), ergebnis_.end());
        ergebnis_.erase(std::unique(ergebnis_.begin(), ergebnis_.end()), ergebnis_.end());
        return ergebnis_;
    }

private:
    static constexpr double groesse = 2000;
    static std::pair<std::int64_t, std::int64_t> zelle(const P& p) {
        return {static_cast<std::int64_t>(std::floor(p.x / groesse)),
                static_cast<std::int64_t>(std::floor(p.y / groesse))};
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }
    std::unordered_map<std::uint64_t, std::vector<int>> zellen_;
    std::vector<int> gross_;
    std::vector<int> ergebnis_;
};

struct Stueck {
    std::vector<P> punkte;
    P normale;
    int quelle = 0;
};

std::int64_t gerundet(double v) {
    return static_cast<std::int64_t>(std::round(v));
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

std::vector<std::array<int, 2>> ueberlappendePaare(const std::vector<Kasten>& kaesten, double toleranz) {
    std::set<std::array<int, 2>> paare;
    const auto pruefe = [&](std::size_t i, std::size_t k) {
        const Kasten& a = kaesten[i];
        const Kasten& b = kaesten[k];
        if (a.quelle != b.quelle && durchdringen(a, b, toleranz))
            paare.insert({std::min(a.quelle, b.quelle), std::max(a.quelle, b.quelle)});
    };
    const bool mitRaster = std::isfinite(toleranz) && kaesten.size() > 16 &&
                           std::all_of(kaesten.begin(), kaesten.end(), aufrechtUndRechtwinklig);
    if (!mitRaster) {
        for (std::size_t i = 0; i < kaesten.size(); ++i)
            for (std::size_t k = i + 1; k < kaesten.size(); ++k)
                pruefe(i, k);
        return {paare.begin(), paare.end()};
    }
    // Plan bounds grown by a negative tolerance's reach and far more than any rounding.
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten) {
        auto s = weltSchranken(k);
        const double m =
            std::max(0.0, -toleranz) + 1e-6 * (1 + std::abs(k.mitte.x) + std::abs(k.mitte.y) + k.hu + k.ht);
        s.min = minus(s.min, {m, m, 0});
        s.max = plus(s.max, {m, m, 0});
        welt.push_back(s);
    }
    PlanRaster raster(welt);
    for (std::size_t i = 0; i < kaesten.size(); ++i)
        for (const int k : raster.kandidaten(welt[i]))
            if (static_cast<std::size_t>(k) > i) pruefe(i, static_cast<std::size_t>(k));
    return {paare.begin(), paare.end()};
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
    if (polygon.size() < 3) return 0;
    P s{};
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        s = plus(s, kreuz(minus(polygon[i], polygon[0]), minus(polygon[i + 1], polygon[0])));
    return std::sqrt(quadrat(s)) / 2;
}

std::vector<CADPoint3D> entdoppeln(const std::vector<CADPoint3D>& polygon) {
    std::vector<P> aus;
    aus.reserve(polygon.size());
    for (const auto& p : polygon) {
        if (aus.empty() || !gleicheEcke(aus.back(), p)) aus.push_back(p);
    }
    while (aus.size() >= 2 && gleicheEcke(aus.front(), aus.back()))
        aus.pop_back();
    return aus;
}

std::vector<std::vector<CADPoint3D>> konformiere(const std::vector<std::vector<CADPoint3D>>& polygone) {
    constexpr double zellGroesse = 200, schritt = zellGroesse / 4;
    const auto zellIndex = [](double v) { return static_cast<std::int64_t>(std::floor(v / zellGroesse)); };
    const auto packe = [](std::int64_t cx, std::int64_t cy, std::int64_t cz) {
        constexpr std::int64_t versatz = 1 << 20;
        return (static_cast<std::uint64_t>(cx + versatz) << 42) |
               (static_cast<std::uint64_t>(cy + versatz) << 21) | static_cast<std::uint64_t>(cz + versatz);
    };
    std::unordered_map<std::uint64_t, std::vector<P>> gitter;
    std::unordered_set<Zelle, ZellHash> gesehen;
    for (const auto& poly : polygone) {
        for (const auto& p : poly) {
            const auto z = CADMeshRaster::rasterZelle(p);
            if (!z || !std::isfinite(p.x / zellGroesse) || !gesehen.insert(*z).second) continue;
            gitter[packe(zellIndex(p.x), zellIndex(p.y), zellIndex(p.z))].push_back(p);
        }
    }
    std::vector<P> kand;
    std::unordered_set<std::uint64_t> zellen;
    const auto kandidaten = [&](const P& a, const P& b) {
        kand.clear();
        zellen.clear();
        const double laenge = std::sqrt(quadrat(minus(b, a)));
        const auto schritte =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(laenge / schritt)));
        for (std::int64_t k = 0; k <= schritte; ++k) {
            const P s = plus(a, mal(minus(b, a), static_cast<double>(k) / static_cast<double>(schritte)));
            const std::int64_t xs[2] = {zellIndex(s.x - rand), zellIndex(s.x + rand)};
            const std::int64_t ys[2] = {zellIndex(s.y - rand), zellIndex(s.y + rand)};
            const std::int64_t zs[2] = {zellIndex(s.z - rand), zellIndex(s.z + rand)};
            for (auto x : xs)
                for (auto y : ys)
                    for (auto z : zs) {
                        const auto key = packe(x, y, z);
                        if (!zellen.insert(key).second) continue;
                        const auto it = gitter.find(key);
                        if (it != gitter.end()) kand.insert(kand.end(), it->second.begin(), it->second.end());
                    }
        }
    };
    std::vector<std::vector<P>> aus;
    aus.reserve(polygone.size());
    std::vector<std::pair<double, P>> behalten;
    for (const auto& poly : polygone) {
        if (poly.size() < 3) {
            aus.push_back(poly);
            continue;
        }
        std::vector<P> neu;
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            const P& a = poly[i];
            const P& b = poly[(i + 1) % n];
            neu.push_back(a);
            const P ab = minus(b, a);
            const double l2 = quadrat(ab);
            // A non-finite length would sample without end; such an edge gets nothing.
            if (!(l2 > 4e-4) || !std::isfinite(l2)) continue;
            kandidaten(a, b);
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
            for (const auto& [t, c] : behalten) {
                if (!gleicheEcke(neu.back(), c)) neu.push_back(c);
            }
        }
        aus.push_back(std::move(neu));
    }
    return aus;
}

std::vector<std::tuple<CADPoint3D, CADPoint3D, CADPoint3D>>
trianguliereKonvex(const std::vector<CADPoint3D>& polygon, const CADPoint3D& normale) {
    std::vector<std::tuple<P, P, P>> aus;
    const double nl2 = quadrat(normale);
    if (polygon.size() < 3 || !(nl2 > 0)) return aus;
    const P n = mal(normale, 1 / std::sqrt(nl2));
    std::vector<P> poly = polygon;
    const auto dreh = [&](const P& a, const P& b, const P& c) {
        return skalar(kreuz(minus(b, a), minus(c, b)), n);
    };
    const auto echteEcke = [&](std::size_t i) {
        const std::size_t m = poly.size();
        const P& prev = poly[(i + m - 1) % m];
        const P& cur = poly[i];
        const P& next = poly[(i + 1) % m];
        if (!(dreh(prev, cur, next) > 1e-7)) return false;
        const P D = minus(next, prev);
        const double d2 = quadrat(D);
        for (std::size_t j = 0; j < m; ++j) {
            if (j == i) continue;
            if (gleicheEcke(poly[j], prev) || gleicheEcke(poly[j], next)) continue;
            const P e = minus(poly[j], prev);
            const double t = skalar(e, D) / d2;
            if (t > 0 && t < 1 && quadrat(minus(e, mal(D, t))) < 1e-4) return false;
        }
        return true;
    };
    while (poly.size() > 3) {
        std::optional<std::size_t> ohr;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            if (echteEcke(i)) {
                ohr = i;
                break;
            }
        }
        if (!ohr) return aus;
        const std::size_t m = poly.size(), i = *ohr;
        aus.emplace_back(poly[(i + m - 1) % m], poly[i], poly[(i + 1) % m]);
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (skalar(kreuz(minus(poly[1], poly[0]), minus(poly[2], poly[0])), n) > 1e-7)
        aus.emplace_back(poly[0], poly[1], poly[2]);
    return aus;
}

std::vector<std::vector<Dreieck>> verschmolzen(const std::vector<Kasten>& eingabe) {
    std::vector<Kasten> kaesten;
    kaesten.reserve(eingabe.size());
    for (const auto& k : eingabe) {
        if (brauchbar(k)) kaesten.push_back(k);
    }
    if (kaesten.empty()) return {};
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten)
        welt.push_back(weltSchranken(k));
    PlanRaster raster(welt);

    std::vector<Stueck> stuecke;
    for (std::size_t mi = 0; mi < kaesten.size(); ++mi) {
        const Kasten& M = kaesten[mi];
        for (const auto& F : flaechen(M)) {
            const P n = newell(F);
            const Schranken fs = polygonSchranken(F);
            std::vector<std::vector<P>> aktuell{F};
            for (const int ri : raster.kandidaten(fs)) {
                if (static_cast<std::size_t>(ri) == mi) continue;
                const Kasten& R = kaesten[ri];
                if (!treffen(fs, welt[ri]) || ebenenSchneidenNicht(F, R)) continue;
                std::vector<std::vector<P>> neu;
                for (auto& piece : aktuell) {
                    if (ebenenSchneidenNicht(piece, R)) {
                        neu.push_back(std::move(piece));
                    } else {
                        for (auto& s : zerschneide({piece}, R))
                            neu.push_back(std::move(s));
                    }
                }
                aktuell = std::move(neu);
            }
            for (auto& piece : aktuell) {
                if (piece.size() < 3 || !(flaeche(piece) > kleinsteFlaeche)) continue;
                P mittelpunkt{};
                for (const auto& p : piece)
                    mittelpunkt = plus(mittelpunkt, p);
                mittelpunkt = mal(mittelpunkt, 1.0 / static_cast<double>(piece.size()));
                const P q = plus(mittelpunkt, mal(n, pruefVersatz));
                // A face shared in one plane facing the same way stays on the first of its boxes
                // only, so wall tops and duplicated walls stay closed.
                bool drinnen = false;
                for (const int m : raster.kandidaten({q, q})) {
                    const auto mu = static_cast<std::size_t>(m);
                    if (mu == mi || !innen(q, kaesten[mu], welt[mu])) continue;
                    if (mi < mu && gleichgerichtetAufFlaeche(mittelpunkt, n, kaesten[mu])) continue;
                    drinnen = true;
                    break;
                }
                if (!drinnen) stuecke.push_back({std::move(piece), n, M.quelle});
            }
        }
    }

    std::vector<std::vector<P>> polygone;
    polygone.reserve(stuecke.size());
    for (const auto& s : stuecke) {
        std::vector<P> gerastert;
        gerastert.reserve(s.punkte.size());
        for (const auto& p : s.punkte)
            gerastert.push_back(CADMeshRaster::schweissPunkt(p));
        polygone.push_back(entdoppeln(gerastert));
    }
    polygone = konformiere(polygone);

    using DreiecksSchluessel = std::tuple<Zelle, Zelle, Zelle, std::int64_t, std::int64_t, std::int64_t>;
    std::set<DreiecksSchluessel> gesehen;
    std::vector<Dreieck> dreiecke;
    const auto zelle = [](const P& p) { return CADMeshRaster::rasterZelle(p).value_or(Zelle{}); };
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const P& n = stuecke[i].normale;
        for (const auto& [a, b, c] : trianguliereKonvex(polygone[i], n)) {
            std::array<Zelle, 3> z{zelle(a), zelle(b), zelle(c)};
            std::sort(z.begin(), z.end());
            if (!gesehen
                     .insert(
                         {z[0], z[1], z[2], gerundet(n.x * 1000), gerundet(n.y * 1000), gerundet(n.z * 1000)})
                     .second)
                continue;
            dreiecke.push_back({a, b, c, n, stuecke[i].quelle});
        }
    }

    // Surfaces: triangles linked by shared corners.
    std::unordered_map<Zelle, int, ZellHash> nummer;
    std::vector<int> eltern;
    const auto id = [&](const P& p) {
        const auto [it, neu] = nummer.try_emplace(zelle(p), static_cast<int>(eltern.size()));
        if (neu) eltern.push_back(it->second);
        return it->second;
    };
    const auto finde = [&](int k) {
        int r = k;
        while (eltern[r] != r)
            r = eltern[r];
        while (eltern[k] != r) {
            const int weiter = eltern[k];
            eltern[k] = r;
            k = weiter;
        }
        return r;
    };
    std::vector<int> ersteEcke(dreiecke.size());
    for (std::size_t i = 0; i < dreiecke.size(); ++i) {
        const int ia = id(dreiecke[i].a), ib = id(dreiecke[i].b), ic = id(dreiecke[i].c);
        ersteEcke[i] = ia;
        const int ra = finde(ia), rb = finde(ib), rc = finde(ic);
        const int r = std::min({ra, rb, rc});
        eltern[ra] = r;
        eltern[rb] = r;
        eltern[rc] = r;
    }
    std::vector<std::vector<Dreieck>> flaechenListe;
    std::unordered_map<int, std::size_t> flaecheDerWurzel;
    for (std::size_t i = 0; i < dreiecke.size(); ++i) {
        const int r = finde(ersteEcke[i]);
        const auto [it, neu] = flaecheDerWurzel.try_emplace(r, flaechenListe.size());
        if (neu) flaechenListe.emplace_back();
        flaechenListe[it->second].push_back(dreiecke[i]);
    }
    return flaechenListe;
}

} // namespace kelvo::cad::CADWandUnion
