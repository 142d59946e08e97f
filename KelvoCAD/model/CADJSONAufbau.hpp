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

// For a record whose id is fixed when it is made: the id read first, then R(id, feld0, feld1, …) from the
// members of the table, which leaves the id out.
template <typename R, typename... F>
R dekodiereNeuMitId(const json::JSONValue& v, const std::tuple<F...>& tabelle, const JSONPfad& pfad) {
    const auto& o = alsObjekt(v, pfad);
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    return std::apply(
        [&](const auto&... f) {
            std::tuple werte{id, feldWert(o, f, pfad)...};
            return std::make_from_tuple<R>(std::move(werte));
        },
        tabelle);
}

// "id" first, then the members of the table.
template <typename R, typename... F>
json::JSONValue kodiereMitIdVorn(const R& r, const std::tuple<F...>& tabelle, const JSONPfad& pfad) {
    json::JSONObject o;
    o.reserve(sizeof...(F) + 1);
    o.set("id", Codec<UUID>::kodiere(r.id, pfad.kind("id")));
    std::apply([&](const auto&... f) { (kodiereFeld(o, r, f, pfad), ...); }, tabelle);
    return json::JSONValue(std::move(o));
}

} // namespace kelvo::cad::cadjson
