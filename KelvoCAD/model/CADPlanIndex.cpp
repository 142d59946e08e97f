#include "KelvoCAD/model/CADPlanIndex.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <variant>

namespace kelvo::cad {

namespace {

bool planRahmenEndlich(const CADPlanRahmen& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1) &&
           r.x0 <= r.x1 && r.y0 <= r.y1;
}

bool planRahmenTreffen(const CADPlanRahmen& a, const CADPlanRahmen& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// A segment's direction in [0, π); NaN without one.
double planRichtung(const CADPoint& a, const CADPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!(std::sqrt(dx * dx + dy * dy) > 1e-9)) return NAN;
    double w = std::atan2(dy, dx);
    if (w < 0) w += std::numbers::pi;
    if (w >= std::numbers::pi) w -= std::numbers::pi;
    return w;
}

// An element's place in the index: nowhere (never listed), in its box, or in every search.
struct PlanBox {
    enum class Art : std::uint8_t { keine, box, immer };
    CADPlanRahmen r;
    Art art = Art::keine;
};

// Grows a box point by point; a point that is not finite makes it one for every search.
struct PlanBoxBau {
    CADPlanRahmen r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    bool leer = true;
    bool unendlich = false;

    void dazu(const CADPoint& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) unendlich = true;
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
        leer = false;
    }
    PlanBox fertig(double rand = 0) const {
        if (unendlich || !std::isfinite(rand)) return {r, PlanBox::Art::immer};
        if (leer) return {};
        const double a = std::abs(rand);
        const CADPlanRahmen g{r.x0 - a, r.y0 - a, r.x1 + a, r.y1 + a};
        return {g, planRahmenEndlich(g) ? PlanBox::Art::box : PlanBox::Art::immer};
    }
};

const Wand* ersteWand(const CADDocument& d, const UUID& id) {
    const auto i = d.waende.indexVon(id);
    return i ? &d.waende[*i] : nullptr;
}

// The box rules, one per followed list; mitWaenden lists the walls an element's box hangs on.
struct PlanWandArt {
    using T = Wand;
    static const CADListe<Wand>& liste(const CADDocument& d) { return d.waende; }
    static PlanBox box(const Wand& w, const CADDocument&) {
        PlanBoxBau b;
        b.dazu(w.achseStart);
        b.dazu(w.achseEnde);
        return b.fertig(w.dicke);
    }
    template <typename F> static void mitWaenden(const Wand&, F&&) {}
    // What the boxes of the elements hanging on a wall read of it.
    static bool gleicheLage(const Wand& a, const Wand& b) {
        return a.achseStart == b.achseStart && a.achseEnde == b.achseEnde && a.dicke == b.dicke;
    }
    static constexpr bool mitRichtungen = true;
    template <typename F> static void strecken(const Wand& w, F&& f) { f(w.achseStart, w.achseEnde); }
};

struct PlanOeffnungsArt {
    using T = Oeffnung;
    static const CADListe<Oeffnung>& liste(const CADDocument& d) { return d.oeffnungen; }
    static PlanBox box(const Oeffnung& o, const CADDocument& d) {
        if (!o.wandId) return {};
        const Wand* w = ersteWand(d, *o.wandId);
        if (!w) return {};
        // The centre as the hit test and as snapping place it (they part below 1 mm of wall), grown by
        // what the plan draws around it: half the width along the wall, half its thickness across and a
        // door's swing of the whole width.
        const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
        const double l = std::hypot(dx, dy);
        PlanBoxBau b;
        b.dazu(w->achseStart);
        for (const double teiler : {std::max(1.0, l), l}) {
            if (teiler > 0)
                b.dazu({w->achseStart.x + dx * o.abstandAufAchse / teiler,
                        w->achseStart.y + dy * o.abstandAufAchse / teiler});
        }
        return b.fertig(1.5 * std::abs(o.breite) + 0.5 * std::abs(w->dicke));
    }
    static constexpr bool mitRichtungen = false;
    template <typename F> static void mitWaenden(const Oeffnung& o, F&& f) {
        if (o.wandId) f(*o.wandId);
    }
};

struct PlanRaumArt {
    using T = Raum;
    static const CADListe<Raum>& liste(const CADDocument& d) { return d.raeume; }
    static PlanBox box(const Raum& r, const CADDocument&) {
        PlanBoxBau b;
        for (const auto& p : r.umriss)
            b.dazu(p);
        return b.fertig();
    }
    static constexpr bool mitRichtungen = false;
    template <typename F> static void mitWaenden(const Raum&, F&&) {}
};

