// A storey: the level elements stand on, with its floor level and height.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>

namespace kelvo::cad {

struct Geschoss {
    UUID id;
    std::string name;
    double hoehenlage = 0;    // mm above the building's zero level; may be negative
    double geschosshoehe = 0; // mm from this floor to the next

    bool operator==(const Geschoss& o) const;
};

// All four members required.
json::JSONValue kodiereJSON(const Geschoss& g, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, Geschoss& g);

} // namespace kelvo::cad
