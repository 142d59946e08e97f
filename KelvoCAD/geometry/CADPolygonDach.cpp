// Roofs over a plan outline: eave edges, valley cones at reflex corners, the pieces of plan each eave
// carries, and from them ridge lines, 3D faces, sloped area and volume.
// Valleys are cones around their reflex corner (nine rays), not a straight skeleton: the faces, lines
// and measures follow from that model. Big outlines fragment the pieces into many thousands, so the
// cutting skips every step that provably leaves a piece as it is, and PolygonGeometrie lets the lines,
// faces and measures share one computation.
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"

#include "KelvoCAD/basis/CADDachVektor.hpp"
#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace kelvo::cad {

using namespace dachvektor;
using Polygon = std::vector<CADPoint>;

namespace {
constexpr double minFlaeche = 0.001;

bool behalten(const Polygon& p) {
    return p.size() >= 3 && CADGeometrie::polygonFlaeche(p) > minFlaeche;
}

double richtungRad(const CADDach& d) {
    return d.richtungGrad * std::numbers::pi / 180;
}

// Pitch as the roofs use it: 0.1 … 89.9 degrees.
double neigung(const CADDach& d) {
    return CADDachGeometrie::wirksameNeigungRad(d);
}

bool aufRand(const CADPoint& p, const Polygon& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint& a = poly[i];
        const CADPoint& b = poly[(i + 1) % n];
        const CADPoint ab = vMinus(b, a);
        const double l2 = vSkalar(ab, ab);
        if (l2 <= 0) continue;
        const double t = std::clamp(vSkalar(vMinus(p, a), ab) / l2, 0.0, 1.0);
        const CADPoint d = vMinus(p, vPlus(a, vMal(ab, t)));
        if (vSkalar(d, d) < 1e-6) return true;
    }
    return false;
}

CADPoint mittelpunkt(const Polygon& p) {
    CADPoint m;
    for (const CADPoint& q : p)
        m = vPlus(m, q);
    return vMal(m, 1.0 / static_cast<double>(p.size()));
}

// --- Pieces: the cutting rule, without the work that cannot change its result ---

