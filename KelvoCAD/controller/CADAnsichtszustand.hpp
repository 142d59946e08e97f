// A saved view state: which layers were visible and which storeys hidden, under a name. Kept in the
// document's "ansichtszustaende" list.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace kelvo::cad {

// Made whole from its four values; the name and the two sets change in place, the id never does.
struct CADAnsichtszustand {
    CADAnsichtszustand(UUID id, std::string name, std::set<UUID> sichtbareEbenen,
                       std::set<UUID> ausgeblendeteGeschosse)
        : id(id)
        , name(std::move(name))
        , sichtbareEbenen(std::move(sichtbareEbenen))
        , ausgeblendeteGeschosse(std::move(ausgeblendeteGeschosse)) {}

    const UUID id;
    std::string name;
    std::set<UUID> sichtbareEbenen;
    std::set<UUID> ausgeblendeteGeschosse;

    bool operator==(const CADAnsichtszustand&) const = default;
};

// All four members required ("id", "name", "sichtbareEbenen", "ausgeblendeteGeschosse"); other members
// ignored; duplicate ids in a set collapse. Written with exactly these four members.
json::JSONValue kodiereJSON(const CADAnsichtszustand& a, const JSONPfad& pfad);
CADAnsichtszustand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADAnsichtszustand>);

} // namespace kelvo::cad
