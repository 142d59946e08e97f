// What the building commands add to the controller's typed list access: the optional lists of the
// document (absent counts as empty, appending creates them) and the layer an entry names.
#pragma once

#include "controller/CADListenZugriff.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvo::cad::typliste {

using listenzugriff::idVon;
using listenzugriff::index;

template <typename T, typename E> std::vector<T> alle(const CADListe<E>& liste) {
    return listenzugriff::alle<T>(liste);
}
template <typename T, typename E> std::vector<T> alle(const std::optional<CADListe<E>>& liste) {
    return liste ? listenzugriff::alle<T>(*liste) : std::vector<T>{};
}

template <typename E> std::size_t anzahl(const std::optional<CADListe<E>>& liste) {
    return liste ? liste->size() : 0;
}

template <typename E>
std::optional<std::size_t> index(const std::optional<CADListe<E>>& liste, const UUID& id) {
    return liste ? listenzugriff::index(*liste, id) : std::nullopt;
}

template <typename T, typename E> void haengeAn(CADListe<E>& liste, const T& wert) {
    listenzugriff::haengeAn<T>(liste, wert);
}
// An absent list becomes a list of one.
template <typename T, typename E> void haengeAn(std::optional<CADListe<E>>& liste, const T& wert) {
    if (!liste) liste.emplace();
    listenzugriff::haengeAn<T>(*liste, wert);
}

// The layer an entry names; none when it names none (terrain and sites may name none).
template <typename E> std::optional<UUID> ebeneVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("ebeneId");
    } else {
        return std::optional<UUID>(e.ebeneId);
    }
}

template <typename E> std::size_t aufEbene(const CADListe<E>& liste, const UUID& ebene) {
    std::size_t n = 0;
    for (const E& e : liste) {
        if (ebeneVon(e) == ebene) ++n;
    }
    return n;
}
template <typename E> std::size_t aufEbene(const std::optional<CADListe<E>>& liste, const UUID& ebene) {
    return liste ? aufEbene(*liste, ebene) : 0;
}

} // namespace kelvo::cad::typliste
