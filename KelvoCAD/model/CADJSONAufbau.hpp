// Reading a record that has no default: its field table read into values, member by member in table
// order, and the record made from them by its constructor of all fields.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <tuple>

namespace kelvo::cad::cadjson {

// The value of one member as dekodiereFeld would store it: the same defaults, repairs and failures.
template <typename R, typename T>
T feldWert(const json::JSONObject& o, const Feld<R, T>& f, const JSONPfad& pfad) {
    const json::JSONValue* m = o.get(f.name);
    const JSONPfad kp = pfad.kind(f.name);
    if (!m || m->isNull()) {
        switch (f.lesen) {
        case Lesen::pflicht:
            fehler(CADJSONFehler::Kind::schluesselFehlt, kp,
                   "required member \"" + std::string(f.name) + "\" is missing");
        case Lesen::vorgabe:
            return f.vorgabe ? f.vorgabe() : T{};
        case Lesen::optional:
            return T{};
        }
    }
    if (f.leser) return f.leser(*m, kp);
    if constexpr (IstOptional<T>::value) {
        return Codec<typename IstOptional<T>::Wert>::dekodiere(*m, kp);
    } else {
        return Codec<T>::dekodiere(*m, kp);
    }
}

// R(feld0, feld1, …) from the members of the table; the first bad member in table order fails.
template <typename R, typename... F>
R dekodiereNeu(const json::JSONValue& v, const std::tuple<F...>& tabelle, const JSONPfad& pfad) {
    const auto& o = alsObjekt(v, pfad);
    return std::apply(
        [&](const auto&... f) {
            // A braced list is evaluated left to right.
            std::tuple werte{feldWert(o, f, pfad)...};
            return std::make_from_tuple<R>(std::move(werte));
        },
        tabelle);
}

} // namespace kelvo::cad::cadjson
