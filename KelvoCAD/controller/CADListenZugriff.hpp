// Typed access to document lists that hold either typed records or raw JSON records of a subsystem
// not yet typed in the model: the editing code reads and writes the record type in both cases.
#pragma once

#include "model/CADDocument.hpp"

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace kelvo::cad::listenzugriff {

template <typename E> std::optional<UUID> idVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("id");
    } else {
        return e.id;
    }
}

// A raw entry that does not decode counts as absent: the document reader is where it is refused.
template <typename T, typename E> std::optional<T> typisiert(const E& e) {
    if constexpr (std::is_same_v<E, T>) {
        return e;
    } else {
        try {
            return ausJSON<T>(e.json);
        } catch (const CADJSONFehler&) {
            return std::nullopt;
        }
    }
}

// The list entry for a changed record. For raw entries the members the record type does not know
// stay as they were, and members the old record wrote but the new one omits are removed.
template <typename T, typename E> E alsEintrag(const T& neu, const E* alt = nullptr) {
    if constexpr (std::is_same_v<E, T>) {
        return neu;
    } else {
        json::JSONValue kodiert = zuJSON(neu);
        if (!alt || !alt->json.asObject() || !kodiert.asObject()) return CADRohElement{std::move(kodiert)};
        json::JSONObject ergebnis = *alt->json.asObject();
        if (auto vorher = typisiert<T>(*alt)) {
            const json::JSONValue altKodiert = zuJSON(*vorher);
            if (const auto* o = altKodiert.asObject()) {
                for (const auto& k : o->keys()) {
                    if (!kodiert.asObject()->contains(k)) ergebnis.remove(k);
                }
            }
        }
        kodiert.asObject()->forEach(
            [&](const std::string& k, const json::JSONValue& v) { ergebnis.set(k, v); });
        return CADRohElement{json::JSONValue(std::move(ergebnis))};
    }
}

template <typename E> std::optional<std::size_t> index(const CADListe<E>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (idVon(liste[i]) == id) return i;
    }
    return std::nullopt;
}

template <typename T, typename E> std::optional<T> finde(const CADListe<E>& liste, const UUID& id) {
    const auto i = index(liste, id);
    if (!i) return std::nullopt;
    return typisiert<T>(liste[*i]);
}

template <typename T, typename E>
std::optional<T> finde(const std::optional<CADListe<E>>& liste, const UUID& id) {
    if (!liste) return std::nullopt;
    return finde<T>(*liste, id);
}

// Replaces entry i by the changed record.
template <typename T, typename E> void ersetze(CADListe<E>& liste, std::size_t i, const T& neu) {
    const E alt = liste[i];
    liste.bearbeiten(i) = alsEintrag<T, E>(neu, &alt);
}

template <typename T, typename E> void haengeAn(CADListe<E>& liste, const T& neu) {
    liste.push_back(alsEintrag<T, E>(neu));
}

// Every record of the list (undecodable raw entries skipped).
template <typename T, typename E> std::vector<T> alle(const CADListe<E>& liste) {
    std::vector<T> out;
    out.reserve(liste.size());
    for (const auto& e : liste) {
        if (auto t = typisiert<T>(e)) out.push_back(std::move(*t));
    }
    return out;
}

} // namespace kelvo::cad::listenzugriff