// Exact bounds of a point list.
struct Rahmen {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Rahmen rahmen(const Polygon& p) {
    const auto r = CADPunktRahmen::von(p);
    return {r.minX, r.minY, r.maxX, r.maxY};
}

// How CADGeometrie::halbebene(p, n, c) treats the whole of p: it keeps every point unchanged, keeps none, or
// cuts.
enum class Anteil { alle, keiner, teil };

Anteil anteil(const Polygon& p, const Rahmen& r, const CADPoint& n, double c) {
    // The box decides when its extreme values stay clear of the 1e-9 threshold by far more than the
    // rounding of n · p − c; otherwise the points are tested as halbebene tests them.
    const double tief = n.x * (n.x >= 0 ? r.x0 : r.x1) + n.y * (n.y >= 0 ? r.y0 : r.y1) - c;
    const double hoch = n.x * (n.x >= 0 ? r.x1 : r.x0) + n.y * (n.y >= 0 ? r.y1 : r.y0) - c;
    const double rundung = 1e-12 * (std::abs(n.x) * std::max(std::abs(r.x0), std::abs(r.x1)) +
                                    std::abs(n.y) * std::max(std::abs(r.y0), std::abs(r.y1)) + std::abs(c));
    if (hoch < 1e-9 - rundung) return Anteil::alle;
    if (tief > 1e-9 + rundung) return Anteil::keiner;
    bool alle = true, keiner = true;
    for (const CADPoint& q : p) {
        if (vSkalar(n, q) - c <= 1e-9) {
            keiner = false;
        } else {
            alle = false;
        }
    }
    return alle ? Anteil::alle : keiner ? Anteil::keiner : Anteil::teil;
}

// One band line as teile uses it: the side n · p ≤ c first, then the side −n · p ≤ −c.
struct Schnittlinie {
    CADPoint n;
    double c = 0;
    CADPoint nGegen;
    double cGegen = 0;
};

// CADGeometrie::teile() leaves the cell as it is (when it is worth keeping) when the line passes wholly
// beside it.
bool laesstUnberuehrt(const Polygon& p, const Rahmen& r, const Schnittlinie& l) {
    const Anteil a = anteil(p, r, l.n, l.c);
    if (a == Anteil::teil) return false;
    const Anteil b = anteil(p, r, l.nGegen, l.cGegen);
    return (a == Anteil::alle && b == Anteil::keiner) || (a == Anteil::keiner && b == Anteil::alle);
}

// Cutting every cell by each line in turn with CADGeometrie::teile() replaces each cell in place by its
// parts, so the result equals taking each triangle through the lines depth first. A triangle always meets the
// first line through CADGeometrie::teile() itself, which drops it when it is too small; its parts are then
// worth keeping and pass unchanged the lines that do not touch them.
std::vector<Polygon> zellen(const std::vector<Polygon>& dreiecke, const std::vector<Schnittlinie>& linien) {
    if (linien.empty()) return dreiecke;
    struct Knoten {
        Polygon p;
        std::size_t naechste = 0;
    };
    std::vector<Polygon> out;
    std::vector<Knoten> stapel;
    for (const Polygon& d : dreiecke) {
        auto teile = CADGeometrie::teile({d}, linien[0].n, linien[0].c);
        for (auto it = teile.rbegin(); it != teile.rend(); ++it)
            stapel.push_back({std::move(*it), 1});
        while (!stapel.empty()) {
            Knoten k = std::move(stapel.back());
            stapel.pop_back();
            const Rahmen r = rahmen(k.p);
            std::size_t i = k.naechste;
            while (i < linien.size() && laesstUnberuehrt(k.p, r, linien[i]))
                ++i;
            if (i == linien.size()) {
                out.push_back(std::move(k.p));
                continue;
            }
            auto teileI = CADGeometrie::teile({k.p}, linien[i].n, linien[i].c);
            for (auto it = teileI.rbegin(); it != teileI.rend(); ++it)
                stapel.push_back({std::move(*it), i + 1});
        }
    }
    return out;
}

// A valley fan triangle with the edge lines CADGeometrie::abziehen() cuts along (inner normal m, m · corner =
// k).
struct KehlDreieck {
    Polygon dreieck;
    bool wirkt =
        false; // CADGeometrie::abziehen() gives every polygon back unchanged for a triangle too small
    std::array<CADPoint, 3> m;
    std::array<double, 3> k{};
    std::array<CADPoint, 3> mGegen;
    std::array<double, 3> kGegen{};
};

KehlDreieck kehlDreieck(Polygon dreieck) {
    KehlDreieck t;
    t.wirkt = CADGeometrie::polygonFlaeche(dreieck) > minFlaeche;
    if (t.wirkt) {
        Polygon d = dreieck;
        if (CADGeometrie::polygonFlaecheVorzeichen(d) < 0) std::reverse(d.begin(), d.end());
        for (std::size_t j = 0; j < 3; ++j) {
            const CADPoint richtung = vMinus(d[(j + 1) % 3], d[j]);
            const CADPoint dir = vMal(richtung, 1 / vLaenge(richtung));
            t.m[j] = {-dir.y, dir.x};
            t.k[j] = vSkalar(t.m[j], d[j]);
            t.mGegen[j] = vMal(t.m[j], -1);
            t.kGegen[j] = -t.k[j];
        }
    }
    t.dreieck = std::move(dreieck);
    return t;
}

enum class Wirkung { keine, entfernt, schneidet };

// What CADGeometrie::abziehen(p, triangle) does to a piece worth keeping, as far as it can be told without
// cutting: p comes back alone when it lies wholly outside the first edge line it does not lie wholly inside
// of, and vanishes when it lies inside all three.
Wirkung wirkung(const Polygon& p, const Rahmen& r, const KehlDreieck& t) {
    if (!t.wirkt) return Wirkung::keine;
    for (std::size_t j = 0; j < 3; ++j) {
        const Anteil aussen = anteil(p, r, t.m[j], t.k[j]);
        if (aussen == Anteil::teil) return Wirkung::schneidet;
        const Anteil rest = anteil(p, r, t.mGegen[j], t.kGegen[j]);
        if (aussen == Anteil::alle && rest == Anteil::keiner) return Wirkung::keine;
        if (!(aussen == Anteil::keiner && rest == Anteil::alle)) return Wirkung::schneidet;
    }
    return Wirkung::entfernt;
}

// Which fan triangles can change a piece. A triangle leaves every piece alone that keeps a clear distance
// from its three edge lines and from its box: such a piece lies wholly to one side of each line, and
// since it is not inside the triangle, the first line it is not inside of has it wholly outside. The grid
// holds in each cell the triangles whose lines or box come within `abstand` of it, so a piece is only
// tested against the triangles listed in the cells its box touches.
class KehlRaster {
public:
    static constexpr double abstand = 0.01;

