// The join graph against the grid version it replaced, kept here as the reference: random plans
// must give identical node lists, positions and wall orders included.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/model/WandVerbindung.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad {
namespace referenz {

using namespace WandVerbindung;

namespace {

// The wall pointer leads into the document's list, so an axis must not outlive the document or a
// change of its walls. dx and dy keep the full length for crossing parameters from 0 to 1, while
// ux and uy are the unit direction used for distances in millimetres.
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
struct ZelleHash {
    std::size_t operator()(const Zelle& z) const noexcept {
        // The literal does not fit a signed 64-bit integer and is therefore unsigned. That turns
        // the product into wrapping arithmetic, where a signed one could overflow for far-off
        // cells. Scaling x alone keeps mirrored cells such as (1, 2) and (2, 1) from cancelling to
        // the same value.
        return std::hash<std::int64_t>{}(z.x * 0x9E3779B97F4A7C15LL ^ z.y);
    }
};

// A sparse grid that stores indices, not geometry. It narrows a search down to candidates, and the
// caller must still check the real distance, because items that merely share or border a cell are
// returned as well.
class Gitter {
public:
    // Items covering more cells than this are kept in one list instead.
    static constexpr double zellBudget = 4096;

    // The cell size must be at least the search radius, since kandidaten looks just one cell
    // further in each direction. The expected count serves to reserve memory and sets no limit.
    explicit Gitter(double zellgroesse, std::size_t erwartet = 0)
        : z_(zellgroesse) {
        zellen_.reserve(erwartet);
        eintraege_.reserve(erwartet);
    }

    // Clamped so that neighbouring cells (±1) never overflow; far-off points share border cells, which
    // only widens the candidates.
    std::int64_t koordinate(double v) const {
        constexpr double grenze = 4611686018427387904.0; // 2^62
        // floor rounds towards minus infinity, so with a cell size of 1 the value -0.5 falls into
        // cell -1. A plain conversion would put it into cell 0 together with 0.5.
        const double f = std::floor(v / z_);
        // The negated comparison also catches NaN, which goes to the lower border cell. Converting
        // NaN or a value out of range to an integer would be undefined.
        if (!(f > -grenze)) return -static_cast<std::int64_t>(grenze);
        if (f > grenze) return static_cast<std::int64_t>(grenze);
        return static_cast<std::int64_t>(f);
    }
    Zelle zelle(const CADPoint& p) const { return {koordinate(p.x), koordinate(p.y)}; }

    void fuelle(double minX, double maxX, double minY, double maxY, std::int64_t i) {
        const std::int64_t x0 = koordinate(minX), x1 = koordinate(maxX);
        const std::int64_t y0 = koordinate(minY), y1 = koordinate(maxY);
        // The count is formed in double because the span between two clamped coordinates can reach
        // 2^63, too much for the integer type. An item 20000000 long in cells of 1000 covers about
        // 20001 of them, passes the budget and goes to the list of oversized items.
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
        // The buffer is emptied here, so callers can reuse one vector for many points without
        // allocating each time.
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
        // Oversized items have no cells, so they are part of each answer whatever the box is.
        // Callers have to check the position themselves.
        std::vector<std::int64_t> r(gross_);
        if (anzahl > static_cast<double>(zellen_.size())) {
            // Fewer occupied cells than covered ones: walk the occupied cells instead.
            for (const auto& [c, kette] : zellen_)
                if (c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1) sammle(c, r);
        } else {
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    sammle({x, y}, r);
        }
        // Sorting removes the repeats and also the arbitrary order of the hash map, so both
        // branches above return the same list.
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }

    // Every cell with its indices in insertion order.
    template <typename F> void jedeZelle(F f) const {
        // Oversized items do not turn up here and must be fetched through gross(). One list is
        // reused for all cells, so the callback must not keep a reference to it.
        std::vector<std::int64_t> liste;
        for (const auto& [c, kette] : zellen_) {
            liste.clear();
            sammle(c, liste);
            f(liste);
        }
    }
    const std::vector<std::int64_t>& gross() const { return gross_; }

private:
    // Cells hold a chain through one shared entry list: no vector per cell, cheap to build and free.
    struct Kette {
        // Both are positions in eintraege_, with -1 for an empty chain. Positions stay valid when
        // that vector grows, which pointers would not.
        std::int64_t erster = -1, letzter = -1;
    };
    struct Eintrag {
        std::int64_t index = 0;
        std::int64_t naechster = -1;
    };

