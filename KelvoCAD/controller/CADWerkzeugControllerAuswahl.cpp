// The selection set: the primary selection, choosing, toggling, select-all and the rubber band, with
// the layer-lock filter of the selection commands.
#include "controller/CADWerkzeugController.hpp"
#include "model/CADElementArten.hpp"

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

    std::vector<CADAuswahl> m;
    for (const auto& w : d.waende) {
        if (in(w.achseStart) || in(w.achseEnde)) m.push_back(CADAuswahl::wand(w.id));
    }
    for (const auto& o : d.oeffnungen) {
        if (!o.wandId) continue;
        const Wand* w = wandUeberIndex(*o.wandId);
        if (!w) continue;
        const double f = o.abstandAufAchse / std::max(1.0, w->achsenlaenge());
        const CADPoint c{w->achseStart.x + f * (w->achseEnde.x - w->achseStart.x),
                         w->achseStart.y + f * (w->achseEnde.y - w->achseStart.y)};
        if (in(c)) m.push_back(CADAuswahl::oeffnung(o.id));
    }
    for (const auto& r : d.raeume) {
        if (irgendeiner(r.umriss)) m.push_back(CADAuswahl::raum(r.id));
    }
    for (const auto& l : d.linien) {
        if (in(l.start) || in(l.ende)) m.push_back(CADAuswahl::linie(l.id));
    }
    for (const auto& e : d.boegen) {
        if (in(e.mittelpunkt)) m.push_back(CADAuswahl::bogen(e.id));
    }
    for (const auto& p : d.polylinien) {
        if (irgendeiner(p.punkte)) m.push_back(CADAuswahl::polylinie(p.id));
    }
    for (const auto& s : d.symbole) {
        const CADPoint e{s.einfuegepunkt.x, s.einfuegepunkt.y};
        bool getroffen = in(e);
        // Else any corner of the drawing box as placed (scaled, turned, moved).
        if (!getroffen && symbolRahmen) {
            if (const auto r = symbolRahmen(s.symbolId)) {
                const double a = s.drehungGrad * std::numbers::pi / 180.0;
                const double c = std::cos(a) * s.skalierung, sn = std::sin(a) * s.skalierung;
                for (const CADPoint& q :
                     {r->min, CADPoint{r->max.x, r->min.y}, r->max, CADPoint{r->min.x, r->max.y}})
                    getroffen = getroffen || in(CADPoint{e.x + c * q.x - sn * q.y, e.y + sn * q.x + c * q.y});
            }
        }
        if (getroffen) m.push_back(CADAuswahl::symbol(s.id));
    }
    for (const auto& k : d.koerper) {
        if (in(CADPoint{k.position.x, k.position.y})) m.push_back(CADAuswahl::koerper(k.id));
    }
    for (const auto& p : d.polyeder) {
        // The mean of the vertices; a polyhedron without vertices counts as lying at the origin.
        CADPoint summe;
        for (const auto& q : p.vertices) {
            summe.x += q.x;
            summe.y += q.y;
        }
        const auto n = p.vertices.size();
        const CADPoint mitte = n ? CADPoint{summe.x / double(n), summe.y / double(n)} : CADPoint{};
        if (in(mitte)) m.push_back(CADAuswahl::polyeder(p.id));
    }
    if (d.treppen) {
        for (const auto& t : *d.treppen) {
            if (in(t.antritt)) m.push_back(CADAuswahl::treppe(t.id));
        }
    }
    if (d.daecher) {
        for (const auto& dach : *d.daecher) {
            if (in(dach.mitte)) m.push_back({Art::dach, dach.id});
        }
    }
    if (d.schnitte) {
        for (const auto& s : *d.schnitte) {
            if (in(s.start) || in(s.ende)) m.push_back(CADAuswahl::schnitt(s.id));
        }
    }
    for (const auto& b : d.bemassungen) {
        if (irgendeiner(punkteFuerVorpruefung(b))) m.push_back(CADAuswahl::bemassung(b.id));
    }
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
