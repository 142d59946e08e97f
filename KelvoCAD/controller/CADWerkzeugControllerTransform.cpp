// Moving, copying, rotating, mirroring and nudging the whole selection set in one undo step.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace kelvo::cad {

using Art = CADAuswahl::Art;

std::vector<CADAuswahl> CADWerkzeugController::wendeMengenTransform(bool kopie,
                                                                    const PunktTransform& transform,
                                                                    std::string_view name,
                                                                    const TransformFolge& folge) {
    const std::vector<CADAuswahl> menge = auswahlMenge();
    if (menge.empty()) return {};
    // Repeated moves add up: the result, not only the step, must stay inside the model.
    if (!transformImModell(menge, transform)) return {};
    // Unlike the single move, a set never drags joined walls along, also a set of one wall.

    // Every element moves, turns or mirrors exactly once, whatever the set's order: key points come
    // from the document as it was before the first entry changed, since a dimension's points follow
    // the walls and openings it is anchored to and would otherwise take their step a second time. For
    // the same reason an opening whose host wall is in the set is left to its wall, which carries it
    // (its own entry would shift it once more along the wall, or copy it into the old wall).
    std::unordered_set<UUID> waende;
    for (const auto& a : menge) {
        if (a.art == Art::wand) waende.insert(a.id);
    }
    const auto getragen = [&](const CADAuswahl& a) {
        if (a.art != Art::oeffnung || waende.empty()) return false;
        // Through the openings' id index: a set of every opening asks once per opening.
        const Oeffnung* o = dokument().oeffnung(a.id);
        return o && o->wandId && waende.contains(*o->wandId);
    };

    // Entries that name nothing transformable (stale ids, mesh references) leave no empty undo step.
    const bool etwas = std::any_of(menge.begin(), menge.end(),
                                   [&](const CADAuswahl& a) { return !getragen(a) && geometriePunkte(a); });
    // A copied wall takes its openings along: those of every wall of the set gathered in one pass over
    // the published openings, rather than one pass per copied wall. The step changes none of them: the
    // set's own openings on these walls are carried, and an opening copied on its own stays on a wall
    // outside the set.
    OeffnungenJeWand oeffnungen;
    if (kopie && !waende.empty()) {
        for (const auto& o : dokument().oeffnungen)
            if (o.wandId && waende.contains(*o.wandId)) oeffnungen[*o.wandId].push_back(&o);
    }
    CADAenderung schritt(*this);
    std::vector<CADAuswahl> ergebnis;
    for (const auto& a : menge) {
        if (getragen(a)) {
            if (!kopie) ergebnis.push_back(a);
            continue;
        }
        const auto k = geometriePunkte(a); // the published document, not yet the working copy
        if (!k) continue;
        std::vector<CADPoint> punkte;
        punkte.reserve(k->size());
        for (const auto& p : *k)
            punkte.push_back(transform(p));
        const auto neu = wendeTransformation(schritt.dokument(), a, punkte, kopie, transform, &oeffnungen);
        if (kopie) {
            if (neu) ergebnis.push_back(*neu);
        } else {
            ergebnis.push_back(a);
        }
    }
    if (folge) {
        for (const auto& a : ergebnis)
            folge(schritt.dokument(), a);
    }
    // A set whose elements the transform leaves as they were takes no undo step and sets no change mark
    // (decided for every operation that changes nothing, over the snapshot taken before the first one).
    if (etwas) schritt.pushWennGeaendert(name);
    auswahlMenge.setze(ergebnis);
    return ergebnis;
}

bool CADWerkzeugController::transformImModell(const std::vector<CADAuswahl>& elemente,
                                              const PunktTransform& transform) {
    for (const auto& a : elemente) {
        const auto k = geometriePunkte(a);
        if (!k) continue;
        for (const auto& p : *k) {
            const CADPoint q = transform(p);
            if (!imModell({q.x, q.y})) return false;
        }
    }
    return true;
}

void CADWerkzeugController::verschiebeAuswahlMenge(const CADPoint& um) {
    if (!imModell({um.x, um.y})) return;
    wendeMengenTransform(
        false,
        [=](const CADPoint& p) {
            return CADPoint{p.x + um.x, p.y + um.y};
        },
        "cad.schritt.verschieben");
}

std::vector<CADAuswahl> CADWerkzeugController::dupliziereAuswahlMenge(const CADPoint& um) {
    if (!imModell({um.x, um.y})) return {};
    return wendeMengenTransform(
        true,
        [=](const CADPoint& p) {
            return CADPoint{p.x + um.x, p.y + um.y};
        },
        "cad.schritt.duplizieren");
}

void CADWerkzeugController::dreheAuswahlMenge(double winkelGrad, const CADPoint& c, bool kopie) {
    const double r = winkelGrad * std::numbers::pi / 180.0;
    const double k = std::cos(r), s = std::sin(r);
    wendeMengenTransform(
        kopie,
        [=](const CADPoint& p) {
            const double dx = p.x - c.x, dy = p.y - c.y;
            return CADPoint{c.x + dx * k - dy * s, c.y + dx * s + dy * k};
        },
        "cad.schritt.drehen", [=](CADDocument& d, const CADAuswahl& a) { dreheRichtung(d, a, winkelGrad); });
}

void CADWerkzeugController::spiegleAuswahlMenge(const CADPoint& a, const CADPoint& b, bool kopie) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return;
    const double l = std::sqrt(l2);
    const double ux = dx / l, uy = dy / l;
    // The axis's direction in [0, 180): both directions of one line mirror alike.
    double beta = std::fmod(std::atan2(uy, ux) * 180.0 / std::numbers::pi, 180.0);
    if (beta < 0) beta += 180.0;
    wendeMengenTransform(
        kopie,
        [=](const CADPoint& p) {
            const double t = (p.x - a.x) * ux + (p.y - a.y) * uy;
            const double fx = a.x + t * ux, fy = a.y + t * uy;
            return CADPoint{2 * fx - p.x, 2 * fy - p.y};
        },
        "cad.schritt.spiegeln", [=](CADDocument& d, const CADAuswahl& e) { spiegleRichtung(d, e, beta); });
}

void CADWerkzeugController::schiebeAuswahlMengeMitPfeil(CADPfeilRichtung richtung, bool gross) {
    if (auswahlMenge().empty()) return;
    const double s = rasterSchrittMm() * (gross ? 10.0 : 1.0);
    switch (richtung) {
    case CADPfeilRichtung::links:
        verschiebeAuswahlMenge({-s, 0});
        return;
    case CADPfeilRichtung::rechts:
        verschiebeAuswahlMenge({s, 0});
        return;
    case CADPfeilRichtung::oben:
        verschiebeAuswahlMenge({0, s});
        return;
    case CADPfeilRichtung::unten:
        verschiebeAuswahlMenge({0, -s});
        return;
    }
}

} // namespace kelvo::cad