    KehlRaster(const std::vector<KehlDreieck>& dreiecke,
               const std::vector<CADDachGeometrie::Stueck>& stuecke) {
        for (std::uint32_t i = 0; i < dreiecke.size(); ++i)
            alle_.push_back(i);
        if (stuecke.empty()) return;
        Rahmen r = rahmen(stuecke.front().polygon);
        for (const CADDachGeometrie::Stueck& s : stuecke) {
            const Rahmen q = rahmen(s.polygon);
            r = {std::min(r.x0, q.x0), std::min(r.y0, q.y0), std::max(r.x1, q.x1), std::max(r.y1, q.y1)};
        }
        // Far from the origin the rounding of a line's value could reach `abstand`: test everything.
        if (!(std::max({std::abs(r.x0), std::abs(r.x1), std::abs(r.y0), std::abs(r.y1)}) < 1e9)) return;
        x0_ = r.x0 - 1;
        y0_ = r.y0 - 1;
        x1_ = r.x1 + 1;
        y1_ = r.y1 + 1;
        const double seite = std::max(1.0, std::min(512.0, std::sqrt(static_cast<double>(stuecke.size()))));
        kante_ = std::max(x1_ - x0_, y1_ - y0_) / seite;
        nx_ = static_cast<std::size_t>((x1_ - x0_) / kante_) + 1;
        ny_ = static_cast<std::size_t>((y1_ - y0_) / kante_) + 1;
        faecher_.resize(nx_ * ny_);
        for (std::uint32_t i = 0; i < dreiecke.size(); ++i) {
            const KehlDreieck& t = dreiecke[i];
            if (!t.wirkt) continue;
            // A triangle with a point or line out of range is tested against every piece.
            const bool endlich =
                std::all_of(t.dreieck.begin(), t.dreieck.end(),
                            [](const CADPoint& q) { return std::isfinite(q.x) && std::isfinite(q.y); }) &&
                std::all_of(t.m.begin(), t.m.end(),
                            [](const CADPoint& q) { return std::isfinite(q.x) && std::isfinite(q.y); }) &&
                std::all_of(t.k.begin(), t.k.end(), [](double k) { return std::isfinite(k); });
            if (!endlich) {
                immer_.push_back(i);
                continue;
            }
            for (std::size_t j = 0; j < 3; ++j)
                linie(t.m[j], t.k[j], i);
            const Rahmen b = rahmen(t.dreieck);
            rechteck(b.x0 - abstand, b.y0 - abstand, b.x1 + abstand, b.y1 + abstand, i);
        }
    }