    void haenge(const Zelle& c, std::int64_t i) {
        const auto neu = static_cast<std::int64_t>(eintraege_.size());
        eintraege_.push_back({i, -1});
        // A cell seen for the first time is created here with an empty chain. Appending at the
        // tail keeps the entries in insertion order, on which the order of the candidates rests.
        Kette& k = zellen_[c];
        if (k.letzter < 0) {
            k.erster = neu;
        } else {
            eintraege_[static_cast<std::size_t>(k.letzter)].naechster = neu;
        }
        k.letzter = neu;
    }
    void sammle(const Zelle& c, std::vector<std::int64_t>& aus) const {
        // find leaves the map unchanged, so asking for an empty neighbour does not create a cell.
        // The indices are appended to what aus already holds, which lets callers collect several
        // cells.
        const auto it = zellen_.find(c);
        if (it == zellen_.end()) return;
        for (std::int64_t e = it->second.erster; e >= 0;
             e = eintraege_[static_cast<std::size_t>(e)].naechster)
            aus.push_back(eintraege_[static_cast<std::size_t>(e)].index);
    }

    double z_;
    std::unordered_map<Zelle, Kette, ZelleHash> zellen_;
    std::vector<Eintrag> eintraege_;
    std::vector<std::int64_t> gross_;
};

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double abstand(const CADPoint& a, const CADPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Any role counts here, an end as well as a wall passing through. Step 4 needs a narrower test and
// brings its own.
bool listet(const Knoten& k, const UUID& id) {
    return std::any_of(k.wande.begin(), k.wande.end(), [&](const KnotenWand& w) { return w.wandId == id; });
}

struct Kreuzung {
    std::size_t i = 0, j = 0;
    CADPoint punkt;
};

// The axes are taken by value because the boxes are written into them, while the caller's copies
// stay as they are. Widening by the tolerance makes axes that nearly touch share a cell.
std::vector<Kreuzung> achsenKreuzungen(std::vector<Achse> achsen) {
    Gitter g(1000, 4 * achsen.size());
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
    std::unordered_set<std::uint64_t> gesehen;
    const auto pruefe = [&](std::size_t p, std::size_t q) {
        if (p == q) return;
        const std::size_t i = std::min(p, q), j = std::max(p, q);
        // Two long axes can share several cells, and this set makes sure each pair is computed
        // once. With the smaller index in the upper half, (3, 7) and (7, 3) give the same key.
        // Both indices must stay below 2^32.
        if (!gesehen.insert(static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint64_t>(j)).second)
            return;
        const Achse& a = achsen[i];
        const Achse& b = achsen[j];
        if (!(a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY)) return;
        const double c = a.dx * b.dy - a.dy * b.dx;
        // The cross product is 0 for parallel axes and is the divisor below, so such pairs have to
        // leave here.
        if (!(std::abs(c) > 1e-9)) return;
        const CADPoint as = a.wand->achseStart, bs = b.wand->achseStart;
        const double wx = bs.x - as.x, wy = bs.y - as.y;
        // Solves as + t * a = bs + u * b. For a from (0, 0) to (1000, 0) and b from (500, -500) to
        // (500, 500), c is 1000000 and both t and u become 0.5, which is the point (500, 0).
        const double t = (wx * b.dy - wy * b.dx) / c;
        const double u = (wx * a.dy - wy * a.dx) / c;
        // Both parameters must lie strictly inside their axes. Contacts at an end are left to the
        // steps for ends and T-joins.
        if (!(t > 1e-6 && t < 0.999999 && u > 1e-6 && u < 0.999999)) return;
        const CADPoint pa{as.x + t * a.dx, as.y + t * a.dy};
        const CADPoint pb{bs.x + u * b.dx, bs.y + u * b.dy};
        // Both points agree up to rounding, but with long, almost parallel axes the rounding can
        // grow large. Such a crossing is dropped instead of being placed at a doubtful point.
        if (!(abstand(pa, pb) <= knotenToleranz)) return;
        r.push_back({i, j, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2}});
    };
    g.jedeZelle([&](const std::vector<std::int64_t>& liste) {
        for (std::size_t p = 0; p < liste.size(); ++p)
            for (std::size_t q = p + 1; q < liste.size(); ++q)
                pruefe(static_cast<std::size_t>(liste[p]), static_cast<std::size_t>(liste[q]));
    });
    // Oversized axes have no cells to meet in, so they are compared with all axes. pruefe discards
    // the comparison of an axis with itself and repeated pairs.
    for (const std::int64_t grosse : g.gross())
        for (std::size_t q = 0; q < achsen.size(); ++q)
            pruefe(static_cast<std::size_t>(grosse), q);
    // Cell order is arbitrary; the result is not.
    std::sort(r.begin(), r.end(),
              [](const Kreuzung& a, const Kreuzung& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return r;
}

} // namespace

// The steps build on each other and must keep their order: ends create the nodes, T-joins and
// crossings add passing walls, and double leaves look at the walls gathered by then. The order of
// the nodes and of the walls in each node belongs to the result, since the test compares both.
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
        // The negated form also rejects NaN. Finite ends can still be so far apart that the length
        // becomes infinite, which would spoil the unit direction.
        if (!(a.laenge > 1e-9) || !std::isfinite(a.laenge)) continue;
        a.ux = a.dx / a.laenge;
        a.uy = a.dy / a.laenge;
        achsen.push_back(a);
    }
    // try_emplace keeps the first entry, so a repeated id stands for the first wall that passed
    // the filter above.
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
                    // The nearest node wins, and the strict comparison keeps the earlier candidate
                    // when two are equally near. The candidate order therefore decides ties and
                    // must not change.
                    if (d <= knotenToleranz && (!bester || d < besterAbstand)) {
                        bester = static_cast<std::size_t>(k);
                        besterAbstand = d;
                    }
                }
                if (bester) {
                    Knoten& k = knotenListe[*bester];
                    // This is not the mean of all ends: later ones weigh more. Ends at x 0, 0.4
                    // and 0.4 that merge one after the other give 0.2 and then 0.3, so the order
                    // of the walls affects the position.
                    k.position = {(k.position.x + p.x) / 2, (k.position.y + p.y) / 2};
                    // There is no check for an earlier entry, so a very short wall can appear
                    // twice in one node, once with each end.
                    k.wande.push_back({a.wand->id, ende});
                } else {
                    // The list's size is the index the new node is about to get, so the grid entry
                    // has to be made before the node is appended.
                    enden.fuelle(p.x, p.x, p.y, p.y, static_cast<std::int64_t>(knotenListe.size()));
                    knotenListe.push_back({p, {{a.wand->id, ende}}});
                }
            }
        }
    }

    // 3. T-joins: a node on another wall's axis, away from its ends.
    {
        // The nodes are entered at their merged positions, since the earlier grid knows just the
        // first ones. Cells of 1000 keep the number of cells small that a long wall has to search.
        Gitter grob(1000, knotenListe.size());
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
                // f is the distance of the node along the axis and quer its distance from it. For
                // a wall from (0, 0) to (4000, 0) and a node at (1500, 0.4), f is 1500 and quer
                // 0.4.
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
        // Only an entry without an end counts as present here. A wall listed with its end can
        // therefore gain a second entry as a passing wall, which listet would have prevented.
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
                // Unlike step 2, the lowest index wins here and not the nearest node. Crossings do
                // not move a node either, so its grid cell stays correct.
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
                // The new node is entered at once so that later crossings find it. Three walls
                // through one point give the pairs (0, 1), (0, 2) and (1, 2): the first creates
                // the node, the second adds wall 2, the third adds nothing.
                alle.fuelle(kr.punkt.x, kr.punkt.x, kr.punkt.y, kr.punkt.y,
                            static_cast<std::int64_t>(knotenListe.size()));
                knotenListe.push_back({kr.punkt, {{wi, std::nullopt}, {wj, std::nullopt}}});
            }
        }
    }

    // 5. Double leaves: a parallel wall within 500 mm beside a wall already at the node.
    {
        constexpr double rand = doppelblattMaxAbstand + 2;
        Gitter blatt(rand, 4 * achsen.size());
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
            // A wall usually covers several of the neighbouring cells and would be tried more than
            // once. Ascending order also makes the leaves join a node in the order of the walls.
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
            for (const std::int64_t bi : kandidaten) {
                const Achse& b = achsen[static_cast<std::size_t>(bi)];
                if (!(p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY)) continue;
                if (listet(k, b.wand->id)) continue;
                const CADPoint bs = b.wand->achseStart;
                // The count is taken anew for each candidate, so a leaf joined a moment ago can
                // bring in the next one beside it.
                const std::size_t bisher = k.wande.size();
                for (std::size_t ai = 0; ai < bisher; ++ai) {
                    const auto it = achseZuWand.find(k.wande[ai].wandId);
                    if (it == achseZuWand.end()) continue;
                    const Achse& a = achsen[it->second];
                    if (!(std::abs(a.ux * b.uy - a.uy * b.ux) <= 1e-9)) continue;
                    const CADPoint as = a.wand->achseStart;
                    // For parallel axes this is the distance between their lines. The lower bound
                    // leaves out walls in one line, which are continuations and not second leaves.
                    const double d = std::abs(b.uy * (as.x - bs.x) - b.ux * (as.y - bs.y));
                    if (!(d > knotenToleranz && d <= doppelblattMaxAbstand)) continue;
                    const double px = p.x - bs.x, py = p.y - bs.y;
                    // s is the node's position along the leaf, which has to lie beside the node
                    // and not somewhere further along its line. The next check limits the sideways
                    // distance: with leaves 150 apart, a node 150 from b passes and one 300 away
                    // does not.
                    const double s = px * b.ux + py * b.uy;
                    if (!(s >= -knotenToleranz && s <= b.laenge + knotenToleranz)) continue;
                    if (!(std::hypot(px - s * b.ux, py - s * b.uy) <= d + knotenToleranz)) continue;
                    k.wande.push_back({b.wand->id, std::nullopt});
                    // One matching wall is enough. Going on would list the same leaf again for
                    // another parallel wall at the node.
                    break;
                }
            }
        }
    }
    return knotenListe;
}

} // namespace referenz