// The dimension's points with wall-end anchors resolved; its drawing (lines, text) stays within the
// margin around them.
struct PlanBemassungsArt {
    using T = Bemassung;
    static const CADListe<Bemassung>& liste(const CADDocument& d) { return d.bemassungen; }
    static PlanBox box(const Bemassung& m, const CADDocument& d) {
        PlanBoxBau b;
        for (std::size_t i = 0; i < m.punkte.size(); ++i) {
            if (i >= m.anker.size()) {
                b.dazu(m.punkte[i]);
                continue;
            }
            const auto& fall = m.anker[i].fall;
            if (const auto* p = std::get_if<BemassungsAnker::Punkt>(&fall)) {
                b.dazu(p->punkt);
            } else if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&fall)) {
                const Wand* wand = ersteWand(d, w->wandId);
                b.dazu(!wand                             ? m.punkte[i]
                       : w->ende == WandAnkerEnde::start ? wand->achseStart
                                                         : wand->achseEnde);
            } else {
                return {{}, PlanBox::Art::immer};
            }
        }
        const double text = m.textVersatz ? std::hypot(m.textVersatz->x, m.textVersatz->y) : 0.0;
        return b.fertig(2400.0 + std::abs(m.versatz) + text);
    }
    static constexpr bool mitRichtungen = false;
    template <typename F> static void mitWaenden(const Bemassung& m, F&& f) {
        for (std::size_t i = 0; i < m.anker.size() && i < m.punkte.size(); ++i)
            if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&m.anker[i].fall)) f(w->wandId);
    }
};

struct PlanLinienArt {
    using T = CADLinie;
    static const CADListe<CADLinie>& liste(const CADDocument& d) { return d.linien; }
    static PlanBox box(const CADLinie& l, const CADDocument&) {
        PlanBoxBau b;
        b.dazu(l.start);
        b.dazu(l.ende);
        return b.fertig();
    }
    template <typename F> static void mitWaenden(const CADLinie&, F&&) {}
    static constexpr bool mitRichtungen = true;
    template <typename F> static void strecken(const CADLinie& l, F&& f) { f(l.start, l.ende); }
};

struct PlanBogenArt {
    using T = CADBogen;
    static const CADListe<CADBogen>& liste(const CADDocument& d) { return d.boegen; }
    static PlanBox box(const CADBogen& k, const CADDocument&) {
        PlanBoxBau b;
        b.dazu(k.mittelpunkt);
        return b.fertig(k.radius);
    }
    static constexpr bool mitRichtungen = false;
    template <typename F> static void mitWaenden(const CADBogen&, F&&) {}
};

struct PlanPolylinienArt {
    using T = CADPolylinie;
    static const CADListe<CADPolylinie>& liste(const CADDocument& d) { return d.polylinien; }
    static PlanBox box(const CADPolylinie& l, const CADDocument&) {
        PlanBoxBau b;
        for (const auto& p : l.punkte)
            b.dazu(p);
        return b.fertig();
    }
    template <typename F> static void mitWaenden(const CADPolylinie&, F&&) {}
    static constexpr bool mitRichtungen = true;
    // The edges as snapping walks them: the closing one when closed.
    template <typename F> static void strecken(const CADPolylinie& l, F&& f) {
        const auto& p = l.punkte;
        if (p.size() < 2) return;
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            f(p[i], p[i + 1]);
        if (l.geschlossen) f(p.back(), p.front());
    }
};

struct PlanRef {
    std::uint32_t nummer; // the chunk's number in its track
    std::uint32_t offset; // in the chunk
    bool operator==(const PlanRef&) const = default;
};

// Cells of a fixed size, hashed by their column and row; boxes over too many cells are searched always.
class PlanRaster {
public:
    static constexpr std::int64_t maxZellen = 4096;

    double zelle = 0; // chosen with the first elements

