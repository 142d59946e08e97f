// Cell pattern fill: tiling, chords, clipping against the outline's triangles, joining.
#include "KelvoCAD/patterns/CADMusterFuellung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace kelvo::cad::CADMusterFuellung {

namespace {

// Repeats a pattern cell's strokes on a grid over an outline, cuts the copies against the
// outline's triangles and joins the pieces again. segmente and segmenteImBudget both start in
// vorbereiten, which rejects unusable input and turns the cell's elements into straight strokes;
// fuelle then walks the tile range from kacheln, clips with imDreieck and hands the pieces to
// verschmelze. vorbereiten has to run first, because fuelle casts the tile indices to integers
// without checking them again. The budgeted fill differs only in searching for a coarser pitch
// before it calls fuelle.
constexpr double parallelSchwelle = 1e-12;
// Measured in the parameter t of a stroke, not in millimetres: on a 100 mm stroke it is 1e-7 mm.
constexpr double kuerzestesStueck = 1e-9;
constexpr double kuerzesterStrich = 1e-9;
constexpr double gleicheRichtung = 1e-6;
// Also the bucket width in eimer; the search of nearby buckets in verschmelze relies on the two
// being the same.
constexpr double gleicheLinie = 0.01;
constexpr double lueckeUeberbrueckt = 0.01;

// Strokes lying on one line. richtung and abstand stay those of the stroke that opened the group,
// so the tolerance does not creep as more strokes join.
struct TraegerGruppe {
    CADPoint richtung;
    // Signed distance of the line from the origin, along the normal (-richtung.y, richtung.x).
    double abstand = 0;
    std::vector<std::pair<double, double>> intervalle;
};

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Bucket of a carrier offset; groups that may match an offset lie in its bucket or the neighbours.
constexpr std::int64_t fernerEimer = std::numeric_limits<std::int64_t>::max();
// Rounds down, so 0.025 falls in bucket 2 and -0.005 in bucket -1. The negated test also catches
// NaN; below 4e15 a double holds whole numbers exactly and the cast fits.
std::int64_t eimer(double abstand) {
    const double k = std::floor(abstand / gleicheLinie);
    if (!(std::fabs(k) < 4e15)) return fernerEimer;
    return static_cast<std::int64_t>(k);
}

std::vector<Strich> zellStriche(const CADMuster::Element& e) {
    if (const auto* l = std::get_if<CADMuster::Linie>(&e)) {
        if (l->von == l->bis) return {};
        return {Strich{l->von, l->bis}};
    }
    if (const auto* b = std::get_if<CADMuster::Bogen>(&e)) {
        if (!(b->radius > 0)) return {};
        return bogenStrecken(b->zentrum, b->radius, b->startWinkelGrad, b->endWinkelGrad, false);
    }
    const auto& k = std::get<CADMuster::Kreis>(e);
    if (!(k.radius > 0)) return {};
    return bogenStrecken(k.zentrum, k.radius, 0, 360, true);
}

} // namespace

std::vector<Strich> bogenStrecken(const CADPoint& zentrum, double radius, double startGrad, double endeGrad,
                                  bool geschlossen) {
    if (!std::isfinite(startGrad) || !std::isfinite(endeGrad) || !std::isfinite(radius) || !endlich(zentrum))
        return {};
    // fmod keeps the sign of the difference, so an open arc with a remainder of zero or less gains
    // a turn: 270 to 90 gives -180, then a sweep of 180.
    const double r = std::fmod(endeGrad - startGrad, 360.0);
    const double sweep = geschlossen ? 360 + r : (r <= 0 ? r + 360 : r);
    const int n = std::max(2, static_cast<int>(std::ceil(sweep / 15)));
    std::vector<CADPoint> p;
    p.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
        const double a = (startGrad + k * sweep / n) * std::numbers::pi / 180;
        p.push_back({zentrum.x + radius * std::cos(a), zentrum.y + radius * std::sin(a)});
    }
    std::vector<Strich> out;
    out.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Neighbouring points can round to the same value when the radius is tiny against the
        // centre's coordinates.
        if (p[k] == p[k + 1]) continue;
        out.push_back({p[k], p[k + 1]});
    }
    return out;
}

