// The one door for changes to a document's lists, shared by the controller and the command line:
// stateless functions on a document. Rules that differ between the two callers are parameters here
// (CADLoeschRegeln), not copies.
#pragma once

#include "model/CADDokumentListen.hpp"
#include "model/CADElementArten.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad::CADDokumentOperationen {

// Appends the record to its list; an absent optional list becomes a list of one.
template <typename T> void fuegeHinzu(CADDocument& d, T neu) {
    listenzugriff::haengeAn(dokumentListe<T>(d), std::move(neu));
}

// Replaces the whole list of the type by the records; an optional list is present afterwards.
template <typename T> void setzeAlle(CADDocument& d, std::vector<T> werte) {
    dokumentListe<T>(d) = CADListe<T>(std::move(werte));
}

// Replaces the first record of the same id; false (and nothing changed) when there is none.
template <typename T> bool ersetze(CADDocument& d, const T& neu) {
    auto& liste = dokumentListe<T>(d);
    const auto i = listenzugriff::index(liste, neu.id);
    if (!i) return false;
    if constexpr (requires { liste.has_value(); }) {
        listenzugriff::ersetze(*liste, *i, neu);
    } else {
        listenzugriff::ersetze(liste, *i, neu);
    }
    return true;
}

// The record of the id, as stored; none when the list does not hold it.
template <typename T> std::optional<T> finde(const CADDocument& d, const UUID& id) {
    return listenzugriff::finde<T>(dokumentListe<T>(d), id);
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
// Removes the dormer; false when there is none.
inline bool loescheGaube(CADDocument& d, const UUID& id) {
    return CADElementArten::loescheGaube(d, id);
}

} // namespace kelvo::cad::CADDokumentOperationen
