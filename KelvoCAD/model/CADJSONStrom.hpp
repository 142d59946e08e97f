// A record's JSON text written member by member into a JSONStreamWriter, driven by the same field
// tables as CADJSON.hpp's codecs, so a big record is never held as one tree.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace kelvo::cad::cadjson {

// Lists at least this long are encoded in parts of proTeil entries on up to parallelThreads threads
// (the caller one of them); eintrag then runs on several threads at once.
inline constexpr std::size_t parallelAb = 4096;
inline constexpr std::size_t proTeil = 1024;
inline constexpr unsigned parallelThreads = 4;

template <typename T> struct ListenElement { using Typ = void; };
template <typename E> struct ListenElement<CADListe<E>> { using Typ = E; };

// A list's entries into the array `w` has open, each through eintrag(name, entry) before it is written.
template <typename E, typename Eintrag>
void schreibeEintraege(json::JSONStreamWriter& w, std::string_view name, const CADListe<E>& liste,
                       const JSONPfad& pfad, Eintrag& eintrag) {
    const std::size_t n = liste.size();
    if (n < parallelAb) {
        std::size_t i = 0;
        for (const E& e : liste) {
            json::JSONValue v = Codec<E>::kodiere(e, pfad.element(i++));
            eintrag(name, v);
            w.value(v);
        }
        return;
    }
    // A long list's entries cost more to encode than to deflate: parts of it are encoded on several
    // threads, their text taken back in order while later parts still run.
    const std::size_t teile = (n + proTeil - 1) / proTeil;
    std::vector<std::string> texte(teile);
    const json::JSONStreamWriter vorlage = w.continuation({}, 0);
    parallelInReihe(
        teile,
        [&](std::size_t t) {
            const std::size_t von = t * proTeil, bis = std::min(n, von + proTeil);
            auto teil = vorlage.continuation([&texte, t](std::string_view s) { texte[t].append(s); }, von);
            auto it = liste.begin() + static_cast<std::ptrdiff_t>(von);
            for (std::size_t i = von; i < bis; ++i, ++it) {
                json::JSONValue v = Codec<E>::kodiere(*it, pfad.element(i));
                eintrag(name, v);
                teil.value(v);
            }
            teil.finish();
        },
        [&](std::size_t t) {
            w.appendElements(texte[t], std::min(n, (t + 1) * proTeil) - t * proTeil);
            std::string().swap(texte[t]);
        },
        parallelThreads);
}

template <typename T, typename Eintrag>
void schreibeWert(json::JSONStreamWriter& w, std::string_view name, const T& wert, const JSONPfad& pfad,
                  Eintrag& eintrag) {
    w.key(name);
    if constexpr (std::is_void_v<typename ListenElement<T>::Typ>) {
        w.value(Codec<T>::kodiere(wert, pfad));
    } else {
        w.beginArray();
        schreibeEintraege(w, name, wert, pfad, eintrag);
        w.endArray();
    }
}

template <typename R, typename T, typename Eintrag>
void schreibeFeld(json::JSONStreamWriter& w, const R& r, const Feld<R, T>& f, const JSONPfad& pfad,
                  Eintrag& eintrag) {
    const T& wert = r.*(f.glied);
    if (f.schreiben && !f.schreiben(wert)) return;
    if constexpr (IstOptional<T>::value) {
        if (!wert) return;
        schreibeWert(w, f.name, *wert, pfad.kind(f.name), eintrag);
    } else {
        schreibeWert(w, f.name, wert, pfad.kind(f.name), eintrag);
    }
}

template <typename T> struct ListenFeld { using Element = void; };
template <typename E> struct ListenFeld<CADListe<E>> { using Element = E; };
template <typename E> struct ListenFeld<std::optional<CADListe<E>>> { using Element = E; };

// kodiereObjekt's object, with each list member that `ganz` does not name (and that is written) as an
// empty array in its place; those names go into `offen`, for schreibeListe to write later.
template <typename R, typename... F, typename Ganz, typename Namen>
json::JSONObject kodiereGeruest(const R& r, const std::tuple<F...>& tabelle, const JSONPfad& pfad,
                                Ganz&& ganz, Namen& offen) {
    json::JSONObject o;
    o.reserve(sizeof...(F));
    const auto feld = [&](const auto& f) {
        using T = std::remove_cvref_t<decltype(r.*(f.glied))>;
        if constexpr (!std::is_void_v<typename ListenFeld<T>::Element>) {
            const T& wert = r.*(f.glied);
            if (!ganz(f.name)) {
                if (f.schreiben && !f.schreiben(wert)) return;
                if constexpr (IstOptional<T>::value)
                    if (!wert) return;
                o.set(std::string(f.name), json::JSONValue(json::JSONArray{}));
                offen.emplace(f.name);
                return;
            }
        }
        kodiereFeld(o, r, f, pfad);
    };
    std::apply([&](const auto&... f) { (feld(f), ...); }, tabelle);
    return o;
}

// The value kodiereObjekt gives the list member `name`, written at the place `w` expects a value,
// entry by entry through eintrag(name, entry) (for a long list on several threads at once); false
// when `name` is no list member that is written.
template <typename R, typename... F, typename Eintrag>
bool schreibeListe(json::JSONStreamWriter& w, const R& r, const std::tuple<F...>& tabelle,
                   const JSONPfad& pfad, std::string_view name, Eintrag&& eintrag) {
    bool geschrieben = false;
    const auto feld = [&](const auto& f) {
        using T = std::remove_cvref_t<decltype(r.*(f.glied))>;
        using E = typename ListenFeld<T>::Element;
        if constexpr (!std::is_void_v<E>) {
            if (geschrieben || f.name != name) return;
            const T& wert = r.*(f.glied);
            if (f.schreiben && !f.schreiben(wert)) return;
            const CADListe<E>* liste = nullptr;
            if constexpr (IstOptional<T>::value) {
                if (!wert) return;
                liste = &*wert;
            } else {
                liste = &wert;
            }
            w.beginArray();
            schreibeEintraege(w, f.name, *liste, pfad.kind(f.name), eintrag);
            w.endArray();
            geschrieben = true;
        }
    };
    std::apply([&](const auto&... f) { (feld(f), ...); }, tabelle);
    return geschrieben;
}

// The members kodiereObjekt gives, written into an object `w` has open, with the same text; a list's
// entries are encoded one at a time and each is handed to eintrag(member name, entry) before it is
// written, so the record's tree is never held whole.
template <typename R, typename... F, typename Eintrag>
void schreibeGlieder(json::JSONStreamWriter& w, const R& r, const std::tuple<F...>& tabelle,
                     const JSONPfad& pfad, Eintrag&& eintrag) {
    std::apply([&](const auto&... f) { (schreibeFeld(w, r, f, pfad, eintrag), ...); }, tabelle);
}

} // namespace kelvo::cad::cadjson