    // Ascending indices of the triangles that may change a polygon with the box r: a superset for every
    // polygon whose box lies within r widened by half the clearance.
    std::vector<std::uint32_t> kandidaten(const Rahmen& r) const {
        if (faecher_.empty() || !(r.x0 > x0_ && r.x1 < x1_ && r.y0 > y0_ && r.y1 < y1_)) return alle_;
        std::vector<std::uint32_t> out = immer_;
        const std::size_t i1 = index(r.x1, x0_, nx_), j1 = index(r.y1, y0_, ny_);
        for (std::size_t j = index(r.y0, y0_, ny_); j <= j1; ++j)
            for (std::size_t i = index(r.x0, x0_, nx_); i <= i1; ++i)
                out.insert(out.end(), faecher_[j * nx_ + i].begin(), faecher_[j * nx_ + i].end());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    std::size_t index(double v, double v0, std::size_t n) const {
        const double f = std::floor((v - v0) / kante_);
        if (!(f > 0)) return 0;
        return f >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::size_t>(f);
    }

    void eintragen(std::size_t i, std::size_t j, std::uint32_t dreieck) {
        auto& fach = faecher_[j * nx_ + i];
        if (fach.empty() || fach.back() != dreieck) fach.push_back(dreieck);
    }

    void rechteck(double x0, double y0, double x1, double y1, std::uint32_t dreieck) {
        if (x1 < x0_ || x0 > x1_ || y1 < y0_ || y0 > y1_) return;
        const std::size_t i1 = index(x1, x0_, nx_), j1 = index(y1, y0_, ny_);
        for (std::size_t j = index(y0, y0_, ny_); j <= j1; ++j)
            for (std::size_t i = index(x0, x0_, nx_); i <= i1; ++i)
                eintragen(i, j, dreieck);
    }

    // Every cell holding a point within `abstand` of the line m · p = k (m a unit vector), walking the
    // cells along the axis the line runs closer to.
    void linie(const CADPoint& m, double k, std::uint32_t dreieck) {
        const bool flach = std::abs(m.y) >= std::abs(m.x);
        const double a = flach ? m.x : m.y, b = flach ? m.y : m.x;
        const double u0 = flach ? x0_ : y0_, v0 = flach ? y0_ : x0_, v1 = flach ? y1_ : x1_;
        const std::size_t nu = flach ? nx_ : ny_, nv = flach ? ny_ : nx_;
        for (std::size_t s = 0; s < nu; ++s) {
            const double ua = u0 + static_cast<double>(s) * kante_ - abstand;
            const double ub = u0 + static_cast<double>(s + 1) * kante_ + abstand;
            double vMin = std::numeric_limits<double>::max(), vMax = std::numeric_limits<double>::lowest();
            for (const double u : {ua, ub}) {
                for (const double d : {-abstand, abstand}) {
                    const double v = (k + d - a * u) / b;
                    vMin = std::min(vMin, v);
                    vMax = std::max(vMax, v);
                }
            }
            vMin -= abstand;
            vMax += abstand;
            if (!(vMax >= v0 && vMin <= v1)) continue;
            const std::size_t t1 = index(vMax, v0, nv);
            for (std::size_t t = index(vMin, v0, nv); t <= t1; ++t)
                eintragen(flach ? s : t, flach ? t : s, dreieck);
        }
    }

    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, kante_ = 1;
    std::size_t nx_ = 0, ny_ = 0;
    std::vector<std::vector<std::uint32_t>> faecher_;
    std::vector<std::uint32_t> alle_;
    std::vector<std::uint32_t> immer_;
};

bool innerhalb(const Rahmen& r, const Rahmen& anker, double rand) {
    return r.x0 >= anker.x0 - rand && r.x1 <= anker.x1 + rand && r.y0 >= anker.y0 - rand &&
           r.y1 <= anker.y1 + rand;
}

// Subtracting each fan triangle from every piece in turn replaces each piece in place by its parts, so
// the result equals taking each piece through the triangles depth first.
std::vector<CADDachGeometrie::Stueck> ohneKehlen(std::vector<CADDachGeometrie::Stueck> stuecke,
                                                 const std::vector<Polygon>& kehlen) {
    std::vector<KehlDreieck> dreiecke;
    for (const Polygon& f : kehlen) {
        if (f.size() < 3) continue;
        for (std::size_t K = 1; K + 1 < f.size(); ++K)
            dreiecke.push_back(kehlDreieck({f[0], f[K], f[K + 1]}));
    }
    if (dreiecke.empty()) return stuecke;
    const KehlRaster raster(dreiecke, stuecke);
    struct Liste {
        Rahmen anker;
        std::vector<std::uint32_t> dreiecke;
    };
    std::vector<Liste> listen;
    struct Knoten {
        CADDachGeometrie::Stueck s;
        std::size_t naechstes = 0;
        std::size_t liste = 0;
    };
    std::vector<CADDachGeometrie::Stueck> out;
    std::vector<Knoten> stapel;
    for (CADDachGeometrie::Stueck& start : stuecke) {
        const Rahmen r0 = rahmen(start.polygon);
        listen.push_back({r0, raster.kandidaten(r0)});
        stapel.push_back({std::move(start), 0, listen.size() - 1});
        while (!stapel.empty()) {
            Knoten k = std::move(stapel.back());
            stapel.pop_back();
            const Rahmen r = rahmen(k.s.polygon);
            // A part reaching out of the box its list was made for (a cut through a nearly parallel edge
            // can place a crossing point far away) gets a list of its own.
            if (!innerhalb(r, listen[k.liste].anker, KehlRaster::abstand / 2)) {
                listen.push_back({r, raster.kandidaten(r)});
                k.liste = listen.size() - 1;
            }
            const std::vector<std::uint32_t>& kandidaten = listen[k.liste].dreiecke;
            auto it = std::lower_bound(kandidaten.begin(), kandidaten.end(), k.naechstes);
            Wirkung w = Wirkung::keine;
            for (; it != kandidaten.end(); ++it) {
                w = wirkung(k.s.polygon, r, dreiecke[*it]);
                if (w != Wirkung::keine) break;
            }
            if (it == kandidaten.end()) {
                out.push_back(std::move(k.s));
                continue;
            }
            if (w == Wirkung::entfernt) continue;
            const std::size_t i = *it;
            auto teile = CADGeometrie::abziehen(k.s.polygon, dreiecke[i].dreieck);
            for (auto t = teile.rbegin(); t != teile.rend(); ++t)
                stapel.push_back({{k.s.kante, std::move(*t)}, i + 1, k.liste});
        }
        listen.clear();
    }
    return out;
}

CADDachGeometrie::PolygonStuecke stueckeAus(const std::vector<CADDachGeometrie::PolygonKante>& kanten,
                                            const Polygon& umriss, std::vector<Polygon> kehlen) {
    struct Band {
        CADPoint e;
        double sa = 0, sb = 0;
    };
    std::vector<std::optional<Band>> baender(kanten.size());
    std::vector<Schnittlinie> linien;
    for (std::size_t i = 0; i < kanten.size(); ++i) {
        const CADDachGeometrie::PolygonKante& k = kanten[i];
        if (!k.geneigt) continue;
        const CADPoint ab = vMinus(k.b, k.a);
        const CADPoint e = vMal(ab, 1 / vLaenge(ab));
        baender[i] = Band{e, vSkalar(k.a, e), vSkalar(k.b, e)};
        for (const double s : {baender[i]->sa, baender[i]->sb})
            linien.push_back({e, s, vMal(e, -1), -s});
    }

    std::vector<Polygon> dreiecke;
    for (const auto& d : CADGeometrie::trianguliere(umriss))
        dreiecke.push_back({umriss[d.a], umriss[d.b], umriss[d.c]});

    CADDachGeometrie::PolygonStuecke ergebnis;
    std::vector<std::size_t> kandidaten;
    for (const Polygon& zelle : zellen(dreiecke, linien)) {
        const CADPoint m = mittelpunkt(zelle);
        kandidaten.clear();
        for (std::size_t i = 0; i < baender.size(); ++i) {
            if (!baender[i]) continue;
            const double s = vSkalar(baender[i]->e, m);
            if (s < baender[i]->sa - 1e-6 || s > baender[i]->sb + 1e-6) continue;
            // An eave whose line runs in front of the cell (the cell lies behind it) cannot carry it;
            // without this, notches hand whole arms to the wrong eave and volumes turn negative.
            if (vSkalar(kanten[i].innen, m) - kanten[i].c < -1e-6) continue;
            kandidaten.push_back(i);
        }
        for (const std::size_t k : kandidaten) {
            Polygon stueck = zelle;
            const CADDachGeometrie::PolygonKante& kk = kanten[k];
            bool leer = false;
            for (const std::size_t j : kandidaten) {
                if (j == k) continue;
                const CADDachGeometrie::PolygonKante& kj = kanten[j];
                const CADPoint dn = vMinus(kk.innen, kj.innen);
                const double dc = kk.c - kj.c;
                if (vSkalar(dn, dn) > 1e-12) {
                    stueck = CADGeometrie::halbebene(stueck, dn, dc);
                } else if (dc < -1e-9 || (std::abs(dc) <= 1e-9 && j < k)) {
                    stueck.clear();
                }
                if (stueck.size() < 3) {
                    leer = true;
                    break;
                }
            }
            if (!leer && CADGeometrie::polygonFlaeche(stueck) > minFlaeche)
                ergebnis.stuecke.push_back({k, std::move(stueck)});
        }
    }

    ergebnis.stuecke = ohneKehlen(std::move(ergebnis.stuecke), kehlen);
    ergebnis.kehlen = std::move(kehlen);
    return ergebnis;
}

// The union of each pitched edge's pieces, edges in outline order.
std::vector<CADDachGeometrie::Stueck> regionenAus(const std::vector<CADDachGeometrie::PolygonKante>& kanten,
                                                  const std::vector<CADDachGeometrie::Stueck>& stuecke) {
    std::vector<std::vector<Polygon>> jeKante(kanten.size());
    for (const CADDachGeometrie::Stueck& s : stuecke)
        jeKante[s.kante].push_back(s.polygon);
    std::vector<CADDachGeometrie::Stueck> regionen;
    for (std::size_t i = 0; i < jeKante.size(); ++i) {
        if (jeKante[i].empty()) continue;
        for (Polygon& p : CADGeometrie::vereinige(jeKante[i]))
            regionen.push_back({i, std::move(p)});
    }
    return regionen;
}
} // namespace

Polygon CADDachGeometrie::normiert(const CADDach& dach) {
    Polygon p = CADGeometrie::bereinige(dach.polygonUmriss.value_or(Polygon{}), 1e-6);
    if (p.size() < 3) return {};
    if (!(CADGeometrie::polygonFlaecheVorzeichen(p) > 0)) std::reverse(p.begin(), p.end());
    return p;
}

std::optional<std::vector<CADDachGeometrie::PolygonKante>>
CADDachGeometrie::polygonKanten(const CADDach& dach) {
    if (!dach.polygonUmriss || dach.polygonUmriss->size() < 4) return std::nullopt;
    const Polygon p = normiert(dach);
    if (p.empty()) return std::nullopt;
    const double r = richtungRad(dach);
    const double cr = std::cos(r), sr = std::sin(r);
    std::vector<PolygonKante> kanten;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint a = p[i], b = p[(i + 1) % n];
        const CADPoint e = vMinus(b, a);
        const double L = vLaenge(e);
        if (L <= 1e-6) return std::nullopt;
        const CADPoint innen{-e.y / L, e.x / L};
        const CADPoint m = vMal(vPlus(a, b), 0.5);
        const bool geneigt =
            dach.form == CADDach::Form::walmdach || std::abs(cr * e.x + sr * e.y) / L > 0.999999999;
        kanten.emplace_back(geneigt, innen, vSkalar(innen, a),
                            (m.y - dach.mitte.y) * cr - (m.x - dach.mitte.x) * sr, a, b);
    }
    if (std::none_of(kanten.begin(), kanten.end(), [](const PolygonKante& k) { return k.geneigt; }))
        return std::nullopt;
    if (dach.form == CADDach::Form::pultdach) {
        std::optional<std::size_t> tiefste;
        for (std::size_t i = 0; i < n; ++i)
            if (kanten[i].geneigt && (!tiefste || kanten[i].wSchnitt < kanten[*tiefste].wSchnitt))
                tiefste = i;
        for (std::size_t i = 0; i < n; ++i)
            kanten[i].geneigt = i == *tiefste;
    }
    return kanten;
}

