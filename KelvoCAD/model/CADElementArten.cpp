/*
 * Holds deletion, copy and bounds rules of single element kinds, and the document-wide queries and
 * deletions built on them. A query turns a runtime kind into its descriptor through mitElementArt,
 * or visits each kind with fuerJedeElementArt, and the descriptor's static functions then work on
 * the document's lists. Deleting takes the elements out first and then whatever names their ids,
 * so dependants are matched by id and never through the deleted record. No state is kept between
 * calls: everything is read from and written to the document passed in.
 */
#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <variant>

namespace kelvo::cad {

namespace {
using Art = CADAuswahl::Art;
namespace lz = listenzugriff;

// A new kind without its copy rules or its move fails here, not at its first copy.
static_assert([]<std::size_t... I>(std::index_sequence<I...>) {
    // The index is cast straight to a kind, so the enumerators must run from 0 without gaps, with
    // one entry in faelle for each.
    return (elementart::Kopierbar<CADElementArt<static_cast<Art>(I)>> && ...);
}(std::make_index_sequence<CADEnumTexte<Art>::faelle.size()>{}));
} // namespace

CADLoeschFolgen CADElementArt<Art::wand>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                             const CADLoeschRegeln& regeln) {
    // Wraps the single id in a set so that the rule for dependants is written once, in the
    // overload below.
    return entferneAbhaengige(d, std::unordered_set<UUID>{id}, regeln);
}

CADLoeschFolgen CADElementArt<Art::wand>::entferneAbhaengige(CADDocument& d,
                                                             const std::unordered_set<UUID>& ids,
                                                             const CADLoeschRegeln&) {
    CADLoeschFolgen f;
    // An opening without a wall id, such as a roof window, is kept; the test for a value must come
    // before the dereference.
    f.oeffnungen =
        d.oeffnungen.entferneWenn([&](const Oeffnung& o) { return o.wandId && ids.contains(*o.wandId); });
    return f;
}

CADPoint CADElementArt<Art::wand>::normale(const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double l2 = dx * dx + dy * dy;
    // Written as a negated comparison so that NaN coordinates also end here; l2 <= 0 would let
    // them through to the division.
    if (!(l2 > 0)) return {0, 1};
    const double l = std::sqrt(l2);
    // The axis turned a quarter to the left: from (0, 0) to (3000, 4000) the length is 5000 and
    // the normal (-0.8, 0.6).
    return {-dy / l, dx / l};
}

CADPoint CADElementArt<Art::oeffnung>::mitte(const Oeffnung& o, const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    // The share of the axis at which the centre lies: 1000 along an axis of 4000 gives 0.25. The
    // lower limit of 1 avoids a division by zero, so a zero-length axis yields its start point.
    // The share is not clamped, and a distance beyond the axis lands past its end.
    const double f = o.abstandAufAchse / std::max(1.0, std::hypot(dx, dy));
    return {w.achseStart.x + dx * f, w.achseStart.y + dy * f};
}

elementart::Punkte CADElementArt<Art::oeffnung>::schluesselPunkte(const Oeffnung& o, const CADDocument& d) {
    if (!o.wandId) return std::nullopt;
    const Wand* w = d.wand(*o.wandId);
    if (!w) return std::nullopt;
    return std::vector<CADPoint>{mitte(o, *w)};
}

void CADElementArt<Art::oeffnung>::grenzen(const Oeffnung& o, const CADDocument& d, CADGrenzen& g) {
    if (!o.wandId) return;
    if (const Wand* w = d.wand(*o.wandId)) grenzen(o, *w, g);
}

void CADElementArt<Art::oeffnung>::grenzen(const Oeffnung& o, const Wand& w, CADGrenzen& g) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double laenge = std::max(1.0, std::hypot(dx, dy));
    const CADPoint m = mitte(o, w);
    // Half the opening's width as a vector along the axis. With an axis of (4000, 0) from the
    // origin, the centre at 1000 and a width of 1000, it is (500, 0), and the box takes in x = 500
    // and x = 1500.
    const double hx = dx / laenge * o.breite / 2, hy = dy / laenge * o.breite / 2;
    g.nimm(m.x - hx, m.y - hy);
    g.nimm(m.x + hx, m.y + hy);
}

