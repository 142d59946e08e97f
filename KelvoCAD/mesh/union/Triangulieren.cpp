#include "KelvoCAD/mesh/union/ErsteGleiche.hpp"
#include "KelvoCAD/mesh/union/Phasen.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace kelvo::cad::CADWandUnion {

namespace phasen {

namespace {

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

// Ear clipping of a convex piece whose edges may carry straight-through corners: only real corners
// are cut off, and no ear whose cut passes through another corner; counter-clockwise about `normale`,
// a clockwise or degenerate polygon gives nothing. By corner numbers into the polygon, appended to
// `aus`: the union keeps its corners in one list per run of pieces and its triangles as numbers into it.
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

// Conformed and triangulated before they are snapped: a corner of a wall that does not run along
// the plan's axes leaves the line of the edge it lies on by up to half a grid step when snapped,
// far beyond the margin that finds it there, and the snapped polygon need not be convex. The
// triangles' corners are snapped instead; a triangle two of whose corners share a weld cell has
// no area left, and its two other edges run against each other, so dropping it keeps the
// surface closed. A triangle is its corners' numbers in its run's list, and those corners are
// snapped in place once the run's pieces are triangulated.
Dreiecke trianguliert(std::vector<StueckLauf>& konform, const std::vector<P>& normalen) {
    const std::size_t stueckZahl = normalen.size();
    const auto stueckIn = [&](std::size_t i) { return konform[i / unionLauf].stueck(i % unionLauf); };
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
    return {std::move(dreiecke), std::move(anfang)};
}

} // namespace phasen

} // namespace kelvo::cad::CADWandUnion
