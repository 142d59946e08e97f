// Corner cut-backs: at every wall junction one wall keeps its length and the others are cut back by
// the kept wall's half thickness over the sine of their angle, with stubs where its axis does not run.
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvo::cad::CADSceneGraph {

namespace {

struct Endpunkt {
    const Wand* wand = nullptr;
    bool istAnfang = true;
    const CADPoint& punkt() const { return istAnfang ? wand->achseStart : wand->achseEnde; }
};

bool nimmtTeil(const Wand& w, const CADDocument& dokument) {
    return w.achsenlaenge() > 0 && ebeneSichtbar(dokument, w.ebeneId) &&
           !CADWandGeometrie::grundrissUmriss(w).empty();
}

std::optional<long long> gitter(double v) {
    const double d = std::round(2 * v);
    // 2^63 itself is not representable; every double below it is.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
    return static_cast<long long>(d);
}

// The walls whose axis box, grown by a reach, holds a point: for the free ends, built once. Asking the
// plan index for every end would bring it up to the document each time, a walk over all its chunks.
// The cell is the walls' typical thickness, but no less than the plan's area per wall, so that walls
// drawn densely side by side share few cells; a wall over too many cells is tested for every end.
class AchsenRaster {
public:
    AchsenRaster(const CADDocument& d, const std::vector<char>& teil)
        : d_(d) {
        std::vector<double> dicken;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::size_t zahl = 0;
        for (std::size_t i = 0; i < teil.size(); ++i) {
            if (!teil[i]) continue;
            const Wand& w = d.waende[i];
            const double b[4] = {
                std::min(w.achseStart.x, w.achseEnde.x), std::min(w.achseStart.y, w.achseEnde.y),
                std::max(w.achseStart.x, w.achseEnde.x), std::max(w.achseStart.y, w.achseEnde.y)};
            if (!std::all_of(b, b + 4, [](double v) { return std::isfinite(v); })) continue;
            dicken.push_back(std::isfinite(w.dicke) ? std::abs(w.dicke) : 0);
            x0 = zahl ? std::min(x0, b[0]) : b[0], y0 = zahl ? std::min(y0, b[1]) : b[1];
            x1 = zahl ? std::max(x1, b[2]) : b[2], y1 = zahl ? std::max(y1, b[3]) : b[3];
            ++zahl;
        }
        if (zahl > 0) {
            std::nth_element(dicken.begin(), dicken.begin() + static_cast<std::ptrdiff_t>(zahl / 2),
                             dicken.end());
            const double g =
                std::max(dicken[zahl / 2], std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(zahl)));
            zelle_ = std::isfinite(g) ? std::clamp(g, 1.0, 1e7) : 2000.0;
        }
        for (std::size_t i = 0; i < teil.size(); ++i) {
            if (!teil[i]) continue;
            const Wand& w = d.waende[i];
            const auto k = static_cast<std::uint32_t>(i);
            const auto b =
                bereich(std::min(w.achseStart.x, w.achseEnde.x), std::min(w.achseStart.y, w.achseEnde.y),
                        std::max(w.achseStart.x, w.achseEnde.x), std::max(w.achseStart.y, w.achseEnde.y));
            if (!b || (double(b->x1 - b->x0) + 1) * (double(b->y1 - b->y0) + 1) > 4096) {
                immer_.push_back(k);
                continue;
            }
            for (auto x = b->x0; x <= b->x1; ++x)
                for (auto y = b->y0; y <= b->y1; ++y)
                    eintraege_.push_back({schluessel(x, y), k});
        }
        std::sort(eintraege_.begin(), eintraege_.end());
    }

    // Ascending: the walls whose axis box grown by `rand` holds p, and those over too many cells.
    void kandidaten(const CADPoint& p, double rand, std::vector<std::uint32_t>& aus) const {
        aus = immer_;
        const auto b = bereich(p.x - rand, p.y - rand, p.x + rand, p.y + rand);
        if (!b || (double(b->x1 - b->x0) + 1) * (double(b->y1 - b->y0) + 1) > 64) {
            // Far out or a huge reach: every wall is a candidate, as it would be for the plan index.
            aus.clear();
            for (std::size_t i = 0; i < d_.waende.size(); ++i)
                aus.push_back(static_cast<std::uint32_t>(i));
            return;
        }
        for (auto x = b->x0; x <= b->x1; ++x)
            for (auto y = b->y0; y <= b->y1; ++y) {
                const std::pair<std::uint64_t, std::uint32_t> von{schluessel(x, y), 0};
                for (auto it = std::lower_bound(eintraege_.begin(), eintraege_.end(), von);
                     it != eintraege_.end() && it->first == von.first; ++it) {
                    const Wand& w = d_.waende[it->second];
                    if (p.x + rand < std::min(w.achseStart.x, w.achseEnde.x) ||
                        p.x - rand > std::max(w.achseStart.x, w.achseEnde.x) ||
                        p.y + rand < std::min(w.achseStart.y, w.achseEnde.y) ||
                        p.y - rand > std::max(w.achseStart.y, w.achseEnde.y))
                        continue;
                    aus.push_back(it->second);
                }
            }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }

private:
    struct Bereich {
        std::int64_t x0, y0, x1, y1;
    };
    std::optional<Bereich> bereich(double x0, double y0, double x1, double y1) const {
        const auto spalte = [&](double v) -> std::optional<std::int64_t> {
            const double c = std::floor(v / zelle_);
            if (!(std::abs(c) < 2e9)) return std::nullopt;
            return static_cast<std::int64_t>(c);
        };
        const auto a = spalte(x0), b = spalte(y0), c = spalte(x1), e = spalte(y1);
        if (!a || !b || !c || !e) return std::nullopt;
        return Bereich{*a, *b, *c, *e};
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }

    const CADDocument& d_;
    double zelle_ = 2000;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> eintraege_; // by cell, each cell's walls ascending
    std::vector<std::uint32_t> immer_;
};

void vermerke(std::unordered_map<UUID, EckPaar>& karte, const Wand& w, bool istAnfang, EckStumpf e) {
    auto& paar = karte[w.id];
    (istAnfang ? paar.anfang : paar.ende) = std::move(e);
}

} // namespace

