// The document list that holds records of a type: every typed record type has exactly one, so a
// change can name the record and leave the list to the model.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <type_traits>

namespace kelvo::cad {

// False for a type that has no list. The macro below specialises it to true per record type, and
// the accessors at the end require it, so a call with another type is rejected at the constraint.
template <typename T> inline constexpr bool hatDokumentListe = false;

// Emits for one record type the true specialisation and two overloads, one for a mutable and one
// for a const document. The tag std::type_identity<Typ> is an empty value that only carries the
// type, so overload resolution finds the member. An optional list comes back as the optional
// itself, and the caller must test it for absence.
#define KELVO_DOKUMENT_LISTE(Typ, mitglied)                                                                  \
    template <> inline constexpr bool hatDokumentListe<Typ> = true;                                          \
    inline auto& dokumentListe(CADDocument& d, std::type_identity<Typ>) {                                    \
        return d.mitglied;                                                                                   \
    }                                                                                                        \
    inline const auto& dokumentListe(const CADDocument& d, std::type_identity<Typ>) {                        \
        return d.mitglied;                                                                                   \
    }

// The Wand line, for example, makes dokumentListe<Wand>(d) yield d.waende. Naming a type twice
// does not compile, since its specialisation would be defined twice.
KELVO_DOKUMENT_LISTE(Geschoss, geschosse)
KELVO_DOKUMENT_LISTE(Ebene, ebenen)
KELVO_DOKUMENT_LISTE(Wand, waende)
KELVO_DOKUMENT_LISTE(Oeffnung, oeffnungen)
KELVO_DOKUMENT_LISTE(Raum, raeume)
KELVO_DOKUMENT_LISTE(CADSymbol, symbole)
KELVO_DOKUMENT_LISTE(Bemassung, bemassungen)
KELVO_DOKUMENT_LISTE(CADLinie, linien)
KELVO_DOKUMENT_LISTE(CADBogen, boegen)
KELVO_DOKUMENT_LISTE(CADPolylinie, polylinien)
KELVO_DOKUMENT_LISTE(CADBeschriftung, beschriftungen)
KELVO_DOKUMENT_LISTE(CADKoerper, koerper)
KELVO_DOKUMENT_LISTE(CADMeshReferenz, meshReferenzen)
KELVO_DOKUMENT_LISTE(CADPolyeder, polyeder)
KELVO_DOKUMENT_LISTE(CADUnterlage, unterlagen)
KELVO_DOKUMENT_LISTE(CADStift, stifttabelle)
KELVO_DOKUMENT_LISTE(CADWandTyp, wandtypen)
KELVO_DOKUMENT_LISTE(CADTreppe, treppen)
KELVO_DOKUMENT_LISTE(CADDach, daecher)
KELVO_DOKUMENT_LISTE(CADGaube, gauben)
KELVO_DOKUMENT_LISTE(CADGiebel, giebel)
KELVO_DOKUMENT_LISTE(CADSchnitt, schnitte)
KELVO_DOKUMENT_LISTE(CADFotoPunkt, fotoPunkte)
KELVO_DOKUMENT_LISTE(CADAktenEintrag, aktenEintraege)
KELVO_DOKUMENT_LISTE(CADInventarEintrag, inventar)
KELVO_DOKUMENT_LISTE(CADFortschrittsStand, fortschrittsStaende)
KELVO_DOKUMENT_LISTE(CADBaustelle, baustellen)
KELVO_DOKUMENT_LISTE(CADGelaende, gelaende)

#undef KELVO_DOKUMENT_LISTE

// The list member (a CADListe, or an optional one) holding records of type T.
template <typename T>
requires hatDokumentListe<T>
auto& dokumentListe(CADDocument& d) {
    // The tag selects the macro's overload. This template takes one argument and so cannot call
    // itself here.
    return dokumentListe(d, std::type_identity<T>{});
}
template <typename T>
requires hatDokumentListe<T>
const auto& dokumentListe(const CADDocument& d) {
    // The const document selects the const overload, so the list cannot be changed through the
    // result.
    return dokumentListe(d, std::type_identity<T>{});
}

} // namespace kelvo::cad
