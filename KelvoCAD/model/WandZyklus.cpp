// Wall cycles: wall axes become a plan graph (ends merged into the first node within 1 mm, edges cut at
// nodes lying on them), whose bounded faces are traced by always taking the sharpest left turn.
// The node search here differs from the join graph's on purpose (first node, nodes move when merged).
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/basis/CADRasterZelle.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad::WandZyklus {

namespace {

constexpr double toleranz = 1.0;

struct Kante {
    const Wand* wand = nullptr;
    CADPoint von, bis;
    std::size_t vonKnoten = 0, bisKnoten = 0;
};

struct Feld {
    std::int64_t x = 0, y = 0;
    bool operator==(const Feld&) const = default;
};
struct FeldHash {
    std::size_t operator()(const Feld& f) const noexcept {
        return std::hash<std::int64_t>{}(f.x * 0x9E3779B97F4A7C15LL ^ f.y);
    }
};

// Node list with a 1 mm cell index kept at each node's current position, so that "the first node in
// list order within 1 mm" is found without scanning the whole list.
class KnotenListe {
public:
    std::size_t index(const CADPoint& p) {
        const Feld f{rasterZelle(p.x, toleranz), rasterZelle(p.y, toleranz)};
        std::optional<std::size_t> erster;
        for (std::int64_t x = f.x - 1; x <= f.x + 1; ++x) {
            for (std::int64_t y = f.y - 1; y <= f.y + 1; ++y) {
                const auto it = felder_.find({x, y});
                if (it == felder_.end()) continue;
                for (const std::size_t k : it->second) {
                    if (punkte[k].abstand(p) <= toleranz && (!erster || k < *erster)) erster = k;
                }
            }
        }
        if (!erster) {
            punkte.push_back(p);
            felder_[f].push_back(punkte.size() - 1);
            return punkte.size() - 1;
        }
        const std::size_t k = *erster;
        const Feld alt = feldVon(punkte[k]);
        punkte[k] = {(punkte[k].x + p.x) / 2, (punkte[k].y + p.y) / 2};
        const Feld neu = feldVon(punkte[k]);
        if (!(alt == neu)) {
            auto& liste = felder_[alt];
            liste.erase(std::find(liste.begin(), liste.end(), k));
            felder_[neu].push_back(k);
        }
        return k;
    }

    std::vector<CADPoint> punkte;

private:
    static Feld feldVon(const CADPoint& p) {
        return {rasterZelle(p.x, toleranz), rasterZelle(p.y, toleranz)};
    }
    std::unordered_map<Feld, std::vector<std::size_t>, FeldHash> felder_;
};

std::vector<Kante> kanten(const std::vector<const Wand*>& waende, const std::unordered_set<UUID>& sichtbar) {
    KnotenListe knoten;
    std::vector<Kante> roh;
    for (const Wand* w : waende) {
        if (!sichtbar.contains(w->ebeneId)) continue;
        const std::size_t a = knoten.index(w->achseStart);
        const std::size_t b = knoten.index(w->achseEnde);
        if (a == b) continue;
        roh.push_back({w, knoten.punkte[a], knoten.punkte[b], a, b});
    }

    // Final node positions in coarse cells, to find the nodes lying on an edge.
    constexpr double grob = 1000;
    std::unordered_map<Feld, std::vector<std::size_t>, FeldHash> felder;
    for (std::size_t k = 0; k < knoten.punkte.size(); ++k) {
        const CADPoint& p = knoten.punkte[k];
        felder[{rasterZelle(p.x, grob), rasterZelle(p.y, grob)}].push_back(k);
    }

    std::vector<Kante> ergebnis;
    ergebnis.reserve(roh.size());
    std::vector<std::size_t> nahe;
    std::vector<std::pair<double, std::size_t>> innen;
    for (const Kante& k : roh) {
        const double dx = k.bis.x - k.von.x, dy = k.bis.y - k.von.y;
        const double l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) continue;
        const std::int64_t x0 = rasterZelle(std::min(k.von.x, k.bis.x) - toleranz, grob);
        const std::int64_t x1 = rasterZelle(std::max(k.von.x, k.bis.x) + toleranz, grob);
        const std::int64_t y0 = rasterZelle(std::min(k.von.y, k.bis.y) - toleranz, grob);
        const std::int64_t y1 = rasterZelle(std::max(k.von.y, k.bis.y) + toleranz, grob);
        nahe.clear();
        const double zellen = (static_cast<double>(x1) - static_cast<double>(x0) + 1) *
                              (static_cast<double>(y1) - static_cast<double>(y0) + 1);
        if (zellen > static_cast<double>(felder.size())) {
            for (const auto& [f, liste] : felder)
                if (f.x >= x0 && f.x <= x1 && f.y >= y0 && f.y <= y1)
                    nahe.insert(nahe.end(), liste.begin(), liste.end());
        } else {
            for (std::int64_t x = x0; x <= x1; ++x) {
                for (std::int64_t y = y0; y <= y1; ++y) {
                    const auto it = felder.find({x, y});
                    if (it != felder.end()) nahe.insert(nahe.end(), it->second.begin(), it->second.end());
                }
            }
        }
        innen.clear();
        for (const std::size_t j : nahe) {
            if (j == k.vonKnoten || j == k.bisKnoten) continue;
            const CADPoint q = knoten.punkte[j];
            const double t = ((q.x - k.von.x) * dx + (q.y - k.von.y) * dy) / l2;
            if (!(t > 1e-9 && t < 0.999999999)) continue;
            if (std::hypot(q.x - (k.von.x + t * dx), q.y - (k.von.y + t * dy)) <= toleranz)
                innen.emplace_back(t, j);
        }
        // By t; equal t in node order, as a stable sort over the node list would give.
        std::sort(innen.begin(), innen.end());
        CADPoint von = k.von;
        std::size_t vonKnoten = k.vonKnoten;
        for (const auto& [t, j] : innen) {
            ergebnis.push_back({k.wand, von, knoten.punkte[j], vonKnoten, j});
            von = knoten.punkte[j];
            vonKnoten = j;
        }
        ergebnis.push_back({k.wand, von, k.bis, vonKnoten, k.bisKnoten});
    }
    return ergebnis;
}

// The plan graph of a storey's walls: the edge pieces, the node positions and, per node, its outgoing
// half-edges (2i runs piece i forwards, 2i + 1 backwards) in index order.
struct Graph {
    std::vector<Kante> ks;
    std::vector<CADPoint> lage;
    std::vector<std::vector<std::size_t>> ausgehend;

    std::size_t start(std::size_t h) const { return h % 2 == 0 ? ks[h / 2].vonKnoten : ks[h / 2].bisKnoten; }
    std::size_t ziel(std::size_t h) const { return h % 2 == 0 ? ks[h / 2].bisKnoten : ks[h / 2].vonKnoten; }
    // The turn from arriving along h into leaving along k, in [0, 2π).
    double drehung(std::size_t h, std::size_t k) const {
        constexpr double zweiPi = 2 * std::numbers::pi;
        const CADPoint a = lage[start(h)], b = lage[ziel(h)], c = lage[ziel(k)];
        const double zurueck = std::atan2(a.y - b.y, a.x - b.x);
        double d = std::fmod(zurueck - std::atan2(c.y - b.y, c.x - b.x), zweiPi);
        if (d < 0) d += zweiPi;
        return d;
    }
    // The sharpest left turn after h; none at a dead end.
    std::optional<std::size_t> naechste(std::size_t h) const {
        std::optional<std::size_t> bester;
        double besteDrehung = 0;
        for (const std::size_t kandidat : ausgehend[ziel(h)]) {
            const double d = drehung(h, kandidat);
            if (d > 1e-9 && (!bester || d < besteDrehung)) {
                bester = kandidat;
                besteDrehung = d;
            }
        }
        return bester;
    }
};

Graph baueGraph(const std::vector<const Wand*>& waende, const std::unordered_set<UUID>& sichtbar) {
    Graph g;
    g.ks = kanten(waende, sichtbar);
    std::size_t knotenAnzahl = 0;
    for (const auto& k : g.ks)
        knotenAnzahl = std::max({knotenAnzahl, k.vonKnoten + 1, k.bisKnoten + 1});
    g.lage.resize(knotenAnzahl);
    g.ausgehend.resize(knotenAnzahl);
    for (std::size_t i = 0; i < g.ks.size(); ++i) {
        g.lage[g.ks[i].vonKnoten] = g.ks[i].von;
        g.lage[g.ks[i].bisKnoten] = g.ks[i].bis;
        g.ausgehend[g.ks[i].vonKnoten].push_back(2 * i);
        g.ausgehend[g.ks[i].bisKnoten].push_back(2 * i + 1);
    }
    // Outgoing lists in half-edge index order.
    for (auto& l : g.ausgehend)
        std::sort(l.begin(), l.end());
    return g;
}

// The faces of the graph as half-edge walks: each unused half-edge in index order starts a walk that
// ends at a used one or a dead end; the closed walks of positive area, the smaller area first.
std::vector<std::pair<double, std::vector<std::size_t>>> ringWege(const Graph& g) {
    std::vector<char> benutzt(2 * g.ks.size(), 0);
    std::vector<std::pair<double, std::vector<std::size_t>>> angenommen;
    for (std::size_t h = 0; h < 2 * g.ks.size(); ++h) {
        if (benutzt[h]) continue;
        std::vector<std::size_t> weg;
        std::optional<std::size_t> aktuell = h;
        while (aktuell && !benutzt[*aktuell]) {
            benutzt[*aktuell] = 1;
            weg.push_back(*aktuell);
            aktuell = g.naechste(*aktuell);
        }
        if (weg.size() < 3 || g.start(weg.front()) != g.ziel(weg.back())) continue;
        std::vector<CADPoint> ring;
        ring.reserve(weg.size());
        for (const std::size_t w : weg)
            ring.push_back(g.lage[g.start(w)]);
        const double flaeche = CADGeometrie::polygonFlaecheVorzeichen(ring);
        if (flaeche > 0) angenommen.emplace_back(flaeche, std::move(weg));
    }
    std::stable_sort(angenommen.begin(), angenommen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return angenommen;
}

Zyklus alsZyklus(const Graph& g, const std::vector<std::size_t>& weg) {
    Zyklus z;
    z.reserve(weg.size());
    for (const std::size_t w : weg) {
        const Kante& k = g.ks[w / 2];
        z.push_back({*k.wand, k.von, k.bis});
    }
    return z;
}

std::vector<Zyklus> zyklenEinesGeschosses(const std::vector<const Wand*>& waende,
                                          const std::unordered_set<UUID>& sichtbar) {
    const Graph g = baueGraph(waende, sichtbar);
    if (g.ks.empty()) return {};
    std::vector<Zyklus> r;
    const auto wege = ringWege(g);
    r.reserve(wege.size());
    for (const auto& [flaeche, weg] : wege)
        r.push_back(alsZyklus(g, weg));
    return r;
}

std::unordered_set<UUID> sichtbareEbenen(const CADDocument& in) {
    std::unordered_set<UUID> sichtbar;
    for (const auto& e : in.ebenen)
        if (e.sichtbar) sichtbar.insert(e.id);
    return sichtbar;
}

// Rings near walls. Whether wall ends meet, and where an edge is cut, is decided within 1 mm: a node
// takes in the ends within 1 mm of it (and moves to their mean), and an edge is cut at the nodes
// within 1 mm of it. A face is traced node by node, and at each node only the pieces that meet there
// are compared. So a ring, and the walk from a wall's piece, is decided by the walls near it, given
// three things, which the search checks and otherwise searches wider (in the end the whole storey):
// - The nodes within the margin `saum` around the searched box are those the whole storey gives.
//   A node differs only where an end of a wall left out merged into it, or into a node that then
//   took in an end within 1 mm, and so on: a chain of ends at most 2 mm apart. The walls taken are
//   all that reach within two margins of the box, so such a chain would cross the outer margin with
//   about saum / 2 mm ends in it; the search counts the ends there.
// - Every node of the walk lies in the box. A piece leaving a node of the walk towards a node outside
//   the margin may end elsewhere on the whole storey (its far node may differ), but its direction
//   changes by no more than a few millimetres over the margin.
// - At each node of the walk the turn taken is clear: every other piece turns at least `klar` away
//   from it, and none runs back within `klar` of the arriving one. So no uncertain direction changes
//   the choice, and no two walks run into one piece (which would make the walks depend on the order
//   they start in, far walls included).
// The only case left is a node lying at the 1 mm tolerance of a wall whose far end, beyond the
// margin, moves by merging: the same tolerance the whole storey's own result hangs on.
constexpr double saum = 1000.0;
constexpr double klar = 0.01;

struct Bereich {
    double x0, y0, x1, y1;
    bool enthaelt(const CADPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    Bereich um(double r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
    bool trifft(const Wand& w) const {
        return std::min(w.achseStart.x, w.achseEnde.x) <= x1 &&
               std::max(w.achseStart.x, w.achseEnde.x) >= x0 &&
               std::min(w.achseStart.y, w.achseEnde.y) <= y1 && std::max(w.achseStart.y, w.achseEnde.y) >= y0;
    }
};

bool endlich(const Wand& w) {
    return std::isfinite(w.achseStart.x) && std::isfinite(w.achseStart.y) && std::isfinite(w.achseEnde.x) &&
           std::isfinite(w.achseEnde.y);
}

struct NahErgebnis {
    std::vector<Zyklus> ringe; // the closed walks through the walls asked for, each in the box
    bool verlassen = false;    // a walk from a piece of those walls left the box
    bool unklar = false;       // the walls near did not decide every walk
};

// The walls of the storey that reach within two margins of the box (those with an end that is not
// finite reach everywhere), in list order.
std::vector<const Wand*> waendeNahe(const CADDocument& in, const UUID& geschossId, const Bereich& innen) {
    const Bereich aussen = innen.um(2 * saum + 2 * toleranz);
    const CADPlanTreffer t = planSuche(in, {aussen.x0, aussen.y0, aussen.x1, aussen.y1});
    std::vector<const Wand*> waende;
    waende.reserve(t.waende.size());
    for (const std::uint32_t i : t.waende) {
        const Wand& w = in.waende[i];
        if (w.geschossId == geschossId && (!endlich(w) || aussen.trifft(w))) waende.push_back(&w);
    }
    return waende;
}

// The rings through the pieces of the walls `von`, from the walls near the box.
NahErgebnis ringeNahe(const std::vector<const Wand*>& waende, const std::unordered_set<UUID>& sichtbar,
                      const std::unordered_set<UUID>& von, const Bereich& innen) {
    NahErgebnis e;
    const Bereich sicher = innen.um(saum), aussen = innen.um(2 * saum + 2 * toleranz);
    std::size_t imRand = 0;
    for (const Wand* w : waende)
        for (const CADPoint& p : {w->achseStart, w->achseEnde})
            if (!sicher.enthaelt(p) && aussen.enthaelt(p)) ++imRand;
    // A chain crossing the margin (width saum, steps of 2 mm) holds saum / 2 mm ends; half that leaves
    // room for the millimetres at its two ends.
    if (static_cast<double>(imRand) >= saum / (4 * toleranz)) {
        e.unklar = true;
        return e;
    }
    const Graph g = baueGraph(waende, sichtbar);
    const auto gefragt = [&](std::size_t h) { return von.contains(g.ks[h / 2].wand->id); };
    constexpr double zweiPi = 2 * std::numbers::pi;
    for (std::size_t h0 = 0; h0 < 2 * g.ks.size(); ++h0) {
        if (!gefragt(h0)) continue;
        std::size_t h = h0;
        for (std::size_t schritte = 0;; ++schritte) {
            if (schritte > 2 * g.ks.size()) {
                e.unklar = true;
                return e;
            }
            const std::size_t b = g.ziel(h);
            if (!innen.enthaelt(g.lage[b])) {
                e.verlassen = true;
                break;
            }
            const auto n = g.naechste(h);
            const double beste = n ? g.drehung(h, *n) : 0;
            if (n && (beste < klar || beste > zweiPi - klar)) {
                e.unklar = true;
                return e;
            }
            for (const std::size_t k : g.ausgehend[b]) {
                if (k == n || k == (h ^ 1)) continue;
                const double d = g.drehung(h, k);
                if (d < klar || d > zweiPi - klar || (n && std::abs(d - beste) < klar)) {
                    e.unklar = true;
                    return e;
                }
            }
            if (!n) break;
            h = *n;
            if (h == h0) break;
        }
    }
    for (const auto& [flaeche, weg] : ringWege(g)) {
        bool durch = false, drin = true;
        for (const std::size_t h : weg) {
            durch = durch || gefragt(h);
            drin = drin && innen.enthaelt(g.lage[g.start(h)]);
        }
        if (durch && drin) e.ringe.push_back(alsZyklus(g, weg));
    }
    return e;
}

std::vector<const Wand*> waendeDesGeschosses(const CADDocument& in, const UUID& geschossId) {
    std::vector<const Wand*> waende;
    for (const auto& w : in.waende)
        if (w.geschossId == geschossId) waende.push_back(&w);
    return waende;
}

std::set<UUID> ringWaende(const Zyklus& z) {
    std::set<UUID> s;
    for (const auto& k : z)
        s.insert(k.wand.id);
    return s;
}

} // namespace

std::vector<Zyklus> zyklen(const CADDocument& in) {
    const std::unordered_set<UUID> sichtbar = sichtbareEbenen(in);
    // Groups in the order their storey first appears in the wall list.
    std::vector<UUID> reihenfolge;
    std::unordered_map<UUID, std::vector<const Wand*>> gruppen;
    for (const auto& w : in.waende) {
        auto [it, neu] = gruppen.try_emplace(w.geschossId);
        if (neu) reihenfolge.push_back(w.geschossId);
        it->second.push_back(&w);
    }
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](const UUID& a, const UUID& b) { return gruppen[a].size() > gruppen[b].size(); });
    std::vector<Zyklus> r;
    for (const UUID& g : reihenfolge) {
        for (auto& z : zyklenEinesGeschosses(gruppen[g], sichtbar))
            r.push_back(std::move(z));
    }
    return r;
}

std::vector<Zyklus> zyklenDurch(const CADDocument& in, const UUID& wandId) {
    // Walls sharing the id, or one whose ends are not finite, take the whole storey.
    std::vector<const Wand*> mitId;
    for (const std::size_t i : in.waende.alleIndizesVon(wandId))
        mitId.push_back(&in.waende[i]);
    if (mitId.empty()) return {};
    const Wand& w = *mitId.front();
    const std::unordered_set<UUID> sichtbar = sichtbareEbenen(in);
    const auto durch = [&](std::vector<Zyklus> alle) {
        std::erase_if(alle, [&](const Zyklus& z) {
            return std::none_of(z.begin(), z.end(),
                                [&](const ZyklusKante& k) { return k.wand.id == wandId; });
        });
        return alle;
    };
    if (mitId.size() == 1 && endlich(w)) {
        const Bereich achse{std::min(w.achseStart.x, w.achseEnde.x), std::min(w.achseStart.y, w.achseEnde.y),
                            std::max(w.achseStart.x, w.achseEnde.x), std::max(w.achseStart.y, w.achseEnde.y)};
        // A room or two around the wall first; a ring that leaves the box widens it.
        double weite = std::max(w.achsenlaenge(), 5000.0);
        for (int versuch = 0; versuch < 5; ++versuch, weite *= 3) {
            const Bereich innen = achse.um(weite);
            auto e = ringeNahe(waendeNahe(in, w.geschossId, innen), sichtbar, {wandId}, innen);
            if (!e.unklar && !e.verlassen) return std::move(e.ringe);
        }
    }
    if (mitId.size() == 1)
        return durch(zyklenEinesGeschosses(waendeDesGeschosses(in, w.geschossId), sichtbar));
    return durch(zyklen(in));
}

bool istRing(const CADDocument& in, const std::set<UUID>& waende) {
    if (waende.empty()) return false;
    std::vector<const Wand*> dabei;
    for (const UUID& id : waende)
        for (const std::size_t i : in.waende.alleIndizesVon(id))
            dabei.push_back(&in.waende[i]);
    const auto ganz = [&] {
        for (const auto& z : zyklen(in))
            if (ringWaende(z) == waende) return true;
        return false;
    };
    // A ring of these walls lies on one storey, within a millimetre of their axes.
    if (dabei.empty() || !std::all_of(dabei.begin(), dabei.end(), [&](const Wand* w) {
            return w->geschossId == dabei.front()->geschossId && endlich(*w);
        }))
        return ganz();
    Bereich box{dabei.front()->achseStart.x, dabei.front()->achseStart.y, dabei.front()->achseStart.x,
                dabei.front()->achseStart.y};
    for (const Wand* w : dabei)
        for (const CADPoint& p : {w->achseStart, w->achseEnde}) {
            box.x0 = std::min(box.x0, p.x);
            box.y0 = std::min(box.y0, p.y);
            box.x1 = std::max(box.x1, p.x);
            box.y1 = std::max(box.y1, p.y);
        }
    const Bereich innen = box.um(saum);
    const auto e = ringeNahe(waendeNahe(in, dabei.front()->geschossId, innen), sichtbareEbenen(in),
                             std::unordered_set<UUID>(waende.begin(), waende.end()), innen);
    if (e.unklar) return ganz();
    return std::any_of(e.ringe.begin(), e.ringe.end(),
                       [&](const Zyklus& z) { return ringWaende(z) == waende; });
}

} // namespace kelvo::cad::WandZyklus
