// Small builders for the record tests: ids by number, rooms, and a document with typed record lists.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/records/CADAktenListen.hpp"

#include <cstdio>
#include <string>

namespace kelvo::cad::test {

// A fixed id whose upper-case text ends in the number, so id-text order follows the number.
inline UUID nr(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012d", n);
    return *UUID::parse(text);
}

inline Raum raum(const UUID& id, std::string name, std::string nummer = "") {
    Raum r(id, {}, {}, {}, std::move(name), std::move(nummer), 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    return r;
}

inline CADAktenEintrag eintrag(const UUID& id, const UUID& raumId, CADAktenTyp typ, CADAktenStatus status,
                               std::string datum, std::string text = "") {
    return CADAktenEintrag(id, raumId, typ, status, std::move(datum), "", 0, std::move(text), {}, {}, {});
}

inline CADFotoPunkt foto(const UUID& id, const UUID& geschossId, std::optional<UUID> raumId,
                         std::string datum, std::string notiz = "") {
    return CADFotoPunkt{id, geschossId,       raumId,           {},
                        0,  std::move(datum), std::move(notiz), "foto-" + id.uuidString()};
}

} // namespace kelvo::cad::test