    void leere() {
        zellen_.clear();
        immer_.clear();
        belegt_ = {};
        zelle = 0;
    }
    void fuege(PlanRef r, const PlanBox& b) {
        if (b.art == PlanBox::Art::keine) return;
        Bereich g;
        if (b.art == PlanBox::Art::immer || !bereich(b.r, g) || g.zahl() > maxZellen) {
            immer_.push_back(r);
            return;
        }
        if (zellen_.empty()) belegt_ = g;
        belegt_ = {std::min(belegt_.x0, g.x0), std::min(belegt_.y0, g.y0), std::max(belegt_.x1, g.x1),
                   std::max(belegt_.y1, g.y1)};
        for (auto x = g.x0; x <= g.x1; ++x)
            for (auto y = g.y0; y <= g.y1; ++y)
                zellen_[schluessel(x, y)].push_back(r);
    }
    void entferne(PlanRef r, const PlanBox& b) {
        if (b.art == PlanBox::Art::keine) return;
        Bereich g;
        if (b.art == PlanBox::Art::immer || !bereich(b.r, g) || g.zahl() > maxZellen) {
            std::erase(immer_, r);
            return;
        }
        for (auto x = g.x0; x <= g.x1; ++x)
            for (auto y = g.y0; y <= g.y1; ++y) {
                const auto it = zellen_.find(schluessel(x, y));
                if (it == zellen_.end()) continue;
                std::erase(it->second, r);
                if (it->second.empty()) zellen_.erase(it);
            }
    }
    // Whether the box is a search the cells answer (not empty, inverted or NaN) that meets every cell
    // in use.
    bool deckt(const CADPlanRahmen& q) const {
        Bereich g;
        if (zellen_.empty() || !bereich(q, g)) return false;
        return g.x0 <= belegt_.x0 && g.y0 <= belegt_.y0 && g.x1 >= belegt_.x1 && g.y1 >= belegt_.y1;
    }
    // Every entry of a cell the box meets and every entry searched always; an entry may come twice.
    template <typename F> void besuche(const CADPlanRahmen& q, F&& f) const {
        for (const auto& r : immer_)
            f(r);
        Bereich g;
        if (zellen_.empty() || !bereich(q, g)) return;
        if (g.zahl() > static_cast<std::int64_t>(zellen_.size())) {
            for (const auto& [k, refs] : zellen_) {
                const auto x = static_cast<std::int32_t>(k >> 32),
                           y = static_cast<std::int32_t>(k & 0xffffffffu);
                if (x < g.x0 || x > g.x1 || y < g.y0 || y > g.y1) continue;
                for (const auto& r : refs)
                    f(r);
            }
            return;
        }
        for (auto x = g.x0; x <= g.x1; ++x)
            for (auto y = g.y0; y <= g.y1; ++y) {
                const auto it = zellen_.find(schluessel(x, y));
                if (it == zellen_.end()) continue;
                for (const auto& r : it->second)
                    f(r);
            }
    }

private:
    struct Bereich {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        std::int64_t zahl() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static std::int64_t spalte(double v) {
        constexpr double grenze = 1e9;
        return static_cast<std::int64_t>(std::floor(std::clamp(v, -grenze, grenze)));
    }
    bool bereich(const CADPlanRahmen& r, Bereich& g) const {
        if (!(zelle > 0) || std::isnan(r.x0) || std::isnan(r.y0) || std::isnan(r.x1) || std::isnan(r.y1) ||
            r.x0 > r.x1 || r.y0 > r.y1)
            return false;
        g = {spalte(r.x0 / zelle), spalte(r.y0 / zelle), spalte(r.x1 / zelle), spalte(r.y1 / zelle)};
        return true;
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }

    std::unordered_map<std::uint64_t, std::vector<PlanRef>> zellen_;
    std::vector<PlanRef> immer_;
    Bereich belegt_; // the cells used since the raster was emptied (it only grows)
};

// The span of [0, π) out of 64 that direction w lies in; monotonic in w, so the spans of a range's
// ends bound the spans of every direction inside it.
int richtungsFach(double w) {
    const double f = std::floor(w / std::numbers::pi * 64);
    return f <= 0 ? 0 : f >= 63 ? 63 : static_cast<int>(f);
}

// The spans that directions in [von, bis] may lie in (both clamped into [0, π]).
std::uint64_t richtungsMaske(double von, double bis) {
    if (!(von <= bis)) return 0;
    const int a = richtungsFach(von), b = richtungsFach(bis);
    const std::uint64_t bisB = b == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (b + 1)) - 1;
    return bisB & ~((std::uint64_t{1} << a) - 1);
}

