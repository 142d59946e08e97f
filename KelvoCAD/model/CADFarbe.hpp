// An RGB colour with components from 0 to 1.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

namespace kelvo::cad {

struct CADFarbe {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const CADFarbe&) const = default;
};

// {"r", "g", "b"} in that order; all three required, numbers taken as they are (no clamping).
json::JSONValue kodiereJSON(const CADFarbe& f, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADFarbe& f);

} // namespace kelvo::cad