namespace {

// What a fill needs besides the pitch: the outline's box and the strokes of one cell.
struct Zellfuellung {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<Strich> zelle;
    double teilung = 1; // pitch as the settings give it, mm
};

// Inclusive tile indices, kept as doubles so that passt can test a range too large for an integer
// before fuelle casts it.
struct Kachelbereich {
    double i0, i1, j0, j1;
    double arbeit(std::size_t striche) const {
        return (i1 - i0 + 1) * (j1 - j0 + 1) * static_cast<double>(striche);
    }
    // Every tile index, and the one after the last, is a signed 64-bit integer.
    bool passt() const {
        // Just under 2^63 (about 9.223e18), which leaves room for the last ++i in fuelle. Infinite
        // and NaN indices fail the comparisons.
        constexpr double grenze = 9.2e18;
        return std::fabs(i0) < grenze && std::fabs(i1) < grenze && std::fabs(j0) < grenze &&
               std::fabs(j1) < grenze;
    }
};
// One extra pitch on each side still finds strokes that reach up to one pitch out of their cell.
// An outline from 0 to 250 at pitch 100 gives tiles -1 to 4.
Kachelbereich kacheln(double minX, double maxX, double minY, double maxY, double s) {
    return {std::floor((minX - s) / s), std::ceil((maxX + s) / s), std::floor((minY - s) / s),
            std::ceil((maxY + s) / s)};
}

// None for outlines and patterns that give no strokes at all, and for outlines whose tile indices do
// not fit an integer (the fill has no result there).
std::optional<Zellfuellung> vorbereiten(const CADMuster& muster, const std::vector<CADPoint>& polygon,
                                        double zellenFaktor) {
    if (polygon.size() < 3) return std::nullopt;
    if (!std::all_of(polygon.begin(), polygon.end(), endlich)) return std::nullopt;
    const double flaeche = CADGeometrie::polygonFlaeche(polygon);
    if (!(flaeche > 0) || muster.elemente.empty()) return std::nullopt;

    // The comparison is false for NaN, which therefore becomes 0.01 as well. A 100 mm cell with
    // factor 0.005 ends at a pitch of 1.
    const double faktor = zellenFaktor > 0.01 ? zellenFaktor : 0.01;
    const double g = muster.zellenGroesseMm * faktor;
    Zellfuellung z;
    z.teilung = g > 1 ? g : 1;
    if (!std::isfinite(z.teilung)) return std::nullopt;

    const auto rahmen = CADPunktRahmen::von(polygon);
    z.minX = rahmen.minX, z.maxX = rahmen.maxX, z.minY = rahmen.minY, z.maxY = rahmen.maxY;
    // Tested at the finest pitch used, so it also covers the coarser ones of segmenteImBudget.
    if (!kacheln(z.minX, z.maxX, z.minY, z.maxY, z.teilung).passt()) return std::nullopt;
    for (const auto& e : muster.elemente) {
        auto st = zellStriche(e);
        z.zelle.insert(z.zelle.end(), st.begin(), st.end());
    }
    if (z.zelle.empty()) return std::nullopt;
    return z;
}

Kachelbereich kacheln(const Zellfuellung& z, double s) {
    return kacheln(z.minX, z.maxX, z.minY, z.maxY, s);
}

// The cell at pitch s over the outline, clipped and joined.
std::vector<Strich> fuelle(const Zellfuellung& z, const std::vector<CADPoint>& polygon, double s) {
    const auto dreiecke = CADGeometrie::trianguliere(polygon);
    // A simple polygon of n corners splits into n - 2 triangles; any other count is treated as a
    // failed triangulation.
    if (dreiecke.size() != polygon.size() - 2) return {};
    const Kachelbereich k = kacheln(z, s);
    std::vector<Strich> stuecke;
    const auto ia = static_cast<std::int64_t>(k.i0), ib = static_cast<std::int64_t>(k.i1);
    const auto ja = static_cast<std::int64_t>(k.j0), jb = static_cast<std::int64_t>(k.j1);
    for (std::int64_t i = ia; i <= ib; ++i) {
        for (std::int64_t j = ja; j <= jb; ++j) {
            // Multiplying the index, rather than adding up the pitch, keeps rounding errors from
            // growing across the tiles.
            const double dx = static_cast<double>(i) * s, dy = static_cast<double>(j) * s;
            for (const auto& st : z.zelle) {
                const CADPoint a{st.von.x + dx, st.von.y + dy};
                const CADPoint b{st.bis.x + dx, st.bis.y + dy};
                if (std::max(a.x, b.x) < z.minX || std::min(a.x, b.x) > z.maxX) continue;
                if (std::max(a.y, b.y) < z.minY || std::min(a.y, b.y) > z.maxY) continue;
                const CADPoint d{b.x - a.x, b.y - a.y};
                for (const auto& dr : dreiecke) {
                    // The corner order is passed on unchanged; imDreieck reads from it which side
                    // of an edge is inside.
                    const CADPoint ecken[3] = {polygon[dr.a], polygon[dr.b], polygon[dr.c]};
                    const auto bereich = imDreieck(ecken, a, d);
                    if (!bereich) continue;
                    const auto [t0, t1] = *bereich;
                    stuecke.push_back({{a.x + t0 * d.x, a.y + t0 * d.y}, {a.x + t1 * d.x, a.y + t1 * d.y}});
                }
            }
        }
    }
    // A stroke is cut wherever it crosses an edge between two triangles, and one running along
    // such an edge can come from both. Joining removes these cuts and duplicates.
    return verschmelze(stuecke);
}

} // namespace

