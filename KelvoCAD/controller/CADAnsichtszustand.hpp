// A saved view state: which layers were visible and which storeys hidden, under a name. Kept in the
// document's "ansichtszustaende" list.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <set>
#include <string>

namespace kelvo::cad {

struct CADAnsichtszustand {
    UUID id;
    std::string name;
    std::set<UUID> sichtbareEbenen;
    std::set<UUID> ausgeblendeteGeschosse;

    bool operator==(const CADAnsichtszustand&) const = default;
};

// All four members required ("id", "name", "sichtbareEbenen", "ausgeblendeteGeschosse"); other members
// ignored; duplicate ids in a set collapse. Written with exactly these four members.
json::JSONValue kodiereJSON(const CADAnsichtszustand& a, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADAnsichtszustand& a);

} // namespace kelvo::cad