bool CADDachGeometrie::polygonAchsparallel(const CADDach& dach) {
    const Polygon p = normiert(dach);
    if (p.size() < 3) return false;
    const double r = richtungRad(dach);
    const double cr = std::cos(r), sr = std::sin(r);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CADPoint e = vMinus(p[(i + 1) % p.size()], p[i]);
        const double L = vLaenge(e);
        if (!(std::abs(cr * e.x + sr * e.y) / L > 0.999999999 ||
              std::abs(cr * e.y - sr * e.x) / L > 0.999999999))
            return false;
    }
    return true;
}

double CADDachGeometrie::polygonTraufabstand(const CADDach&, const CADPoint& p,
                                             const std::vector<PolygonKante>& kanten) {
    std::optional<double> kleinster;
    for (const PolygonKante& k : kanten) {
        if (!k.geneigt) continue;
        const double d = vSkalar(k.innen, p) - k.c;
        if (!kleinster || d < *kleinster) kleinster = d;
    }
    return kleinster.value_or(0);
}

std::vector<CADDachGeometrie::ReflexEcke>
CADDachGeometrie::polygonReflexEcken(const CADDach& dach, const std::vector<PolygonKante>& kanten) {
    const Polygon p = normiert(dach);
    std::vector<ReflexEcke> ecken;
    if (p.empty() || p.size() != kanten.size()) return ecken;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = (i + n - 1) % n, s = (i + 1) % n;
        if (vKreuz(vMinus(p[i], p[v]), vMinus(p[s], p[v])) < -1e-9 && kanten[v].geneigt && kanten[i].geneigt)
            ecken.push_back({p[i], {v, i}, kanten[v].innen, kanten[i].innen});
    }
    return ecken;
}