// Follows one list by its chunks: the chunks seen last (held, so they cannot change), each chunk's
// element boxes and, for lists whose boxes hang on walls, which elements hang on which wall.
template <typename A> class PlanSpur {
public:
    using T = typename A::T;

    // Brings the track up to the document's list; the ids of the elements of replaced and new chunks
    // go to `geaendert` when given.
    // Nothing followed yet: the next folge() makes every box against the document it follows.
    bool leer() const { return plaetze_.empty(); }

    // Whether the track holds the document's list as it is.
    bool aktuell(const CADDocument& d) const {
        const auto& l = A::liste(d);
        const std::size_t m = l.stueckZahl();
        if (m != plaetze_.size()) return false;
        for (std::size_t k = 0; k < m; ++k)
            if (l.stueckAdresse(k) != plaetze_[k].stueck.get()) return false;
        return true;
    }

    void folge(const CADDocument& d, std::vector<UUID>* geaendert) {
        if (aktuell(d)) return;
        const auto& l = A::liste(d);
        const std::size_t m = l.stueckZahl();
        if (m == plaetze_.size()) {
            for (std::size_t k = 0; k < m; ++k) {
                if (l.stueckAdresse(k) == plaetze_[k].stueck.get()) continue;
                if (ersetzeStueck(d, k, l.stueck(k), geaendert)) continue;
                entferneStueck(plaetze_[k].nummer, geaendert);
                plaetze_[k] = {l.stueck(k), neueNummer()};
                fuegeStueck(d, k, geaendert);
            }
        } else {
            std::unordered_map<const void*, std::size_t> alt;
            alt.reserve(plaetze_.size());
            for (std::size_t k = 0; k < plaetze_.size(); ++k)
                alt.emplace(plaetze_[k].stueck.get(), k);
            std::vector<Platz> neu(m);
            std::vector<bool> bleibt(plaetze_.size(), false);
            std::vector<std::size_t> neue;
            for (std::size_t k = 0; k < m; ++k) {
                const auto it = alt.find(l.stueckAdresse(k));
                if (it != alt.end() && !bleibt[it->second]) {
                    bleibt[it->second] = true;
                    neu[k] = std::move(plaetze_[it->second]);
                } else {
                    neue.push_back(k);
                }
            }
            if (neue.size() == m) {
                // Nothing kept: start afresh, with a cell size for what the list holds now.
                if (geaendert)
                    for (const auto& p : plaetze_)
                        for (const auto& e : *p.stueck)
                            geaendert->push_back(e.id);
                leere();
                neu.assign(m, {});
            } else {
                for (std::size_t k = 0; k < plaetze_.size(); ++k)
                    if (!bleibt[k]) entferneStueck(plaetze_[k].nummer, geaendert);
            }
            plaetze_ = std::move(neu);
            if (raster_.zelle == 0) raster_.zelle = zellGroesse(l, d);
            for (const auto k : neue) {
                plaetze_[k] = {l.stueck(k), neueNummer()};
                fuegeStueck(d, k, geaendert);
            }
        }
        anfang_.resize(plaetze_.size());
        std::uint32_t summe = 0;
        for (std::size_t k = 0; k < plaetze_.size(); ++k) {
            anfang_[k] = summe;
            position_[plaetze_[k].nummer] = static_cast<std::uint32_t>(k);
            summe += static_cast<std::uint32_t>(plaetze_[k].stueck->size());
        }
        summe_ = summe;
    }

    // New boxes for the elements that hang on the given walls (sorted, unique).
    void folgeWaenden(const CADDocument& d, const std::vector<UUID>& waende) {
        if (haengtAn_.empty()) return;
        std::vector<PlanRef> refs;
        for (const auto& id : waende) {
            const auto [a, b] = haengtAn_.equal_range(id);
            for (auto it = a; it != b; ++it)
                refs.push_back(it->second);
        }
        for (const auto& r : refs) {
            auto& box = boxen_[r.nummer][r.offset];
            raster_.entferne(r, box);
            box = A::box((*plaetze_[position_[r.nummer]].stueck)[r.offset], d);
            raster_.fuege(r, box);
        }
    }

    // Elements with a segment whose direction lies within `spanne` of `richtung` (both in [0, π),
    // taken round the half turn).
    void sucheRichtung(double richtung, double spanne, std::vector<std::uint32_t>& out) const {
        if constexpr (A::mitRichtungen) {
            const auto bereich = [&](std::size_t k, double von, double bis) {
                const auto& r = richtungen_[plaetze_[k].nummer];
                auto it = std::lower_bound(r.begin(), r.end(), std::pair<double, std::uint32_t>{von, 0});
                for (; it != r.end() && it->first <= bis; ++it)
                    out.push_back(anfang_[k] + it->second);
            };
            const double pi = std::numbers::pi;
            std::array<std::pair<double, double>, 3> spannen{};
            std::size_t anzahl = 0;
            spannen[anzahl++] = {richtung - spanne, richtung + spanne};
            if (richtung - spanne < 0) spannen[anzahl++] = {richtung - spanne + pi, pi};
            if (richtung + spanne >= pi) spannen[anzahl++] = {0, richtung + spanne - pi};
            std::uint64_t frage = 0;
            for (std::size_t i = 0; i < anzahl; ++i)
                frage |= richtungsMaske(spannen[i].first, spannen[i].second);
            for (std::size_t k = 0; k < plaetze_.size(); ++k) {
                // Most pieces have no segment near the direction: one word tells, without a search.
                if ((richtungsMasken_[plaetze_[k].nummer] & frage) == 0) continue;
                for (std::size_t i = 0; i < anzahl; ++i)
                    bereich(k, spannen[i].first, spannen[i].second);
            }
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
    }

    // In list order. A search over the whole plan tests every box in turn, which reads them in the
    // order they are kept; a smaller one walks the cells and puts the entries met in order: by sorting
    // when they are few, else by marking them in a bit per element, which also drops the ones met twice.
    void suche(const CADPlanRahmen& q, std::vector<std::uint32_t>& out) const {
        if (summe_ == 0) return;
        if (raster_.deckt(q)) {
            out.reserve(summe_);
            for (std::size_t k = 0; k < plaetze_.size(); ++k) {
                const auto& boxen = boxen_[plaetze_[k].nummer];
                const std::uint32_t anfang = anfang_[k];
                for (std::size_t o = 0; o < boxen.size(); ++o) {
                    const auto& b = boxen[o];
                    if (b.art == PlanBox::Art::immer ||
                        (b.art == PlanBox::Art::box && planRahmenTreffen(b.r, q)))
                        out.push_back(anfang + static_cast<std::uint32_t>(o));
                }
            }
            return;
        }
        raster_.besuche(q, [&](const PlanRef& r) {
            const auto& b = boxen_[r.nummer][r.offset];
            if (b.art == PlanBox::Art::immer || planRahmenTreffen(b.r, q))
                out.push_back(anfang_[position_[r.nummer]] + r.offset);
        });
        const std::size_t woerter = (summe_ + 63) / 64;
        if (out.size() * 8 < woerter) {
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return;
        }
        std::vector<std::uint64_t> bits(woerter, 0);
        for (const auto p : out)
            bits[p >> 6] |= std::uint64_t{1} << (p & 63);
        out.clear();
        for (std::size_t w = 0; w < woerter; ++w)
            for (auto b = bits[w]; b != 0; b &= b - 1)
                out.push_back(static_cast<std::uint32_t>(w * 64 + std::countr_zero(b)));
    }

    // suche() for every box at once, out[i] for q[i]: boxes that together cover the plan are answered by one
    // pass over the element boxes.
    void sucheJe(const std::vector<CADPlanRahmen>& q,
                 const std::vector<std::vector<std::uint32_t>*>& out) const {
        if (summe_ == 0 || q.empty()) return;
        CADPlanRahmen alle = q.front();
        for (const auto& r : q)
            alle = {std::min(alle.x0, r.x0), std::min(alle.y0, r.y0), std::max(alle.x1, r.x1),
                    std::max(alle.y1, r.y1)};
        if (!raster_.deckt(alle)) {
            for (std::size_t i = 0; i < q.size(); ++i)
                suche(q[i], *out[i]);
            return;
        }
        for (std::size_t k = 0; k < plaetze_.size(); ++k) {
            const auto& boxen = boxen_[plaetze_[k].nummer];
            const std::uint32_t anfang = anfang_[k];
            for (std::size_t o = 0; o < boxen.size(); ++o) {
                const auto& b = boxen[o];
                if (b.art == PlanBox::Art::keine) continue;
                const bool immer = b.art == PlanBox::Art::immer;
                if (!immer && !planRahmenTreffen(b.r, alle)) continue;
                for (std::size_t i = 0; i < q.size(); ++i) {
                    if (immer || planRahmenTreffen(b.r, q[i]))
                        out[i]->push_back(anfang + static_cast<std::uint32_t>(o));
                }
            }
        }
    }

private:
    struct Platz {
        std::shared_ptr<const std::vector<T>> stueck;
        std::uint32_t nummer = 0;
    };

    void leere() {
        plaetze_.clear();
        boxen_.clear();
        richtungen_.clear();
        richtungsMasken_.clear();
        position_.clear();
        frei_.clear();
        haengtAn_.clear();
        raster_.leere();
    }
    std::uint32_t neueNummer() {
        if (!frei_.empty()) {
            const auto n = frei_.back();
            frei_.pop_back();
            return n;
        }
        boxen_.emplace_back();
        position_.push_back(0);
        if constexpr (A::mitRichtungen) {
            richtungen_.emplace_back();
            richtungsMasken_.push_back(0);
        }
        return static_cast<std::uint32_t>(boxen_.size() - 1);
    }
    void fuegeStueck(const CADDocument& d, std::size_t k, std::vector<UUID>* geaendert) {
        const auto& s = *plaetze_[k].stueck;
        const auto n = plaetze_[k].nummer;
        auto& boxen = boxen_[n];
        boxen.resize(s.size());
        for (std::size_t o = 0; o < s.size(); ++o) {
            const PlanRef r{n, static_cast<std::uint32_t>(o)};
            boxen[o] = A::box(s[o], d);
            raster_.fuege(r, boxen[o]);
            A::mitWaenden(s[o], [&](const UUID& w) { haengtAn_.emplace(w, r); });
            if (geaendert) geaendert->push_back(s[o].id);
        }
        baueRichtungen(n, s);
    }
    void baueRichtungen(std::uint32_t n, const std::vector<T>& s) {
        if constexpr (A::mitRichtungen) {
            auto& r = richtungen_[n];
            r.clear();
            for (std::size_t o = 0; o < s.size(); ++o)
                A::strecken(s[o], [&](const CADPoint& a, const CADPoint& b) {
                    const double w = planRichtung(a, b);
                    if (std::isfinite(w)) r.push_back({w, static_cast<std::uint32_t>(o)});
                });
            std::sort(r.begin(), r.end());
            std::uint64_t maske = 0;
            for (const auto& [w, o] : r)
                maske |= std::uint64_t{1} << richtungsFach(w);
            richtungsMasken_[n] = maske;
        }
    }
    // A chunk replaced by one of the same length (an edit in place) or grown at its end (an element
    // appended, as every drawn wall is) keeps its number: only the elements whose place in the cells
    // or whose walls changed are moved and the appended ones added, so one edited or new element
    // costs one element's work rather than the chunk's.
    bool ersetzeStueck(const CADDocument& d, std::size_t k, std::shared_ptr<const std::vector<T>> neu,
                       std::vector<UUID>* geaendert) {
        const auto n = plaetze_[k].nummer;
        const auto& alt = *plaetze_[k].stueck;
        if (neu->size() < alt.size()) return false;
        auto& boxen = boxen_[n];
        for (std::size_t o = alt.size(); o < neu->size(); ++o) {
            const T& b = (*neu)[o];
            const PlanRef r{n, static_cast<std::uint32_t>(o)};
            boxen.push_back(A::box(b, d));
            raster_.fuege(r, boxen.back());
            A::mitWaenden(b, [&](const UUID& w) { haengtAn_.emplace(w, r); });
            if (geaendert) geaendert->push_back(b.id);
        }
        std::vector<UUID> wa, wn;
        for (std::size_t o = 0; o < alt.size(); ++o) {
            const T& a = alt[o];
            const T& b = (*neu)[o];
            const PlanRef r{n, static_cast<std::uint32_t>(o)};
            const PlanBox box = A::box(b, d);
            if (!gleichePlatz(box, boxen[o])) {
                raster_.entferne(r, boxen[o]);
                raster_.fuege(r, box);
            }
            boxen[o] = box;
            wa.clear();
            wn.clear();
            A::mitWaenden(a, [&](const UUID& w) { wa.push_back(w); });
            A::mitWaenden(b, [&](const UUID& w) { wn.push_back(w); });
            if (wa != wn) {
                for (const auto& w : wa) {
                    const auto [von, bis] = haengtAn_.equal_range(w);
                    for (auto it = von; it != bis; ++it) {
                        if (it->second == r) {
                            haengtAn_.erase(it);
                            break;
                        }
                    }
                }
                for (const auto& w : wn)
                    haengtAn_.emplace(w, r);
            }
            if (geaendert && !(a.id == b.id && gleicheLage(a, b))) {
                geaendert->push_back(a.id);
                if (!(a.id == b.id)) geaendert->push_back(b.id);
            }
        }
        plaetze_[k].stueck = std::move(neu);
        baueRichtungen(n, *plaetze_[k].stueck);
        return true;
    }
    static bool gleicheLage(const T& a, const T& b) {
        if constexpr (requires { A::gleicheLage(a, b); })
            return A::gleicheLage(a, b);
        else
            return false;
    }
    static bool gleichePlatz(const PlanBox& a, const PlanBox& b) {
        if (a.art != b.art) return false;
        return a.art != PlanBox::Art::box ||
               (a.r.x0 == b.r.x0 && a.r.y0 == b.r.y0 && a.r.x1 == b.r.x1 && a.r.y1 == b.r.y1);
    }
    void entferneStueck(std::uint32_t n, std::vector<UUID>* geaendert) {
        const auto k = position_[n];
        const auto& s = *plaetze_[k].stueck;
        auto& boxen = boxen_[n];
        for (std::size_t o = 0; o < s.size(); ++o) {
            const PlanRef r{n, static_cast<std::uint32_t>(o)};
            raster_.entferne(r, boxen[o]);
            A::mitWaenden(s[o], [&](const UUID& w) {
                const auto [a, b] = haengtAn_.equal_range(w);
                for (auto it = a; it != b; ++it) {
                    if (it->second == r) {
                        haengtAn_.erase(it);
                        break;
                    }
                }
            });
            if (geaendert) geaendert->push_back(s[o].id);
        }
        boxen.clear();
        if constexpr (A::mitRichtungen) {
            richtungen_[n].clear();
            richtungsMasken_[n] = 0;
        }
        frei_.push_back(n);
    }
    // About one element per cell: the typical element size, or the spread of the elements when they
    // are points.
    static double zellGroesse(const CADListe<T>& l, const CADDocument& d) {
        if (l.empty()) return 0;
        std::vector<double> groessen;
        PlanBoxBau alle;
        const std::size_t schritt = std::max<std::size_t>(1, l.size() / 1024);
        for (std::size_t i = 0; i < l.size(); i += schritt) {
            const auto b = A::box(l[i], d);
            if (b.art != PlanBox::Art::box) continue;
            groessen.push_back(std::max(b.r.x1 - b.r.x0, b.r.y1 - b.r.y0));
            alle.dazu({b.r.x0, b.r.y0});
            alle.dazu({b.r.x1, b.r.y1});
        }
        double z = 0;
        if (!groessen.empty()) {
            std::nth_element(groessen.begin(), groessen.begin() + groessen.size() / 2, groessen.end());
            z = groessen[groessen.size() / 2];
            const double flaeche = (alle.r.x1 - alle.r.x0) * (alle.r.y1 - alle.r.y0);
            z = std::max(z, std::sqrt(flaeche / double(l.size())));
        }
        return std::clamp(std::isfinite(z) ? z : 0.0, 100.0, 1e6);
    }

    std::vector<Platz> plaetze_;
    std::vector<std::uint32_t> anfang_;       // per place: position of its first element
    std::uint32_t summe_ = 0;                 // elements in the list
    std::vector<std::vector<PlanBox>> boxen_; // per number
    // Per number, for lists of segments: each segment's direction in [0, π) with its element, sorted.
    std::vector<std::vector<std::pair<double, std::uint32_t>>> richtungen_;
    // Per number: a bit for each of 64 equal spans of [0, π) that one of its directions lies in.
    std::vector<std::uint64_t> richtungsMasken_;
    std::vector<std::uint32_t> position_;             // per number: its place
    std::vector<std::uint32_t> frei_;                 // numbers to use again
    std::unordered_multimap<UUID, PlanRef> haengtAn_; // wall id -> element whose box uses it
    PlanRaster raster_;
};

} // namespace

