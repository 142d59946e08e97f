// A record's JSON text written member by member into a JSONStreamWriter, driven by the same field
// tables as CADJSON.hpp's codecs, so a big record is never held as one tree.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"

#include <algorithm>
#include <cstddef>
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

template <typename T, typename Eintrag>
void schreibeWert(json::JSONStreamWriter& w, std::string_view name, const T& wert, const JSONPfad& pfad,
                  Eintrag& eintrag) {
    w.key(name);
    if constexpr (std::is_void_v<typename ListenElement<T>::Typ>) {
        w.value(Codec<T>::kodiere(wert, pfad));
    } else {
        using E = typename ListenElement<T>::Typ;
        w.beginArray();
        const std::size_t n = wert.size();
        if (n < parallelAb) {
            std::size_t i = 0;
            for (const E& e : wert) {
                json::JSONValue v = Codec<E>::kodiere(e, pfad.element(i++));
                eintrag(name, v);
                w.value(v);
            }
        } else {
            // A long list's entries cost more to encode than to deflate: parts of it are encoded on
            // several threads, their text taken back in order while later parts still run.
            const std::size_t teile = (n + proTeil - 1) / proTeil;
            std::vector<std::string> texte(teile);
            const json::JSONStreamWriter vorlage = w.continuation({}, 0);
            parallelInReihe(
                teile,
                [&](std::size_t t) {
                    const std::size_t von = t * proTeil, bis = std::min(n, von + proTeil);
                    auto teil =
                        vorlage.continuation([&texte, t](std::string_view s) { texte[t].append(s); }, von);
                    auto it = wert.begin() + static_cast<std::ptrdiff_t>(von);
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

// The members kodiereObjekt gives, written into an object `w` has open, with the same text; a list's
// entries are encoded one at a time and each is handed to eintrag(member name, entry) before it is
// written, so the record's tree is never held whole.
template <typename R, typename... F, typename Eintrag>
void schreibeGlieder(json::JSONStreamWriter& w, const R& r, const std::tuple<F...>& tabelle,
                     const JSONPfad& pfad, Eintrag&& eintrag) {
    std::apply([&](const auto&... f) { (schreibeFeld(w, r, f, pfad, eintrag), ...); }, tabelle);
}

} // namespace kelvo::cad::cadjson