std::optional<Polygon> CADDachGeometrie::kehlFacette(const CADDach&, const ReflexEcke& ecke,
                                                     const std::vector<PolygonKante>& kanten) {
    const CADPoint P = ecke.punkt;
    Polygon facette{P};
    for (int k = 0; k <= 8; ++k) {
        CADPoint e = vPlus(ecke.von, vMal(vMinus(ecke.bis, ecke.von), k * 0.125));
        e = vMal(e, 1 / std::max(vLaenge(e), 1e-12));
        double t = std::numeric_limits<double>::max();
        for (std::size_t j = 0; j < kanten.size(); ++j) {
            if (!kanten[j].geneigt || j == ecke.kanten.first || j == ecke.kanten.second) continue;
            const double nenner = 1 - vSkalar(e, kanten[j].innen);
            const double d = vSkalar(kanten[j].innen, P) - kanten[j].c;
            if (nenner > 1e-9 && d > 1e-9) t = std::min(t, d / nenner);
        }
        if (!std::isfinite(t) || t <= 1e-6) break;
        facette.push_back(vPlus(P, vMal(e, t)));
    }
    if (facette.size() < 3) return std::nullopt;
    return facette;
}

std::vector<Polygon> CADDachGeometrie::polygonKehlen(const CADDach& dach) {
    const auto kanten = polygonKanten(dach);
    if (!kanten) return {};
    std::vector<Polygon> kehlen;
    for (const ReflexEcke& ecke : polygonReflexEcken(dach, *kanten)) {
        auto facette = kehlFacette(dach, ecke, *kanten);
        if (!facette) continue;
        const CADPoint P = ecke.punkt;
        Polygon f = std::move(*facette);
        for (const PolygonKante& k : *kanten) {
            if (!k.geneigt || !(vSkalar(k.innen, P) - k.c > -1e-6)) continue;
            f = CADGeometrie::halbebene(f, vMal(k.innen, -1), -k.c);
        }
        if (f.size() < 3) continue;
        const auto start =
            std::find_if(f.begin(), f.end(), [&P](const CADPoint& q) { return q.abstand(P) < 1e-6; });
        if (start == f.end()) continue;
        std::rotate(f.begin(), start, f.end());
        kehlen.push_back(std::move(f));
    }
    return kehlen;
}

std::optional<CADDachGeometrie::PolygonStuecke> CADDachGeometrie::polygonStuecke(const CADDach& dach) {
    const auto kanten = polygonKanten(dach);
    if (!kanten) return std::nullopt;
    return stueckeAus(*kanten, normiert(dach), polygonKehlen(dach));
}

std::optional<std::vector<CADDachGeometrie::Stueck>> CADDachGeometrie::polygonRegionen(const CADDach& dach) {
    const auto geometrie = polygonGeometrie(dach);
    if (!geometrie) return std::nullopt;
    return geometrie->regionen;
}

std::optional<CADDachGeometrie::PolygonGeometrie> CADDachGeometrie::polygonGeometrie(const CADDach& dach) {
    auto kanten = polygonKanten(dach);
    if (!kanten) return std::nullopt;
    PolygonGeometrie g;
    g.umriss = normiert(dach);
    g.stuecke = stueckeAus(*kanten, g.umriss, polygonKehlen(dach));
    g.regionen = regionenAus(*kanten, g.stuecke.stuecke);
    g.kanten = std::move(*kanten);
    return g;
}

