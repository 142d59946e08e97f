// The one door for changes to a document's lists, shared by the controller and the command line:
// stateless functions on a document. Rules that differ between the two callers are parameters here
// (CADLoeschRegeln, CADOeffnungsVorgaben, CADAusragen, CADGeschossNamen), not copies.
#pragma once

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADDokumentListen.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad::CADDokumentOperationen {

// Appends the record to its list; an absent optional list becomes a list of one. Not for elements:
// they come in through their kind's door (legeAn, legeKopieAn, legeWandAn, …).
template <typename T>
requires(!istElementRecord<T>) void fuegeHinzu(CADDocument& d, T neu) {
    listenzugriff::haengeAn(dokumentListe<T>(d), std::move(neu));
}

// Replaces the whole list of the type by the records; an optional list is present afterwards. The one
// way to assign a whole element list: for a caller that rebuilt it from the old one (a mesh reference
// filed among the others), as no kind's rule asks about the order of its list.
template <typename T> void setzeAlle(CADDocument& d, std::vector<T> werte) {
    dokumentListe<T>(d) = CADListe<T>(std::move(werte));
}

// The record of the id, as stored; none when the list does not hold it.
template <typename T> std::optional<T> finde(const CADDocument& d, const UUID& id) {
    return listenzugriff::finde<T>(dokumentListe<T>(d), id);
}

// Whether the list of the type holds a record of the id.
template <typename T> bool enthaelt(const CADDocument& d, const UUID& id) {
    return listenzugriff::index(dokumentListe<T>(d), id).has_value();
}

// Puts a plan entry in place of entry i, or appends it when i is past the end. Plans stay raw until
// their subsystem's record sits in the model.
inline void legePlanAb(CADDocument& d, std::size_t i, CADRohElement plan) {
    if (i < d.plaene.size()) {
        d.plaene.bearbeiten(i) = std::move(plan);
    } else {
        d.plaene.push_back(std::move(plan));
    }
}

// Removes the element and what depends on it (see CADElementArten::loesche).
inline CADLoeschFolgen loesche(CADDocument& d, const CADAuswahl& a, const CADLoeschRegeln& regeln = {}) {
    return CADElementArten::loesche(d, a, regeln);
}
// Removes the elements of the set and what depends on them (see CADElementArten::loescheMenge).
inline void loescheMenge(CADDocument& d, const std::vector<CADAuswahl>& menge,
                         const CADLoeschRegeln& regeln = {}) {
    CADElementArten::loescheMenge(d, menge, regeln);
}
// Removes the dormer; false when there is none.
inline bool loescheGaube(CADDocument& d, const UUID& id) {
    return CADElementArten::loescheGaube(d, id);
}

// Why a new element was refused; nothing was changed then. The command line words each reason in its
// fixed text, the drawing tools refuse silently (a point outside the model shows the model hint).
enum class CADAnlageGrund {
    achseIstPunkt,            // start and end are the same point
    achseZuKurz,              // shorter than the model's smallest measure
    ausserhalbModell,         // a coordinate or measure beyond the model's limit
    dickeNichtPositiv,        // below the smallest measure
    hoeheNichtPositiv,        // below the smallest measure
    basisNichtUnterOberkante, // the lower edge is not below the top
    ohneLaenge,               // a line, polyline, section or dimension whose points are all one
    radiusNichtPositiv,       // an arc's radius below the smallest measure
    zuWenigPunkte,            // a polyline of fewer than two points, a dimension without one
    massNichtPositiv,         // a stair's width, a symbol's scale or a solid's size not above 0
    verweisFehlt,             // an element it must refer to is not in the document
    ausserhalbDachflaeche     // a roof window whose point lies off its roof's surface
};

// The element a creation made, or the reason there is none.
template <typename T> struct CADAnlageErgebnis {
    std::optional<T> element;
    CADAnlageGrund grund = CADAnlageGrund::achseIstPunkt; // meaningful only without an element

    explicit operator bool() const { return element.has_value(); }
    const T& operator*() const { return *element; }
    const T* operator->() const { return &*element; }
};

// A new straight wall; the id is made here.
struct CADWandAnlage {
    UUID geschossId;
    UUID ebeneId;
    CADPoint von;
    CADPoint bis;
    double dicke = 200;
    double hoehe = 2800;
    std::string material{};
    double basis = 0; // lower edge above the storey's level; 0 is stored as none
    // End join: the end (never the start) moves onto the nearest wall end of the storey within this
    // many mm, the later of equal ends winning; ends on the start itself are skipped so that the wall
    // cannot collapse. None joins nothing (the command line).
    std::optional<double> endeFangMm{};
    // Ring-to-rooms: each ring no room covers yet that the wall closes becomes a room on this layer,
    // and a room the wall divides gives way (CADRaumTeilung). None makes no room (the command line).
    std::optional<UUID> raumEbeneId{};
};
// The rules of a wall, in the order they are checked: an axis that is no point and at least the
// smallest measure long, every value inside the model, thickness and height at least the smallest
// measure, the lower edge below the top. None when the wall obeys them.
std::optional<CADAnlageGrund> wandVerstoss(const Wand& w);
// Appends the wall (with its options) and returns it; the reason, with nothing changed, when the
// wall breaks a rule.
CADAnlageErgebnis<Wand> legeWandAn(CADDocument& d, const CADWandAnlage& anlage);

// The rules a new element of its kind obeys beyond lying inside the model; none when it does.
std::optional<CADAnlageGrund> anlageVerstoss(const Wand& w);
std::optional<CADAnlageGrund> anlageVerstoss(const Oeffnung& o);
std::optional<CADAnlageGrund> anlageVerstoss(const Raum& r);
std::optional<CADAnlageGrund> anlageVerstoss(const CADLinie& l);
std::optional<CADAnlageGrund> anlageVerstoss(const CADBogen& b);
std::optional<CADAnlageGrund> anlageVerstoss(const CADPolylinie& p);
std::optional<CADAnlageGrund> anlageVerstoss(const CADSymbol& s);
std::optional<CADAnlageGrund> anlageVerstoss(const CADKoerper& k);
std::optional<CADAnlageGrund> anlageVerstoss(const CADPolyeder& p);
std::optional<CADAnlageGrund> anlageVerstoss(const CADTreppe& t);
std::optional<CADAnlageGrund> anlageVerstoss(const CADDach& d);
std::optional<CADAnlageGrund> anlageVerstoss(const CADSchnitt& s);
std::optional<CADAnlageGrund> anlageVerstoss(const Bemassung& b);
std::optional<CADAnlageGrund> anlageVerstoss(const CADMeshReferenz& r);

namespace anlage {
// Whether a key point of the element lies outside the model.
template <CADAuswahl::Art A>
bool ausserhalb(const CADDocument& d, const typename CADElementArt<A>::Record& e) {
    if (const auto punkte = CADElementArt<A>::schluesselPunkte(e, d))
        for (const CADPoint& p : *punkte)
            if (!CADModellGrenze::imModell(p)) return true;
    return false;
}
} // namespace anlage

// A new element of its record's kind made of `vorlage` (its id is not used) through the kind's creation
// copy (CADKopieZweck::anlage) and appended to its list. Refused, with nothing changed, when a key
// point lies outside the model, the kind's rule is broken or a reference finds no target. Walls,
// openings and rooms also have their own doors below, which make their records of other inputs.
template <typename R>
requires istElementRecord<R> CADAnlageErgebnis<R> legeAn(CADDocument& d, const R& vorlage) {
    constexpr CADAuswahl::Art A = artDesRecords<R>;
    using K = CADElementArt<A>;
    if (anlage::ausserhalb<A>(d, vorlage)) return {std::nullopt, CADAnlageGrund::ausserhalbModell};
    if (const auto grund = anlageVerstoss(vorlage)) return {std::nullopt, *grund};
    auto neu = K::kopie(vorlage, CADKopieZweck::anlage, CADKopieBezuege());
    if (!neu) return {std::nullopt, CADAnlageGrund::verweisFehlt};
    K::haengeAn(d, *neu);
    return {std::move(*neu)};
}

// The copy door: a copy of `quelle` made by its kind for the purpose (references through `b`),
// moved by `um` and appended, then noted in `b` for what is copied after it. Refused, with nothing
// changed, when a reference finds no target or a key point of the moved copy lies outside the model;
// a refused wall or roof is noted too, so that its openings and gables stay out.
// The kind's other rules are not asked again: a copy keeps its source's measures, whatever file they
// came from.
template <CADAuswahl::Art A>
CADAnlageErgebnis<typename CADElementArt<A>::Record>
legeKopieAn(CADDocument& d, const typename CADElementArt<A>::Record& quelle, CADKopieZweck zweck,
            CADKopieBezuege& b, const CADPoint& um = {}) {
    using K = CADElementArt<A>;
    auto neu = K::kopie(quelle, zweck, b);
    if (!neu) {
        b.merkeAbgelehnt(A, quelle.id);
        return {std::nullopt, CADAnlageGrund::verweisFehlt};
    }
    K::verschiebe(*neu, um);
    if (anlage::ausserhalb<A>(d, *neu)) {
        b.merkeAbgelehnt(A, quelle.id);
        return {std::nullopt, CADAnlageGrund::ausserhalbModell};
    }
    b.merke(A, quelle.id, neu->id);
    K::haengeAn(d, *neu);
    return {std::move(*neu)};
}

// An element read from another program's file joins its list as read, under its own id: a reader
// keeps what the file says, as opening a document does, and the plan's checks name what breaks a rule.
template <typename T>
requires istElementRecord<T>
void uebernimmGelesen(CADDocument& d, T gelesen) {
    CADElementArten::haengeAn(d, std::move(gelesen));
}

// The polyhedron made of a body takes the body's place under the body's id; refused, with nothing
// changed, when no body has that id or the polyhedron breaks a new one's rules.
CADAnlageErgebnis<CADPolyeder> ersetzeKoerper(CADDocument& d, const CADPolyeder& polyeder);
// Texts are no selectable kind; the same rules: inside the model, under a new id.
CADAnlageErgebnis<CADBeschriftung> legeBeschriftungAn(CADDocument& d, const CADBeschriftung& vorlage);

// A new roof window: the roof and the roof coordinates u (along the ridge from its middle) and w
// (across it; the sign picks the side). Sizes are taken as given: the drawing tools raise small ones.
struct CADDachfensterAnlage {
    UUID dachId;
    double u = 0;
    double w = 0;
    double breite = 0;
    double hoehe = 0;
};
// Appends the window (on the roof's layer) and returns it; the reason, with nothing changed, for
// values outside the model, sizes not above the smallest measure, a missing roof or a point off it.
CADAnlageErgebnis<Oeffnung> legeDachfensterAn(CADDocument& d, const CADDachfensterAnlage& anlage);

// The default measures of a new opening by kind. The drawing tools and the command line have always
// used different door and window heights; the caller names its set.
enum class CADOeffnungsVorgaben { zeichnen, kommandozeile };
struct CADOeffnungsMasse {
    double breite;
    double hoehe;
    double bruestung;
};
CADOeffnungsMasse oeffnungsVorgabe(OeffnungsArt art, CADOeffnungsVorgaben satz);

// Where an opening of `breite` centred at `abstand` on the wall's axis would end, and whether an edge
// lies off the axis (edges within 1e-6 mm of an end count as on it: slanted axes carry rounding).
struct CADOeffnungsKanten {
    double links;
    double rechts;
    double achse;
    bool ragtAus;
};
CADOeffnungsKanten oeffnungsKanten(const Wand& wirt, double abstand, double breite);

// What a new opening in a wall is made of; the id is made here.
struct CADOeffnungsAnlage {
    OeffnungsArt art = OeffnungsArt::tuer;
    double abstand = 0; // centre from the axis start, mm
    double breite = 0;
    double hoehe = 0;
    double bruestung = 0;
    AnschlagSeite anschlag = AnschlagSeite::links;
    bool nachInnen = true;
};
// How an opening that would stick out of its wall is treated: the drawing tools move its centre in
// (a click near a wall end still places it), the command line refuses it.
enum class CADAusragen { mitteKlemmen, ablehnen };
// Appends the opening to the wall (layer of the wall) and returns it; none, with nothing changed,
// when it cannot sit in the wall under the rule: for mitteKlemmen a centre off the axis or a wall
// shorter than the opening, for ablehnen an edge off the axis.
std::optional<Oeffnung> legeOeffnungAn(CADDocument& d, const Wand& wirt, const CADOeffnungsAnlage& anlage,
                                       CADAusragen regel);

// Why a change of an existing element's fields was refused; nothing is changed then. The command
// line words each reason in its fixed text, the inspector drops the change silently.
enum class CADAenderGrund {
    achseIstPunkt,            // start and end are the same point
    achseZuKurz,              // shorter than the model's smallest measure
    basisNichtUnterOberkante, // the lower edge is not below the top
    ragtAusDerWand,           // an edge of the opening lies off its wall's axis
    ausserhalbDachflaeche     // a roof window's point lies off its roof's surface
};

// The wall's axis after a change of its ends or length: no point and at least the smallest measure.
std::optional<CADAenderGrund> achsVerstoss(const Wand& w);
// The wall's lower edge below its top, after a change of either.
std::optional<CADAenderGrund> hoehenVerstoss(const Wand& w);
// Whether a changed wall opening must keep its edges on its wall's axis: the command line refuses one
// that leaves it; the inspector takes the value as its row says (a distance below 0 raised to 0), as
// the drawing tools may place an opening that reaches past a wall's end and the plan's checks name it.
// A roof window stays on its roof either way.
enum class CADWandKanten { einhalten, frei };
// The opening where it now sits: a roof window on its roof, and under `einhalten` every edge on its
// wall's axis. A host that is missing has nothing to check against.
std::optional<CADAenderGrund> lageVerstoss(const CADDocument& d, const Oeffnung& o, CADWandKanten kanten);
// The distance on the axis; a roof window's place along the ridge moves with it.
void setzeAbstand(Oeffnung& o, double abstand);
// The rules `neu` breaks that `alt` did not have to obey: only a changed axis, height or lower edge,
// place or width is asked again, so a record that came in broken can still take other changes.
// `kanten` counts for openings only.
std::optional<CADAenderGrund> aenderungsVerstoss(const CADDocument& d, const Wand& alt, const Wand& neu,
                                                 CADWandKanten kanten);
std::optional<CADAenderGrund> aenderungsVerstoss(const CADDocument& d, const Oeffnung& alt,
                                                 const Oeffnung& neu, CADWandKanten kanten);
// The other kinds' fields have no rule beyond their own setters.
template <typename R>
std::optional<CADAenderGrund> aenderungsVerstoss(const CADDocument&, const R&, const R&, CADWandKanten) {
    return std::nullopt;
}

// ---- The change door ----
// Every change of a record already in a list reaches the list here, as every new element comes in
// through its kind's creation door: the kind's change check (aenderungsVerstoss), then the store.
// What is checked is the caller's named choice: every call names it.
enum class CADAenderPruefung {
    regeln, // the kind's change check: a change that breaks a rule the old record kept is refused
    keine,  // stored as computed: the transform routine's moves and offsets ask no rule of their own
};
struct CADAenderWeise {
    CADAenderPruefung pruefung;
    CADWandKanten kanten; // the wall openings' edges under `regeln`
    // No default, not even `{}`: a call names both.
    CADAenderWeise() = delete;
    constexpr CADAenderWeise(CADAenderPruefung p, CADWandKanten k)
        : pruefung(p)
        , kanten(k) {}
};
// The kind's change check, wall openings' edges free: the inspectors' and tools' choice.
inline constexpr CADAenderWeise geprueft{CADAenderPruefung::regeln, CADWandKanten::frei};
// The transform routine's choice.
inline constexpr CADAenderWeise ungeprueft{CADAenderPruefung::keine, CADWandKanten::frei};

// What a change of a record did.
enum class CADAenderErgebnis { fehlt, abgelehnt, gleich, geaendert };
// The result, and the rule the check found broken when it refused the change.
struct CADAenderAntwort {
    CADAenderErgebnis ergebnis = CADAenderErgebnis::fehlt;
    std::optional<CADAenderGrund> grund{};
    bool operator==(CADAenderErgebnis e) const { return ergebnis == e; }
    // Whether the record now holds the change: stored, or already as asked.
    explicit operator bool() const {
        return ergebnis == CADAenderErgebnis::gleich || ergebnis == CADAenderErgebnis::geaendert;
    }
};

namespace aendertuer {
template <typename T> auto& eintraege(CADDocument& d) {
    auto& liste = dokumentListe<T>(d);
    if constexpr (requires { liste.has_value(); }) {
        return *liste;
    } else {
        return liste;
    }
}
template <typename T> std::size_t anzahl(const CADDocument& d) {
    const auto& liste = dokumentListe<T>(d);
    if constexpr (requires { liste.has_value(); }) {
        return liste ? liste->size() : 0;
    } else {
        return liste.size();
    }
}
} // namespace aendertuer

// Changes record i of the type's list by `aenderung` and stores it under the same id, whatever the
// function does to the id. An `aenderung` that returns false refuses the change; one that leaves the
// record as it was stores nothing; then the check `weise` names. An undecodable raw entry counts as
// absent. The list must hold entry i.
template <typename T, typename F>
CADAenderAntwort aendereAn(CADDocument& d, std::size_t i, F&& aenderung, CADAenderWeise weise) {
    auto& eintraege = aendertuer::eintraege<T>(d);
    const auto alt = listenzugriff::typisiert<T>(eintraege[i]);
    if (!alt) return {};
    T neu = *alt;
    if constexpr (std::is_same_v<std::invoke_result_t<F, T&>, bool>) {
        if (!aenderung(neu)) return {CADAenderErgebnis::abgelehnt};
    } else {
        aenderung(neu);
    }
    if constexpr (requires { neu.mitId(alt->id); }) {
        // A record whose id is fixed can only have been replaced whole.
        if (!(neu.id == alt->id)) neu = neu.mitId(alt->id);
    } else {
        neu.id = alt->id;
    }
    if constexpr (std::equality_comparable<T>) {
        if (neu == *alt) return {CADAenderErgebnis::gleich};
    }
    if (weise.pruefung == CADAenderPruefung::regeln) {
        if (const auto grund = aenderungsVerstoss(d, *alt, neu, weise.kanten))
            return {CADAenderErgebnis::abgelehnt, grund};
    }
    listenzugriff::ersetze(eintraege, i, neu);
    return {CADAenderErgebnis::geaendert};
}

// Puts `neu` in place of record i, under that record's id.
template <typename T>
CADAenderAntwort ersetzeAn(CADDocument& d, std::size_t i, const T& neu, CADAenderWeise weise) {
    return aendereAn<T>(
        d, i, [&](T& r) { r = neu; }, weise);
}

// The same for the first record of the id; `fehlt` when there is none.
template <typename T, typename F>
CADAenderAntwort aendere(CADDocument& d, const UUID& id, F&& aenderung, CADAenderWeise weise) {
    const auto i = listenzugriff::index(dokumentListe<T>(d), id);
    if (!i) return {};
    return aendereAn<T>(d, *i, std::forward<F>(aenderung), weise);
}

// Puts `neu` in place of the first record of its id.
template <typename T> CADAenderAntwort ersetze(CADDocument& d, const T& neu, CADAenderWeise weise) {
    return aendere<T>(
        d, neu.id, [&](T& r) { r = neu; }, weise);
}

// Changes every record the predicate picks, each checked on its own; the number stored.
template <typename T, typename P, typename F>
std::size_t aendereWenn(CADDocument& d, P&& wahl, F&& aenderung, CADAenderWeise weise) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < aendertuer::anzahl<T>(d); ++i) {
        if (!wahl(std::as_const(aendertuer::eintraege<T>(d))[i])) continue;
        if (aendereAn<T>(d, i, aenderung, weise) == CADAenderErgebnis::geaendert) ++n;
    }
    return n;
}

