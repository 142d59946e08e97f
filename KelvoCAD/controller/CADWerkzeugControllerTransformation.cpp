// Writing transformed key points back into an element, in place or as a selected copy, and the
// single-element transforms built on it.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kelvo::cad {

namespace lz = listenzugriff;
namespace ops = CADDokumentOperationen;
using Art = CADAuswahl::Art;

namespace {

// Distance along the host wall's axis of the foot of p; not clamped.
double projektionAufAchse(const Wand& w, const CADPoint& p) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double q = dx * dx + dy * dy;
    const double t = ((p.x - w.achseStart.x) * dx + (p.y - w.achseStart.y) * dy) / std::max(q, 1e-9);
    return std::sqrt(q) * t;
}

// The turn (degrees) the transform gives the x direction, and whether it mirrors: a mirror about an
// axis at β sends the x direction to 2β.
struct Drehanteil {
    double grad;
    bool spiegelt;
};
Drehanteil drehanteil(const CADWerkzeugController::PunktTransform& t) {
    const CADPoint o = t({0, 0}), ex = t({1000, 0}), ey = t({0, 1000});
    const double det = (ex.x - o.x) * (ey.y - o.y) - (ex.y - o.y) * (ey.x - o.x);
    return {std::atan2(ex.y - o.y, ex.x - o.x) * 180.0 / std::numbers::pi, det < 0};
}

CADPolyeder verdreht(CADPolyeder p, const CADWerkzeugController::PunktTransform& t) {
    for (auto& v : p.vertices) {
        const CADPoint q = t({v.x, v.y});
        v.x = q.x;
        v.y = q.y;
    }
    // A mirroring transform turns every loop around; reversing them keeps the solid outside-out.
    if (drehanteil(t).spiegelt)
        for (auto& f : p.facetten)
            std::reverse(f.schleife.begin(), f.schleife.end());
    return p;
}

std::vector<BemassungsAnker> freieAnker(const std::vector<CADPoint>& punkte) {
    std::vector<BemassungsAnker> a;
    a.reserve(punkte.size());
    for (const auto& p : punkte)
        a.push_back(BemassungsAnker::punkt(p));
    return a;
}

// The transform's inputs and the new element's handle (a copy only).
struct Uebertragung {
    CADDocument& d;
    const CADAuswahl& an;
    const std::vector<CADPoint>& punkte;
    bool kopie;
    const CADWerkzeugController::PunktTransform& transform;
    std::optional<CADAuswahl>& neu;
    CADKopieBezuege& bezuege;
};

// The type of CADWerkzeugController::OeffnungenJeWand.
using OeffnungenJeWand = std::unordered_map<UUID, std::vector<const Oeffnung*>>;

// The transformed element's copy through the copy door, which names it in `neu`; false when the door
// refuses it.
template <typename K> bool legeKopie(K, Uebertragung& u, const typename K::Record& e) {
    const auto c = ops::legeKopieAn<K::art>(u.d, e, CADKopieZweck::transformKopie, u.bezuege);
    if (!c) return false;
    u.neu = CADAuswahl{K::art, c->id};
    return true;
}

bool genug(const Uebertragung& u, std::size_t n) {
    return u.punkte.size() >= n;
}

// Writes the points into the element, or appends a selected copy; false when it is missing or too
// few points came.
bool uebertrage(CADElementArt<Art::wand> art, Uebertragung& u, const OeffnungenJeWand* oeffnungen) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 2)) return false;
    if (!kopie) {
        ops::aendereAn<Wand>(
            d, *i,
            // u, not its bindings: clang 14 (the fuzz build) cannot capture a structured binding.
            [&u](Wand& w) {
                w.achseStart = u.punkte[0];
                w.achseEnde = u.punkte[1];
            },
            ops::ungeprueft);
        return true;
    }
    Wand w = (*art.liste(d))[*i];
    w.achseStart = punkte[0];
    w.achseEnde = punkte[1];
    if (!legeKopie(art, u, w)) return false;
    // The openings go along into the copy (the door noted it), at the same places on its axis.
    if (oeffnungen) {
        if (const auto it = oeffnungen->find(w.id); it != oeffnungen->end())
            for (const Oeffnung* o : it->second)
                ops::legeKopieAn<Art::oeffnung>(d, *o, CADKopieZweck::transformKopie, bezuege);
        return true;
    }
    for (const Oeffnung& o : d.oeffnungenDerWand(w.id))
        ops::legeKopieAn<Art::oeffnung>(d, o, CADKopieZweck::transformKopie, bezuege);
    return true;
}

