// Wall join graph. Three uniform grids keep every search local; an item whose box would cover more
// cells than a budget goes to a list that every query sees, so huge or far-off walls cannot make the
// grid explode.
#include "KelvoCAD/model/WandVerbindung.hpp"
#include "KelvoCAD/basis/CADRasterZelle.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <unordered_set>

namespace kelvo::cad::WandVerbindung {

namespace {

// What the steps read of a wall, copied once: the records are large and scattered, and a big plan's
// searches would otherwise miss the cache on every candidate. Kept small (the id lives apart, the
// direction is recomputed exactly) so that a big plan's axes span fewer pages.
struct alignas(32) Achse {
    CADPoint s, e;
    double dx() const { return e.x - s.x; }
    double dy() const { return e.y - s.y; }
};

// The unit direction, from the length kept beside the axes: the same quotients as when copied out.
struct Richtung {
    double ux = 0, uy = 0;
};
Richtung richtung(const Achse& a, double laenge) {
    return {a.dx() / laenge, a.dy() / laenge};
}

// A box widened for the grid in use; kept apart from the axes so that rejecting a candidate reads 32 bytes.
struct Box {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool ueberlappt(const Box& b) const {
        return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY;
    }
    bool enthaelt(const CADPoint& p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
};

Box umAchse(const Achse& a, double rand) {
    return {std::min(a.s.x, a.e.x) - rand, std::max(a.s.x, a.e.x) + rand, std::min(a.s.y, a.e.y) - rand,
            std::max(a.s.y, a.e.y) + rand};
}

struct Zelle {
    std::int64_t x = 0, y = 0;
    bool operator==(const Zelle&) const = default;
};

class Gitter {
public:
    // Items covering more cells than this are kept in one list instead.
    static constexpr double zellBudget = 4096;

    // The table starts at about `erwartet` cells and doubles whenever it is half full.
    // The table itself is made on the first insertion: a grid filled densely never needs it.
    explicit Gitter(double zellgroesse, std::size_t erwartet = 0)
        : z_(zellgroesse)
        , erwartet_(erwartet) {}

    std::int64_t koordinate(double v) const { return rasterZelle(v, z_); }
    Zelle zelle(const CADPoint& p) const { return {koordinate(p.x), koordinate(p.y)}; }

    void fuelle(double minX, double maxX, double minY, double maxY, std::int64_t i) {
        bereiteTabelle();
        const std::int64_t x0 = koordinate(minX), x1 = koordinate(maxX);
        const std::int64_t y0 = koordinate(minY), y1 = koordinate(maxY);
        const double anzahl = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                              (static_cast<double>(y1) - static_cast<double>(y0) + 1);
        if (anzahl > zellBudget) {
            gross_.push_back(i);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                haenge({x, y}, i);
    }

    // Fills an empty grid with items 0 … n-1 (`box(i)` gives each one's box) in three passes, so that
    // each cell's items lie side by side in ascending order: walking a cell then reads one run of
    // memory instead of a chain scattered over the whole table. No single item may be added after it.
    // `umfang`, where known, covers every box: the dense array then needs no pass to find its range.
    template <typename B>
    void fuelleAlle(std::size_t n, B box, const std::optional<Box>& umfang = std::nullopt) {
        kompakt_ = true;
        const auto jedeZelleVon = [&](std::size_t i, auto f) {
            const auto [minX, maxX, minY, maxY] = box(i);
            const std::int64_t x0 = koordinate(minX), x1 = koordinate(maxX);
            const std::int64_t y0 = koordinate(minY), y1 = koordinate(maxY);
            const double anzahl = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                                  (static_cast<double>(y1) - static_cast<double>(y0) + 1);
            if (anzahl > zellBudget) return false;
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    f(Zelle{x, y});
            return true;
        };
        if (fuelleDicht(n, jedeZelleVon, umfang)) return;
        bereiteTabelle();
        // Count the items of each cell (in `letzter` for now).
        std::size_t summe = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool passt = jedeZelleVon(i, [&](const Zelle& c) {
                std::size_t at = finde(c);
                if (!slots_[at].belegt()) {
                    if (2 * (belegt_ + 1) > slots_.size()) {
                        wachse();
                        at = finde(c);
                    }
                    slots_[at] = {c, 0, 0};
                    ++belegt_;
                }
                ++slots_[at].letzter;
                ++summe;
            });
            if (!passt) gross_.push_back(static_cast<std::int64_t>(i));
        }
        // Each cell's run starts where the previous one ends; `letzter` becomes the fill position.
        std::int64_t lauf = 0;
        for (Slot& slot : slots_) {
            if (!slot.belegt()) continue;
            const std::int64_t anzahl = slot.letzter;
            slot.erster = slot.letzter = lauf;
            lauf += anzahl;
        }
        laeufe_.resize(summe);
        for (std::size_t i = 0; i < n; ++i)
            jedeZelleVon(i, [&](const Zelle& c) {
                laeufe_[static_cast<std::size_t>(slots_[finde(c)].letzter++)] = static_cast<std::uint32_t>(i);
            });
    }