std::vector<Strich> segmente(const CADMuster& muster, const std::vector<CADPoint>& polygon,
                             double zellenFaktor) {
    const auto z = vorbereiten(muster, polygon, zellenFaktor);
    if (!z) return {};
    return fuelle(*z, polygon, z->teilung);
}

Vergroeberung segmenteImBudget(const CADMuster& muster, const std::vector<CADPoint>& polygon,
                               double zellenFaktor, double budget) {
    const auto z = vorbereiten(muster, polygon, zellenFaktor);
    if (!z) return {};
    double k = 1;
    // The tiles fall with the square of the pitch; a few rounds reach the budget from any estimate.
    for (int runde = 0; runde < 64; ++runde) {
        const double arbeit = kacheln(*z, z->teilung * k).arbeit(z->zelle.size());
        if (arbeit <= budget) break;
        // A count that is not finite gives no usable ratio to the budget, so the pitch grows by a
        // fixed step.
        if (!std::isfinite(arbeit)) {
            k *= 1e3;
            continue;
        }
        // Four times the budget gives a factor of 2 * 1.01 = 2.02. The minimum of 1.05 keeps the
        // rounds moving when the count is only just too high.
        k *= std::max(1.05, std::sqrt(arbeit / budget) * 1.01);
    }
    // The border tiles never go away: an outline from 0 to 250 on both axes at pitch 10,000 still
    // has 4 x 4 tiles. A budget below that floor ends here with no strokes and factor 1.
    if (!(kacheln(*z, z->teilung * k).arbeit(z->zelle.size()) <= budget)) return {};
    return {fuelle(*z, polygon, z->teilung * k), k};
}

std::optional<std::pair<double, double>> imDreieck(const CADPoint (&ecken)[3], const CADPoint& a,
                                                   const CADPoint& d) {
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const CADPoint& p = ecken[k];
        const CADPoint& q = ecken[(k + 1) % 3];
        const CADPoint l{q.x - p.x, q.y - p.y};
        // num + t * den is positive where the point at t lies left of the edge, hence inside. For
        // corners (0,0), (4,0), (0,4), a = (-1,1) and d = (8,0), the left edge gives t0 = 0.125
        // and the slanted one t1 = 0.5, the piece from x = 0 to 3.
        const double den = l.x * d.y - l.y * d.x;
        const double num = l.x * (a.y - p.y) - l.y * (a.x - p.x);
        // Parallel to the edge, the whole stroke is on one side of it; lying exactly on the edge
        // counts as inside.
        if (std::fabs(den) < parallelSchwelle) {
            if (num < 0) return std::nullopt;
            continue;
        }
        const double t = -num / den;
        if (den > 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return std::nullopt;
    }
    // Merely touching a corner leaves t0 equal to t1 and gives no piece.
    if (!(t1 - t0 > kuerzestesStueck)) return std::nullopt;
    return std::pair{t0, t1};
}