class CADPlanIndex {
public:
    CADPlanTreffer suche(const CADDocument& d, const CADPlanRahmen& q) {
        return aufStand(d, [&] {
            CADPlanTreffer t;
            waende_.suche(q, t.waende);
            oeffnungen_.suche(q, t.oeffnungen);
            raeume_.suche(q, t.raeume);
            bemassungen_.suche(q, t.bemassungen);
            linien_.suche(q, t.linien);
            boegen_.suche(q, t.boegen);
            polylinien_.suche(q, t.polylinien);
            return t;
        });
    }
    std::vector<CADPlanTreffer> sucheJe(const CADDocument& d, const std::vector<CADPlanRahmen>& q) {
        return aufStand(d, [&] {
            std::vector<CADPlanTreffer> t(q.size());
            const auto je = [&](auto& spur, std::vector<std::uint32_t> CADPlanTreffer::*liste) {
                std::vector<std::vector<std::uint32_t>*> out;
                for (auto& x : t)
                    out.push_back(&(x.*liste));
                spur.sucheJe(q, out);
            };
            je(waende_, &CADPlanTreffer::waende);
            je(oeffnungen_, &CADPlanTreffer::oeffnungen);
            je(raeume_, &CADPlanTreffer::raeume);
            je(bemassungen_, &CADPlanTreffer::bemassungen);
            je(linien_, &CADPlanTreffer::linien);
            je(boegen_, &CADPlanTreffer::boegen);
            je(polylinien_, &CADPlanTreffer::polylinien);
            return t;
        });
    }
    void baue(const CADDocument& d) {
        aufStand(d, [] {});
    }
    CADPlanTreffer sucheRichtung(const CADDocument& d, double richtung, double spanne) {
        return aufStand(d, [&] {
            CADPlanTreffer t;
            waende_.sucheRichtung(richtung, spanne, t.waende);
            linien_.sucheRichtung(richtung, spanne, t.linien);
            polylinien_.sucheRichtung(richtung, spanne, t.polylinien);
            return t;
        });
    }

private:
    // Runs `f` on the index brought up to `d`, one search at a time: letting a paint's strips search
    // together saved them little and cost far more processor time.
    template <typename F> auto aufStand(const CADDocument& d, F&& f) -> decltype(f()) {
        std::lock_guard lock(m_);
        folge(d);
        return f();
    }
    bool aktuell(const CADDocument& d) const {
        return waende_.aktuell(d) && oeffnungen_.aktuell(d) && bemassungen_.aktuell(d) &&
               raeume_.aktuell(d) && linien_.aktuell(d) && boegen_.aktuell(d) && polylinien_.aktuell(d);
    }
    void folge(const CADDocument& d) {
        geaenderteWaende_.clear();
        // A track followed for the first time has just made its boxes against these very walls: at
        // open, making the boxes of every opening twice was most of the index's build.
        const bool oeffnungenNeu = oeffnungen_.leer(), bemassungenNeu = bemassungen_.leer();
        // The first build of a big plan's tracks: each reads the document alone and writes only
        // itself, so they are built side by side (the walls' and the openings' took most of the
        // main thread's time at open).
        if (waende_.leer() && oeffnungenNeu && bemassungenNeu && raeume_.leer() && linien_.leer() &&
            boegen_.leer() && polylinien_.leer() &&
            d.waende.size() + d.oeffnungen.size() + d.bemassungen.size() + d.raeume.size() + d.linien.size() +
                    d.boegen.size() + d.polylinien.size() >
                20000) {
            parallelTeile(7, [&](std::size_t k) {
                switch (k) {
                case 0:
                    return waende_.folge(d, &geaenderteWaende_);
                case 1:
                    return oeffnungen_.folge(d, nullptr);
                case 2:
                    return bemassungen_.folge(d, nullptr);
                case 3:
                    return raeume_.folge(d, nullptr);
                case 4:
                    return linien_.folge(d, nullptr);
                case 5:
                    return boegen_.folge(d, nullptr);
                default:
                    return polylinien_.folge(d, nullptr);
                }
            });
            return;
        }
        waende_.folge(d, &geaenderteWaende_);
        oeffnungen_.folge(d, nullptr);
        bemassungen_.folge(d, nullptr);
        if (!geaenderteWaende_.empty() && !(oeffnungenNeu && bemassungenNeu)) {
            std::sort(geaenderteWaende_.begin(), geaenderteWaende_.end());
            geaenderteWaende_.erase(std::unique(geaenderteWaende_.begin(), geaenderteWaende_.end()),
                                    geaenderteWaende_.end());
            if (!oeffnungenNeu) oeffnungen_.folgeWaenden(d, geaenderteWaende_);
            if (!bemassungenNeu) bemassungen_.folgeWaenden(d, geaenderteWaende_);
        }
        raeume_.folge(d, nullptr);
        linien_.folge(d, nullptr);
        boegen_.folge(d, nullptr);
        polylinien_.folge(d, nullptr);
    }

