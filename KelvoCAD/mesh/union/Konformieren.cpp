#include "KelvoCAD/mesh/union/ErsteGleiche.hpp"
#include "KelvoCAD/mesh/union/Phasen.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

namespace kelvo::cad::CADWandUnion {

namespace phasen {

namespace {

constexpr double gitterGroesse = 200, gitterSchritt = gitterGroesse / 4;

// std::floor without the library call where the quotient is an exact integer range (nearly always).
std::int64_t gitterIndex(double v) {
    const double q = v / gitterGroesse;
    if (std::abs(q) < 4503599627370496.0) {
        const auto t = static_cast<std::int64_t>(q);
        return t - (static_cast<double>(t) > q ? 1 : 0);
    }
    return static_cast<std::int64_t>(std::floor(q));
}

std::uint64_t gitterSchluessel(std::int64_t cx, std::int64_t cy, std::int64_t cz) {
    constexpr std::int64_t versatz = 1 << 20;
    return (static_cast<std::uint64_t>(cx + versatz) << 42) |
           (static_cast<std::uint64_t>(cy + versatz) << 21) | static_cast<std::uint64_t>(cz + versatz);
}

// Near enough to the origin that no two cells share a packed key.
bool gitterNah(const P& p) {
    constexpr double grenze = (1 << 19) * gitterGroesse;
    return std::abs(p.x) < grenze && std::abs(p.y) < grenze && std::abs(p.z) < grenze;
}

// Where every corner of the pieces lies: its address among the polygons, the valid ones only.
template <typename Polygone> Feld<const P*> eckZeiger(const Polygone& polygone) {
    const auto gilt = [](const P& p) {
        return CADMeshRaster::rasterZelle(p).has_value() && std::isfinite(p.x / gitterGroesse);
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
    return punkt;
}

// The first corner of each weld cell, by grid cell: sorted stably by cell, each cell's corners
// are one run in input order, found through an open-addressed table of the cells. The sort moves
// each corner's cell and place among the corners, not the corner itself: half the room where the
// union needs the most.
class EckGitter {
public:
    explicit EckGitter(Feld<const P*> punkt);
    const std::vector<P>& ecken() const { return ecken_; }
    // The cells near the edge, each once, in the order the edge first meets them: the edge in steps,
    // each step's cells those of its bounds widened by the margin. Single points along the edge would
    // miss a cell whose corner the edge only clips between two of them. The steps move monotonically
    // along every axis, so a cell is met by one unbroken run of steps: a cell is new unless the
    // previous step met it already. Far out, where packed cells may share a key, a set of every cell
    // met keeps that order instead.
    void kandidaten(const P& a, const P& b, std::vector<P>& kand,
                    std::unordered_set<std::uint64_t>& weitGesehen, std::vector<std::uint64_t>& neue) const;
    // An edge moving along one axis only (nearly every edge of upright boxes) meets a box of cells: the
    // samples move monotonically by less than a cell. Listed in another order than the samples meet
    // them, which matters only where two kept corners lie equally far along the edge.
    bool kastenKandidaten(const P& a, const P& b, std::vector<P>& kand,
                          std::vector<std::uint64_t>& neue) const;

private:
    struct Eintrag {
        std::uint64_t zelle = 0;
        std::size_t stelle = 0;
    };
    struct GitterZelle {
        std::uint64_t key = 0;
        std::uint64_t lage = 0; // von | bis << 32; bis == 0: free
        std::size_t von() const { return static_cast<std::uint32_t>(lage); }
        std::size_t bis() const { return lage >> 32; }
    };

    static std::vector<Eintrag> eintraege(const Feld<const P*>& punkt);
    void tafelAnlegen(const std::vector<Eintrag>& eingetragen);
    std::size_t streue(std::uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & (tabellenGroesse_ - 1);
    }
    const GitterZelle* zelleFinden(std::uint64_t key) const {
        for (std::size_t at = streue(key);; at = (at + 1) & (tabellenGroesse_ - 1)) {
            if (gitter_[at].bis() == 0) return nullptr;
            if (gitter_[at].key == key) return &gitter_[at];
        }
    }
    // The corners of the cells listed, looked up only now, so that the misses of the cells' slots overlap.
    void eckenDerZellen(const std::vector<std::uint64_t>& neue, std::vector<P>& kand) const {
        for (const auto key : neue)
            if (const auto* z = zelleFinden(key))
                kand.insert(kand.end(), ecken_.begin() + static_cast<std::ptrdiff_t>(z->von()),
                            ecken_.begin() + static_cast<std::ptrdiff_t>(z->bis()));
    }

    std::vector<P> ecken_;
    std::size_t tabellenGroesse_ = 16;
    Feld<GitterZelle> gitter_;
};

EckGitter::EckGitter(Feld<const P*> punkt) {
    const auto eingetragen = eintraege(punkt);
    ecken_.resize(eingetragen.size());
    unionInLaeufen(eingetragen.size(), [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i)
            ecken_[i] = *punkt[eingetragen[i].stelle];
    });
    freigeben(punkt);
    tafelAnlegen(eingetragen);
}

std::vector<EckGitter::Eintrag> EckGitter::eintraege(const Feld<const P*>& punkt) {
    std::vector<Eintrag> eingetragen;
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
                eingetragen[k++] = {gitterSchluessel(gitterIndex(p.x), gitterIndex(p.y), gitterIndex(p.z)),
                                    i};
            }
        });
    };
    const Berechnet<decltype(zelle)> zellen{punkt.size(), zelle};
    if (punkt.size() < std::numeric_limits<std::uint32_t>::max())
        eintragen(ersteGleicheMit<GleichEintrag<std::uint32_t>, std::uint32_t>(zellen, ZellHash{}));
    else
        eintragen(ersteGleiche(zellen, ZellHash{}));
    stabilSortiert(eingetragen, [](const Eintrag& x, const Eintrag& y) { return x.zelle < y.zelle; });
    return eingetragen;
}

