// Wall join graph. Three uniform grids keep every search local; an item whose box would cover more
// cells than a budget goes to a list that every query sees, so huge or far-off walls cannot make the
// grid explode.
#include "model/WandVerbindung.hpp"

#include "model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad::WandVerbindung {

namespace {

struct Achse {
    const Wand* wand = nullptr;
    double dx = 0, dy = 0, laenge = 0, ux = 0, uy = 0;
    // Bounding box widened for the grid in use.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct Zelle {
    std::int64_t x = 0, y = 0;
    bool operator==(const Zelle&) const = default;
};

class Gitter {
public:
    // Items covering more cells than this are kept in one list instead.
    static constexpr double zellBudget = 4096;

    // The table starts at about `erwartet` cells and doubles whenever it is half full.
    explicit Gitter(double zellgroesse, std::size_t erwartet = 0)
        : z_(zellgroesse) {
        std::size_t groesse = 16;
        while (groesse < erwartet)
            groesse *= 2;
        slots_.resize(groesse);
        eintraege_.reserve(erwartet);
    }

    // Clamped so that neighbouring cells (±1) never overflow; far-off points share border cells, which
    // only widens the candidates.
    std::int64_t koordinate(double v) const {
        constexpr double grenze = 4611686018427387904.0; // 2^62
        const double f = std::floor(v / z_);
        if (!(f > -grenze)) return -static_cast<std::int64_t>(grenze);
        if (f > grenze) return static_cast<std::int64_t>(grenze);
        return static_cast<std::int64_t>(f);
    }
    Zelle zelle(const CADPoint& p) const { return {koordinate(p.x), koordinate(p.y)}; }