    std::mutex m_;
    PlanSpur<PlanWandArt> waende_;
    PlanSpur<PlanOeffnungsArt> oeffnungen_;
    PlanSpur<PlanRaumArt> raeume_;
    PlanSpur<PlanBemassungsArt> bemassungen_;
    PlanSpur<PlanLinienArt> linien_;
    PlanSpur<PlanBogenArt> boegen_;
    PlanSpur<PlanPolylinienArt> polylinien_;
    std::vector<UUID> geaenderteWaende_;
};

CADPlanRahmen CADPlanRahmen::um(const CADPoint& p, double rand) {
    return {p.x - rand, p.y - rand, p.x + rand, p.y + rand};
}

CADPlanRahmen CADPlanRahmen::zwischen(const CADPoint& a, const CADPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

const std::vector<std::uint32_t>* CADPlanTreffer::von(CADAuswahl::Art art) const {
    using Art = CADAuswahl::Art;
    switch (art) {
    case Art::wand:
        return &waende;
    case Art::oeffnung:
        return &oeffnungen;
    case Art::raum:
        return &raeume;
    case Art::bemassung:
        return &bemassungen;
    case Art::linie:
        return &linien;
    case Art::bogen:
        return &boegen;
    case Art::polylinie:
        return &polylinien;
    default:
        return nullptr;
    }
}

std::shared_ptr<CADPlanIndex> CADPlanIndexAnker::hole() const {
    auto p = p_.load();
    if (p) return p;
    auto neu = std::make_shared<CADPlanIndex>();
    if (p_.compare_exchange_strong(p, neu)) return neu;
    return p;
}

CADPlanTreffer planSuche(const CADDocument& d, const CADPlanRahmen& r) {
    return d.planIndex.hole()->suche(d, r);
}

std::vector<CADPlanTreffer> planSucheJe(const CADDocument& d, const std::vector<CADPlanRahmen>& rahmen) {
    return d.planIndex.hole()->sucheJe(d, rahmen);
}

CADPlanTreffer planRichtungsSuche(const CADDocument& d, double richtungRad, double spanneRad) {
    if (!std::isfinite(richtungRad) || !(spanneRad >= 0) || !(spanneRad < std::numbers::pi / 2)) {
        CADPlanTreffer t;
        const auto alle = [](const auto& l, std::vector<std::uint32_t>& out) {
            out.resize(l.size());
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::uint32_t>(i);
        };
        alle(d.waende, t.waende);
        alle(d.linien, t.linien);
        alle(d.polylinien, t.polylinien);
        return t;
    }
    double w = std::fmod(richtungRad, std::numbers::pi);
    if (w < 0) w += std::numbers::pi;
    return d.planIndex.hole()->sucheRichtung(d, w, spanneRad);
}

void bauePlanIndex(const CADDocument& d) {
    d.planIndex.hole()->baue(d);
}

void baueIdIndizes(const CADDocument& d) {
    std::vector<std::function<void()>> arbeiten;
    std::size_t summe = 0;
    const auto liste = [&](const auto& l) {
        if (l.size() <= 2 * l.stueckGroesse) return;
        summe += l.size();
        arbeiten.push_back([&l] { l.baueIdIndex(); });
    };
    const auto optionale = [&](const auto& l) {
        if (l) liste(*l);
    };
    liste(d.geschosse);
    liste(d.ebenen);
    liste(d.waende);
    liste(d.oeffnungen);
    liste(d.raeume);
    liste(d.symbole);
    liste(d.bemassungen);
    liste(d.linien);
    liste(d.boegen);
    liste(d.polylinien);
    liste(d.koerper);
    liste(d.polyeder);
    optionale(d.treppen);
    optionale(d.daecher);
    optionale(d.gauben);
    optionale(d.giebel);
    optionale(d.schnitte);
    // A thread costs tens of µs: small documents stay on the caller.
    parallelTeile(
        arbeiten.size(), [&](std::size_t k) { arbeiten[k](); }, summe < 20000 ? 1 : 0);
}

} // namespace kelvo::cad