bool CADElementArt<Art::oeffnung>::verweise(Oeffnung& neu, const Oeffnung&, CADKopieZweck,
                                            const CADKopieBezuege& b) {
    // The roof placement wins over a wall id. Basis::kopie drops fields before it calls this, so
    // in a transformed copy the placement is already absent and a roof window without a wall is
    // left out below.
    if (neu.dachOeffnung) {
        const UUID dachId = b.ziel(Art::dach, neu.dachOeffnung->dachId);
        if (!b.vorhanden(Art::dach, dachId)) return false;
        neu.dachOeffnung->dachId = dachId;
        neu.wandId.reset();
        return true;
    }
    if (!neu.wandId) return false;
    const UUID wandId = b.ziel(Art::wand, *neu.wandId);
    if (!b.vorhanden(Art::wand, wandId)) return false;
    neu.wandId = wandId;
    return true;
}

bool CADElementArt<Art::raum>::verweise(Raum& neu, const Raum&, CADKopieZweck zweck,
                                        const CADKopieBezuege& b) {
    // Pasting may shorten the list of source walls. The other purposes replace each id in place,
    // though a transformed copy arrives here with the list already dropped.
    if (zweck == CADKopieZweck::einfuegen) {
        neu.quellWandIds = b.nurKopierte(Art::wand, neu.quellWandIds);
    } else {
        for (auto& id : neu.quellWandIds)
            id = b.ziel(Art::wand, id);
    }
    return true;
}

void CADElementArt<Art::bemassung>::verschiebe(Bemassung& b, const CADPoint& d) {
    elementart::verschiebe(b.punkte, d);
    for (auto& a : b.anker) {
        // Only an anchor that holds a free point has a position of its own to move; the other
        // alternatives are skipped.
        if (auto* p = std::get_if<BemassungsAnker::Punkt>(&a.fall)) elementart::verschiebe(p->punkt, d);
    }
}

bool CADElementArt<Art::bemassung>::verweise(Bemassung& neu, const Bemassung& alt, CADKopieZweck zweck,
                                             const CADKopieBezuege& b) {
    // The copy's own anchors were dropped before this call, so the positions must come from the
    // source record. Each point then gets one free anchor, which keeps both lists equally long and
    // in the same order.
    if (elementart::verwirft<Kopie, &Bemassung::anker>(zweck)) {
        neu.punkte = b.dokument() ? alt.aktuellePunkte(*b.dokument()) : alt.punkte;
        neu.anker.clear();
        for (const auto& p : neu.punkte)
            neu.anker.push_back(BemassungsAnker::punkt(p));
    }
    return zweck != CADKopieZweck::einfuegen || neu.punkte.size() >= 2;
}

void CADElementArt<Art::treppe>::grenzen(const CADTreppe& t, const CADDocument&, CADGrenzen& g) {
    const double r = t.richtungGrad * std::numbers::pi / 180;
    // Half the flight's width, at right angles to the running direction: at 0 degrees and a width
    // of 1000 it is (0, 500), so the line reaches 500 to either side of the start in y.
    const double qx = -std::sin(r) * t.laufbreite / 2, qy = std::cos(r) * t.laufbreite / 2;
    g.nimm(t.antritt.x - qx, t.antritt.y - qy);
    g.nimm(t.antritt.x + qx, t.antritt.y + qy);
}

void CADElementArt<Art::dach>::grenzen(const CADDach& d, const CADDocument&, CADGrenzen& g) {
    const double r = d.richtungGrad * std::numbers::pi / 180;
    const double ux = std::cos(r), uy = std::sin(r);
    // The signs of a and b pick the four corners: a runs along the unit vector (ux, uy), b along
    // its left normal (-uy, ux). At 90 degrees a length of 10000 and a width of 6000 reach 3000
    // from the centre in x and 5000 in y.
    for (const double a : {-0.5, 0.5})
        for (const double b : {-0.5, 0.5})
            g.nimm(d.mitte.x + a * d.laenge * ux - b * d.breite * uy,
                   d.mitte.y + a * d.laenge * uy + b * d.breite * ux);
}

