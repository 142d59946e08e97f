// Typed access to document lists that hold either typed records or raw JSON records of a subsystem
// not yet typed in the model: every subsystem reads and writes the record type in both cases, so
// that typing a list in the document changes no caller. Optional lists read as empty when absent and
// are created by appending.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad::listenzugriff {

template <typename E> std::optional<UUID> idVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("id");
    } else {
        return e.id;
    }
}

// The layer an entry names; none when it names none (terrain and sites may name none).
template <typename E> std::optional<UUID> ebeneVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("ebeneId");
    } else {
        return std::optional<UUID>(e.ebeneId);
    }
}

// The roof a dormer or gable belongs to.
template <typename E> std::optional<UUID> dachIdVon(const E& e) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        return e.uuidFeld("dachId");
    } else {
        return std::optional<UUID>(e.dachId);
    }
}

// The section a plan shows; none for plans of no section.
template <typename E> std::optional<UUID> schnittIdVonPlan(const E& plan) {
    if constexpr (std::is_same_v<E, CADRohElement>) {
        const auto* o = plan.json.asObject();
        const auto* e = o ? o->get("einstellungen") : nullptr;
        if (!e || !e->asObject()) return std::nullopt;
        return CADRohElement{*e}.uuidFeld("schnittId");
    } else {
        return plan.einstellungen.schnittId;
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

template <typename E> std::size_t anzahl(const std::optional<CADListe<E>>& liste) {
    return liste ? liste->size() : 0;
}

// The first entry of the id, as a scan from the front finds it; typed records through the list's
// id index, so that an edit by id in a big document does not walk its list.
template <typename E> std::optional<std::size_t> index(const CADListe<E>& liste, const UUID& id) {
    if constexpr (requires(const E& e) {
                      requires std::is_same_v<std::remove_cvref_t<decltype(e.id)>, UUID>;
                      liste.indexVon(id);
                  }) {
        return liste.indexVon(id);
    } else {
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (idVon(liste[i]) == id) return i;
        }
        return std::nullopt;
    }
}
template <typename E>
std::optional<std::size_t> index(const std::optional<CADListe<E>>& liste, const UUID& id) {
    return liste ? listenzugriff::index(*liste, id) : std::nullopt;
}

template <typename T, typename E> std::optional<T> finde(const CADListe<E>& liste, const UUID& id) {
    const auto i = listenzugriff::index(liste, id);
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
    liste.ersetze(i, alsEintrag<T, E>(neu, &alt));
}

template <typename T, typename E> void haengeAn(CADListe<E>& liste, const T& neu) {
    liste.push_back(alsEintrag<T, E>(neu));
}
// A record of the list's own type moves in: big imports append this way.
template <typename E> void haengeAn(CADListe<E>& liste, std::type_identity_t<E>&& neu) {
    liste.push_back(std::move(neu));
}
// An absent list becomes a list of one.
template <typename T, typename E> void haengeAn(std::optional<CADListe<E>>& liste, const T& neu) {
    if (!liste) liste.emplace();
    haengeAn<T>(*liste, neu);
}
template <typename E> void haengeAn(std::optional<CADListe<E>>& liste, std::type_identity_t<E>&& neu) {
    if (!liste) liste.emplace();
    haengeAn<E>(*liste, std::move(neu));
}

template <typename E> void entferne(CADListe<E>& liste, const UUID& id) {
    liste.entferneWenn([&](const E& e) { return idVon(e) == id; });
}
// An optional list left empty becomes absent.
template <typename E, typename P> void entferneWenn(std::optional<CADListe<E>>& liste, P&& bedingung) {
    if (!liste) return;
    liste->entferneWenn(std::forward<P>(bedingung));
    if (liste->empty()) liste.reset();
}
template <typename E> void entferne(std::optional<CADListe<E>>& liste, const UUID& id) {
    listenzugriff::entferneWenn(liste, [&](const E& e) { return idVon(e) == id; });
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
template <typename T, typename E> std::vector<T> alle(const std::optional<CADListe<E>>& liste) {
    return liste ? alle<T>(*liste) : std::vector<T>{};
}

// Every record of the list `name`, strictly: a malformed raw entry throws CADJSONFehler naming its
// place ("name[3].member"), as reading the document would. A typed list was checked when read.
template <typename T> std::vector<T> alleStreng(const std::optional<CADListe<T>>& liste, std::string_view) {
    if (!liste) return {};
    return std::vector<T>(liste->begin(), liste->end());
}
template <typename T>
std::vector<T> alleStreng(const std::optional<CADListe<CADRohElement>>& liste,
                          std::string_view name) requires(!std::is_same_v<T, CADRohElement>) {
    std::vector<T> out;
    if (!liste) return out;
    const JSONPfad wurzel;
    const JSONPfad pfad = wurzel.kind(name);
    out.reserve(liste->size());
    for (std::size_t i = 0; i < liste->size(); ++i) {
        out.push_back(dekodiereDatensatz<T>((*liste)[i].json, pfad.element(i)));
    }
    return out;
}

// Replaces the whole list `name` by the records; the list is present afterwards, also when empty.
template <typename T>
void setzeAlle(std::optional<CADListe<T>>& liste, const std::vector<T>& werte, std::string_view) {
    liste = CADListe<T>(werte);
}
template <typename T>
requires(!std::is_same_v<T, CADRohElement>) void setzeAlle(std::optional<CADListe<CADRohElement>>& liste,
                                                           const std::vector<T>& werte,
                                                           std::string_view name) {
    const JSONPfad wurzel;
    const JSONPfad pfad = wurzel.kind(name);
    std::vector<CADRohElement> roh;
    roh.reserve(werte.size());
    for (std::size_t i = 0; i < werte.size(); ++i)
        roh.push_back(CADRohElement{kodiereJSON(werte[i], pfad.element(i))});
    liste = CADListe<CADRohElement>(std::move(roh));
}

template <typename E> std::size_t aufEbene(const CADListe<E>& liste, const UUID& ebene) {
    std::size_t n = 0;
    for (const E& e : liste) {
        if (ebeneVon(e) == ebene) ++n;
    }
    return n;
}
template <typename E> std::size_t aufEbene(const std::optional<CADListe<E>>& liste, const UUID& ebene) {
    return liste ? listenzugriff::aufEbene(*liste, ebene) : 0;
}

} // namespace kelvo::cad::listenzugriff
