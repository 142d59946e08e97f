// A record's JSON text written member by member into a JSONStreamWriter, driven by the same field
// tables as CADJSON.hpp's codecs, so a big record is never held as one tree.
#pragma once

#include "KelvoInteropKit/json/JSONStreamWriter.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <string_view>
#include <tuple>
#include <type_traits>

namespace kelvo::cad::cadjson {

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
        std::size_t i = 0;
        for (const E& e : wert) {
            json::JSONValue v = Codec<E>::kodiere(e, pfad.element(i++));
            eintrag(name, v);
            w.value(v);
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