CADLoeschFolgen CADElementArt<Art::dach>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                             const CADLoeschRegeln& regeln) {
    return entferneAbhaengige(d, std::unordered_set<UUID>{id}, regeln);
}

CADLoeschFolgen CADElementArt<Art::dach>::entferneAbhaengige(CADDocument& d,
                                                             const std::unordered_set<UUID>& ids,
                                                             const CADLoeschRegeln& regeln) {
    CADLoeschFolgen f;
    f.oeffnungen = d.oeffnungen.entferneWenn(
        [&](const Oeffnung& o) { return o.dachOeffnung && ids.contains(o.dachOeffnung->dachId); });
    // Generic so that it serves both dormers and gables, which are different record types. An
    // entry that names no roof is kept.
    const auto aufDach = [&](const auto& e) {
        const std::optional<UUID> dach = lz::dachIdVon(e);
        return dach && ids.contains(*dach);
    };
    // The number removed is the difference of two counts, so this one has to be taken before the
    // removal.
    const std::size_t gaubenVorher = lz::anzahl(d.gauben);
    lz::entferneWenn(d.gauben, aufDach);
    f.gauben = gaubenVorher - lz::anzahl(d.gauben);
    // When the rule is off, the gables stay in the document with the id of the deleted roof, and
    // their count stays 0.
    if (regeln.giebelMitloeschen) {
        const std::size_t giebelVorher = lz::anzahl(d.giebel);
        lz::entferneWenn(d.giebel, aufDach);
        f.giebel = giebelVorher - lz::anzahl(d.giebel);
    }
    return f;
}

CADLoeschFolgen CADElementArt<Art::schnitt>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                                const CADLoeschRegeln& regeln) {
    return entferneAbhaengige(d, std::unordered_set<UUID>{id}, regeln);
}

CADLoeschFolgen CADElementArt<Art::schnitt>::entferneAbhaengige(CADDocument& d,
                                                                const std::unordered_set<UUID>& ids,
                                                                const CADLoeschRegeln&) {
    CADLoeschFolgen f;
    f.plaene = d.plaene.entferneWenn([&](const auto& plan) {
        const std::optional<UUID> schnitt = lz::schnittIdVonPlan(plan);
        return schnitt && ids.contains(*schnitt);
    });
    return f;
}

elementart::Punkte CADElementArt<Art::bemassung>::schluesselPunkte(const Bemassung& b, const CADDocument& d) {
    auto p = b.aktuellePunkte(d);
    if (p.empty()) return std::nullopt;
    return p;
}