std::optional<std::string> schluessel(const CADPoint& p) {
    const auto x = gitter(p.x), y = gitter(p.y);
    if (!x || !y) return std::nullopt;
    return std::to_string(*x) + ":" + std::to_string(*y);
}

std::optional<EckStumpf> stumpf(const Wand& wand, bool istAnfang, const Wand& keeper) {
    const auto w = achsenAusrichtung(wand), k = achsenAusrichtung(keeper);
    if (!w || !k) return std::nullopt;
    const double s = std::abs(w->ux * k->uy - w->uy * k->ux);
    if (s < 0.7) return std::nullopt;
    const double r = (keeper.dicke / 2) / s;
    if (wand.achsenlaenge() - 1e-6 <= r) return std::nullopt;
    const CADPoint& P = istAnfang ? wand.achseStart : wand.achseEnde;
    const double nx = w->uy, ny = -w->ux;
    const double cs = (keeper.achseStart.x - P.x) * nx + (keeper.achseStart.y - P.y) * ny;
    const double ce = (keeper.achseEnde.x - P.x) * nx + (keeper.achseEnde.y - P.y) * ny;
    const double lo = std::min(cs, ce), hi = std::max(cs, ce);
    const double q0 = w->versatzQuer - wand.dicke / 2, q1 = w->versatzQuer + wand.dicke / 2;
    EckStumpf e{r, {}};
    auto behalte = [&](Intervall i) {
        if (i.bis - 1e-9 > i.von) e.stumpf.push_back(i);
    };
    if (lo > q0) behalte({q0, std::min(q1, lo)});
    if (q1 > hi) behalte({std::max(hi, q0), q1});
    return e;
}

