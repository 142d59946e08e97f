// The selection set: the primary selection, choosing, toggling, select-all and the rubber band, with
// the layer-lock filter of the selection commands.
#include "KelvoCAD/controller/CADTrefferFormen.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

namespace {

using Art = CADAuswahl::Art;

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
    // Not the kind order (dimensions come right after symbols): the last one selected is the primary
    // selection.
    static constexpr auto folge = CADArtenTabelle::folge<&CADArtZeile::alleWaehlen>();
    auswahlMenge.setze(nurWaehlbare(CADElementArten::alle(dokument(), folge)));
}

std::vector<CADAuswahl> CADWerkzeugController::auswahl(const CADPoint& a, const CADPoint& b) const {
    const CADDocument& d = dokument();
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // Each kind by its band rule (CADTrefferFormen).
    const CADTrefferBand rahmen{*this, d, x0, x1, y0, y1};
    const auto getroffen = [&](auto k, const auto& e) {
        return CADTrefferForm<decltype(k)::art>::imBand(e, rahmen);
    };

    // The spatial index names the candidates of the big lists; a band it cannot bound scans all.
    const CADPlanRahmen band{x0, y0, x1, y1};
    const bool mitIndex = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
    const auto kandidaten = mitIndex ? planSuche(d, band) : CADPlanTreffer{};

    std::vector<CADAuswahl> m;
    // Kind by kind in the kind order, each list in its order.
    fuerJedeElementArt([&](auto k) {
        constexpr Art art = decltype(k)::art;
        if (const auto* nur = mitIndex ? kandidaten.von(art) : nullptr) {
            const auto& liste = *k.liste(d);
            for (const auto i : *nur)
                if (getroffen(k, liste[i])) m.push_back({art, liste[i].id});
            return;
        }
        k.fuerJedes(d, [&](const auto& e) {
            if (getroffen(k, e)) m.push_back({art, e.id});
        });
    });
    return m;
}

void CADWerkzeugController::waehleAufzug(const CADPoint& a, const CADPoint& b) {
    auto menge = auswahl(a, b);
    std::erase_if(menge, [&](const CADAuswahl& e) { return !trefferbar(e); });
    auswahlMenge.setze(std::move(menge));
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