std::vector<Strich> verschmelze(const std::vector<Strich>& striche) {
    std::vector<TraegerGruppe> gruppen;
    // Groups by offset bucket, so finding a stroke's group stays cheap on big fills; the first opened
    // group that matches wins, as a linear search would choose.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> nachEimer;
    for (const auto& s : striche) {
        if (!endlich(s.von) || !endlich(s.bis)) continue;
        CADPoint d{s.bis.x - s.von.x, s.bis.y - s.von.y};
        const double len = std::hypot(d.x, d.y);
        if (!(len > kuerzesterStrich) || !std::isfinite(len)) continue;
        CADPoint u{d.x / len, d.y / len};
        // Opposite strokes must share one direction to land in one group. The tolerance keeps
        // rounding noise in x from flipping vertical strokes.
        if (u.x < -1e-9 || (std::fabs(u.x) <= 1e-9 && u.y < 0)) u = {-u.x, -u.y};
        // The stroke (5,3) to (1,3) is turned to u = (1,0) and gets c = 3 and the interval 1 to 5.
        const double c = s.von.y * u.x - s.von.x * u.y;
        const double ta = s.von.x * u.x + s.von.y * u.y;
        const double tb = s.bis.x * u.x + s.bis.y * u.y;
        const std::pair<double, double> intervall{std::min(ta, tb), std::max(ta, tb)};

        const std::int64_t e = eimer(c);
        // The group count stands for "none found" and is also the index a new group will get.
        std::size_t gefunden = gruppen.size();
        auto pruefe = [&](std::int64_t k) {
            const auto it = nachEimer.find(k);
            if (it == nachEimer.end()) return;
            for (const std::size_t g : it->second) {
                // Indices rise within a bucket, so nothing after this one can beat the match
                // already found in another bucket.
                if (g >= gefunden) break;
                const auto& gr = gruppen[g];
                if (std::fabs(gr.abstand - c) <= gleicheLinie &&
                    std::fabs(gr.richtung.x - u.x) <= gleicheRichtung &&
                    std::fabs(gr.richtung.y - u.y) <= gleicheRichtung) {
                    gefunden = g;
                    break;
                }
            }
        };
        // Far offsets share this one bucket, and e + 2 would overflow here.
        if (e == fernerEimer) {
            pruefe(e);
        } else {
            // Offsets within the tolerance are at most one bucket apart; the second neighbour
            // absorbs rounding in the division.
            for (std::int64_t k = e - 2; k <= e + 2; ++k)
                pruefe(k);
        }
        if (gefunden == gruppen.size()) {
            gruppen.push_back({u, c, {intervall}});
            nachEimer[e].push_back(gefunden);
        } else {
            gruppen[gefunden].intervalle.push_back(intervall);
        }
    }

    std::vector<Strich> out;
    for (auto& g : gruppen) {
        // The single pass below only compares with the current run, so it needs the intervals
        // ordered by start.
        std::stable_sort(g.intervalle.begin(), g.intervalle.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const CADPoint n{-g.richtung.y, g.richtung.x};
        auto schliesse = [&](double s, double e) {
            out.push_back({{n.x * g.abstand + g.richtung.x * s, n.y * g.abstand + g.richtung.y * s},
                           {n.x * g.abstand + g.richtung.x * e, n.y * g.abstand + g.richtung.y * e}});
        };
        // A group is opened with its first interval, so this element exists.
        double s = g.intervalle[0].first, e = g.intervalle[0].second;
        for (std::size_t k = 1; k < g.intervalle.size(); ++k) {
            const auto& iv = g.intervalle[k];
            if (iv.first <= e + lueckeUeberbrueckt) {
                // max matters for nested intervals: 0 to 10, 2 to 5 and 10.005 to 12 become one
                // run from 0 to 12.
                e = std::max(e, iv.second);
            } else {
                schliesse(s, e);
                s = iv.first;
                e = iv.second;
            }
        }
        schliesse(s, e);
    }
    return out;
}

} // namespace kelvo::cad::CADMusterFuellung
