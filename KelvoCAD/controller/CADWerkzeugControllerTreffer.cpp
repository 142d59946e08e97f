// Hit testing: the element under a plan point, kinds by priority and each by its hit shape
// (CADTrefferFormen), and the wall and polygon helpers the canvas shares with it.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/controller/CADTrefferFormen.hpp"
#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include <cmath>
#include <set>
#include <variant>

namespace kelvo::cad {

const Wand* CADWerkzeugController::wandUeberIndex(const UUID& id) const {
    const auto& waende = dokument().waende;
    const auto i = waende.indexVon(id);
    return i ? &waende[*i] : nullptr;
}

// The dimension's resolved points; wall-end anchors through the id index (the model's resolution
// scans the wall list per anchor).
std::vector<CADPoint> CADWerkzeugController::punkteFuerVorpruefung(const Bemassung& b) const {
    std::vector<CADPoint> out;
    out.reserve(b.punkte.size());
    for (std::size_t i = 0; i < b.punkte.size(); ++i) {
        if (i >= b.anker.size()) {
            out.push_back(b.punkte[i]);
            continue;
        }
        const auto& fall = b.anker[i].fall;
        if (const auto* p = std::get_if<BemassungsAnker::Punkt>(&fall)) {
            out.push_back(p->punkt);
        } else if (const auto* w = std::get_if<BemassungsAnker::WandEndpunkt>(&fall)) {
            const Wand* wand = wandUeberIndex(w->wandId);
            out.push_back(!wand                             ? b.punkte[i]
                          : w->ende == WandAnkerEnde::start ? wand->achseStart
                                                            : wand->achseEnde);
        } else {
            return b.aktuellePunkte(dokument());
        }
    }
    return out;
}

namespace {

// What the user cannot see, or may not touch, is never hit.
template <typename K>
bool zeigbar(const CADDocument& d, const std::set<UUID>& ausgeblendet, const typename K::Record& e) {
    if (const auto ebene = K::ebeneId(e))
        if (const Ebene* l = d.ebene(*ebene); l && (!l->sichtbar || l->gesperrt)) return false;
    if (ausgeblendet.empty()) return true;
    std::optional<UUID> geschoss;
    if constexpr (K::art == CADAuswahl::Art::oeffnung) {
        if (e.dachOeffnung) {
            if (const auto* dach = CADElementArt<CADAuswahl::Art::dach>::finde(d, e.dachOeffnung->dachId))
                geschoss = dach->geschossId;
        } else if (e.wandId) {
            if (const auto* wand = CADElementArt<CADAuswahl::Art::wand>::finde(d, *e.wandId))
                geschoss = wand->geschossId;
        }
    } else {
        geschoss = K::geschossId(e);
    }
    return !geschoss || !ausgeblendet.contains(*geschoss);
}

} // namespace

bool CADWerkzeugController::trefferbar(const CADAuswahl& a) const {
    const CADDocument& d = dokument();
    return mitElementArt(a.art, [&](auto k) {
        const auto* e = k.finde(d, a.id);
        return e && zeigbar<decltype(k)>(d, ausgeblendeteGeschosse(), *e);
    });
}

CADPoint CADWerkzeugController::normale(const Wand& w) {
    return CADElementArt<CADAuswahl::Art::wand>::normale(w);
}

std::optional<CADWandProjektion> CADWerkzeugController::projektion(const Wand& w, const CADPoint& p) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return std::nullopt;
    const double s = ((p.x - w.achseStart.x) * dx + (p.y - w.achseStart.y) * dy) / l2;
    const double fx = w.achseStart.x + s * dx, fy = w.achseStart.y + s * dy;
    return CADWandProjektion{std::hypot(p.x - fx, p.y - fy), s * std::sqrt(l2)};
}

bool CADWerkzeugController::punktInPolygon(const CADPoint& p, const std::vector<CADPoint>& poly) {
    return CADGeometrie::punktInPolygon(p, poly);
}

std::optional<CADAuswahl> CADWerkzeugController::auswahl(const CADPoint& p, double t) const {
    using Art = CADAuswahl::Art;
    const CADDocument& d = dokument();

    const CADTrefferAnfrage anfrage{*this, d, p, t, t / 2};
    const auto& ausgeblendet = ausgeblendeteGeschosse();
    const auto trifft = [&](auto k, const auto& e) {
        return CADTrefferForm<decltype(k)::art>::trifft(e, anfrage) &&
               zeigbar<decltype(k)>(d, ausgeblendet, e);
    };

    // The spatial index names the candidates of the big lists; a tolerance it cannot bound scans all.
    const bool mitIndex = std::isfinite(t) && t >= 0;
    const auto kandidaten = mitIndex ? planSuche(d, CADPlanRahmen::um(p, t)) : CADPlanTreffer{};

    // Kinds by hit priority (not the kind order): small things on top of large ones, rooms last.
    static constexpr auto prioritaet = CADArtenTabelle::folge<&CADArtZeile::treffer>();
    for (const Art art : prioritaet) {
        std::optional<CADAuswahl> treffer;
        mitElementArt(art, [&](auto k) {
            const auto* nur = mitIndex ? kandidaten.von(art) : nullptr;
            if (!nur) {
                k.fuerJedes(d, [&](const auto& e) {
                    if (!treffer && trifft(k, e)) treffer = CADAuswahl{art, e.id};
                });
                return;
            }
            const auto& liste = *k.liste(d);
            for (const auto i : *nur) {
                if (trifft(k, liste[i])) {
                    treffer = CADAuswahl{art, liste[i].id};
                    break;
                }
            }
        });
        if (treffer) return treffer;
    }
    return std::nullopt;
}

} // namespace kelvo::cad