std::unordered_map<UUID, EckPaar> eckStuempe(const CADDocument& dokument) {
    // Whether each wall takes part, worked out once: the free ends below ask about their neighbours.
    const std::size_t n = dokument.waende.size();
    // Side by side: each wall's outline is made for it.
    std::vector<char> teil(n, 0);
    constexpr std::size_t teilLauf = 1024;
    parallelTeile((n + teilLauf - 1) / teilLauf,
                  [&](std::size_t t) {
                      for (std::size_t i = t * teilLauf; i < std::min(n, (t + 1) * teilLauf); ++i)
                          teil[i] = nimmtTeil(dokument.waende[i], dokument) ? 1 : 0;
                  },
                  n < 4 * teilLauf ? 1 : 0);
    // The ends by their point on the key grid, each point's ends in the order they were appended.
    // Sorted instead of kept in a map of key texts: a dense plan has as many points as ends, and the
    // handling order of the points does not change the result.
    struct Ende {
        long long x, y;
        std::size_t folge;
        Endpunkt punkt;
    };
    std::vector<Ende> enden;
    enden.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!teil[i]) continue;
        const Wand& w = dokument.waende[i];
        const auto ax = gitter(w.achseStart.x), ay = gitter(w.achseStart.y), ex = gitter(w.achseEnde.x),
                   ey = gitter(w.achseEnde.y);
        // Coordinates beyond the key grid keep such a wall out of the junction search.
        if (!ax || !ay || !ex || !ey) continue;
        enden.push_back({*ax, *ay, enden.size(), {&w, true}});
        enden.push_back({*ex, *ey, enden.size(), {&w, false}});
    }
    std::sort(enden.begin(), enden.end(), [](const Ende& a, const Ende& b) {
        return std::tie(a.x, a.y, a.folge) < std::tie(b.x, b.y, b.folge);
    });
    std::unordered_map<UUID, EckPaar> karte;
    karte.reserve(n);
    // Ends alone on their storey at their point; they look for a wall their end meets, side by side.
    std::vector<Endpunkt> freie;
    std::vector<std::pair<UUID, std::vector<Endpunkt>>> nachGeschoss;
    for (std::size_t von = 0; von < enden.size();) {
        std::size_t bis = von + 1;
        while (bis < enden.size() && enden[bis].x == enden[von].x && enden[bis].y == enden[von].y)
            ++bis;
        if (bis - von == 1) {
            freie.push_back(enden[von].punkt);
            von = bis;
            continue;
        }
        nachGeschoss.clear();
        for (std::size_t k = von; k < bis; ++k) {
            const Endpunkt& e = enden[k].punkt;
            auto it = std::find_if(nachGeschoss.begin(), nachGeschoss.end(),
                                   [&](const auto& g) { return g.first == e.wand->geschossId; });
            if (it == nachGeschoss.end()) {
                nachGeschoss.push_back({e.wand->geschossId, {e}});
            } else {
                it->second.push_back(e);
            }
        }
        von = bis;
        for (const auto& [geschoss, knoten] : nachGeschoss) {
            if (knoten.size() == 1) {
                freie.push_back(knoten[0]);
                continue;
            }
            const Endpunkt* behalten = &knoten[0];
            for (std::size_t i = 1; i < knoten.size(); ++i) {
                const Endpunkt& e = knoten[i];
                if (e.istAnfang != behalten->istAnfang) {
                    if (e.istAnfang) behalten = &e;
                } else if (e.wand->id < behalten->wand->id) {
                    behalten = &e;
                }
            }
            for (const auto& e : knoten) {
                if (e.wand->id == behalten->wand->id) continue;
                if (auto s = stumpf(*e.wand, e.istAnfang, *behalten->wand)) {
                    vermerke(karte, *e.wand, e.istAnfang, std::move(*s));
                }
            }
        }
    }
    if (freie.empty()) return karte;
    const AchsenRaster achsen(dokument, teil);
    std::vector<std::optional<EckStumpf>> gefunden(freie.size());
    const auto suche = [&](const Endpunkt& ende) -> std::optional<EckStumpf> {
        const Wand& W = *ende.wand;
        const UUID& geschoss = W.geschossId;
        const CADPoint P = ende.punkt();
        const double L = W.achsenlaenge();
        const double ux = (W.achseEnde.x - W.achseStart.x) / L, uy = (W.achseEnde.y - W.achseStart.y) / L;
        const Wand* bester = nullptr;
        double besterKreuz = 0;
        std::string besterText;
        // A wall whose axis passes within 0.5 mm has its box within that of the end; the margin
        // covers the rounding of the foot point. Positions come ascending, as the walk over every
        // wall met them.
        const double rand = 1.0 + 1e-9 * (std::abs(P.x) + std::abs(P.y));
        std::vector<std::uint32_t> kandidaten;
        achsen.kandidaten(P, rand, kandidaten);
        for (const auto i : kandidaten) {
            const Wand& O = dokument.waende[i];
            if (O.id == W.id || !(O.geschossId == geschoss) || !teil[i]) continue;
            const double dox = O.achseEnde.x - O.achseStart.x, doy = O.achseEnde.y - O.achseStart.y;
            const double Lo = std::sqrt(dox * dox + doy * doy);
            const double t = ((P.x - O.achseStart.x) * dox + (P.y - O.achseStart.y) * doy) / (Lo * Lo);
            const CADPoint F{O.achseStart.x + t * dox, O.achseStart.y + t * doy};
            if (!(t * Lo > 0.5 && t * Lo < Lo - 0.5 && P.abstand(F) <= 0.5)) continue;
            const double kreuzt = std::abs(ux * (doy / Lo) - uy * (dox / Lo));
            if (kreuzt < 0.7) continue;
            const std::string text = O.id.uuidString();
            if (!bester || kreuzt > besterKreuz || (kreuzt == besterKreuz && text < besterText)) {
                bester = &O;
                besterKreuz = kreuzt;
                besterText = text;
            }
        }
        return bester ? stumpf(W, ende.istAnfang, *bester) : std::nullopt;
    };
    constexpr std::size_t lauf = 256;
    parallelTeile((freie.size() + lauf - 1) / lauf,
                  [&](std::size_t t) {
                      for (std::size_t i = t * lauf; i < std::min(freie.size(), (t + 1) * lauf); ++i)
                          gefunden[i] = suche(freie[i]);
                  },
                  freie.size() < 4 * lauf ? 1 : 0);
    for (std::size_t i = 0; i < freie.size(); ++i)
        if (gefunden[i]) vermerke(karte, *freie[i].wand, freie[i].istAnfang, std::move(*gefunden[i]));
    return karte;
}

} // namespace kelvo::cad::CADSceneGraph