// Where the ring of a new room is looked for: the drawing tools look on the active storey only, the
// command line on every storey, the given one first.
enum class CADRingSuche { nurGeschoss, geschossZuerst };
// The first ring no room covers yet (a room covers the ring of exactly its source walls) that encloses
// `bei`, or else matches `achsumriss` (see WandZyklus::raumAusWaenden); none without either.
std::optional<WandZyklus::RaumAusWaenden> raumRing(const CADDocument& d, const std::optional<CADPoint>& bei,
                                                   const std::optional<std::vector<CADPoint>>& achsumriss,
                                                   const UUID& geschossId, CADRingSuche suche);
// Every ring of the storey that no room covers yet and that has a clear outline, in the order of
// WandZyklus::zyklen; with `nurMit` only the rings through that wall. Rings of the same walls count once.
std::vector<WandZyklus::RaumAusWaenden> freieRinge(const CADDocument& d, const UUID& geschossId,
                                                   const std::optional<UUID>& nurMit = std::nullopt);
// A room made of `vorlage` under a new id. With a ring the room fills it: the ring's clear outline
// and the note on it, its walls as source walls and its storey; the layer stays the caller's.
Raum neuerRaum(Raum vorlage, const std::optional<WandZyklus::RaumAusWaenden>& ring = std::nullopt);
// Appends neuerRaum(vorlage, ring) and returns it.
Raum legeRaumAn(CADDocument& d, Raum vorlage,
                const std::optional<WandZyklus::RaumAusWaenden>& ring = std::nullopt);
// The rooms for the free rings of the storey (freieRinge), on the layer, named "Raum n" counting on
// from the document's rooms; not added to the document.
std::vector<Raum> raeumeFuerRinge(const CADDocument& d, const UUID& geschossId, const UUID& ebeneId,
                                  const std::optional<UUID>& nurMit = std::nullopt);

// The level a storey added without one gets: the highest storey's level plus the first storey's
// height (2800 mm in a document without storeys).
double naechsteHoehenlage(const CADDocument& d);
// Whether another storey (not `ausser`) already has the name.
bool geschossNameVergeben(const CADDocument& d, const std::string& name,
                          const std::optional<UUID>& ausser = std::nullopt);
// Whether a new storey may repeat a name: the drawing tools allow it, the command line, which finds
// storeys by name, does not.
enum class CADGeschossNamen { doppeltErlaubt, eindeutig };
// Appends a storey (level from naechsteHoehenlage when none is given) and returns it; none, with
// nothing changed, when the name is taken and names must be unique.
std::optional<Geschoss> legeGeschossAn(CADDocument& d, const std::string& name,
                                       std::optional<double> hoehenlage, double geschosshoehe,
                                       CADGeschossNamen namen);

} // namespace kelvo::cad::CADDokumentOperationen