std::vector<Polygon> CADDachGeometrie::polygonInnenStuecke(const CADDach& dach, double abstand) {
    const auto kanten = polygonKanten(dach);
    if (!kanten) return {};
    if (!(abstand > 0)) return {normiert(dach)};
    const auto stuecke = polygonStuecke(dach);
    if (!stuecke) return {};
    std::vector<Polygon> out;
    for (const Stueck& s : stuecke->stuecke) {
        const PolygonKante& k = (*kanten)[s.kante];
        Polygon q = CADGeometrie::halbebene(s.polygon, vMal(k.innen, -1), -(k.c + abstand));
        if (behalten(q)) out.push_back(std::move(q));
    }
    for (const Polygon& f : stuecke->kehlen) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t e = 1; e + 1 < f.size(); ++e) {
            const CADPoint d1 = vMinus(f[e], P), d2 = vMinus(f[e + 1], P);
            const double det = vKreuz(d1, d2);
            if (std::abs(det) <= 1e-9) continue;
            const double l1 = vLaenge(d1), l2 = vLaenge(d2);
            // Linear height over the fan triangle: g · d1 = |d1| and g · d2 = |d2|.
            const CADPoint g{(l1 * d2.y - l2 * d1.y) / det, (l2 * d1.x - l1 * d2.x) / det};
            Polygon q = CADGeometrie::halbebene({P, f[e], f[e + 1]}, vMal(g, -1), -(vSkalar(g, P) + abstand));
            if (behalten(q)) out.push_back(std::move(q));
        }
    }
    return out;
}

std::vector<CADDachGeometrie::Strecke> CADDachGeometrie::polygonFirstUndGrate(const CADDach& dach) {
    const auto geometrie = polygonGeometrie(dach);
    if (!geometrie) return {};
    return polygonFirstUndGrate(dach, *geometrie);
}

std::vector<CADDachGeometrie::Strecke>
CADDachGeometrie::polygonFirstUndGrate(const CADDach&, const PolygonGeometrie& geometrie) {
    const Polygon& umriss = geometrie.umriss;
    const std::vector<Polygon>& kehlen = geometrie.stuecke.kehlen;
    std::vector<Strecke> gesammelt;
    for (const Stueck& region : geometrie.regionen) {
        const Polygon& p = region.polygon;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const CADPoint g = p[i], h = p[(i + 1) % p.size()];
            const CADPoint o = vMal(vPlus(g, h), 0.5);
            if (!umriss.empty() && aufRand(g, umriss) && aufRand(h, umriss) && aufRand(o, umriss)) continue;
            const bool aufKehle = std::any_of(kehlen.begin(), kehlen.end(), [&](const Polygon& f) {
                return aufRand(g, f) && aufRand(h, f) && aufRand(o, f);
            });
            if (aufKehle) continue;
            gesammelt.push_back({g, h});
        }
    }
    std::vector<Strecke> linien = CADGeometrie::vereinigeStrecken(gesammelt);
    for (const Polygon& f : kehlen) {
        for (std::size_t k = 1; k < f.size(); ++k)
            linien.push_back({f[k - 1], f[k]});
        linien.push_back({f.back(), f.front()});
    }
    std::stable_sort(linien.begin(), linien.end(), [](const Strecke& a, const Strecke& b) {
        if (a.first.x != b.first.x) return a.first.x < b.first.x;
        return a.first.y < b.first.y;
    });
    return linien;
}

std::optional<std::vector<std::vector<CADPoint3D>>>
CADDachGeometrie::polygonFlaechen3D(const CADDach& dach, const CADDocument& dokument) {
    if (!dach.polygonUmriss) return std::nullopt;
    const auto geometrie = CADDachGeometrie::polygonGeometrie(dach);
    if (!geometrie) return std::nullopt;
    return polygonFlaechen3D(dach, *geometrie, dokument);
}

