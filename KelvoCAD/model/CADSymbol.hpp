// A placed catalogue symbol on a storey, with rotation, scale and optional 3D height and size.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace kelvo::cad {

struct CADAbmessung {
    double breite;
    double tiefe;
    double hoehe;

    // Width, depth and height, stored as given.
    CADAbmessung(double breite, double tiefe, double hoehe);

    bool operator==(const CADAbmessung& o) const;
};

struct CADSymbol {
    UUID id;
    std::string symbolId; // catalogue entry, e.g. "door-swing-left"; not checked
    UUID geschossId;
    UUID ebeneId;
    CADPoint3D einfuegepunkt; // z above the storey's level
    double drehungGrad;       // counter-clockwise
    double skalierung;
    std::optional<double> hoehe;
    std::optional<CADAbmessung> abmessung;
    std::optional<CADBauteilZustand> zustand;

    // Every field given, stored as given.
    CADSymbol(UUID id, std::string symbolId, UUID geschossId, UUID ebeneId, CADPoint3D einfuegepunkt,
              double drehungGrad, double skalierung, std::optional<double> hoehe,
              std::optional<CADAbmessung> abmessung, std::optional<CADBauteilZustand> zustand);

    bool operator==(const CADSymbol& o) const;

private:
    // Only the reader starts empty, to fill in every member from the table.
    CADSymbol() = default;
    friend CADSymbol dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<CADSymbol>);
};

json::JSONValue kodiereJSON(const CADAbmessung& a, const JSONPfad& pfad);
CADAbmessung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADAbmessung>);
// The first seven members required; "hoehe", "abmessung", "zustand" optional.
json::JSONValue kodiereJSON(const CADSymbol& s, const JSONPfad& pfad);
CADSymbol dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADSymbol>);

} // namespace kelvo::cad