    // The 3 × 3 cells around p (x outer, y inner, each cell in insertion order), then the oversized
    // items; may repeat an index.
    void kandidaten(const CADPoint& p, std::vector<std::int64_t>& aus) const {
        aus.clear();
        const Zelle c = zelle(p);
        if (dicht_) {
            for (std::int64_t x = c.x - 1; x <= c.x + 1; ++x)
                for (std::int64_t y = c.y - 1; y <= c.y + 1; ++y)
                    sammleDicht(x, y, aus);
            aus.insert(aus.end(), gross_.begin(), gross_.end());
            return;
        }
        if (slots_.empty()) {
            aus.assign(gross_.begin(), gross_.end());
            return;
        }
        // The nine slots lie anywhere in a large table: ask for all of them before reading any, so
        // that their cache misses overlap instead of following one another.
        const std::size_t maske = slots_.size() - 1;
        std::size_t start[9];
        for (int n = 0; n < 9; ++n) {
            start[n] = streue({c.x - 1 + n / 3, c.y - 1 + n % 3}) & maske;
            __builtin_prefetch(&slots_[start[n]]);
        }
        for (int n = 0; n < 9; ++n) {
            const Slot& s = slots_[finde({c.x - 1 + n / 3, c.y - 1 + n % 3}, start[n])];
            if (s.belegt()) sammleKette(s, aus);
        }
        aus.insert(aus.end(), gross_.begin(), gross_.end());
    }

    // Distinct indices of the cells the box covers, ascending.
    void imBereich(double minX, double maxX, double minY, double maxY, std::vector<std::int64_t>& r) const {
        const std::int64_t x0 = koordinate(minX), x1 = koordinate(maxX);
        const std::int64_t y0 = koordinate(minY), y1 = koordinate(maxY);
        const double anzahl = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                              (static_cast<double>(y1) - static_cast<double>(y0) + 1);
        r.assign(gross_.begin(), gross_.end());
        if (dicht_) {
            // Only the part of the box inside the filled cells holds anything.
            const std::int64_t xa = std::max(x0, dichtX0_), xb = std::min(x1, dichtX0_ + dichtNx_ - 1);
            const std::int64_t ya = std::max(y0, dichtY0_), yb = std::min(y1, dichtY0_ + dichtNy_ - 1);
            for (std::int64_t x = xa; x <= xb; ++x)
                for (std::int64_t y = ya; y <= yb; ++y)
                    sammleDicht(x, y, r);
        } else if (slots_.empty()) {
            // Nothing filled yet.
        } else if (anzahl > static_cast<double>(belegt_)) {
            // Fewer occupied cells than covered ones: walk the occupied cells instead.
            for (const Slot& s : slots_)
                if (s.belegt() && s.zelle.x >= x0 && s.zelle.x <= x1 && s.zelle.y >= y0 && s.zelle.y <= y1)
                    sammleKette(s, r);
        } else {
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    sammle({x, y}, r);
        }
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
    }

    // Every occupied cell with its indices in insertion order. Dense cells go in strips a few cells
    // wide, each walked across: plans list their walls row by row or column by column, and either way
    // the items of the cells in hand then lie on few pages.
    template <typename F> void jedeZelle(F f) const {
        std::vector<std::int64_t> liste;
        if (dicht_) {
            constexpr std::int64_t streifen = 8;
            for (std::int64_t x0 = 0; x0 < dichtNx_; x0 += streifen)
                for (std::int64_t y = 0; y < dichtNy_; ++y)
                    for (std::int64_t x = x0; x < std::min(x0 + streifen, dichtNx_); ++x) {
                        const std::size_t z = static_cast<std::size_t>(x * dichtNy_ + y);
                        if (dichtStart_[z] == dichtStart_[z + 1]) continue;
                        f(Zelle{dichtX0_ + x, dichtY0_ + y},
                          std::span<const std::uint32_t>(laeufe_.data() + dichtStart_[z],
                                                         dichtStart_[z + 1] - dichtStart_[z]));
                    }
            return;
        }
        for (const Slot& s : slots_) {
            if (!s.belegt()) continue;
            liste.clear();
            sammleKette(s, liste);
            f(s.zelle, std::span<const std::int64_t>(liste));
        }
    }
    const std::vector<std::int64_t>& gross() const { return gross_; }

private:
    // Open addressing over cells, each the head and tail of a chain through one shared entry list (or,
    // filled at once, the bounds of its run in `laeufe_`): no allocation per cell, and a lookup touches
    // one or two neighbouring slots.
    struct Slot {
        Zelle zelle;
        std::int64_t erster = -1, letzter = -1; // erster < 0: free
        bool belegt() const { return erster >= 0; }
    };
    struct Eintrag {
        std::int64_t index = 0;
        std::int64_t naechster = -1;
    };

    void bereiteTabelle() {
        if (!slots_.empty()) return;
        std::size_t groesse = 16;
        while (groesse < erwartet_)
            groesse *= 2;
        slots_.resize(groesse);
        eintraege_.reserve(erwartet_);
    }

