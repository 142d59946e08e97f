// A section line drawn in the plan: where the building is cut for a vertical section view.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>

namespace kelvo::cad {

struct CADSchnitt {
    UUID id;
    UUID ebeneId;
    std::string name;
    CADPoint start;
    CADPoint ende;
    bool blickLinks = true; // looking to the left of start → ende

    double laenge() const { return start.abstand(ende); }
    bool operator==(const CADSchnitt& o) const;
};

// All six members required; unknown members ignored.
json::JSONValue kodiereJSON(const CADSchnitt& s, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADSchnitt& s);

} // namespace kelvo::cad