bool uebertrage(CADElementArt<Art::oeffnung> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 1)) return false;
    const Oeffnung q = (*art.liste(d))[*i];
    const Wand* w = q.wandId ? d.wand(*q.wandId) : nullptr;
    if (!w) return false;
    const double abstand = projektionAufAchse(*w, punkte[0]);
    if (!kopie) {
        ops::aendereAn<Oeffnung>(
            d, *i, [&](Oeffnung& o) { o.abstandAufAchse = abstand; }, ops::ungeprueft);
        return true;
    }
    Oeffnung c = q;
    c.abstandAufAchse = abstand;
    return legeKopie(art, u, c);
}

bool uebertrage(CADElementArt<Art::raum> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    if (!kopie) {
        ops::aendereAn<Raum>(
            d, *i, [&u](Raum& r) { r.umriss = u.punkte; }, ops::ungeprueft);
        return true;
    }
    Raum r = (*art.liste(d))[*i];
    r.umriss = punkte;
    return legeKopie(art, u, r);
}

bool uebertrage(CADElementArt<Art::linie> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 2)) return false;
    CADLinie l = (*art.liste(d))[*i];
    l.start = punkte[0];
    l.ende = punkte[1];
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, l, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, l);
}

bool uebertrage(CADElementArt<Art::bogen> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 1)) return false;
    CADBogen b = (*art.liste(d))[*i];
    b.mittelpunkt = punkte[0];
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, b, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, b);
}

bool uebertrage(CADElementArt<Art::polylinie> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    CADPolylinie p = (*art.liste(d))[*i];
    p.punkte = punkte;
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, p, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, p);
}

bool uebertrage(CADElementArt<Art::symbol> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 1)) return false;
    CADSymbol s = (*art.liste(d))[*i];
    s.einfuegepunkt.x = punkte[0].x;
    s.einfuegepunkt.y = punkte[0].y;
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, s, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, s);
}

bool uebertrage(CADElementArt<Art::koerper> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i || !genug(u, 1)) return false;
    auto k = lz::typisiert<CADKoerper>((*art.liste(d))[*i]);
    if (!k) return false;
    k->position.x = punkte[0].x;
    k->position.y = punkte[0].y;
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, *k, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, *k);
}

bool uebertrage(CADElementArt<Art::polyeder> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    auto p = lz::typisiert<CADPolyeder>((*art.liste(d))[*i]);
    if (!p) return false;
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, verdreht(*p, transform), ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, verdreht(*p, transform));
}

bool uebertrage(CADElementArt<Art::treppe> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    if (!genug(u, 1)) return false;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    CADTreppe t = (*art.liste(d))[*i];
    t.antritt = punkte[0];
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, t, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, t);
}

bool uebertrage(CADElementArt<Art::dach> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    if (!genug(u, 1)) return false;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    auto dach = lz::typisiert<CADDach>((*art.liste(d))[*i]);
    if (!dach) return false;
    dach->mitte = punkte[0];
    // A polygon roof's shape is its outline alone: it goes point by point, as a polyhedron's vertices,
    // and its ridge direction turns or mirrors with it, whichever way the routine was called.
    if (dach->polygonUmriss) {
        for (auto& p : *dach->polygonUmriss)
            p = transform(p);
        const auto [grad, spiegelt] = drehanteil(transform);
        dach->richtungGrad = spiegelt ? grad - dach->richtungGrad : dach->richtungGrad + grad;
    }
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, *dach, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, *dach);
}

bool uebertrage(CADElementArt<Art::schnitt> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    if (!genug(u, 2)) return false;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    CADSchnitt s = (*art.liste(d))[*i];
    s.start = punkte[0];
    s.ende = punkte[1];
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, s, ops::ungeprueft);
        return true;
    }
    // Letters name sections in order; a copy takes the next free one.
    s.name = CADWerkzeugController::naechsterSchnittName(d);
    return legeKopie(art, u, s);
}

bool uebertrage(CADElementArt<Art::bemassung> art, Uebertragung& u) {
    auto& [d, an, punkte, kopie, transform, neu, bezuege] = u;
    const auto i = art.index(d, an.id);
    if (!i) return false;
    Bemassung b = (*art.liste(d))[*i];
    b.punkte = punkte;
    b.anker = freieAnker(punkte);
    if (!kopie) {
        ops::ersetzeAn<typename decltype(art)::Record>(d, *i, b, ops::ungeprueft);
        return true;
    }
    return legeKopie(art, u, b);
}

