// The per-kind element table: one descriptor per selectable element kind (its list, record type, key
// points, plan bounds, layer and storey, the elements that depend on it) and visitors over the kinds, so that
// code walking "every element" names each kind once, here.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"
#include "KelvoCAD/model/CADGrenzen.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <type_traits>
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

namespace elementart {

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
    // The first entry of the id; stays valid until the list changes.
    static const Record* finde(const CADDocument& d, const UUID& id) {
        const auto* l = liste(d);
        if (!l) return nullptr;
        for (const auto& e : *l) {
            if (e.id == id) return &e;
        }
        return nullptr;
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
};

using Punkte = std::optional<std::vector<CADPoint>>;

} // namespace elementart

template <CADAuswahl::Art A> struct CADElementArt;

template <>
struct CADElementArt<CADAuswahl::Art::wand> : elementart::Basis<CADAuswahl::Art::wand, &CADDocument::waende> {
    static elementart::Punkte schluesselPunkte(const Wand& w, const CADDocument&) {
        return std::vector<CADPoint>{w.achseStart, w.achseEnde};
    }
    // The wall's openings.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln&);
    static void grenzen(const Wand& w, const CADDocument&, CADGrenzen& g) {
        g.nimm(w.achseStart);
        g.nimm(w.achseEnde);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::oeffnung>
    : elementart::Basis<CADAuswahl::Art::oeffnung, &CADDocument::oeffnungen> {
    // The opening's centre on its host wall's axis; none for roof windows and without the wall.
    static elementart::Punkte schluesselPunkte(const Oeffnung& o, const CADDocument& d);
    static CADPoint mitte(const Oeffnung& o, const Wand& w);
    // The opening's width along its host wall's axis; nothing for roof windows and without the wall.
    static void grenzen(const Oeffnung& o, const CADDocument& d, CADGrenzen& g);
};

template <>
struct CADElementArt<CADAuswahl::Art::raum> : elementart::Basis<CADAuswahl::Art::raum, &CADDocument::raeume> {
    static elementart::Punkte schluesselPunkte(const Raum& r, const CADDocument&) { return r.umriss; }
    static void grenzen(const Raum& r, const CADDocument&, CADGrenzen& g) {
        for (const auto& p : r.umriss)
            g.nimm(p);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::linie>
    : elementart::Basis<CADAuswahl::Art::linie, &CADDocument::linien> {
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
    static elementart::Punkte schluesselPunkte(const CADPolylinie& p, const CADDocument&) { return p.punkte; }
    static void grenzen(const CADPolylinie& p, const CADDocument&, CADGrenzen& g) {
        for (const auto& q : p.punkte)
            g.nimm(q);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::symbol>
    : elementart::Basis<CADAuswahl::Art::symbol, &CADDocument::symbole> {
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
    static constexpr auto richtungGrad = &CADDach::richtungGrad;
    static elementart::Punkte schluesselPunkte(const CADDach& d, const CADDocument&) {
        return std::vector<CADPoint>{d.mitte};
    }
    // Roof windows and dormers; gables as the rules say.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln& regeln);
    // The four corners without the overhang.
    static void grenzen(const CADDach& d, const CADDocument&, CADGrenzen& g);
};

template <>
struct CADElementArt<CADAuswahl::Art::schnitt>
    : elementart::Basis<CADAuswahl::Art::schnitt, &CADDocument::schnitte> {
    static elementart::Punkte schluesselPunkte(const CADSchnitt& s, const CADDocument&) {
        return std::vector<CADPoint>{s.start, s.ende};
    }
    // Every plan that shows the section; sheet sets keep naming it.
    static CADLoeschFolgen entferneAbhaengige(CADDocument& d, const UUID& id, const CADLoeschRegeln&);
    static void grenzen(const CADSchnitt& s, const CADDocument&, CADGrenzen& g) {
        g.nimm(s.start);
        g.nimm(s.ende);
    }
};

template <>
struct CADElementArt<CADAuswahl::Art::bemassung>
    : elementart::Basis<CADAuswahl::Art::bemassung, &CADDocument::bemassungen> {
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

namespace CADElementArten {

bool existiert(const CADDocument& d, const CADAuswahl& a);
// The layer the element names; none when it is missing or on no layer.
std::optional<UUID> ebeneId(const CADDocument& d, const CADAuswahl& a);
// The points a transform moves and a preview shows; none when the element is missing or has none.
std::optional<std::vector<CADPoint>> schluesselPunkte(const CADDocument& d, const CADAuswahl& a);
// Removes the element (every entry of its id) and what depends on it. Dependants go by the id even
// when the element itself is already gone.
CADLoeschFolgen loesche(CADDocument& d, const CADAuswahl& a, const CADLoeschRegeln& regeln = {});
// Removes the dormer (every entry of its id); false when there is none. Dormers are not selected on
// their own, so they have no kind of their own.
bool loescheGaube(CADDocument& d, const UUID& id);
// Handles of every element of the kinds, kind by kind in the order given, each list in its order.
std::vector<CADAuswahl> alle(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten);
// Adds the plan bounds of every element of the kinds, kind by kind in the order given. With a storey,
// an element of a kind that sits on storeys counts only on that one.
void nimmGrenzen(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten, CADGrenzen& g,
                 const std::optional<UUID>& geschoss = std::nullopt);
// Elements of the selectable kinds on the layer.
std::size_t anzahlAufEbene(const CADDocument& d, const UUID& ebene);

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

namespace CADElementArten {

// Appends the record to the list of its kind.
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
