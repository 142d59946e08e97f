// A storey: the level elements stand on, with its floor level and height.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <type_traits>

namespace kelvo::cad {

struct Geschoss {
    // Every field given; nothing is checked.
    Geschoss(UUID id, std::string name, double hoehenlage, double geschosshoehe);

    UUID id;
    std::string name;
    double hoehenlage;    // mm above the building's zero level; may be negative
    double geschosshoehe; // mm from this floor to the next

    bool operator==(const Geschoss& o) const;
};

// All four members required.
json::JSONValue kodiereJSON(const Geschoss& g, const JSONPfad& pfad);
Geschoss dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Geschoss>);

} // namespace kelvo::cad
