// Wall cycles: wall axes become a plan graph (ends merged into the first node within 1 mm, edges cut at
// nodes lying on them), whose bounded faces are traced by always taking the sharpest left turn.
// The node search here differs from the join graph's on purpose (first node, nodes move when merged).
#include "KelvoCAD/model/WandZyklus.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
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

// Cell coordinate, clamped so that ±1 never overflows; far-off points share border cells.
std::int64_t feldKoordinate(double v, double groesse) {
    constexpr double grenze = 4611686018427387904.0; // 2^62
    const double f = std::floor(v / groesse);
    if (!(f > -grenze)) return -static_cast<std::int64_t>(grenze);
    if (f > grenze) return static_cast<std::int64_t>(grenze);
    return static_cast<std::int64_t>(f);
}

// Node list with a 1 mm cell index kept at each node's current position, so that "the first node in
// list order within 1 mm" is found without scanning the whole list.
class KnotenListe {
public:
    std::size_t index(const CADPoint& p) {
        const Feld f{feldKoordinate(p.x, toleranz), feldKoordinate(p.y, toleranz)};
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
        return {feldKoordinate(p.x, toleranz), feldKoordinate(p.y, toleranz)};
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
        felder[{feldKoordinate(p.x, grob), feldKoordinate(p.y, grob)}].push_back(k);
    }

    std::vector<Kante> ergebnis;
    ergebnis.reserve(roh.size());
    std::vector<std::size_t> nahe;
    std::vector<std::pair<double, std::size_t>> innen;
    for (const Kante& k : roh) {
        const double dx = k.bis.x - k.von.x, dy = k.bis.y - k.von.y;
        const double l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) continue;
        const std::int64_t x0 = feldKoordinate(std::min(k.von.x, k.bis.x) - toleranz, grob);
        const std::int64_t x1 = feldKoordinate(std::max(k.von.x, k.bis.x) + toleranz, grob);
        const std::int64_t y0 = feldKoordinate(std::min(k.von.y, k.bis.y) - toleranz, grob);
        const std::int64_t y1 = feldKoordinate(std::max(k.von.y, k.bis.y) + toleranz, grob);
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

std::vector<Zyklus> zyklenEinesGeschosses(const std::vector<const Wand*>& waende,
                                          const std::unordered_set<UUID>& sichtbar) {
    const std::vector<Kante> ks = kanten(waende, sichtbar);
    if (ks.empty()) return {};

    std::size_t knotenAnzahl = 0;
    for (const auto& k : ks)
        knotenAnzahl = std::max({knotenAnzahl, k.vonKnoten + 1, k.bisKnoten + 1});
    std::vector<CADPoint> lage(knotenAnzahl);
    std::vector<std::vector<std::size_t>> ausgehend(knotenAnzahl);
    for (std::size_t i = 0; i < ks.size(); ++i) {
        lage[ks[i].vonKnoten] = ks[i].von;
        lage[ks[i].bisKnoten] = ks[i].bis;
        ausgehend[ks[i].vonKnoten].push_back(2 * i);
        ausgehend[ks[i].bisKnoten].push_back(2 * i + 1);
    }
    // Outgoing lists in half-edge index order.
    for (auto& l : ausgehend)
        std::sort(l.begin(), l.end());
    const auto start = [&](std::size_t h) { return h % 2 == 0 ? ks[h / 2].vonKnoten : ks[h / 2].bisKnoten; };
    const auto ziel = [&](std::size_t h) { return h % 2 == 0 ? ks[h / 2].bisKnoten : ks[h / 2].vonKnoten; };

    constexpr double zweiPi = 2 * std::numbers::pi;
    std::vector<char> benutzt(2 * ks.size(), 0);
    std::vector<std::pair<double, std::vector<std::size_t>>> angenommen;
    for (std::size_t h = 0; h < 2 * ks.size(); ++h) {
        if (benutzt[h]) continue;
        std::vector<std::size_t> weg;
        std::optional<std::size_t> aktuell = h;
        while (aktuell && !benutzt[*aktuell]) {
            benutzt[*aktuell] = 1;
            weg.push_back(*aktuell);
            const CADPoint a = lage[start(*aktuell)], b = lage[ziel(*aktuell)];
            const double zurueck = std::atan2(a.y - b.y, a.x - b.x);
            std::optional<std::size_t> bester;
            double besteDrehung = 0;
            for (const std::size_t kandidat : ausgehend[ziel(*aktuell)]) {
                const CADPoint c = lage[ziel(kandidat)];
                double drehung = std::fmod(zurueck - std::atan2(c.y - b.y, c.x - b.x), zweiPi);
                if (drehung < 0) drehung += zweiPi;
                if (drehung > 1e-9 && (!bester || drehung < besteDrehung)) {
                    bester = kandidat;
                    besteDrehung = drehung;
                }
            }
            aktuell = bester;
        }
        if (weg.size() < 3 || start(weg.front()) != ziel(weg.back())) continue;
        std::vector<CADPoint> ring;
        ring.reserve(weg.size());
        for (const std::size_t w : weg)
            ring.push_back(lage[start(w)]);
        const double flaeche = CADGeometrie::polygonFlaecheVorzeichen(ring);
        if (flaeche > 0) angenommen.emplace_back(flaeche, std::move(weg));
    }
    std::stable_sort(angenommen.begin(), angenommen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Zyklus> r;
    r.reserve(angenommen.size());
    for (const auto& [flaeche, weg] : angenommen) {
        Zyklus z;
        z.reserve(weg.size());
        for (const std::size_t w : weg) {
            const Kante& k = ks[w / 2];
            z.push_back({*k.wand, k.von, k.bis});
        }
        r.push_back(std::move(z));
    }
    return r;
}

} // namespace

std::vector<Zyklus> zyklen(const CADDocument& in) {
    std::unordered_set<UUID> sichtbar;
    for (const auto& e : in.ebenen)
        if (e.sichtbar) sichtbar.insert(e.id);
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

} // namespace kelvo::cad::WandZyklus
