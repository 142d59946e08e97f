// Reading a record that has no default: its field table read into values, member by member in table
// order, and the record made from them by its constructor of all fields.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <tuple>

namespace kelvo::cad::cadjson {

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
