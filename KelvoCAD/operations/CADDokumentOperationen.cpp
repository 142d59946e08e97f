// The creation rules the controller and the command line share.
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADRaumTeilung.hpp"

#include <algorithm>
#include <cstdint>
#include <set>

namespace kelvo::cad::CADDokumentOperationen {

namespace {
// Computed edges carry rounding, so an edge this far past an axis end still counts as on it: with
// an axis of 3000, a right edge of 3000.0000001 fits. The clamping branch of legeOeffnungAn writes
// the same slack as a literal, so the two have to change together.
constexpr double kantenToleranz = 1e-6;

// A new element made of its template under a new id.
template <CADAuswahl::Art A> auto angelegt(const typename CADElementArt<A>::Record& vorlage) {
    // The table of references is a fresh, empty one, so nothing noted by an earlier copy reaches
    // the new element. The result may hold nothing; legeAn reads that as a reference without a
    // target.
    return CADElementArt<A>::kopie(vorlage, CADKopieZweck::anlage, CADKopieBezuege());
}
} // namespace

// The first broken rule is the one reported, so the order decides the reason: a wall of no length
// and no thickness is refused as achseIstPunkt, not for its thickness.
std::optional<CADAnlageGrund> wandVerstoss(const Wand& w) {
    using G = CADAnlageGrund;
    const CADPoint& a = w.achseStart;
    const CADPoint& b = w.achseEnde;
    // This compares exactly and catches only identical ends. Ends that differ by a hair pass here
    // and are refused further down as achseZuKurz.
    if (a.x == b.x && a.y == b.y) return G::achseIstPunkt;
    const double basis = w.basisVersatz.value_or(0);
    if (!CADModellGrenze::imModell({a.x, a.y, b.x, b.y, w.dicke, w.hoehe, basis})) return G::ausserhalbModell;
    if (!CADModellGrenze::positiv(w.achsenlaenge())) return G::achseZuKurz;
    if (!CADModellGrenze::positiv(w.dicke)) return G::dickeNichtPositiv;
    if (!CADModellGrenze::positiv(w.hoehe)) return G::hoeheNichtPositiv;
    // The height is read as the top on the same scale as the lower edge, not as a measure from
    // that edge up: 500 under 2800 passes, 2800 under 2800 does not. Written as a negation, the
    // test also refuses a value that is not a number.
    if (!(basis < w.hoehe)) return G::basisNichtUnterOberkante;
    return std::nullopt;
}

namespace {
using G = CADAnlageGrund;
using CADModellGrenze::imModell;
using CADModellGrenze::positiv;

// Yields a reason when the points are too close together, so an empty result means the length is
// sufficient. Callers that negate it are asking for "far enough apart". The range of the points is
// not asked here.
std::optional<G> strecke(const CADPoint& a, const CADPoint& b) {
    if (!positiv(a.abstand(b))) return G::ohneLaenge;
    return std::nullopt;
}
} // namespace

// legeAn picks among these overloads by the record's type. The wall's one hands on to
// wandVerstoss, so a wall that comes through legeAn obeys the same rules as one from legeWandAn.
std::optional<G> anlageVerstoss(const Wand& w) {
    return wandVerstoss(w);
}
// Openings and rooms are checked against their wall and ring by their own operations.
std::optional<G> anlageVerstoss(const Oeffnung&) {
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const Raum&) {
    return std::nullopt;
}
// Only the height is held against the model here; legeAn has already tested the element's key
// points before it asks this rule.
std::optional<G> anlageVerstoss(const CADLinie& l) {
    if (!imModell(l.z)) return G::ausserhalbModell;
    return strecke(l.start, l.ende);
}
std::optional<G> anlageVerstoss(const CADBogen& b) {
    if (!imModell({b.radius, b.z, b.startWinkelGrad, b.endWinkelGrad})) return G::ausserhalbModell;
    if (!positiv(b.radius)) return G::radiusNichtPositiv;
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADPolylinie& p) {
    if (!imModell(p.z)) return G::ausserhalbModell;
    if (p.punkte.size() < 2) return G::zuWenigPunkte;
    // One point far enough from the first is enough, and the first point compared with itself
    // simply fails and the loop goes on. (0,0), (0,0), (500,0) is accepted at the third point;
    // three times (0,0) runs through and is refused. A polyline that returns to its start passes
    // because of the points between.
    for (const auto& q : p.punkte)
        if (!strecke(p.punkte.front(), q)) return std::nullopt;
    return G::ohneLaenge;
}
std::optional<G> anlageVerstoss(const CADSymbol& s) {
    if (!imModell({s.einfuegepunkt.z, s.drehungGrad, s.skalierung})) return G::ausserhalbModell;
    // The bound itself passes, while zero and negative scales are refused, so a symbol cannot be
    // mirrored through its scale. The negated form also refuses a value that is not a number.
    if (!(s.skalierung >= 0.001)) return G::massNichtPositiv;
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADKoerper& k) {
    // A body carries only the measures its shape uses, so an absent one is skipped rather than
    // refused. The measures are asked in this order and the first bad one gives the reason.
    for (const auto& mass : {k.breite, k.tiefe, k.hoehe, k.durchmesser}) {
        if (!mass) continue;
        if (!imModell(*mass)) return G::ausserhalbModell;
        if (!positiv(*mass)) return G::massNichtPositiv;
    }
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADPolyeder& p) {
    for (const auto& v : p.vertices)
        if (!imModell({v.x, v.y, v.z})) return G::ausserhalbModell;
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADTreppe& t) {
    if (!imModell({t.laufbreite, t.richtungGrad})) return G::ausserhalbModell;
    if (!positiv(t.laufbreite) || t.steigungen < 1) return G::massNichtPositiv;
    return std::nullopt;
}
// A roof's outline and pitch are checked where its outline is made (CADDachAnlage).
std::optional<G> anlageVerstoss(const CADDach&) {
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADSchnitt& s) {
    return strecke(s.start, s.ende);
}
std::optional<G> anlageVerstoss(const Bemassung& b) {
    if (b.punkte.empty()) return G::zuWenigPunkte;
    if (!imModell(b.versatz)) return G::ausserhalbModell;
    return std::nullopt;
}
std::optional<G> anlageVerstoss(const CADMeshReferenz&) {
    return std::nullopt;
}

// Every check runs before the first change, so a refusal leaves the body in place. The polyhedron
// is appended as given, without the creation copy, because that copy would put it under a new id.
CADAnlageErgebnis<CADPolyeder> ersetzeKoerper(CADDocument& d, const CADPolyeder& polyeder) {
    using P = CADElementArt<CADAuswahl::Art::polyeder>;
    if (!enthaelt<CADKoerper>(d, polyeder.id)) return {std::nullopt, G::verweisFehlt};
    if (anlage::ausserhalb<CADAuswahl::Art::polyeder>(d, polyeder))
        return {std::nullopt, G::ausserhalbModell};
    if (const auto grund = anlageVerstoss(polyeder)) return {std::nullopt, *grund};
    // The body leaves before the polyhedron arrives, so the id does not stand in both lists at
    // once. loesche would also take what depends on the body, although its id lives on.
    CADElementArt<CADAuswahl::Art::koerper>::entferne(d, polyeder.id);
    P::haengeAn(d, polyeder);
    return {polyeder};
}

CADAnlageErgebnis<CADBeschriftung> legeBeschriftungAn(CADDocument& d, const CADBeschriftung& vorlage) {
    if (!imModell({vorlage.position.x, vorlage.position.y, vorlage.z, vorlage.schrifthoehe}))
        return {std::nullopt, G::ausserhalbModell};
    CADBeschriftung neu = vorlage.mitId(UUID::generate());
    // fuegeHinzu takes its record by value, so the list gets a copy here and the local one can
    // still be moved into the result.
    fuegeHinzu(d, neu);
    return {std::move(neu)};
}

CADAnlageErgebnis<Oeffnung> legeDachfensterAn(CADDocument& d, const CADDachfensterAnlage& a) {
    if (!imModell({a.u, a.w, a.breite, a.hoehe})) return {std::nullopt, G::ausserhalbModell};
    if (!positiv(a.breite) || !positiv(a.hoehe)) return {std::nullopt, G::massNichtPositiv};
    const auto dach = cad::dach(d, a.dachId);
    if (!dach) return {std::nullopt, G::verweisFehlt};
    if (!CADDachGeometrie::oberflaechenPunkt(*dach, a.u, a.w))
        return {std::nullopt, G::ausserhalbDachflaeche};
    // The window has no wall, so the wall id stays empty and the layer comes from the roof. The
    // kind and opening direction passed here do not last: the assignments below set the final
    // ones. The ridge coordinate is stored twice, as distance and in the roof reference, and
    // setzeAbstand keeps both in step.
    Oeffnung fenster(UUID::generate(), std::nullopt, dach->ebeneId, a.u, a.breite, a.hoehe, 0,
                     OeffnungsArt::tuer, AnschlagSeite::links, false, std::nullopt, std::nullopt);
    fenster.art = OeffnungsArt::fenster;
    fenster.anschlag = AnschlagSeite::links;
    fenster.oeffnetNachInnen = true;
    fenster.dachOeffnung = DachOeffnungsBezug{dach->id, a.u, a.w};
    CADElementArten::haengeAn(d, fenster);
    return {std::move(fenster)};
}

CADAnlageErgebnis<Wand> legeWandAn(CADDocument& d, const CADWandAnlage& anlage) {
    Wand vorlage(UUID(), anlage.geschossId, anlage.ebeneId, anlage.von, anlage.bis, anlage.dicke,
                 anlage.hoehe, WandAusrichtung::mittig, anlage.material, "vollwand");
    if (anlage.basis != 0) vorlage.basisVersatz = anlage.basis;
    // The rules are asked of the end as given, before any joining. A wall whose two points
    // coincide is therefore refused even if another wall's end lies within reach.
    if (const auto grund = wandVerstoss(vorlage)) return {std::nullopt, *grund};

    if (anlage.endeFangMm) {
        // Starts as the reach and shrinks with each hit. With a reach of 300 and ends at 250, 120
        // and 120, the second 120 wins, since an equal distance still replaces the earlier one.
        double beste = *anlage.endeFangMm;
        // The index lists every wall with an end in the square around the end, in list order, so the
        // later of equal ends still wins.
        const auto& waende = d.waende;
        for (const auto i : planSuche(d, CADPlanRahmen::um(anlage.bis, beste)).waende) {
            const Wand& w = waende[i];
            if (w.geschossId != anlage.geschossId) continue;
            for (const CADPoint& p : {w.achseStart, w.achseEnde}) {
                const double abstand = anlage.bis.abstand(p);
                // The distance is taken from the end as asked, not from the end already moved, so
                // successive hits cannot drift away. It also drops the corners of the searched
                // square: with a reach of 300, an end offset by 250 in both directions is about
                // 354 away.
                if (abstand <= beste && p.abstand(anlage.von) > 1.0) {
                    vorlage.achseEnde = p;
                    beste = abstand;
                }
            }
        }
    }

    const Wand w = *angelegt<CADAuswahl::Art::wand>(vorlage);
    CADElementArten::haengeAn(d, w);
    // The wall has to be in the document by now, because the rings through it are looked up by its
    // id. The rooms are worked out completely before setzeEin changes the document.
    if (anlage.raumEbeneId)
        CADRaumTeilung::setzeEin(d, raeumeFuerRinge(d, anlage.geschossId, *anlage.raumEbeneId, w.id),
                                 anlage.geschossId);
    return {w};
}

// The search runs once and its answer is filtered afterwards. Under nurGeschoss a ring of another
// storey is dropped and no further ring is looked for.
std::optional<WandZyklus::RaumAusWaenden> raumRing(const CADDocument& d, const std::optional<CADPoint>& bei,
                                                   const std::optional<std::vector<CADPoint>>& achsumriss,
                                                   const UUID& geschossId, CADRingSuche suche) {
    auto ring = WandZyklus::raumAusWaenden(d, bei, achsumriss, geschossId);
    // Rings of the storey are tried first, so a ring elsewhere means none of the storey fits.
    if (ring && suche == CADRingSuche::nurGeschoss && ring->geschossId != geschossId) return std::nullopt;
    return ring;
}

// A ring is identified by the set of its wall ids, so neither the starting wall nor the direction
// matters: A, B, C, D and C, D, A, B are the same ring.
std::vector<WandZyklus::RaumAusWaenden> freieRinge(const CADDocument& d, const UUID& geschossId,
                                                   const std::optional<UUID>& nurMit) {
    // The rings through one wall (a drawn one) come from the walls near it, and only they are held
    // against the rooms; the whole storey's rings against a set of every room's walls.
    std::set<std::set<UUID>> gedeckt;
    if (!nurMit) {
        // Rooms without source walls are left out, as they cover no ring.
        for (const auto& r : d.raeume)
            if (!r.quellWandIds.empty()) gedeckt.emplace(r.quellWandIds.begin(), r.quellWandIds.end());
    }
    // A room that covers a ring through the wall names the wall among its walls.
    const auto vonRaumGedeckt = [&](const std::set<UUID>& menge) {
        if (!nurMit) return false;
        return std::any_of(d.raeume.begin(), d.raeume.end(), [&](const Raum& r) {
            const auto& q = r.quellWandIds;
            // Compares the room's wall list with the ring's set in both directions. The size test
            // is only a quick way out and has to allow a longer list, because a list may name a
            // wall twice: A, B, C, D, A still covers the ring of A, B, C and D.
            return std::find(q.begin(), q.end(), *nurMit) != q.end() && q.size() >= menge.size() &&
                   std::all_of(q.begin(), q.end(), [&](const UUID& id) { return menge.contains(id); }) &&
                   std::all_of(menge.begin(), menge.end(),
                               [&](const UUID& id) { return std::find(q.begin(), q.end(), id) != q.end(); });
        });
    };
    std::vector<WandZyklus::RaumAusWaenden> out;
    for (const auto& ring : nurMit ? WandZyklus::zyklenDurch(d, *nurMit) : WandZyklus::zyklen(d)) {
        if (ring.empty() || ring.front().wand.geschossId != geschossId) continue;
        std::vector<UUID> ids;
        std::set<UUID> menge;
        // A wall met twice along the ring is listed once. The list keeps the order of the ring for
        // the room's source walls, while the set serves the comparison.
        for (const auto& k : ring)
            if (menge.insert(k.wand.id).second) ids.push_back(k.wand.id);
        // With a given wall the set starts empty and holds only the rings accepted so far, so it
        // keeps out repeats in both modes.
        if (gedeckt.contains(menge) || vonRaumGedeckt(menge)) continue;
        if (nurMit && !menge.contains(*nurMit)) continue;
        auto licht = WandZyklus::lichtesMass(ring);
        // An outline of fewer than three points encloses no area. The ring is skipped before it is
        // marked as covered, so another ring of the same walls can still be taken.
        if (licht.polygon.size() < 3) continue;
        gedeckt.insert(std::move(menge));
        out.push_back({std::move(licht), std::move(ids), geschossId, ring.front().wand.ebeneId});
    }
    return out;
}

Raum neuerRaum(Raum vorlage, const std::optional<WandZyklus::RaumAusWaenden>& ring) {
    // The copy comes first and the ring's values are set on its result, so they stand exactly as
    // the ring gives them, whatever the template held.
    vorlage = *angelegt<CADAuswahl::Art::raum>(vorlage);
    if (ring) {
        vorlage.umriss = ring->licht.polygon;
        vorlage.massHinweis = ring->licht.hinweis;
        vorlage.quellWandIds = ring->quellWandIds;
        vorlage.geschossId = ring->geschossId;
    }
    return vorlage;
}

Raum legeRaumAn(CADDocument& d, Raum vorlage, const std::optional<WandZyklus::RaumAusWaenden>& ring) {
    Raum r = neuerRaum(std::move(vorlage), ring);
    CADElementArten::haengeAn(d, r);
    return r;
}

std::vector<Raum> raeumeFuerRinge(const CADDocument& d, const UUID& geschossId, const UUID& ebeneId,
                                  const std::optional<UUID>& nurMit) {
    std::vector<Raum> neu;
    for (const auto& ring : freieRinge(d, geschossId, nurMit)) {
        // The storey is left empty because neuerRaum fills it from the ring. The new rooms are not
        // in the document yet, so they are added to the count: with three rooms present, two free
        // rings become numbers 4 and 5.
        Raum vorlage({}, {}, ebeneId, {},
                     CADControllerTexte::text("cad.raum.standardName",
                                              {static_cast<std::int64_t>(d.raeume.size() + neu.size() + 1)}),
                     {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {},
                     {}, {}, 0, std::nullopt, std::nullopt);
        vorlage.nummer.clear();
        neu.push_back(neuerRaum(std::move(vorlage), ring));
    }
    return neu;
}

CADOeffnungsMasse oeffnungsVorgabe(OeffnungsArt art, CADOeffnungsVorgaben satz) {
    const bool fenster = art == OeffnungsArt::fenster;
    const double breite = fenster ? 1200.0 : 900.0;
    const double bruestung = fenster ? 900.0 : 0.0;
    // Only the height depends on the set. A window gets 1200 here and 1400 when drawn, above a
    // sill of 900; every other kind gets 2000 or 2100 from the floor.
    if (satz == CADOeffnungsVorgaben::kommandozeile) return {breite, fenster ? 1200.0 : 2000.0, bruestung};
    return {breite, fenster ? 1400.0 : 2100.0, bruestung};
}

// On an axis of 3000, a width of 900 centred at 2550 ends at 3000 and fits; centred at 2700 it
// ends at 3150 and sticks out.
CADOeffnungsKanten oeffnungsKanten(const Wand& wirt, double abstand, double breite) {
    CADOeffnungsKanten k;
    k.achse = wirt.achsenlaenge();
    k.links = abstand - breite / 2;
    k.rechts = abstand + breite / 2;
    k.ragtAus = k.links < -kantenToleranz || k.rechts > k.achse + kantenToleranz;
    return k;
}

std::optional<Oeffnung> legeOeffnungAn(CADDocument& d, const Wand& wirt, const CADOeffnungsAnlage& anlage,
                                       CADAusragen regel) {
    const double l = wirt.achsenlaenge();
    const double b = anlage.breite;
    double abstand = anlage.abstand;
    if (regel == CADAusragen::mitteKlemmen) {
        // A click off the axis is refused, not pulled in. On a wall of 3000 a width of 900 moves a
        // centre at 100 to 450 and one at 2900 to 2550. The slack lets through a wall a hair
        // shorter than the opening; the half length in both bounds then keeps the lower from
        // exceeding the upper, which std::clamp requires.
        if (abstand < -1e-6 || abstand > l + 1e-6 || l + 1e-6 < b) return std::nullopt;
        // The centre stays at least half the width from both ends, so the opening never sticks out.
        abstand = std::clamp(abstand, std::min(b / 2, l / 2), std::max(l - b / 2, l / 2));
    } else if (oeffnungsKanten(wirt, abstand, b).ragtAus) {
        return std::nullopt;
    }
    Oeffnung vorlage(UUID(), wirt.id, wirt.ebeneId, abstand, b, anlage.hoehe, anlage.bruestung, anlage.art,
                     anlage.anschlag, anlage.nachInnen, std::nullopt, std::nullopt);
    auto o = angelegt<CADAuswahl::Art::oeffnung>(vorlage);
    // An empty copy goes back to the caller as none, and nothing is appended.
    if (o) CADElementArten::haengeAn(d, *o);
    return o;
}

// The axis rules of wandVerstoss with the reasons for a change; the model's limits are not asked
// here. A new axis rule belongs in both places.
std::optional<CADAenderGrund> achsVerstoss(const Wand& w) {
    const CADPoint& a = w.achseStart;
    const CADPoint& b = w.achseEnde;
    if (a.x == b.x && a.y == b.y) return CADAenderGrund::achseIstPunkt;
    if (!positiv(w.achsenlaenge())) return CADAenderGrund::achseZuKurz;
    return std::nullopt;
}

std::optional<CADAenderGrund> hoehenVerstoss(const Wand& w) {
    if (!(w.basisVersatz.value_or(0) < w.hoehe)) return CADAenderGrund::basisNichtUnterOberkante;
    return std::nullopt;
}

std::optional<CADAenderGrund> lageVerstoss(const CADDocument& d, const Oeffnung& o, CADWandKanten kanten) {
    // A roof window is settled entirely in this branch, so it is not measured against a wall's
    // axis, whatever the caller chose for edges.
    if (o.dachOeffnung) {
        const auto dach = cad::dach(d, o.dachOeffnung->dachId);
        if (dach && !CADDachGeometrie::oberflaechenPunkt(*dach, o.dachOeffnung->u, o.dachOeffnung->w))
            return CADAenderGrund::ausserhalbDachflaeche;
        return std::nullopt;
    }
    if (kanten == CADWandKanten::frei) return std::nullopt;
    const Wand* wand = o.wandId ? d.wand(*o.wandId) : nullptr;
    if (wand && oeffnungsKanten(*wand, o.abstandAufAchse, o.breite).ragtAus)
        return CADAenderGrund::ragtAusDerWand;
    return std::nullopt;
}

void setzeAbstand(Oeffnung& o, double abstand) {
    o.abstandAufAchse = abstand;
    // Only the place along the ridge follows; the one across it stays. Without this line
    // aenderungsVerstoss would see an unchanged roof reference and skip the roof check.
    if (o.dachOeffnung) o.dachOeffnung->u = abstand;
}

std::optional<CADAenderGrund> aenderungsVerstoss(const CADDocument&, const Wand& alt, const Wand& neu,
                                                 CADWandKanten) {
    // A wall that came in with its lower edge at 3000 and its top at 2800 can still change its
    // material, as nothing asked about here differs. When both axis and height change, the axis is
    // judged first.
    if (neu.achseStart != alt.achseStart || neu.achseEnde != alt.achseEnde)
        if (const auto grund = achsVerstoss(neu)) return grund;
    if (neu.hoehe != alt.hoehe || neu.basisVersatz != alt.basisVersatz) return hoehenVerstoss(neu);
    return std::nullopt;
}

std::optional<CADAenderGrund> aenderungsVerstoss(const CADDocument& d, const Oeffnung& alt,
                                                 const Oeffnung& neu, CADWandKanten kanten) {
    // A roof window's width does not move its point on the roof.
    const bool verschoben = neu.dachOeffnung ? neu.dachOeffnung != alt.dachOeffnung
                                             : neu.abstandAufAchse != alt.abstandAufAchse ||
                                                   neu.breite != alt.breite || neu.wandId != alt.wandId;
    // A window newly placed on a roof counts as moved, since the old record holds no such
    // reference. Changes of height or sill ask nothing.
    return verschoben ? lageVerstoss(d, neu, kanten) : std::nullopt;
}

double naechsteHoehenlage(const CADDocument& d) {
    if (d.geschosse.empty()) return 2800.0;
    // The first storey's height, not the highest one's.
    double hoechste = d.geschosse.front().hoehenlage;
    // The search starts from a real level, not from 0, so a document with only basements works:
    // levels -5000 and -2500 with a first storey 2500 high give 0.
    for (const auto& g : d.geschosse)
        hoechste = std::max(hoechste, g.hoehenlage);
    return hoechste + d.geschosse.front().geschosshoehe;
}

bool geschossNameVergeben(const CADDocument& d, const std::string& name, const std::optional<UUID>& ausser) {
    return std::any_of(d.geschosse.begin(), d.geschosse.end(),
                       [&](const Geschoss& g) { return g.name == name && (!ausser || g.id != *ausser); });
}

std::optional<Geschoss> legeGeschossAn(CADDocument& d, const std::string& name,
                                       std::optional<double> hoehenlage, double geschosshoehe,
                                       CADGeschossNamen namen) {
    if (namen == CADGeschossNamen::eindeutig && geschossNameVergeben(d, name)) return std::nullopt;
    // The level is worked out before the storey is appended, so the new one does not count itself.
    // A given level of 0 is kept, because only an absent one is replaced.
    const Geschoss g{UUID::generate(), name, hoehenlage ? *hoehenlage : naechsteHoehenlage(d), geschosshoehe};
    fuegeHinzu(d, g);
    return g;
}

} // namespace kelvo::cad::CADDokumentOperationen