// Mesh references have no plan points.
bool uebertrage(CADElementArt<Art::referenz>, Uebertragung&) {
    return false;
}

} // namespace

std::optional<CADAuswahl> CADWerkzeugController::wendeTransformation(CADDocument& d, const CADAuswahl& an,
                                                                     const std::vector<CADPoint>& punkte,
                                                                     bool kopie,
                                                                     const PunktTransform& transform,
                                                                     const OeffnungenJeWand* oeffnungen) {
    if (an.art == Art::referenz) return std::nullopt;
    std::optional<CADAuswahl> neu;
    CADKopieBezuege bezuege(&d);
    Uebertragung u{d, an, punkte, kopie, transform, neu, bezuege};
    const bool getan = mitElementArt(an.art, [&](auto art) {
        if constexpr (decltype(art)::art == Art::wand) {
            return uebertrage(art, u, oeffnungen);
        } else {
            return uebertrage(art, u);
        }
    });
    if (!getan) return std::nullopt;
    if (!kopie) return std::nullopt;
    return neu;
}

// A zero-length wall takes the plain path: the pull has no axis to follow and changes nothing, so
// such a wall could never be moved.
bool CADWerkzeugController::smartWandPfad(const CADAuswahl& a) const {
    if (a.art != Art::wand || !smartWandAn() || !smartWandZugAusfuehren) return false;
    const Wand* w = dokument().wand(a.id);
    return w && w->achsenlaenge() > 1e-9;
}

bool CADWerkzeugController::transformiereEinzeln(const CADAuswahl& a, const PunktTransform& transform,
                                                 std::string_view name, const TransformFolge& folge) {
    const auto k = geometriePunkte(a);
    if (!k) return false;
    if (smartWandPfad(a)) {
        smartWandZugAusfuehren(a.id, transform);
        return true;
    }
    std::vector<CADPoint> punkte;
    punkte.reserve(k->size());
    for (const auto& p : *k)
        punkte.push_back(transform(p));
    CADAenderung schritt(*this);
    wendeTransformation(schritt.dokument(), a, punkte, false, transform);
    if (folge) folge(schritt.dokument(), a);
    // A transform that moves nothing takes no undo step and sets no change mark (as every operation
    // that changes nothing).
    schritt.pushWennGeaendert(name);
    return true;
}

std::optional<CADAuswahl> CADWerkzeugController::kopiereEinzeln(const CADAuswahl& a,
                                                                const PunktTransform& transform,
                                                                std::string_view name,
                                                                const TransformFolge& folge) {
    const auto k = geometriePunkte(a);
    if (!k) return std::nullopt;
    std::vector<CADPoint> punkte;
    punkte.reserve(k->size());
    for (const auto& p : *k)
        punkte.push_back(transform(p));
    CADAenderung schritt(*this);
    const auto neu = wendeTransformation(schritt.dokument(), a, punkte, true, transform);
    if (!neu) return std::nullopt;
    if (folge) folge(schritt.dokument(), *neu);
    schritt.push(name);
    if (neu) setzeAuswahl(neu);
    return neu;
}

void CADWerkzeugController::dreheRichtung(CADDocument& d, const CADAuswahl& a, double w) {
    mitElementArt(a.art, [&](auto art) {
        using K = decltype(art);
        if constexpr (requires { K::richtungGrad; }) {
            const auto i = art.index(d, a.id);
            if (!i) return;
            // A polygon roof's direction turned with its outline in the transform routine.
            if constexpr (std::is_same_v<K, CADElementArt<Art::dach>>) {
                if ((*art.liste(d))[*i].polygonUmriss) return;
            }
            ops::aendereAn<typename K::Record>(
                d, *i, [&](typename K::Record& e) { e.*K::richtungGrad += w; }, ops::ungeprueft);
        }
    });
}

// A symbol's angle is mirrored about the line's direction (2β − θ), not merely negated: negating is
// right only for a horizontal line, and a symbol mirrored across a vertical one would keep facing the
// old way while its place went to the other side.
void CADWerkzeugController::spiegleRichtung(CADDocument& d, const CADAuswahl& a, double beta) {
    if (a.art != Art::symbol) return;
    using K = CADElementArt<Art::symbol>;
    if (const auto i = K::index(d, a.id)) {
        ops::aendereAn<CADSymbol>(
            d, *i, [&](CADSymbol& s) { s.drehungGrad = 2 * beta - s.drehungGrad; }, ops::ungeprueft);
    }
}

} // namespace kelvo::cad