    static std::size_t streue(const Zelle& c) {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL ^
                          static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    std::size_t finde(const Zelle& c) const { return finde(c, streue(c) & (slots_.size() - 1)); }
    // From the cell's home slot on.
    std::size_t finde(const Zelle& c, std::size_t i) const {
        const std::size_t maske = slots_.size() - 1;
        while (slots_[i].belegt() && !(slots_[i].zelle == c))
            i = (i + 1) & maske;
        return i;
    }

    void wachse() {
        std::vector<Slot> alt(slots_.size() * 2);
        alt.swap(slots_);
        for (const Slot& s : alt)
            if (s.belegt()) slots_[finde(s.zelle)] = s;
    }

    void haenge(const Zelle& c, std::int64_t i) {
        const auto neu = static_cast<std::int64_t>(eintraege_.size());
        eintraege_.push_back({i, -1});
        std::size_t at = finde(c);
        if (!slots_[at].belegt()) {
            if (2 * (belegt_ + 1) > slots_.size()) {
                wachse();
                at = finde(c);
            }
            slots_[at] = {c, neu, neu};
            ++belegt_;
            return;
        }
        Slot& s = slots_[at];
        eintraege_[static_cast<std::size_t>(s.letzter)].naechster = neu;
        s.letzter = neu;
    }
    void sammleKette(const Slot& s, std::vector<std::int64_t>& aus) const {
        if (kompakt_) {
            aus.insert(aus.end(), laeufe_.begin() + s.erster, laeufe_.begin() + s.letzter);
            return;
        }
        for (std::int64_t e = s.erster; e >= 0; e = eintraege_[static_cast<std::size_t>(e)].naechster)
            aus.push_back(eintraege_[static_cast<std::size_t>(e)].index);
    }
    // A dense array of cells over the filled range replaces the table where that range is not much
    // larger than the number of items: neighbouring cells then lie side by side in memory, and a walk
    // through the plan reads the array nearly in order instead of jumping through a scattered table.
    template <typename J>
    bool fuelleDicht(std::size_t n, const J& jedeZelleVon, const std::optional<Box>& umfang) {
        std::int64_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;
        bool leer = true, bekannt = false;
        if (umfang && n > 0) {
            // A range that also takes in oversized items may be too large; then the items say.
            x0 = koordinate(umfang->minX);
            x1 = koordinate(umfang->maxX);
            y0 = koordinate(umfang->minY);
            y1 = koordinate(umfang->maxY);
            const double zellen = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                                  (static_cast<double>(y1) - static_cast<double>(y0) + 1);
            bekannt = zellen <= 4.0 * static_cast<double>(n) + 4096;
            leer = !bekannt;
        }
        for (std::size_t i = 0; !bekannt && i < n; ++i) {
            jedeZelleVon(i, [&](const Zelle& c) {
                if (leer) {
                    x0 = x1 = c.x;
                    y0 = y1 = c.y;
                    leer = false;
                    return;
                }
                x0 = std::min(x0, c.x);
                x1 = std::max(x1, c.x);
                y0 = std::min(y0, c.y);
                y1 = std::max(y1, c.y);
            });
        }
        if (leer) return false;
        const double zellen = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                              (static_cast<double>(y1) - static_cast<double>(y0) + 1);
        if (zellen > 4.0 * static_cast<double>(n) + 4096) return false;
        dicht_ = true;
        dichtX0_ = x0;
        dichtY0_ = y0;
        dichtNx_ = x1 - x0 + 1;
        dichtNy_ = y1 - y0 + 1;
        const auto index = [&](const Zelle& c) {
            return static_cast<std::size_t>((c.x - x0) * dichtNy_ + (c.y - y0));
        };
        dichtStart_.assign(static_cast<std::size_t>(dichtNx_ * dichtNy_) + 1, 0);
        gross_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (!jedeZelleVon(i, [&](const Zelle& c) { ++dichtStart_[index(c) + 1]; }))
                gross_.push_back(static_cast<std::int64_t>(i));
        }
        for (std::size_t z = 1; z < dichtStart_.size(); ++z)
            dichtStart_[z] += dichtStart_[z - 1];
        laeufe_.resize(dichtStart_.back());
        std::vector<std::size_t> fuell(dichtStart_.begin(), dichtStart_.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            jedeZelleVon(i,
                         [&](const Zelle& c) { laeufe_[fuell[index(c)]++] = static_cast<std::uint32_t>(i); });
        return true;
    }
    void sammleDicht(std::int64_t x, std::int64_t y, std::vector<std::int64_t>& aus) const {
        // Compared before subtracting: cell numbers reach ±2^62, their differences would not fit.
        if (x < dichtX0_ || x > dichtX0_ + (dichtNx_ - 1) || y < dichtY0_ || y > dichtY0_ + (dichtNy_ - 1))
            return;
        const std::size_t z = static_cast<std::size_t>((x - dichtX0_) * dichtNy_ + (y - dichtY0_));
        aus.insert(aus.end(), laeufe_.begin() + dichtStart_[z], laeufe_.begin() + dichtStart_[z + 1]);
    }

    void sammle(const Zelle& c, std::vector<std::int64_t>& aus) const {
        const Slot& s = slots_[finde(c)];
        if (s.belegt()) sammleKette(s, aus);
    }

    double z_;
    std::size_t erwartet_ = 0;
    std::vector<Slot> slots_;
    std::size_t belegt_ = 0;
    std::vector<Eintrag> eintraege_;
    bool kompakt_ = false;
    bool dicht_ = false;
    std::int64_t dichtX0_ = 0, dichtY0_ = 0, dichtNx_ = 0, dichtNy_ = 0;
    std::vector<std::size_t> dichtStart_; // run of each cell in `laeufe_`, x outer, y inner

    // Item numbers in 32 bits (half the memory to walk): plans have far fewer than 2^32 walls or nodes.
    std::vector<std::uint32_t> laeufe_;
    std::vector<std::int64_t> gross_;
};

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double abstand(const CADPoint& a, const CADPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Two 8-byte comparisons; the library comparison of the byte arrays is a call per pair.
bool gleich(const UUID& a, const UUID& b) {
    static_assert(sizeof(a.bytes) == 16);
    std::uint64_t x[2], y[2];
    std::memcpy(x, a.bytes.data(), 16);
    std::memcpy(y, b.bytes.data(), 16);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

bool listet(const Knoten& k, const UUID& id) {
    return std::any_of(k.wande.begin(), k.wande.end(),
                       [&](const KnotenWand& w) { return gleich(w.wandId, id); });
}

struct Kreuzung {
    std::size_t i = 0, j = 0;
    CADPoint punkt;
};

// Cells about as long as a typical wall: each box covers a few cells and each cell holds a few items,
// whatever the scale of the plan. Never below `mindestens`, which the searches rely on.
double zellgroesse(const std::vector<double>& achsen, double mindestens) {
    if (achsen.empty()) return mindestens;
    std::vector<double> laengen;
    const std::size_t schritt = achsen.size() / 1024 + 1;
    for (std::size_t i = 0; i < achsen.size(); i += schritt)
        laengen.push_back(achsen[i]);
    const auto mitte = laengen.begin() + static_cast<std::ptrdiff_t>(laengen.size() / 2);
    std::nth_element(laengen.begin(), mitte, laengen.end());
    // Finite and bounded, so that cell numbers stay meaningful.
    return std::clamp(*mitte, mindestens, 1e7);
}

// `umfang` covers every axis.
std::vector<Kreuzung> achsenKreuzungen(const std::vector<Achse>& achsen, const std::vector<double>& laengen,
                                       const Box& umfang) {
    Gitter g(zellgroesse(laengen, 1000), achsen.size());
    // Boxes are made from the axes where needed, not kept: a big plan's walk then reads one array.
    const auto box = [&](std::size_t i) { return umAchse(achsen[i], knotenToleranz); };
    g.fuelleAlle(achsen.size(), box,
                 Box{umfang.minX - knotenToleranz, umfang.maxX + knotenToleranz, umfang.minY - knotenToleranz,
                     umfang.maxY + knotenToleranz});

    std::vector<Kreuzung> r;
    const auto pruefe = [&](std::size_t p, std::size_t q) {
        const std::size_t i = std::min(p, q), j = std::max(p, q);
        const Achse& a = achsen[i];
        const Achse& b = achsen[j];
        const double adx = a.dx(), ady = a.dy(), bdx = b.dx(), bdy = b.dy();
        const double c = adx * bdy - ady * bdx;
        if (!(std::abs(c) > 1e-9)) return;
        const CADPoint as = a.s, bs = b.s;
        const double wx = bs.x - as.x, wy = bs.y - as.y;
        const double t = (wx * bdy - wy * bdx) / c;
        const double u = (wx * ady - wy * adx) / c;
        if (!(t > 1e-6 && t < 0.999999 && u > 1e-6 && u < 0.999999)) return;
        const CADPoint pa{as.x + t * adx, as.y + t * ady};
        const CADPoint pb{bs.x + u * bdx, bs.y + u * bdy};
        if (!(abstand(pa, pb) <= knotenToleranz)) return;
        r.push_back({i, j, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2}});
    };
    // Two boxes that overlap share every cell of their common box; the pair is examined only in the
    // cell of that box's lower corner, so no set of pairs already seen is needed.
    std::vector<Box> hier; // of the cell in hand
    g.jedeZelle([&](const Zelle& zelle, auto liste) {
        hier.clear();
        for (const auto i : liste)
            hier.push_back(box(static_cast<std::size_t>(i)));
        for (std::size_t p = 0; p < liste.size(); ++p) {
            const Box& a = hier[p];
            for (std::size_t q = p + 1; q < liste.size(); ++q) {
                const Box& b = hier[q];
                if (!a.ueberlappt(b)) continue;
                if (!(g.zelle({std::max(a.minX, b.minX), std::max(a.minY, b.minY)}) == zelle)) continue;
                pruefe(static_cast<std::size_t>(liste[p]), static_cast<std::size_t>(liste[q]));
            }
        }
    });
    std::vector<char> istGross(achsen.size(), 0);
    for (const std::int64_t grosse : g.gross())
        istGross[static_cast<std::size_t>(grosse)] = 1;
    for (const std::int64_t grosse : g.gross()) {
        const auto p = static_cast<std::size_t>(grosse);
        const Box bp = box(p);
        for (std::size_t q = 0; q < achsen.size(); ++q) {
            // A pair of two oversized items is met twice; the first time counts.
            if (q == p || (istGross[q] && q < p)) continue;
            if (bp.ueberlappt(box(q))) pruefe(p, q);
        }
    }
    // Cell order is arbitrary; the result is not.
    std::sort(r.begin(), r.end(),
              [](const Kreuzung& a, const Kreuzung& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return r;
}

// Nodes by the tolerance cell of their first position, for merging the ends. Where the ends' extent
// allows it, cells are grouped into blocks of a dense array: nodes near in the plan are then near in
// memory, and a walk through the walls reads it almost in order instead of jumping through a table
// larger than the cache. Otherwise the hash grid. Either way the nearest node within tolerance among
// the 3 × 3 cells around a point wins, and of equally near ones the first in the grid's order: cell x,
// then cell y, then creation.
class EndenSuche {
public:
    // `umfang` covers every axis.
    EndenSuche(const std::vector<Achse>& achsen, const Box& umfang)
        : gitter_(knotenToleranz) {
        bereite(achsen, umfang);
        if (!dicht_) {
            gitter_ = Gitter(knotenToleranz, achsen.size());
            positionen_.reserve(2 * achsen.size());
        }
    }

    std::size_t anzahl() const { return dicht_ ? knoten_.size() : positionen_.size(); }
    CADPoint position(std::size_t k) const { return dicht_ ? knoten_[k].p : positionen_[k]; }
    void verschiebe(std::size_t k, const CADPoint& p) { (dicht_ ? knoten_[k].p : positionen_[k]) = p; }

    std::optional<std::size_t> naechster(const CADPoint& p) {
        std::optional<std::size_t> bester;
        double besterAbstand = 0;
        if (!dicht_) {
            gitter_.kandidaten(p, kandidaten_);
            for (const std::int64_t k : kandidaten_) {
                const double d = abstand(positionen_[static_cast<std::size_t>(k)], p);
                if (d <= knotenToleranz && (!bester || d < besterAbstand)) {
                    bester = static_cast<std::size_t>(k);
                    besterAbstand = d;
                }
            }
            return bester;
        }
        const Zelle c = gitter_.zelle(p);
        const std::int64_t xa = std::max(c.x - 1, x0_), xb = std::min(c.x + 1, x0_ + (nx_ - 1));
        const std::int64_t ya = std::max(c.y - 1, y0_), yb = std::min(c.y + 1, y0_ + (ny_ - 1));
        if (xa > xb || ya > yb) return bester;
        // Relative cells: the range checked above keeps them within 32 bits.
        const std::int64_t rx = c.x - x0_, ry = c.y - y0_;
        std::int32_t besteX = 0, besteY = 0;
        for (std::int64_t bx = (xa - x0_) / block_; bx <= (xb - x0_) / block_; ++bx) {
            for (std::int64_t by = (ya - y0_) / block_; by <= (yb - y0_) / block_; ++by) {
                for (std::uint32_t k = kopf_[static_cast<std::size_t>(bx * nby_ + by)]; k != kLeer;) {
                    const DichterKnoten& n = knoten_[k];
                    const std::uint32_t weiter = n.naechster;
                    if (n.zx < rx - 1 || n.zx > rx + 1 || n.zy < ry - 1 || n.zy > ry + 1) {
                        k = weiter;
                        continue;
                    }
                    const double d = abstand(n.p, p);
                    if (d <= knotenToleranz) {
                        bool nimm = !bester || d < besterAbstand;
                        if (!nimm && d == besterAbstand)
                            nimm = n.zx != besteX   ? n.zx < besteX
                                   : n.zy != besteY ? n.zy < besteY
                                                    : k < *bester;
                        if (nimm) {
                            bester = k;
                            besterAbstand = d;
                            besteX = n.zx;
                            besteY = n.zy;
                        }
                    }
                    k = weiter;
                }
            }
        }
        return bester;
    }

    // A new node, the next index, starts at p.
    void neu(const CADPoint& p) {
        if (!dicht_) {
            gitter_.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(positionen_.size()));
            positionen_.push_back(p);
            return;
        }
        const Zelle c = gitter_.zelle(p);
        const auto b = static_cast<std::size_t>(((c.x - x0_) / block_) * nby_ + (c.y - y0_) / block_);
        knoten_.push_back(
            {p, static_cast<std::int32_t>(c.x - x0_), static_cast<std::int32_t>(c.y - y0_), kopf_[b]});
        kopf_[b] = static_cast<std::uint32_t>(knoten_.size() - 1);
    }

    std::vector<CADPoint> positionen() && {
        if (!dicht_) return std::move(positionen_);
        std::vector<CADPoint> r(knoten_.size());
        for (std::size_t k = 0; k < knoten_.size(); ++k)
            r[k] = knoten_[k].p;
        return r;
    }

private:
    static constexpr std::uint32_t kLeer = 0xFFFFFFFF;

    // What a search reads of a node, in one record of half a cache line: position, cell of the first
    // position and the next node of the block.
    struct alignas(32) DichterKnoten {
        CADPoint p;
        std::int32_t zx = 0, zy = 0;
        std::uint32_t naechster = kLeer;
    };

    // Chooses the dense blocks when every end lies in a range of cells that about one block per two
    // ends covers, with no block crowded.
    void bereite(const std::vector<Achse>& achsen, const Box& umfang) {
        if (achsen.empty() || achsen.size() > 0x3FFFFFFF) return;
        // Cell numbers grow with the coordinate, so the extreme coordinates give the extreme cells.
        x0_ = gitter_.koordinate(umfang.minX);
        y0_ = gitter_.koordinate(umfang.minY);
        const std::int64_t x1 = gitter_.koordinate(umfang.maxX), y1 = gitter_.koordinate(umfang.maxY);
        const double breite = static_cast<double>(x1) - static_cast<double>(x0_) + 1;
        const double hoehe = static_cast<double>(y1) - static_cast<double>(y0_) + 1;
        if (breite > 2e9 || hoehe > 2e9) return;
        const double enden = 2.0 * static_cast<double>(achsen.size());
        block_ = std::max<std::int64_t>(
            2, static_cast<std::int64_t>(std::ceil(std::sqrt(breite * hoehe * 2 / enden))));
        nx_ = x1 - x0_ + 1;
        ny_ = y1 - y0_ + 1;
        const std::int64_t nbx = (nx_ - 1) / block_ + 1;
        nby_ = (ny_ - 1) / block_ + 1;
        if (static_cast<double>(nbx) * static_cast<double>(nby_) > enden + 4096) return;
        std::vector<std::uint32_t> anzahl(static_cast<std::size_t>(nbx * nby_), 0);
        for (const Achse& a : achsen) {
            for (const CADPoint& p : {a.s, a.e}) {
                const Zelle c = gitter_.zelle(p);
                if (++anzahl[static_cast<std::size_t>(((c.x - x0_) / block_) * nby_ + (c.y - y0_) / block_)] >
                    64)
                    return;
            }
        }
        dicht_ = true;
        kopf_.assign(anzahl.size(), kLeer);
        knoten_.reserve(2 * achsen.size());
    }

    Gitter gitter_;
    std::vector<std::int64_t> kandidaten_;
    std::vector<CADPoint> positionen_; // without the dense blocks
    bool dicht_ = false;
    std::int64_t x0_ = 0, y0_ = 0, nx_ = 0, ny_ = 0, nby_ = 0, block_ = 1;
    std::vector<std::uint32_t> kopf_; // first node of each block, x outer
    std::vector<DichterKnoten> knoten_;
};

// The axis of a wall id (the first one where ids repeat): one flat table, not a node per wall, made
// on the first question (most plans never ask).
class AchsenIndex {
public:
    explicit AchsenIndex(const std::vector<UUID>& ids)
        : ids_(ids) {}
    std::optional<std::size_t> finde(const UUID& id) const {
        if (slots_.empty()) baue();
        for (std::size_t s = std::hash<UUID>{}(id) & (slots_.size() - 1);;
             s = (s + 1) & (slots_.size() - 1)) {
            if (slots_[s] == 0) return std::nullopt;
            if (gleich(ids_[slots_[s] - 1], id)) return slots_[s] - 1;
        }
    }

private:
    void baue() const {
        std::size_t groesse = 16;
        while (groesse < 2 * ids_.size())
            groesse *= 2;
        slots_.assign(groesse, 0);
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            std::size_t s = std::hash<UUID>{}(ids_[i]) & (groesse - 1);
            while (slots_[s] != 0 && !gleich(ids_[slots_[s] - 1], ids_[i]))
                s = (s + 1) & (groesse - 1);
            if (slots_[s] == 0) slots_[s] = static_cast<std::uint32_t>(i + 1);
        }
    }

private:
    const std::vector<UUID>& ids_;
    mutable std::vector<std::uint32_t> slots_; // axis index + 1, 0 = free (plans hold far fewer walls)
};

} // namespace

std::vector<Knoten> knoten(const CADDocument& in) {
    // 1. Walls on visible layers with a finite axis of some length.
    std::unordered_set<UUID> sichtbar;
    for (const auto& e : in.ebenen)
        if (e.sichtbar) sichtbar.insert(e.id);
    std::vector<Achse> achsen;
    std::vector<UUID> ids; // of each axis
    std::vector<double> laengen;
    // Of all axes; empty (min > max) without any.
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    Box umfang{unendlich, -unendlich, unendlich, -unendlich};
    achsen.reserve(in.waende.size());
    ids.reserve(in.waende.size());
    laengen.reserve(in.waende.size());
    for (const auto& w : in.waende) {
        if (!sichtbar.contains(w.ebeneId)) continue;
        // Non-finite coordinates would poison every grid and distance; such a wall joins nothing.
        if (!endlich(w.achseStart) || !endlich(w.achseEnde)) continue;
        Achse a;
        a.s = w.achseStart;
        a.e = w.achseEnde;
        const double laenge = std::hypot(a.dx(), a.dy());
        if (!(laenge > 1e-9) || !std::isfinite(laenge)) continue;
        achsen.push_back(a);
        laengen.push_back(laenge);
        ids.push_back(w.id);
        umfang.minX = std::min({umfang.minX, a.s.x, a.e.x});
        umfang.maxX = std::max({umfang.maxX, a.s.x, a.e.x});
        umfang.minY = std::min({umfang.minY, a.s.y, a.e.y});
        umfang.maxY = std::max({umfang.maxY, a.s.y, a.e.y});
    }
    const AchsenIndex achseZuWand(ids);

    // 2. Ends: nearest node within tolerance, merged at the running midpoint; a node stays in the cell
    // of its first position. The search keeps its own small node records; the nodes themselves are
    // made afterwards, one after the other, instead of being revisited all over memory.
    std::vector<std::uint32_t> knotenVonEnde(2 * achsen.size()); // end 2·axis (+1 for the end point)
    std::vector<CADPoint> positionen;
    {
        EndenSuche enden(achsen, umfang);
        for (std::size_t ai = 0; ai < achsen.size(); ++ai) {
            const Achse& a = achsen[ai];
            for (std::size_t seite = 0; seite < 2; ++seite) {
                const CADPoint p = seite == 0 ? a.s : a.e;
                const std::optional<std::size_t> bester = enden.naechster(p);
                if (bester) {
                    const CADPoint q = enden.position(*bester);
                    enden.verschiebe(*bester, {(q.x + p.x) / 2, (q.y + p.y) / 2});
                    knotenVonEnde[2 * ai + seite] = static_cast<std::uint32_t>(*bester);
                } else {
                    knotenVonEnde[2 * ai + seite] = static_cast<std::uint32_t>(enden.anzahl());
                    enden.neu(p);
                }
            }
        }
        positionen = std::move(enden).positionen();
    }
    const std::vector<Kreuzung> kreuzungen = achsenKreuzungen(achsen, laengen, umfang);
    std::vector<Knoten> knotenListe;
    knotenListe.reserve(positionen.size() + kreuzungen.size());
    {
        // The ends of each node in a row, in their order.
        std::vector<std::uint32_t> start(positionen.size() + 1, 0);
        for (const std::uint32_t k : knotenVonEnde)
            ++start[k + 1];
        for (std::size_t k = 1; k < start.size(); ++k)
            start[k] += start[k - 1];
        std::vector<std::uint32_t> enden(knotenVonEnde.size());
        {
            std::vector<std::uint32_t> fuell(start.begin(), start.end() - 1);
            for (std::size_t e = 0; e < knotenVonEnde.size(); ++e)
                enden[fuell[knotenVonEnde[e]]++] = static_cast<std::uint32_t>(e);
        }
        for (std::size_t k = 0; k < positionen.size(); ++k) {
            Knoten neu{positionen[k], {}};
            // Most nodes join two to four walls: one allocation for what later steps add.
            neu.wande.reserve(std::max<std::size_t>(4, start[k + 1] - start[k]));
            for (std::uint32_t i = start[k]; i < start[k + 1]; ++i)
                neu.wande.push_back(
                    {ids[enden[i] / 2], enden[i] % 2 == 0 ? WandAnkerEnde::start : WandAnkerEnde::ende});
            knotenListe.push_back(std::move(neu));
        }
    }

    // 3. T-joins: a node on another wall's axis, away from its ends.
    {
        Gitter grob(zellgroesse(laengen, 1000), knotenListe.size());
        grob.fuelleAlle(
            positionen.size(),
            [&](std::size_t k) {
                const CADPoint p = positionen[k];
                return Box{p.x, p.x, p.y, p.y};
            },
            umfang); // midpoints of ends stay within the axes' range
        std::vector<std::int64_t> nahe;
        for (std::size_t ai = 0; ai < achsen.size(); ++ai) {
            const Achse& a = achsen[ai];
            const double laenge = laengen[ai];
            const Richtung u = richtung(a, laenge);
            const Box b = umAchse(a, knotenToleranz);
            grob.imBereich(b.minX, b.maxX, b.minY, b.maxY, nahe);
            for (const std::int64_t ki : nahe) {
                const CADPoint position = positionen[static_cast<std::size_t>(ki)];
                const double px = position.x - a.s.x, py = position.y - a.s.y;
                const double f = px * u.ux + py * u.uy;
                const double quer = std::hypot(px - f * u.ux, py - f * u.uy);
                if (!(f > knotenToleranz && quer <= knotenToleranz && f < laenge - knotenToleranz)) continue;
                Knoten& k = knotenListe[static_cast<std::size_t>(ki)];
                if (!listet(k, ids[ai])) k.wande.push_back({ids[ai], std::nullopt});
            }
        }
    }

    // 4. Crossings: joined to the first node (in list order) within tolerance, else a new node. The
    // grid finds the same node as a scan of the whole list would.
    if (!kreuzungen.empty()) {
        Gitter alle(knotenToleranz, knotenListe.size());
        std::vector<std::int64_t> kandidaten;
        for (std::size_t k = 0; k < knotenListe.size(); ++k) {
            const CADPoint p = knotenListe[k].position;
            alle.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(k));
        }
        const auto fuegeHinzu = [](Knoten& k, const UUID& id) {
            const bool schon = std::any_of(k.wande.begin(), k.wande.end(), [&](const KnotenWand& w) {
                return gleich(w.wandId, id) && !w.ende;
            });
            if (!schon) k.wande.push_back({id, std::nullopt});
        };
        for (const auto& kr : kreuzungen) {
            std::optional<std::size_t> erster;
            alle.kandidaten(kr.punkt, kandidaten);
            for (const std::int64_t k : kandidaten) {
                const auto ku = static_cast<std::size_t>(k);
                if (abstand(knotenListe[ku].position, kr.punkt) <= knotenToleranz &&
                    (!erster || ku < *erster))
                    erster = ku;
            }
            const UUID& wi = ids[kr.i];
            const UUID& wj = ids[kr.j];
            if (erster) {
                fuegeHinzu(knotenListe[*erster], wi);
                fuegeHinzu(knotenListe[*erster], wj);
            } else {
                alle.fuelle(kr.punkt.x, kr.punkt.x, kr.punkt.y, kr.punkt.y,
                            static_cast<std::int64_t>(knotenListe.size()));
                knotenListe.push_back({kr.punkt, {{wi, std::nullopt}, {wj, std::nullopt}}});
            }
        }
    }

