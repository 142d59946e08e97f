// One entry of a document's pen table: a colour and the line weight it stands for.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>

namespace kelvo::cad {

struct CADStift {
    CADStift(std::string farbeHex, double staerkeMm);

    std::string farbeHex;
    double staerkeMm;

    bool operator==(const CADStift& o) const;
};

// Both members required and always written.
json::JSONValue kodiereJSON(const CADStift& s, const JSONPfad& pfad);
CADStift dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADStift>);

} // namespace kelvo::cad