void EckGitter::tafelAnlegen(const std::vector<Eintrag>& eingetragen) {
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
    tabellenGroesse_ = 16;
    while (tabellenGroesse_ < 2 * zellenAnzahl)
        tabellenGroesse_ *= 2;
    gitter_.resize(tabellenGroesse_);
    parallelTeile((tabellenGroesse_ + gitterLauf - 1) / gitterLauf, [&](std::size_t r) {
        std::fill(gitter_.begin() + static_cast<std::ptrdiff_t>(r * gitterLauf),
                  gitter_.begin() +
                      static_cast<std::ptrdiff_t>(std::min(tabellenGroesse_, (r + 1) * gitterLauf)),
                  GitterZelle{});
    });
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
            for (std::size_t at = streue(eingetragen[i].zelle);; at = (at + 1) & (tabellenGroesse_ - 1)) {
                std::uint64_t frei = 0;
                if (std::atomic_ref<std::uint64_t>(gitter_[at].lage)
                        .compare_exchange_strong(frei, lage, std::memory_order_relaxed)) {
                    gitter_[at].key = eingetragen[i].zelle;
                    break;
                }
            }
            i = j;
        }
    });
}

void EckGitter::kandidaten(const P& a, const P& b, std::vector<P>& kand,
                           std::unordered_set<std::uint64_t>& weitGesehen,
                           std::vector<std::uint64_t>& neue) const {
    kand.clear();
    neue.clear();
    const bool weit = !gitterNah(a) || !gitterNah(b);
    weitGesehen.clear();
    // A step is shorter than a cell, so it meets at most two cells along each axis.
    std::uint64_t vorige[8], diese[8];
    std::size_t nVorige = 0;
    std::int64_t vorigeSpannen[6] = {};
    const double laenge = std::sqrt(quadrat(minus(b, a)));
    const auto schritte =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(laenge / gitterSchritt)));
    const P d = minus(b, a);
    const auto spanne = [&](double von, double bis, std::int64_t* aus) {
        aus[0] = gitterIndex(std::min(von, bis) - rand);
        aus[1] = std::min(gitterIndex(std::max(von, bis) + rand), aus[0] + 1);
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
                    const auto key = gitterSchluessel(x, y, z);
                    diese[nDiese++] = key;
                    if (weit ? !weitGesehen.insert(key).second
                             : std::find(vorige, vorige + nVorige, key) != vorige + nVorige)
                        continue;
                    neue.push_back(key);
                    __builtin_prefetch(&gitter_[streue(key)]);
                }
        std::copy(diese, diese + nDiese, vorige);
        nVorige = nDiese;
    }
    eckenDerZellen(neue, kand);
}

