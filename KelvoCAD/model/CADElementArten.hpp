// The per-kind element table: one descriptor per selectable element kind (its list, record type, key
// points, plan bounds, layer and storey, the elements that depend on it, how it is copied and moved) and
// visitors over the kinds, so that code walking "every element" names each kind once, here.
#pragma once

#include "KelvoCAD/model/CADArtenTabelle.hpp"
#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADGrenzen.hpp"
#include "KelvoCAD/model/CADKopieBezuege.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvo::cad {

// How a deletion treats what depends on the deleted element. The command line keeps the gables of
// a deleted roof; the drawing program removes them with it.
struct CADLoeschRegeln {
    bool giebelMitloeschen = true;
};

// What a deletion removed besides the element itself.
struct CADLoeschFolgen {
    std::size_t oeffnungen = 0; // openings of a wall, windows of a roof
    std::size_t gauben = 0;
    std::size_t giebel = 0;
    std::size_t plaene = 0; // plans showing a section
};

template <CADAuswahl::Art A> struct CADElementArt;

namespace elementart {

template <auto F, auto G> constexpr bool gleichesFeld() {
    if constexpr (std::is_same_v<decltype(F), decltype(G)>) {
        return F == G;
    } else {
        return false;
    }
}

// The record whose values a copy sets fields back to: one built by default, or for a record made only
// from all its fields the one its `verworfeneWerte(std::type_identity<R>)` (found by argument-dependent
// lookup) gives, or the one named below.
template <typename R> struct Grundwerte {
    static R leer() {
        if constexpr (requires { verworfeneWerte(std::type_identity<R>{}); }) {
            return verworfeneWerte(std::type_identity<R>{});
        } else {
            return R{};
        }
    }
};
template <> struct Grundwerte<Raum> {
    static Raum leer() {
        return Raum({}, {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
                    FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    }
};
template <> struct Grundwerte<CADSymbol> {
    static CADSymbol leer() {
        return CADSymbol({}, {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    }
};
template <> struct Grundwerte<CADDach> {
    static CADDach leer() {
        return CADDach({}, {}, {}, {}, CADDach::Form::satteldach, {}, 0, 0, 0, 0, 0, 0, std::nullopt,
                       std::nullopt);
    }
};
template <> struct Grundwerte<CADTreppe> {
    static CADTreppe leer() { return CADTreppe({}, {}, {}, {}, {}, 0, 0, 0, std::nullopt, std::nullopt); }
};
template <> struct Grundwerte<Bemassung> {
    static Bemassung leer() {
        return Bemassung({}, {}, BemassungsArt::linear, {}, 0, {}, CADVorlagenWerte::Bemassungsstil::modern,
                         std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
};

// The fields a copy sets back to the record's defaults (its default member values, not empty ones).
template <auto... Felder> struct Verwirft {
    template <typename R> static void anwenden(R& neu) {
        if constexpr (sizeof...(Felder) > 0) {
            static const R leer = Grundwerte<R>::leer();
            ((neu.*Felder = leer.*Felder), ...);
        }
    }
    template <auto Feld> static constexpr bool enthaelt = (gleichesFeld<Feld, Felder>() || ...);
};

// The same for a record that has no default: the fields dropped are optional ones and become absent.
template <auto... Felder> struct VerwirftOptionale {
    template <typename R> static void anwenden(R& neu) { ((neu.*Felder).reset(), ...); }
    template <auto Feld> static constexpr bool enthaelt = (gleichesFeld<Feld, Felder>() || ...);
};

// A kind's copy rules (for each purpose the fields the copy drops) and its move by an offset.
template <typename K>
concept Kopierbar = requires(typename K::Record& r) {
    typename K::Kopie::einfuegen;
    typename K::Kopie::transformKopie;
    typename K::Kopie::anlage;
    K::verschiebe(r, CADPoint{});
};

template <typename Regeln, typename R> void verwirf(CADKopieZweck zweck, R& neu) {
    switch (zweck) {
    case CADKopieZweck::einfuegen:
        return Regeln::einfuegen::anwenden(neu);
    case CADKopieZweck::transformKopie:
        return Regeln::transformKopie::anwenden(neu);
    case CADKopieZweck::anlage:
        return Regeln::anlage::anwenden(neu);
    }
}

template <typename Regeln, auto Feld> bool verwirft(CADKopieZweck zweck) {
    switch (zweck) {
    case CADKopieZweck::einfuegen:
        return Regeln::einfuegen::template enthaelt<Feld>;
    case CADKopieZweck::transformKopie:
        return Regeln::transformKopie::template enthaelt<Feld>;
    case CADKopieZweck::anlage:
        return Regeln::anlage::template enthaelt<Feld>;
    }
    return false;
}

template <typename L> struct Liste;
template <typename T> struct Liste<CADListe<T>> {
    using Record = T;
    static constexpr bool optional = false;
};
template <typename T> struct Liste<std::optional<CADListe<T>>> {
    using Record = T;
    static constexpr bool optional = true;
};

// What every kind shares; a kind's descriptor adds its key points and plan bounds (`grenzen`, the
// points an element adds to a box around the content) and overrides the rest.
template <CADAuswahl::Art A, auto Mitglied> struct Basis {
    using ListenMitglied = std::remove_cvref_t<decltype(std::declval<CADDocument&>().*Mitglied)>;
    using Record = typename Liste<ListenMitglied>::Record;
    static constexpr CADAuswahl::Art art = A;

    // Null when the list is optional and absent.
    static const CADListe<Record>* liste(const CADDocument& d) {
        const auto& l = d.*Mitglied;
        if constexpr (Liste<ListenMitglied>::optional) {
            return l ? &*l : nullptr;
        } else {
            return &l;
        }
    }
    static std::optional<std::size_t> index(const CADDocument& d, const UUID& id) {
        return listenzugriff::index(d.*Mitglied, id);
    }
    // The first entry of the id, through the list's id index (a set transform asks once per element);
    // stays valid until the list changes.
    static const Record* finde(const CADDocument& d, const UUID& id) {
        const auto* l = liste(d);
        if (!l) return nullptr;
        const auto i = listenzugriff::index(*l, id);
        return i ? &(*l)[*i] : nullptr;
    }
    // Writable entry i; the list must hold it.
    static Record& bearbeiten(CADDocument& d, std::size_t i) {
        if constexpr (Liste<ListenMitglied>::optional) {
            return (d.*Mitglied)->bearbeiten(i);
        } else {
            return (d.*Mitglied).bearbeiten(i);
        }
    }
    // An absent optional list becomes a list of one.
    static void haengeAn(CADDocument& d, Record e) { listenzugriff::haengeAn(d.*Mitglied, std::move(e)); }
    // Every entry; an optional list becomes absent.
    static void leere(CADDocument& d) {
        if constexpr (Liste<ListenMitglied>::optional) {
            (d.*Mitglied).reset();
        } else {
            d.*Mitglied = {};
        }
    }
    // Every entry of the id; an optional list left empty becomes absent.
    static void entferne(CADDocument& d, const UUID& id) { listenzugriff::entferne(d.*Mitglied, id); }
    // Changes every entry the predicate picks; the number changed.
    template <typename P, typename F> static std::size_t bearbeiteWenn(CADDocument& d, P&& p, F&& f) {
        if constexpr (Liste<ListenMitglied>::optional) {
            if (!(d.*Mitglied)) return 0;
            return (d.*Mitglied)->bearbeiteWenn(std::forward<P>(p), std::forward<F>(f));
        } else {
            return (d.*Mitglied).bearbeiteWenn(std::forward<P>(p), std::forward<F>(f));
        }
    }
    // Removes every entry the predicate picks (which may ask more than once); an optional list left
    // empty becomes absent. The number removed.
    template <typename P> static std::size_t entferneWenn(CADDocument& d, P&& p) {
        if constexpr (Liste<ListenMitglied>::optional) {
            auto& l = d.*Mitglied;
            if (!l) return 0;
            const std::size_t n = l->entferneWenn(std::forward<P>(p));
            if (l->empty()) l.reset();
            return n;
        } else {
            return (d.*Mitglied).entferneWenn(std::forward<P>(p));
        }
    }
    template <typename F> static void fuerJedes(const CADDocument& d, F&& f) {
        if (const auto* l = liste(d)) {
            for (const auto& e : *l)
                f(e);
        }
    }

    static std::optional<UUID> ebeneId(const Record& e) { return e.ebeneId; }
    static std::optional<UUID> geschossId(const Record& e) {
        if constexpr (requires { e.geschossId; }) {
            return std::optional<UUID>(e.geschossId);
        } else {
            return std::nullopt;
        }
    }
    // The elements that go with a deleted one (none by default).
    static CADLoeschFolgen entferneAbhaengige(CADDocument&, const UUID&, const CADLoeschRegeln&) {
        return {};
    }
    // The same for every id of the set, in one pass per list.
    static CADLoeschFolgen entferneAbhaengige(CADDocument&, const std::unordered_set<UUID>&,
                                              const CADLoeschRegeln&) {
        return {};
    }
    // Copied into the clipboard with the selection: the kinds paste brings back.
    static constexpr bool inZwischenablage = CADArtenTabelle::zeile(A).einfuegen.wert != fehlt;
    // The records a copy of e takes along, each handed to f (none by default).
    template <typename F> static void fuerMitgenommene(const CADDocument&, const Record&, F&&) {}

    // A copy of e under a new id for the purpose: the fields the kind's `Kopie` rules drop for it at
    // their defaults, storey and layer and the kind's references through `b`. None when a reference
    // the kind cannot do without finds no target. The copy is not added to any document.
    static std::optional<Record> kopie(const Record& e, CADKopieZweck zweck, const CADKopieBezuege& b) {
        using K = CADElementArt<A>;
        static_assert(Kopierbar<K>, "every element kind states what its copies drop");
        Record neu = e;
        verwirf<typename K::Kopie>(zweck, neu);
        if constexpr (requires { neu.mitId(UUID{}); }) {
            neu = neu.mitId(UUID::generate());
        } else {
            neu.id = UUID::generate();
        }
        if constexpr (requires { neu.geschossId; }) neu.geschossId = b.geschoss(neu.geschossId);
        if constexpr (requires { neu.ebeneId; }) neu.ebeneId = b.ebene(neu.ebeneId);
        if (!K::verweise(neu, e, zweck, b)) return std::nullopt;
        return neu;
    }
    // The references of a fresh copy to other elements; false leaves the copy out (none by default).
    static bool verweise(Record&, const Record&, CADKopieZweck, const CADKopieBezuege&) { return true; }
};

using Punkte = std::optional<std::vector<CADPoint>>;

inline void verschiebe(CADPoint& p, const CADPoint& d) {
    p.x += d.x;
    p.y += d.y;
}
inline void verschiebe(std::vector<CADPoint>& punkte, const CADPoint& d) {
    for (auto& p : punkte)
        verschiebe(p, d);
}

} // namespace elementart

// What a copy's dropped fields go back to: the cut style "vollwand", the optional fields absent.
inline Wand verworfeneWerte(std::type_identity<Wand>) {
    return Wand(UUID(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
}
// The dropped fields (state, roof placement) go back to absent.
inline Oeffnung verworfeneWerte(std::type_identity<Oeffnung>) {
    return Oeffnung(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                    std::nullopt, std::nullopt);
}

template <>
struct CADElementArt<CADAuswahl::Art::wand> : elementart::Basis<CADAuswahl::Art::wand, &CADDocument::waende> {
    // A transformed copy is a plain wall of the same build; a pasted one keeps its cut.
    struct Kopie {
        using einfuegen = elementart::Verwirft<&Wand::wandtypId, &Wand::basisVersatz, &Wand::zustand>;
        using transformKopie =
            elementart::Verwirft<&Wand::schnittstil, &Wand::schnittMusterId, &Wand::materialId,
                                 &Wand::wandtypId, &Wand::basisVersatz, &Wand::zustand>;
        using anlage = elementart::Verwirft<>;
    };
    // Moves the plan positions by d.
    static void verschiebe(Wand& w, const CADPoint& d) {
        elementart::verschiebe(w.achseStart, d);
        elementart::verschiebe(w.achseEnde, d);
    }
    static elementart::Punkte schluesselPunkte(const Wand& w, const CADDocument&) {
        return std::vector<CADPoint>{w.achseStart, w.achseEnde};
    }
    // Unit left normal of the axis; (0, 1) for a zero-length axis.
    static CADPoint normale(const Wand& w);
    // The wall's openings.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln& regeln);
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const std::unordered_set<UUID>& ids,
                                              const CADLoeschRegeln&);
    // A copied wall takes its openings along.
    template <typename F> static void fuerMitgenommene(const CADDocument& d, const Wand& w, F&& f) {
        for (const auto& o : d.oeffnungenDerWand(w.id))
            f(o);
    }
    static void grenzen(const Wand& w, const CADDocument&, CADGrenzen& g) {
        g.nimm(w.achseStart);
        g.nimm(w.achseEnde);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::oeffnung>
    : elementart::Basis<CADAuswahl::Art::oeffnung, &CADDocument::oeffnungen> {
    // A transformed copy is always a wall opening.
    struct Kopie {
        using einfuegen = elementart::Verwirft<&Oeffnung::zustand>;
        using transformKopie = elementart::Verwirft<&Oeffnung::zustand, &Oeffnung::dachOeffnung>;
        using anlage = elementart::Verwirft<>;
    };
    // An opening sits on its host's axis or roof and moves with the host only.
    static void verschiebe(Oeffnung&, const CADPoint&) {}
    // A roof window goes to the copy of its roof, else stays on its roof, and has no wall; a wall
    // opening likewise with its wall. Out when that host is missing.
    static bool verweise(Oeffnung& neu, const Oeffnung& alt, CADKopieZweck zweck, const CADKopieBezuege& b);
    // The opening's centre on its host wall's axis; none for roof windows and without the wall.
    static elementart::Punkte schluesselPunkte(const Oeffnung& o, const CADDocument& d);
    static CADPoint mitte(const Oeffnung& o, const Wand& w);
    // The opening's width along its host wall's axis; nothing for roof windows and without the wall.
    static void grenzen(const Oeffnung& o, const CADDocument& d, CADGrenzen& g);
    // The same with the host wall given.
    static void grenzen(const Oeffnung& o, const Wand& w, CADGrenzen& g);
};

template <>
struct CADElementArt<CADAuswahl::Art::raum> : elementart::Basis<CADAuswahl::Art::raum, &CADDocument::raeume> {
    // A pasted room keeps its finishes' references but not its usage, floor or holes; a transformed
    // copy keeps only its name, number, height and note.
    struct Kopie {
        using einfuegen =
            elementart::Verwirft<&Raum::flaechenErmittlung, &Raum::nutzung, &Raum::bodenbelag, &Raum::loecher,
                                 &Raum::fussbodenVersatz, &Raum::gefaelle, &Raum::patMusterName>;
        using transformKopie =
            elementart::Verwirft<&Raum::quellWandIds, &Raum::musterId, &Raum::materialId,
                                 &Raum::flaechenErmittlung, &Raum::nutzung, &Raum::bodenbelag, &Raum::loecher,
                                 &Raum::fussbodenVersatz, &Raum::gefaelle, &Raum::patMusterName>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(Raum& r, const CADPoint& d) {
        elementart::verschiebe(r.umriss, d);
        for (auto& loch : r.loecher)
            elementart::verschiebe(loch, d);
    }
    // A pasted room is bounded only by the walls pasted with it; otherwise source walls go to their
    // copies or stay.
    static bool verweise(Raum& neu, const Raum&, CADKopieZweck zweck, const CADKopieBezuege& b);
    static elementart::Punkte schluesselPunkte(const Raum& r, const CADDocument&) { return r.umriss; }
    static void grenzen(const Raum& r, const CADDocument&, CADGrenzen& g) {
        for (const auto& p : r.umriss)
            g.nimm(p);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::linie>
    : elementart::Basis<CADAuswahl::Art::linie, &CADDocument::linien> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADLinie& l, const CADPoint& d) {
        elementart::verschiebe(l.start, d);
        elementart::verschiebe(l.ende, d);
    }
    static elementart::Punkte schluesselPunkte(const CADLinie& l, const CADDocument&) {
        return std::vector<CADPoint>{l.start, l.ende};
    }
    static void grenzen(const CADLinie& l, const CADDocument&, CADGrenzen& g) {
        g.nimm(l.start);
        g.nimm(l.ende);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::bogen>
    : elementart::Basis<CADAuswahl::Art::bogen, &CADDocument::boegen> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADBogen& b, const CADPoint& d) { elementart::verschiebe(b.mittelpunkt, d); }
    static elementart::Punkte schluesselPunkte(const CADBogen& b, const CADDocument&) {
        return std::vector<CADPoint>{b.mittelpunkt};
    }
    // The whole circle's box.
    static void grenzen(const CADBogen& b, const CADDocument&, CADGrenzen& g) {
        g.nimm(b.mittelpunkt.x - b.radius, b.mittelpunkt.y - b.radius);
        g.nimm(b.mittelpunkt.x + b.radius, b.mittelpunkt.y + b.radius);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::polylinie>
    : elementart::Basis<CADAuswahl::Art::polylinie, &CADDocument::polylinien> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADPolylinie& p, const CADPoint& d) { elementart::verschiebe(p.punkte, d); }
    static elementart::Punkte schluesselPunkte(const CADPolylinie& p, const CADDocument&) { return p.punkte; }
    static void grenzen(const CADPolylinie& p, const CADDocument&, CADGrenzen& g) {
        for (const auto& q : p.punkte)
            g.nimm(q);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::symbol>
    : elementart::Basis<CADAuswahl::Art::symbol, &CADDocument::symbole> {
    // Measured size and renovation state belong to the placed symbol, not to its copies.
    struct Kopie {
        using einfuegen = elementart::Verwirft<&CADSymbol::abmessung, &CADSymbol::zustand>;
        using transformKopie = elementart::Verwirft<&CADSymbol::abmessung, &CADSymbol::zustand>;
        using anlage = elementart::Verwirft<>;
    };
    // The height above the storey stays.
    static void verschiebe(CADSymbol& s, const CADPoint& d) {
        s.einfuegepunkt.x += d.x;
        s.einfuegepunkt.y += d.y;
    }
    // The element's turn in degrees, for kinds that have one.
    static constexpr auto richtungGrad = &CADSymbol::drehungGrad;
    static elementart::Punkte schluesselPunkte(const CADSymbol& s, const CADDocument&) {
        return std::vector<CADPoint>{{s.einfuegepunkt.x, s.einfuegepunkt.y}};
    }
    // The insertion point; the drawn extent depends on the symbol's graphic.
    static void grenzen(const CADSymbol& s, const CADDocument&, CADGrenzen& g) {
        g.nimm(s.einfuegepunkt.x, s.einfuegepunkt.y);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::koerper>
    : elementart::Basis<CADAuswahl::Art::koerper, &CADDocument::koerper> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::VerwirftOptionale<&CADKoerper::materialId>;
        using anlage = elementart::Verwirft<>;
    };
    // The height stays; profile and path are the body's own coordinates.
    static void verschiebe(CADKoerper& k, const CADPoint& d) {
        k.position.x += d.x;
        k.position.y += d.y;
    }
    static constexpr auto richtungGrad = &CADKoerper::drehungGrad;
    static elementart::Punkte schluesselPunkte(const CADKoerper& k, const CADDocument&) {
        return std::vector<CADPoint>{{k.position.x, k.position.y}};
    }
    static void grenzen(const CADKoerper& k, const CADDocument&, CADGrenzen& g) {
        g.nimm(k.position.x, k.position.y);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::polyeder>
    : elementart::Basis<CADAuswahl::Art::polyeder, &CADDocument::polyeder> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADPolyeder& p, const CADPoint& d) {
        for (auto& v : p.vertices) {
            v.x += d.x;
            v.y += d.y;
        }
    }
    static elementart::Punkte schluesselPunkte(const CADPolyeder& p, const CADDocument&) {
        const CADPoint3D s = p.schwerpunkt();
        return std::vector<CADPoint>{{s.x, s.y}};
    }
    static void grenzen(const CADPolyeder& p, const CADDocument&, CADGrenzen& g) {
        for (const auto& v : p.vertices)
            g.nimm(v.x, v.y);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::treppe>
    : elementart::Basis<CADAuswahl::Art::treppe, &CADDocument::treppen> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADTreppe& t, const CADPoint& d) { elementart::verschiebe(t.antritt, d); }
    static constexpr auto richtungGrad = &CADTreppe::richtungGrad;
    static elementart::Punkte schluesselPunkte(const CADTreppe& t, const CADDocument&) {
        return std::vector<CADPoint>{t.antritt};
    }
    // The first nosing line; the run's length follows from the storeys.
    static void grenzen(const CADTreppe& t, const CADDocument&, CADGrenzen& g);
};

template <>
struct CADElementArt<CADAuswahl::Art::dach>
    : elementart::Basis<CADAuswahl::Art::dach, &CADDocument::daecher> {
    // A transformed copy has no hip inset; a polygon roof's copy keeps its (transformed) outline, its
    // only shape.
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<&CADDach::krueppelEinzugMm>;
        using anlage = elementart::Verwirft<>;
    };
    // The outline holds absolute plan points: it moves with the centre.
    static void verschiebe(CADDach& d, const CADPoint& um) {
        elementart::verschiebe(d.mitte, um);
        if (d.polygonUmriss) elementart::verschiebe(*d.polygonUmriss, um);
    }
    static constexpr auto richtungGrad = &CADDach::richtungGrad;
    // A copied roof takes its gables along.
    template <typename F> static void fuerMitgenommene(const CADDocument& d, const CADDach& dach, F&& f) {
        for (const auto& g : giebelZuDach(d, dach.id))
            f(g);
    }
    static elementart::Punkte schluesselPunkte(const CADDach& d, const CADDocument&) {
        return std::vector<CADPoint>{d.mitte};
    }
    // Roof windows and dormers; gables as the rules say.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln& regeln);
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const std::unordered_set<UUID>& ids,
                                              const CADLoeschRegeln& regeln);
    // The four corners without the overhang.
    static void grenzen(const CADDach& d, const CADDocument&, CADGrenzen& g);
};

template <>
struct CADElementArt<CADAuswahl::Art::schnitt>
    : elementart::Basis<CADAuswahl::Art::schnitt, &CADDocument::schnitte> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    static void verschiebe(CADSchnitt& s, const CADPoint& d) {
        elementart::verschiebe(s.start, d);
        elementart::verschiebe(s.ende, d);
    }
    static elementart::Punkte schluesselPunkte(const CADSchnitt& s, const CADDocument&) {
        return std::vector<CADPoint>{s.start, s.ende};
    }
    // Every plan that shows the section; sheet sets keep naming it.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln& regeln);
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const std::unordered_set<UUID>& ids,
                                              const CADLoeschRegeln&);
    static void grenzen(const CADSchnitt& s, const CADDocument&, CADGrenzen& g) {
        g.nimm(s.start);
        g.nimm(s.ende);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::bemassung>
    : elementart::Basis<CADAuswahl::Art::bemassung, &CADDocument::bemassungen> {
    // Copies follow no element: their anchors become free points.
    struct Kopie {
        using einfuegen = elementart::Verwirft<&Bemassung::anker, &Bemassung::pfeilform,
                                               &Bemassung::texthoeheMm, &Bemassung::koteM>;
        using transformKopie = elementart::Verwirft<&Bemassung::anker, &Bemassung::pfeilform,
                                                    &Bemassung::texthoeheMm, &Bemassung::koteM>;
        using anlage = elementart::Verwirft<>;
    };
    // The points and the free anchors; anchors on elements follow those.
    static void verschiebe(Bemassung& b, const CADPoint& d);
    // Dropped anchors become free ones where the source's anchors stand now in the document (as stored
    // without one). A paste needs two points.
    static bool verweise(Bemassung& neu, const Bemassung& alt, CADKopieZweck zweck, const CADKopieBezuege& b);
    // The points as the anchors place them now; none without points.
    static elementart::Punkte schluesselPunkte(const Bemassung& b, const CADDocument& d);
    // The measured points as stored.
    static void grenzen(const Bemassung& b, const CADDocument&, CADGrenzen& g) {
        for (const auto& p : b.punkte)
            g.nimm(p);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::referenz>
    : elementart::Basis<CADAuswahl::Art::referenz, &CADDocument::meshReferenzen> {
    struct Kopie {
        using einfuegen = elementart::Verwirft<>;
        using transformKopie = elementart::Verwirft<>;
        using anlage = elementart::Verwirft<>;
    };
    // The mesh lies where it was imported; it has no plan position of its own.
    static void verschiebe(CADMeshReferenz&, const CADPoint&) {}
    // A mesh reference is on no layer and has no plan points.
    static std::optional<UUID> ebeneId(const CADMeshReferenz&) { return std::nullopt; }
    static elementart::Punkte schluesselPunkte(const CADMeshReferenz&, const CADDocument&) {
        return std::nullopt;
    }
    static void grenzen(const CADMeshReferenz&, const CADDocument&, CADGrenzen&) {}
};

// Calls f with the descriptor of the kind (an empty value of type CADElementArt<art>).
template <typename F> decltype(auto) mitElementArt(CADAuswahl::Art art, F&& f) {
    using A = CADAuswahl::Art;
    switch (art) {
    case A::wand:
        return f(CADElementArt<A::wand>{});
    case A::oeffnung:
        return f(CADElementArt<A::oeffnung>{});
    case A::raum:
        return f(CADElementArt<A::raum>{});
    case A::linie:
        return f(CADElementArt<A::linie>{});
    case A::bogen:
        return f(CADElementArt<A::bogen>{});
    case A::polylinie:
        return f(CADElementArt<A::polylinie>{});
    case A::symbol:
        return f(CADElementArt<A::symbol>{});
    case A::koerper:
        return f(CADElementArt<A::koerper>{});
    case A::polyeder:
        return f(CADElementArt<A::polyeder>{});
    case A::treppe:
        return f(CADElementArt<A::treppe>{});
    case A::dach:
        return f(CADElementArt<A::dach>{});
    case A::schnitt:
        return f(CADElementArt<A::schnitt>{});
    case A::bemassung:
        return f(CADElementArt<A::bemassung>{});
    case A::referenz:
        return f(CADElementArt<A::referenz>{});
    }
    // A value outside the enumeration is a broken invariant.
    std::abort();
}

// Calls f with the descriptor of every kind, in the order of CADAuswahl::Art.
template <typename F> void fuerJedeElementArt(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(CADElementArt<static_cast<CADAuswahl::Art>(I)>{}), ...);
    }
    (std::make_index_sequence<CADEnumTexte<CADAuswahl::Art>::faelle.size()>{});
}

// Calls f with the descriptor of each kind of a column of the kind table, in the column's order.
template <CADArtPlatz CADArtZeile::*Spalte, typename F> void fuerArtenDerSpalte(F&& f) {
    static constexpr CADArtenTabelle::Folge arten = CADArtenTabelle::folge<Spalte>();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(CADElementArt<arten.arten[I]>{}), ...);
    }
    (std::make_index_sequence<arten.anzahl>{});
}

namespace CADElementArten {

bool existiert(const CADDocument& d, const CADAuswahl& a);
// The layer the element names; none when it is missing or on no layer.
std::optional<UUID> ebeneId(const CADDocument& d, const CADAuswahl& a);
// The points a transform moves and a preview shows; none when the element is missing or has none.
std::optional<std::vector<CADPoint>> schluesselPunkte(const CADDocument& d, const CADAuswahl& a);
// Removes the element (every entry of its id) and what depends on it. Dependants go by the id even
// when the element itself is already gone.
CADLoeschFolgen loesche(CADDocument& d, const CADAuswahl& a, const CADLoeschRegeln& regeln = {});
// Removes every element of the set and what depends on them, as loesche of each entry in turn would
// (dependants are of kinds that have none of their own, so the order does not matter), in one pass
// per list: a set of many elements must not walk a list once per element.
void loescheMenge(CADDocument& d, const std::vector<CADAuswahl>& menge, const CADLoeschRegeln& regeln = {});
// Removes the dormer (every entry of its id); false when there is none. Dormers are not selected on
// their own, so they have no kind of their own.
bool loescheGaube(CADDocument& d, const UUID& id);
// Handles of every element of the kinds, kind by kind in the order given, each list in its order.
std::vector<CADAuswahl> alle(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten);
std::vector<CADAuswahl> alle(const CADDocument& d, const CADArtenTabelle::Folge& arten);
// Adds the plan bounds of every element of the kinds, kind by kind in the order given. With a storey,
// an element of a kind that sits on storeys counts only on that one.
void nimmGrenzen(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten, CADGrenzen& g,
                 const std::optional<UUID>& geschoss = std::nullopt);
// Elements of the selectable kinds on the layer.
std::size_t anzahlAufEbene(const CADDocument& d, const UUID& ebene);
// Elements not selected on their own (labels, dormers, gables, terrains, sites) that name the layer.
std::size_t anzahlUnselbststaendigeAufEbene(const CADDocument& d, const UUID& ebene);
// The element lists outside the kind table, each under its list name with its entry count.
std::vector<std::pair<std::string_view, std::size_t>> weitereListen(const CADDocument& d);

} // namespace CADElementArten

// Kinds by record type, walks over chosen kinds, counts and list names.

namespace elementart {

// The one kind whose records are of type T; the kind count when none or several are.
template <typename T, std::size_t... I> constexpr std::size_t artIndex(std::index_sequence<I...>) {
    std::size_t i = sizeof...(I), treffer = 0;
    ((std::is_same_v<T, typename CADElementArt<static_cast<CADAuswahl::Art>(I)>::Record> ? (i = I, ++treffer)
                                                                                         : std::size_t{0}),
     ...);
    return treffer == 1 ? i : sizeof...(I);
}

} // namespace elementart

// The kind whose list holds records of type T.
template <typename T>
inline constexpr CADAuswahl::Art artDesRecords = [] {
    constexpr std::size_t n = CADEnumTexte<CADAuswahl::Art>::faelle.size();
    constexpr std::size_t i = elementart::artIndex<T>(std::make_index_sequence<n>{});
    static_assert(i < n, "exactly one kind must hold the record type");
    return static_cast<CADAuswahl::Art>(i);
}();

// Whether T is the record type of one element kind.
template <typename T>
inline constexpr bool istElementRecord =
    elementart::artIndex<T>(std::make_index_sequence<CADEnumTexte<CADAuswahl::Art>::faelle.size()>{}) <
    CADEnumTexte<CADAuswahl::Art>::faelle.size();

namespace CADElementArten {

// Appends the record to the list of its kind. Only the document operations and the model call it:
// elsewhere an element comes in through its kind's door.
template <typename T> void haengeAn(CADDocument& d, T e) {
    CADElementArt<artDesRecords<T>>::haengeAn(d, std::move(e));
}

// Calls f with every element of the kinds, kind by kind in the order given, each list in its order.
template <CADAuswahl::Art... A, typename F> void fuerJedes(const CADDocument& d, F&& f) {
    (CADElementArt<A>::fuerJedes(d, f), ...);
}

// Entries of the kind's list; none when an optional list is absent.
inline std::size_t anzahl(const CADDocument& d, CADAuswahl::Art art) {
    return mitElementArt(art, [&](auto k) -> std::size_t {
        const auto* l = k.liste(d);
        return l ? l->size() : 0;
    });
}

// The kind of the first of the kinds whose list holds the id.
inline std::optional<CADAuswahl> finde(const CADDocument& d, const UUID& id,
                                       std::initializer_list<CADAuswahl::Art> arten) {
    for (const auto art : arten) {
        if (mitElementArt(art, [&](auto k) { return k.index(d, id).has_value(); }))
            return CADAuswahl{art, id};
    }
    return std::nullopt;
}

// The name of the kind's list in the document's stored form.
constexpr std::string_view listenName(CADAuswahl::Art art) {
    using A = CADAuswahl::Art;
    switch (art) {
    case A::wand:
        return "waende";
    case A::oeffnung:
        return "oeffnungen";
    case A::raum:
        return "raeume";
    case A::linie:
        return "linien";
    case A::bogen:
        return "boegen";
    case A::polylinie:
        return "polylinien";
    case A::symbol:
        return "symbole";
    case A::koerper:
        return "koerper";
    case A::polyeder:
        return "polyeder";
    case A::treppe:
        return "treppen";
    case A::dach:
        return "daecher";
    case A::schnitt:
        return "schnitte";
    case A::bemassung:
        return "bemassungen";
    case A::referenz:
        return "meshReferenzen";
    }
    return {};
}

} // namespace CADElementArten

} // namespace kelvo::cad