    void fuelle(double minX, double maxX, double minY, double maxY, std::int64_t i) {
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

    // The 3 × 3 cells around p (x outer, y inner, each cell in insertion order), then the oversized
    // items; may repeat an index.
    void kandidaten(const CADPoint& p, std::vector<std::int64_t>& aus) const {
        aus.clear();
        const Zelle c = zelle(p);
        for (std::int64_t x = c.x - 1; x <= c.x + 1; ++x)
            for (std::int64_t y = c.y - 1; y <= c.y + 1; ++y)
                sammle({x, y}, aus);
        aus.insert(aus.end(), gross_.begin(), gross_.end());
    }

    // Distinct indices of the cells the box covers, ascending.
    std::vector<std::int64_t> imBereich(double minX, double maxX, double minY, double maxY) const {
        const std::int64_t x0 = koordinate(minX), x1 = koordinate(maxX);
        const std::int64_t y0 = koordinate(minY), y1 = koordinate(maxY);
        const double anzahl = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                              (static_cast<double>(y1) - static_cast<double>(y0) + 1);
        std::vector<std::int64_t> r(gross_);
        if (anzahl > static_cast<double>(belegt_)) {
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
        return r;
    }

    // Every occupied cell with its indices in insertion order.
    template <typename F> void jedeZelle(F f) const {
        std::vector<std::int64_t> liste;
        for (const Slot& s : slots_) {
            if (!s.belegt()) continue;
            liste.clear();
            sammleKette(s, liste);
            f(s.zelle, liste);
        }
    }
    const std::vector<std::int64_t>& gross() const { return gross_; }

private:
    // Open addressing over cells, each the head and tail of a chain through one shared entry list: no
    // allocation per cell, and a lookup touches one or two neighbouring slots.
    struct Slot {
        Zelle zelle;
        std::int64_t erster = -1, letzter = -1; // erster < 0: free
        bool belegt() const { return erster >= 0; }
    };
    struct Eintrag {
        std::int64_t index = 0;
        std::int64_t naechster = -1;
    };

    static std::size_t streue(const Zelle& c) {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL ^
                          static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }

    std::size_t finde(const Zelle& c) const {
        const std::size_t maske = slots_.size() - 1;
        std::size_t i = streue(c) & maske;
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
        for (std::int64_t e = s.erster; e >= 0; e = eintraege_[static_cast<std::size_t>(e)].naechster)
            aus.push_back(eintraege_[static_cast<std::size_t>(e)].index);
    }
    void sammle(const Zelle& c, std::vector<std::int64_t>& aus) const {
        const Slot& s = slots_[finde(c)];
        if (s.belegt()) sammleKette(s, aus);
    }

    double z_;
    std::vector<Slot> slots_;
    std::size_t belegt_ = 0;
    std::vector<Eintrag> eintraege_;
    std::vector<std::int64_t> gross_;
};

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double abstand(const CADPoint& a, const CADPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool listet(const Knoten& k, const UUID& id) {
    return std::any_of(k.wande.begin(), k.wande.end(), [&](const KnotenWand& w) { return w.wandId == id; });
}

struct Kreuzung {
    std::size_t i = 0, j = 0;
    CADPoint punkt;
};

// Cells about as long as a typical wall: each box covers a few cells and each cell holds a few items,
// whatever the scale of the plan. Never below `mindestens`, which the searches rely on.
double zellgroesse(const std::vector<Achse>& achsen, double mindestens) {
    if (achsen.empty()) return mindestens;
    std::vector<double> laengen;
    const std::size_t schritt = achsen.size() / 1024 + 1;
    for (std::size_t i = 0; i < achsen.size(); i += schritt)
        laengen.push_back(achsen[i].laenge);
    const auto mitte = laengen.begin() + static_cast<std::ptrdiff_t>(laengen.size() / 2);
    std::nth_element(laengen.begin(), mitte, laengen.end());
    // Finite and bounded, so that cell numbers stay meaningful.
    return std::clamp(*mitte, mindestens, 1e7);
}

std::vector<Kreuzung> achsenKreuzungen(std::vector<Achse> achsen) {
    Gitter g(zellgroesse(achsen, 1000), 2 * achsen.size());
    for (std::size_t i = 0; i < achsen.size(); ++i) {
        auto& a = achsen[i];
        const CADPoint s = a.wand->achseStart, e = a.wand->achseEnde;
        a.minX = std::min(s.x, e.x) - knotenToleranz;
        a.maxX = std::max(s.x, e.x) + knotenToleranz;
        a.minY = std::min(s.y, e.y) - knotenToleranz;
        a.maxY = std::max(s.y, e.y) + knotenToleranz;
        g.fuelle(a.minX, a.maxX, a.minY, a.maxY, static_cast<std::int64_t>(i));
    }

    std::vector<Kreuzung> r;
    const auto ueberlappen = [](const Achse& a, const Achse& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    };
    const auto pruefe = [&](std::size_t p, std::size_t q) {
        const std::size_t i = std::min(p, q), j = std::max(p, q);
        const Achse& a = achsen[i];
        const Achse& b = achsen[j];
        const double c = a.dx * b.dy - a.dy * b.dx;
        if (!(std::abs(c) > 1e-9)) return;
        const CADPoint as = a.wand->achseStart, bs = b.wand->achseStart;
        const double wx = bs.x - as.x, wy = bs.y - as.y;
        const double t = (wx * b.dy - wy * b.dx) / c;
        const double u = (wx * a.dy - wy * a.dx) / c;
        if (!(t > 1e-6 && t < 0.999999 && u > 1e-6 && u < 0.999999)) return;
        const CADPoint pa{as.x + t * a.dx, as.y + t * a.dy};
        const CADPoint pb{bs.x + u * b.dx, bs.y + u * b.dy};
        if (!(abstand(pa, pb) <= knotenToleranz)) return;
        r.push_back({i, j, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2}});
    };
    // Two boxes that overlap share every cell of their common box; the pair is examined only in the
    // cell of that box's lower corner, so no set of pairs already seen is needed.
    g.jedeZelle([&](const Zelle& zelle, const std::vector<std::int64_t>& liste) {
        for (std::size_t p = 0; p < liste.size(); ++p) {
            const Achse& a = achsen[static_cast<std::size_t>(liste[p])];
            for (std::size_t q = p + 1; q < liste.size(); ++q) {
                const Achse& b = achsen[static_cast<std::size_t>(liste[q])];
                if (!ueberlappen(a, b)) continue;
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
        for (std::size_t q = 0; q < achsen.size(); ++q) {
            // A pair of two oversized items is met twice; the first time counts.
            if (q == p || (istGross[q] && q < p)) continue;
            if (ueberlappen(achsen[p], achsen[q])) pruefe(p, q);
        }
    }
    // Cell order is arbitrary; the result is not.
    std::sort(r.begin(), r.end(),
              [](const Kreuzung& a, const Kreuzung& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return r;
}

} // namespace

std::vector<Knoten> knoten(const CADDocument& in) {
    // 1. Walls on visible layers with a finite axis of some length.
    std::unordered_set<UUID> sichtbar;
    for (const auto& e : in.ebenen)
        if (e.sichtbar) sichtbar.insert(e.id);
    std::vector<Achse> achsen;
    for (const auto& w : in.waende) {
        if (!sichtbar.contains(w.ebeneId)) continue;
        // Non-finite coordinates would poison every grid and distance; such a wall joins nothing.
        if (!endlich(w.achseStart) || !endlich(w.achseEnde)) continue;
        Achse a;
        a.wand = &w;
        a.dx = w.achseEnde.x - w.achseStart.x;
        a.dy = w.achseEnde.y - w.achseStart.y;
        a.laenge = std::hypot(a.dx, a.dy);
        if (!(a.laenge > 1e-9) || !std::isfinite(a.laenge)) continue;
        a.ux = a.dx / a.laenge;
        a.uy = a.dy / a.laenge;
        achsen.push_back(a);
    }
    std::unordered_map<UUID, std::size_t> achseZuWand;
    for (std::size_t i = 0; i < achsen.size(); ++i)
        achseZuWand.try_emplace(achsen[i].wand->id, i);

    // 2. Ends: nearest node within tolerance, merged at the running midpoint; a node stays in the cell
    // of its first position.
    std::vector<Knoten> knotenListe;
    {
        Gitter enden(knotenToleranz, 2 * achsen.size());
        std::vector<std::int64_t> kandidaten;
        for (const auto& a : achsen) {
            for (const WandAnkerEnde ende : {WandAnkerEnde::start, WandAnkerEnde::ende}) {
                const CADPoint p = ende == WandAnkerEnde::start ? a.wand->achseStart : a.wand->achseEnde;
                std::optional<std::size_t> bester;
                double besterAbstand = 0;
                enden.kandidaten(p, kandidaten);
                for (const std::int64_t k : kandidaten) {
                    const double d = abstand(knotenListe[static_cast<std::size_t>(k)].position, p);
                    if (d <= knotenToleranz && (!bester || d < besterAbstand)) {
                        bester = static_cast<std::size_t>(k);
                        besterAbstand = d;
                    }
                }
                if (bester) {
                    Knoten& k = knotenListe[*bester];
                    k.position = {(k.position.x + p.x) / 2, (k.position.y + p.y) / 2};
                    k.wande.push_back({a.wand->id, ende});
                } else {
                    enden.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(knotenListe.size()));
                    knotenListe.push_back({p, {{a.wand->id, ende}}});
                }
            }
        }
    }

    // 3. T-joins: a node on another wall's axis, away from its ends.
    {
        Gitter grob(zellgroesse(achsen, 1000), knotenListe.size());
        for (std::size_t k = 0; k < knotenListe.size(); ++k) {
            const CADPoint p = knotenListe[k].position;
            grob.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(k));
        }
        for (const auto& a : achsen) {
            const CADPoint s = a.wand->achseStart, e = a.wand->achseEnde;
            const auto nahe =
                grob.imBereich(std::min(s.x, e.x) - knotenToleranz, std::max(s.x, e.x) + knotenToleranz,
                               std::min(s.y, e.y) - knotenToleranz, std::max(s.y, e.y) + knotenToleranz);
            for (const std::int64_t ki : nahe) {
                Knoten& k = knotenListe[static_cast<std::size_t>(ki)];
                if (listet(k, a.wand->id)) continue;
                const double px = k.position.x - s.x, py = k.position.y - s.y;
                const double f = px * a.ux + py * a.uy;
                const double quer = std::hypot(px - f * a.ux, py - f * a.uy);
                if (f > knotenToleranz && quer <= knotenToleranz && f < a.laenge - knotenToleranz)
                    k.wande.push_back({a.wand->id, std::nullopt});
            }
        }
    }

    // 4. Crossings: joined to the first node (in list order) within tolerance, else a new node. The
    // grid finds the same node as a scan of the whole list would.
    {
        Gitter alle(knotenToleranz, knotenListe.size());
        std::vector<std::int64_t> kandidaten;
        for (std::size_t k = 0; k < knotenListe.size(); ++k) {
            const CADPoint p = knotenListe[k].position;
            alle.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(k));
        }
        const auto fuegeHinzu = [](Knoten& k, const UUID& id) {
            const bool schon = std::any_of(k.wande.begin(), k.wande.end(),
                                           [&](const KnotenWand& w) { return w.wandId == id && !w.ende; });
            if (!schon) k.wande.push_back({id, std::nullopt});
        };
        for (const auto& kr : achsenKreuzungen(achsen)) {
            std::optional<std::size_t> erster;
            alle.kandidaten(kr.punkt, kandidaten);
            for (const std::int64_t k : kandidaten) {
                const auto ku = static_cast<std::size_t>(k);
                if (abstand(knotenListe[ku].position, kr.punkt) <= knotenToleranz &&
                    (!erster || ku < *erster))
                    erster = ku;
            }
            const UUID& wi = achsen[kr.i].wand->id;
            const UUID& wj = achsen[kr.j].wand->id;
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
        Gitter blatt(zellgroesse(achsen, rand), 2 * achsen.size());
        std::vector<std::int64_t> kandidaten;
        for (std::size_t i = 0; i < achsen.size(); ++i) {
            auto& a = achsen[i];
            const CADPoint s = a.wand->achseStart, e = a.wand->achseEnde;
            a.minX = std::min(s.x, e.x) - rand;
            a.maxX = std::max(s.x, e.x) + rand;
            a.minY = std::min(s.y, e.y) - rand;
            a.maxY = std::max(s.y, e.y) + rand;
            // The plain box is enough: any point of the widened box lies in a neighbour cell of it, and
            // kandidaten looks at the neighbours; the widened box itself is checked below.
            blatt.fuelle(std::min(s.x, e.x), std::max(s.x, e.x), std::min(s.y, e.y), std::max(s.y, e.y),
                         static_cast<std::int64_t>(i));
        }
        for (Knoten& k : knotenListe) {
            const CADPoint p = k.position;
            blatt.kandidaten(p, kandidaten);
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
            for (const std::int64_t bi : kandidaten) {
                const Achse& b = achsen[static_cast<std::size_t>(bi)];
                if (!(p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY)) continue;
                if (listet(k, b.wand->id)) continue;
                const CADPoint bs = b.wand->achseStart;
                const std::size_t bisher = k.wande.size();
                for (std::size_t ai = 0; ai < bisher; ++ai) {
                    const auto it = achseZuWand.find(k.wande[ai].wandId);
                    if (it == achseZuWand.end()) continue;
                    const Achse& a = achsen[it->second];
                    if (!(std::abs(a.ux * b.uy - a.uy * b.ux) <= 1e-9)) continue;
                    const CADPoint as = a.wand->achseStart;
                    const double d = std::abs(b.uy * (as.x - bs.x) - b.ux * (as.y - bs.y));
                    if (!(d > knotenToleranz && d <= doppelblattMaxAbstand)) continue;
                    const double px = p.x - bs.x, py = p.y - bs.y;
                    const double s = px * b.ux + py * b.uy;
                    if (!(s >= -knotenToleranz && s <= b.laenge + knotenToleranz)) continue;
                    if (!(std::hypot(px - s * b.ux, py - s * b.uy) <= d + knotenToleranz)) continue;
                    k.wande.push_back({b.wand->id, std::nullopt});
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