bool EckGitter::kastenKandidaten(const P& a, const P& b, std::vector<P>& kand,
                                 std::vector<std::uint64_t>& neue) const {
    const P d = minus(b, a);
    if ((d.x != 0) + (d.y != 0) + (d.z != 0) != 1 || !gitterNah(a) || !gitterNah(b)) return false;
    // The last sample as the sampling computes it.
    const P e = plus(a, mal(d, 1.0));
    const auto spanne = [&](double von, double bis) {
        return std::array<std::int64_t, 2>{gitterIndex(std::min(von, bis) - rand),
                                           gitterIndex(std::max(von, bis) + rand)};
    };
    const auto xs = spanne(a.x, d.x != 0 ? e.x : a.x), ys = spanne(a.y, d.y != 0 ? e.y : a.y),
               zs = spanne(a.z, d.z != 0 ? e.z : a.z);
    kand.clear();
    neue.clear();
    for (auto x = xs[0]; x <= xs[1]; ++x)
        for (auto y = ys[0]; y <= ys[1]; ++y)
            for (auto z = zs[0]; z <= zs[1]; ++z) {
                const auto key = gitterSchluessel(x, y, z);
                neue.push_back(key);
                __builtin_prefetch(&gitter_[streue(key)]);
            }
    eckenDerZellen(neue, kand);
    return true;
}

// A polygon's edges' scratch lists, kept for a run of polygons.
struct KantenArbeit {
    std::vector<P> kand;
    std::unordered_set<std::uint64_t> weitGesehen;
    std::vector<std::uint64_t> neue;
    std::vector<std::pair<double, P>> behalten;
};

// A polygon of at least three corners, conformed, appended to `neu`.
void konformesPolygon(std::span<const P> poly, const EckGitter& gitter, KantenArbeit& arbeit,
                      std::vector<P>& neu) {
    auto& kand = arbeit.kand;
    auto& weitGesehen = arbeit.weitGesehen;
    auto& neue = arbeit.neue;
    auto& behalten = arbeit.behalten;
    const auto& ecken = gitter.ecken();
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
        if (std::sqrt(l2) / gitterSchritt > static_cast<double>(ecken.size())) {
            // An edge longer than the corners are many: walking its cells would take time
            // and room in its length, so every corner is a candidate, in the cells' order.
            kand.assign(ecken.begin(), ecken.end());
            behalte();
        } else if (gitter.kastenKandidaten(a, b, kand, neue)) {
            behalte();
            // Equally far along, the order the samples met the corners in decides.
            if (std::adjacent_find(behalten.begin(), behalten.end(), [](const auto& x, const auto& y) {
                    return x.first == y.first;
                }) != behalten.end()) {
                gitter.kandidaten(a, b, kand, weitGesehen, neue);
                behalte();
            }
        } else {
            gitter.kandidaten(a, b, kand, weitGesehen, neue);
            behalte();
        }
        for (const auto& [t, c] : behalten) {
            if (!gleicheEcke(neu.back(), c)) neu.push_back(c);
        }
    }
}

// konformiere, over any list of polygons that gives each as a range of corners; `fertig(von, bis)` is
// told as soon as polygons von to bis have been read for the last time.
template <typename Polygone, typename Fertig>
std::vector<StueckLauf> konformiert(const Polygone& polygone, Fertig fertig) {
    const EckGitter gitter(eckZeiger(polygone));
    // The grid is read only from here on: every polygon is one item of the worker threads.
    std::vector<StueckLauf> aus(unionLaeufe(polygone.size()));
    unionInLaeufen(polygone.size(), [&](std::size_t von, std::size_t bis) {
        KantenArbeit arbeit;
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
            konformesPolygon(poly, gitter, arbeit, neu);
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

} // namespace

KonformeStuecke konformeStuecke(std::vector<SchnittLauf> jeLauf) {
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
    return {std::move(konform), std::move(normalen), std::move(quellen)};
}

} // namespace phasen

std::vector<std::vector<CADPoint3D>> konformiere(const std::vector<std::vector<CADPoint3D>>& polygone) {
    using namespace phasen;
    std::vector<std::vector<P>> aus;
    aus.reserve(polygone.size());
    for (const auto& lauf : konformiert(polygone, [](std::size_t, std::size_t) {}))
        for (std::size_t j = 0; j + 1 < lauf.anfang.size(); ++j) {
            const auto s = lauf.stueck(j);
            aus.emplace_back(s.begin(), s.end());
        }
    return aus;
}

} // namespace kelvo::cad::CADWandUnion