namespace {

// Coordinates that meet often: a coarse raster, nudged by amounts around the node tolerance.
struct Zufallsplan {
    std::mt19937_64 rng;
    CADDocument d = CADDocument::neu("Unbenannt");
    UUID sichtbar, verborgen;

    // The second layer is a copy of the first with its own id and switched off. Walls on it must
    // leave no trace in either result.
    explicit Zufallsplan(std::uint64_t seed)
        : rng(seed) {
        sichtbar = d.ebenen[0].id;
        Ebene aus = d.ebenen[0];
        aus.id = UUID::generate();
        aus.sichtbar = false;
        d.ebenen.push_back(aus);
        verborgen = aus.id;
    }

    double zahl(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    // n must not be 0, as the remainder would be undefined. Callers that choose from a list check
    // first that it is not empty.
    std::uint64_t wahl(std::uint64_t n) { return rng() % n; }

    double koordinate() {
        // Three of the ten entries are 0, so many points meet exactly, while the others miss the
        // raster by a little in both directions.
        static constexpr double schubse[] = {0, 0, 0, 0.4, -0.5, 0.9, -0.99, 1.0, 1.5, -2};
        if (wahl(5) == 0) return zahl(-2000, 12000);
        // The raster runs from 0 to 20 × 500 = 10000. One coordinate in five skips it above and
        // lies anywhere from -2000 to 12000.
        return static_cast<double>(wahl(21)) * 500 + schubse[wahl(std::size(schubse))];
    }
    CADPoint punkt() { return {koordinate(), koordinate()}; }
    // Another raster point at most three steps away, as the walls of a room are.
    CADPoint nahe(const CADPoint& p) {
        const auto schritt = [&] { return (static_cast<double>(wahl(7)) - 3) * 500; };
        const CADPoint q = punkt();
        // p is first put back on the raster so that nudges do not add up from point to point. From
        // q just the offset from its nearest raster line is used: a coordinate of 1500.9
        // contributes 0.9.
        return {std::round(p.x / 500) * 500 + schritt() + (q.x - std::round(q.x / 500) * 500),
                std::round(p.y / 500) * 500 + schritt() + (q.y - std::round(q.y / 500) * 500)};
    }

    void wand(CADPoint a, CADPoint b, bool aufSichtbarer = true) {
        auto w = test::wand(a, b);
        w.geschossId = d.geschosse[0].id;
        w.ebeneId = aufSichtbarer ? sichtbar : verborgen;
        d.waende.push_back(w);
    }

    // anzahl counts attempts, not walls: the case of the second leaf adds nothing while the list
    // is empty or when the chosen wall has no usable length.
    void fuelle(std::size_t anzahl) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (std::size_t i = 0; i < anzahl; ++i) {
            const CADPoint a = punkt();
            switch (wahl(12)) {
            case 0: { // a parallel second leaf beside an earlier wall
                if (d.waende.empty()) break;
                // w refers into the list that wand() appends to, so all values taken from it are
                // computed before that call.
                const Wand& w = d.waende[wahl(d.waende.size())];
                const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
                const double l = std::hypot(dx, dy);
                if (!(l > 1e-9) || !std::isfinite(l)) break;
                // The range reaches beyond the largest leaf distance on both sides, so leaves that
                // are just too far away occur too. The sign picks the side of the wall.
                const double abstand = zahl(-600, 600);
                const CADPoint s{w.achseStart.x - dy / l * abstand, w.achseStart.y + dx / l * abstand};
                // The leaf starts up to 30 % before the wall or as late as its middle, and ends
                // between the middle and 30 % past it. That yields leaves that are shorter, longer
                // and shifted.
                const double t0 = zahl(-0.3, 0.5), t1 = zahl(0.5, 1.3);
                wand({s.x + dx * t0, s.y + dy * t0}, {s.x + dx * t1, s.y + dy * t1});
                break;
            }
            case 1: // axis-parallel along the raster
                wand(a, wahl(2) ? CADPoint{nahe(a).x, a.y} : CADPoint{a.x, nahe(a).y});
                break;
            case 2:
                wand(a, nahe(a), false);
                break;
            case 4: // across the plan
                wand(a, punkt());
                break;
            case 3:
                // A quarter of these walls have no length and another quarter (3/4 × 1/3) a NaN
                // end. The remaining half are the very long ones.
                if (wahl(4) == 0) {
                    wand(a, a); // no length
                } else if (wahl(3) == 0) {
                    wand(a, {nan, a.y});
                } else {
                    // Long enough to leave the grid for the list of oversized items.
                    wand({-1e7, a.y}, {1e7, a.y + koordinate()});
                }
                break;
            default:
                wand(a, nahe(a));
                break;
            }
        }
    }
};

// Each node becomes one line with its position and, for each wall, the first four characters of
// the id and s, e or - for start, end or passing through. Positions show six decimals, so two
// texts can look alike although the exact comparison failed.
std::string beschreibe(const std::vector<WandVerbindung::Knoten>& k) {
    std::string s;
    for (const auto& n : k) {
        s += "(" + std::to_string(n.position.x) + "," + std::to_string(n.position.y) + "):";
        for (const auto& w : n.wande)
            s += " " + w.wandId.uuidString().substr(0, 4) +
                 (w.ende ? (*w.ende == WandAnkerEnde::start ? "s" : "e") : "-");
        s += "\n";
    }
    return s;
}

TEST(WandVerbindungReferenz, ZufallsplaeneGebenDieselbenKnoten) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Zufallsplan plan(seed);
        // Every third seed gives a dense plan with 400 attempts. The others grow with the seed,
        // from 63 at seed 1 to 237 at seed 59.
        plan.fuelle(seed % 3 == 0 ? 400 : 60 + seed * 3);
        // Repeated ids (damaged files): the first wall with an id is the one its id stands for.
        if (seed % 4 == 0) {
            // The walls are changed in a flat vector and put back as a new list. From index 7 on,
            // each seventh wall takes the id of an earlier one, as wahl(i) stays below i.
            auto waende = plan.d.waende.flach();
            for (std::size_t i = 7; i < waende.size(); i += 7)
                waende[i] = waende[i].mitId(waende[plan.wahl(i)].id);
            plan.d.waende = CADListe<Wand>(std::move(waende));
        }
        const auto neu = WandVerbindung::knoten(plan.d);
        const auto alt = referenz::knoten(plan.d);
        ASSERT_EQ(neu.size(), alt.size()) << "seed " << seed;
        // The comparison is exact, coordinates included. A change to the join graph that merely
        // reorders its arithmetic can therefore fail here through rounding alone.
        EXPECT_TRUE(neu == alt) << "seed " << seed << "\nneu:\n"
                                << beschreibe(neu) << "alt:\n"
                                << beschreibe(alt);
    }
}

} // namespace
} // namespace kelvo::cad