    // 5. Double leaves: a parallel wall within 500 mm beside a wall already at the node.
    {
        constexpr double rand = doppelblattMaxAbstand + 2;
        Gitter blatt(zellgroesse(laengen, rand), achsen.size());
        std::vector<std::int64_t> kandidaten;
        // The plain box is enough: any point of the widened box lies in a neighbour cell of it, and
        // kandidaten looks at the neighbours; the widened box itself is checked below.
        blatt.fuelleAlle(
            achsen.size(), [&](std::size_t i) { return umAchse(achsen[i], 0); }, umfang);
        for (Knoten& k : knotenListe) {
            const CADPoint p = k.position;
            blatt.kandidaten(p, kandidaten);
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
            for (const std::int64_t bi : kandidaten) {
                if (!umAchse(achsen[static_cast<std::size_t>(bi)], rand).enthaelt(p)) continue;
                const Achse& b = achsen[static_cast<std::size_t>(bi)];
                const UUID& bId = ids[static_cast<std::size_t>(bi)];
                if (listet(k, bId)) continue;
                const CADPoint bs = b.s;
                const double bLaenge = laengen[static_cast<std::size_t>(bi)];
                const Richtung ub = richtung(b, bLaenge);
                const std::size_t bisher = k.wande.size();
                for (std::size_t ai = 0; ai < bisher; ++ai) {
                    const std::optional<std::size_t> gefunden = achseZuWand.finde(k.wande[ai].wandId);
                    if (!gefunden) continue;
                    const Achse& a = achsen[*gefunden];
                    const Richtung ua = richtung(a, laengen[*gefunden]);
                    if (!(std::abs(ua.ux * ub.uy - ua.uy * ub.ux) <= 1e-9)) continue;
                    const CADPoint as = a.s;
                    const double d = std::abs(ub.uy * (as.x - bs.x) - ub.ux * (as.y - bs.y));
                    if (!(d > knotenToleranz && d <= doppelblattMaxAbstand)) continue;
                    const double px = p.x - bs.x, py = p.y - bs.y;
                    const double s = px * ub.ux + py * ub.uy;
                    if (!(s >= -knotenToleranz && s <= bLaenge + knotenToleranz)) continue;
                    if (!(std::hypot(px - s * ub.ux, py - s * ub.uy) <= d + knotenToleranz)) continue;
                    k.wande.push_back({bId, std::nullopt});
                    break;
                }
            }
        }
    }
    return knotenListe;
}

std::vector<UUID> nachbarn(const UUID& von, const CADDocument& in) {
    std::unordered_set<UUID> ids;
    for (const auto& k : knoten(in)) {
        if (!listet(k, von)) continue;
        for (const auto& w : k.wande)
            if (w.wandId != von) ids.insert(w.wandId);
    }
    std::vector<UUID> r;
    for (const auto& w : in.waende)
        if (ids.contains(w.id)) r.push_back(w.id);
    return r;
}

namespace {
CADPoint einheit(const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double l = std::hypot(dx, dy);
    return l > 1e-9 ? CADPoint{dx / l, dy / l} : CADPoint{0, 0};
}
} // namespace

bool parallel(const Wand& a, const Wand& b) {
    const CADPoint ua = einheit(a), ub = einheit(b);
    return std::abs(ua.x * ub.y - ua.y * ub.x) <= 1e-9;
}

std::optional<Projektion> projektion(const Wand& auf, const CADPoint& von) {
    const double dx = auf.achseEnde.x - auf.achseStart.x, dy = auf.achseEnde.y - auf.achseStart.y;
    const double l = std::hypot(dx, dy);
    if (!(l > 1e-9)) return std::nullopt;
    const double ux = dx / l, uy = dy / l;
    const double px = von.x - auf.achseStart.x, py = von.y - auf.achseStart.y;
    const double laengs = px * ux + py * uy;
    return Projektion{std::hypot(px - laengs * ux, py - laengs * uy), laengs};
}

} // namespace kelvo::cad::WandVerbindung