namespace CADElementArten {

bool existiert(const CADDocument& d, const CADAuswahl& a) {
    return mitElementArt(a.art, [&](auto k) { return k.finde(d, a.id) != nullptr; });
}

std::optional<UUID> ebeneId(const CADDocument& d, const CADAuswahl& a) {
    // The return type is spelled out because mitElementArt deduces one type from all its cases,
    // and the bare std::nullopt has another type than the optional id.
    return mitElementArt(a.art, [&](auto k) -> std::optional<UUID> {
        const auto* e = k.finde(d, a.id);
        if (!e) return std::nullopt;
        return k.ebeneId(*e);
    });
}

std::optional<std::vector<CADPoint>> schluesselPunkte(const CADDocument& d, const CADAuswahl& a) {
    return mitElementArt(a.art, [&](auto k) -> std::optional<std::vector<CADPoint>> {
        const auto* e = k.finde(d, a.id);
        if (!e) return std::nullopt;
        return k.schluesselPunkte(*e, d);
    });
}

CADLoeschFolgen loesche(CADDocument& d, const CADAuswahl& a, const CADLoeschRegeln& regeln) {
    // A kind without dependants falls back to the version in Basis and reports zeros. The result
    // therefore does not tell whether the element itself was found.
    return mitElementArt(a.art, [&](auto k) {
        k.entferne(d, a.id);
        return k.entferneAbhaengige(d, a.id, regeln);
    });
}

void loescheMenge(CADDocument& d, const std::vector<CADAuswahl>& menge, const CADLoeschRegeln& regeln) {
    // One id set per kind, indexed by the enumerator's value. An element named twice in the
    // selection collapses to one id.
    std::array<std::unordered_set<UUID>, CADEnumTexte<Art>::faelle.size()> ids;
    for (const auto& a : menge)
        ids[static_cast<std::size_t>(a.art)].insert(a.id);
    fuerJedeElementArt([&](auto k) {
        const auto& von = ids[static_cast<std::size_t>(k.art)];
        // Spares the list walk for kinds the selection does not contain.
        if (von.empty()) return;
        k.entferneWenn(d, [&](const auto& e) {
            const std::optional<UUID> id = lz::idVon(e);
            return id && von.contains(*id);
        });
        // Runs on the ids, not on what was just removed. An opening that is selected together with
        // its wall is taken out by whichever step comes first, and the other finds nothing.
        k.entferneAbhaengige(d, von, regeln);
    });
}

bool loescheGaube(CADDocument& d, const UUID& id) {
    if (!lz::index(d.gauben, id)) return false;
    lz::entferne(d.gauben, id);
    return true;
}

namespace {

// A template because the two callers pass different sequence types; it needs only iteration over
// kinds. A kind given twice puts its handles in twice.
template <typename Arten> std::vector<CADAuswahl> alleAus(const CADDocument& d, const Arten& arten) {
    std::vector<CADAuswahl> m;
    for (const Art art : arten) {
        mitElementArt(art, [&](auto k) { k.fuerJedes(d, [&](const auto& e) { m.push_back({art, e.id}); }); });
    }
    return m;
}

} // namespace

std::vector<CADAuswahl> alle(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten) {
    return alleAus(d, arten);
}

std::vector<CADAuswahl> alle(const CADDocument& d, const CADArtenTabelle::Folge& arten) {
    return alleAus(d, arten);
}

void nimmGrenzen(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten, CADGrenzen& g,
                 const std::optional<UUID>& geschoss) {
    for (const Art art : arten) {
        mitElementArt(art, [&](auto k) {
            k.fuerJedes(d, [&](const auto& e) {
                if (geschoss) {
                    const std::optional<UUID> auf = k.geschossId(e);
                    // Skips only an element that names a different storey. One whose record has no
                    // storey counts for every storey.
                    if (auf && *auf != *geschoss) return;
                }
                k.grenzen(e, d, g);
            });
        });
    }
}

std::size_t anzahlAufEbene(const CADDocument& d, const UUID& ebene) {
    std::size_t n = 0;
    fuerJedeElementArt([&](auto k) {
        k.fuerJedes(d, [&](const auto& e) {
            // Compares an optional with an id: an empty optional is unequal to every id, so
            // elements on no layer are not counted.
            if (k.ebeneId(e) == ebene) ++n;
        });
    });
    return n;
}

std::size_t anzahlUnselbststaendigeAufEbene(const CADDocument& d, const UUID& ebene) {
    using listenzugriff::aufEbene;
    // None of these five lists belongs to a kind descriptor, so adding this to anzahlAufEbene
    // counts no entry twice.
    return aufEbene(d.beschriftungen, ebene) + aufEbene(d.gauben, ebene) + aufEbene(d.giebel, ebene) +
           aufEbene(d.gelaende, ebene) + aufEbene(d.baustellen, ebene);
}

std::vector<std::pair<std::string_view, std::size_t>> weitereListen(const CADDocument& d) {
    // For the optional lists an absent one reports 0, the same as an empty one; the plain lists
    // are asked for their size directly.
    const auto m = [](const auto& liste) { return liste ? liste->size() : std::size_t{0}; };
    return {{"gauben", m(d.gauben)},
            {"giebel", m(d.giebel)},
            {"beschriftungen", d.beschriftungen.size()},
            {"patFuellungen", m(d.patFuellungen)},
            {"unterlagen", d.unterlagen.size()},
            {"gelaende", m(d.gelaende)}};
}

} // namespace CADElementArten

} // namespace kelvo::cad