std::vector<std::vector<CADPoint3D>> CADDachGeometrie::polygonFlaechen3D(const CADDach& dach,
                                                                         const PolygonGeometrie& geometrie,
                                                                         const CADDocument& dokument) {
    const std::vector<PolygonKante>& kanten = geometrie.kanten;
    const Geschoss* g = dokument.geschoss(dach.geschossId);
    const double z0 = (g ? g->hoehenlage : 0) + dach.traufhoeheMm;
    const double t = std::tan(neigung(dach));
    std::vector<std::vector<CADPoint3D>> flaechen;

    for (const Stueck& region : geometrie.regionen) {
        const PolygonKante& k = kanten[region.kante];
        const auto hoch = [&](const CADPoint& p) {
            return CADPoint3D{p.x, p.y, (vSkalar(k.innen, p) - k.c) * t + z0};
        };
        const Polygon& p = region.polygon;
        if (CADGeometrie::konvex(p)) {
            std::vector<CADPoint3D> f;
            for (const CADPoint& q : p)
                f.push_back(hoch(q));
            flaechen.push_back(std::move(f));
        } else {
            for (const auto& d : CADGeometrie::trianguliere(p))
                flaechen.push_back({hoch(p[d.a]), hoch(p[d.b]), hoch(p[d.c])});
        }
    }
    for (const Polygon& f : geometrie.stuecke.kehlen) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        const auto hoch = [&](const CADPoint& p) { return CADPoint3D{p.x, p.y, p.abstand(P) * t + z0}; };
        for (std::size_t k = 2; k < f.size(); ++k) {
            Polygon dr{P, f[k - 1], f[k]};
            if (CADGeometrie::polygonFlaecheVorzeichen(dr) < 0) std::swap(dr[0], dr[2]);
            flaechen.push_back({hoch(dr[0]), hoch(dr[1]), hoch(dr[2])});
        }
    }
    const Polygon& umriss = geometrie.umriss;
    const std::size_t n = umriss.size();
    for (std::size_t i = 0; i < n && i < kanten.size(); ++i) {
        if (kanten[i].geneigt) continue;
        const CADPoint a = umriss[i], b = umriss[(i + 1) % n];
        const double za = CADDachGeometrie::polygonTraufabstand(dach, a, kanten) * t + z0;
        const double zb = CADDachGeometrie::polygonTraufabstand(dach, b, kanten) * t + z0;
        flaechen.push_back({{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, zb}, {a.x, a.y, za}});
    }
    if (n > 2) {
        std::vector<CADPoint3D> boden;
        for (auto it = umriss.rbegin(); it != umriss.rend(); ++it)
            boden.push_back({it->x, it->y, z0});
        flaechen.push_back(std::move(boden));
    }
    return flaechen;
}

double CADDachGeometrie::polygonDachflaeche(const CADDach& dach) {
    const auto geometrie = polygonGeometrie(dach);
    if (geometrie) return polygonDachflaeche(dach, *geometrie);
    const auto [l, b, r] = wirksam(dach);
    const double plan = dach.form == CADDach::Form::krueppelwalm
                            ? CADGeometrie::polygonFlaeche(krueppelAchteck(dach, 0))
                            : std::abs(l * b);
    return plan / std::cos(neigung(dach)) / 1e6;
}

double CADDachGeometrie::polygonDachflaeche(const CADDach& dach, const PolygonGeometrie& geometrie) {
    const double phi = neigung(dach);
    double summe = 0;
    for (const Stueck& region : geometrie.regionen)
        summe += CADGeometrie::polygonFlaeche(region.polygon);
    summe /= std::cos(phi);
    const double t = std::tan(phi);
    for (const Polygon& f : geometrie.stuecke.kehlen) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t k = 1; k + 1 < f.size(); ++k) {
            const CADPoint3D a{f[k].x - P.x, f[k].y - P.y, f[k].abstand(P) * t};
            const CADPoint3D b{f[k + 1].x - P.x, f[k + 1].y - P.y, f[k + 1].abstand(P) * t};
            summe += vLaenge(vKreuz(a, b)) / 2;
        }
    }
    return summe / 1e6;
}

double CADDachGeometrie::polygonVolumenKoerper(const CADDach& dach) {
    const auto geometrie = polygonGeometrie(dach);
    return geometrie ? polygonVolumenKoerper(dach, *geometrie) : 0;
}

double CADDachGeometrie::polygonVolumenKoerper(const CADDach& dach, const PolygonGeometrie& geometrie) {
    const double t = std::tan(neigung(dach));
    double summe = 0;
    for (const Stueck& region : geometrie.regionen) {
        const PolygonKante& k = geometrie.kanten[region.kante];
        const Polygon& p = region.polygon;
        for (const auto& d : CADGeometrie::trianguliere(p)) {
            const CADPoint &f = p[d.a], &g = p[d.b], &h = p[d.c];
            const double A = std::abs(vKreuz(vMinus(g, f), vMinus(h, f))) / 2;
            if (!(A > 0)) continue;
            const CADPoint m{(f.x + g.x + h.x) / 3, (f.y + g.y + h.y) / 3};
            summe += A * (vSkalar(k.innen, m) - k.c) * t;
        }
    }
    for (const Polygon& f : geometrie.stuecke.kehlen) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t k = 1; k + 1 < f.size(); ++k) {
            const double A = std::abs(vKreuz(vMinus(f[k], P), vMinus(f[k + 1], P))) / 2;
            if (!(A > 0)) continue;
            summe += A * (0 + f[k].abstand(P) * t + f[k + 1].abstand(P) * t) / 3;
        }
    }
    return summe / 1e9;
}

} // namespace kelvo::cad
