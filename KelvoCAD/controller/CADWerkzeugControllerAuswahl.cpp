// The selection set: the primary selection, choosing, toggling, select-all and the rubber band, with
// the layer-lock filter of the selection commands.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {

using Art = CADAuswahl::Art;

bool drin(const CADPoint& p, double x0, double x1, double y0, double y1) {
    return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1;
}

} // namespace

std::optional<CADAuswahl> CADWerkzeugController::auswahl() const {
    const auto& m = auswahlMenge();
    if (m.empty()) return std::nullopt;
    return m.back();
}

void CADWerkzeugController::setzeAuswahl(std::optional<CADAuswahl> a) {
    auswahlMenge.setze(a ? std::vector<CADAuswahl>{*a} : std::vector<CADAuswahl>{});
}

void CADWerkzeugController::waehle(std::optional<CADAuswahl> a) {
    if (a && istGesperrt(*a)) return;
    setzeAuswahl(a);
}

void CADWerkzeugController::waehle(const std::vector<CADAuswahl>& menge) {
    auswahlMenge.setze(nurWaehlbare(menge));
}

void CADWerkzeugController::waehleHinzu(const CADAuswahl& a) {
    if (istGesperrt(a)) return;
    auto m = auswahlMenge();
    if (std::find(m.begin(), m.end(), a) != m.end()) {
        std::erase(m, a);
    } else {
        m.push_back(a);
    }
    auswahlMenge.setze(std::move(m));
}

void CADWerkzeugController::waehleAlle() {
    // Dimensions come right after symbols here, unlike in the kind order: the last one selected is the
    // primary selection.
    auswahlMenge.setze(nurWaehlbare(CADElementArten::alle(
        dokument(), {Art::wand, Art::oeffnung, Art::raum, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
                     Art::bemassung, Art::koerper, Art::polyeder, Art::treppe, Art::dach, Art::schnitt})));
}

std::vector<CADAuswahl> CADWerkzeugController::auswahl(const CADPoint& a, const CADPoint& b) const {
    const CADDocument& d = dokument();
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const auto in = [&](const CADPoint& p) { return drin(p, x0, x1, y0, y1); };
    const auto irgendeiner = [&](const auto& punkte) {
        return std::any_of(punkte.begin(), punkte.end(), in);
    };
    // Whether the band catches one element: by the kind's key points, except where the band's
    // own rule differs (an opening's wall found through the id index, a symbol's drawing box, a polyhedron's
    // vertex mean, a dimension's points through the index).
    const auto getroffen = [&](auto k, const auto& e) -> bool {
        constexpr Art art = decltype(k)::art;
        if constexpr (art == Art::oeffnung) {
            if (!e.wandId) return false;
            const Wand* w = wandUeberIndex(*e.wandId);
            return w && in(CADElementArt<Art::oeffnung>::mitte(e, *w));
        } else if constexpr (art == Art::symbol) {
            const CADPoint p{e.einfuegepunkt.x, e.einfuegepunkt.y};
            if (in(p)) return true;
            // Else any corner of the drawing box as placed (scaled, turned, moved).
            if (!symbolRahmen) return false;
            const auto r = symbolRahmen(e.symbolId);
            if (!r) return false;
            const double w = e.drehungGrad * std::numbers::pi / 180.0;
            const double c = std::cos(w) * e.skalierung, sn = std::sin(w) * e.skalierung;
            for (const CADPoint& q :
                 {r->min, CADPoint{r->max.x, r->min.y}, r->max, CADPoint{r->min.x, r->max.y}})
                if (in(CADPoint{p.x + c * q.x - sn * q.y, p.y + sn * q.x + c * q.y})) return true;
            return false;
        } else if constexpr (art == Art::polyeder) {
            // The mean of the vertices; a polyhedron without vertices counts as lying at the origin.
            CADPoint summe;
            for (const auto& q : e.vertices) {
                summe.x += q.x;
                summe.y += q.y;
            }
            const auto n = e.vertices.size();
            return in(n ? CADPoint{summe.x / double(n), summe.y / double(n)} : CADPoint{});
        } else if constexpr (art == Art::bemassung) {
            return irgendeiner(punkteFuerVorpruefung(e));
        } else {
            const auto punkte = k.schluesselPunkte(e, d);
            return punkte && irgendeiner(*punkte);
        }
    };

    // The spatial index names the candidates of the big lists; a band it cannot bound scans all.
    const CADPlanRahmen band{x0, y0, x1, y1};
    const bool mitIndex = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
    const auto kandidaten = mitIndex ? planSuche(d, band) : CADPlanTreffer{};

    std::vector<CADAuswahl> m;
    // Kind by kind in the kind order, each list in its order; mesh references have no place in the plan.
    fuerJedeElementArt([&](auto k) {
        constexpr Art art = decltype(k)::art;
        if constexpr (art != Art::referenz) {
            if (const auto* nur = mitIndex ? kandidaten.von(art) : nullptr) {
                const auto& liste = *k.liste(d);
                for (const auto i : *nur)
                    if (getroffen(k, liste[i])) m.push_back({art, liste[i].id});
                return;
            }
            k.fuerJedes(d, [&](const auto& e) {
                if (getroffen(k, e)) m.push_back({art, e.id});
            });
        }
    });
    return m;
}

void CADWerkzeugController::waehleAufzug(const CADPoint& a, const CADPoint& b) {
    auswahlMenge.setze(nurWaehlbare(auswahl(a, b)));
}

void CADWerkzeugController::auswahlAufheben() {
    auswahlMenge.setze({});
}

bool CADWerkzeugController::istAusgewaehlt(const CADAuswahl& a) const {
    const auto& m = auswahlMenge();
    return std::find(m.begin(), m.end(), a) != m.end();
}

std::optional<UUID> CADWerkzeugController::ebeneId(const CADAuswahl& a) const {
    return CADElementArten::ebeneId(dokument(), a);
}

bool CADWerkzeugController::istGesperrt(const CADAuswahl& a) const {
    const auto id = ebeneId(a);
    if (!id) return false;
    const Ebene* e = dokument().ebene(*id);
    return e && e->gesperrt;
}

std::vector<CADAuswahl> CADWerkzeugController::nurWaehlbare(const std::vector<CADAuswahl>& menge) const {
    const auto& ebenen = dokument().ebenen;
    if (std::none_of(ebenen.begin(), ebenen.end(), [](const Ebene& e) { return e.gesperrt; })) return menge;
    std::vector<CADAuswahl> out;
    for (const auto& a : menge) {
        if (!istGesperrt(a)) out.push_back(a);
    }
    return out;
}

} // namespace kelvo::cad
