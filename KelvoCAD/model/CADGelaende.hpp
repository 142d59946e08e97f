// Terrain: surveyed height points and named areas whose surface is their Delaunay triangulation
// (geometry/CADGelaendeGeometrie).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADGelaendeHoehenPunkt {
    CADGelaendeHoehenPunkt(UUID id, CADPoint position, double hoeheMm);

    UUID id;
    CADPoint position;
    double hoeheMm;
    bool operator==(const CADGelaendeHoehenPunkt&) const = default;
};

struct CADGelaendeFlaeche {
    CADGelaendeFlaeche(UUID id, std::string name, std::vector<CADPoint> umriss, std::vector<UUID> punktIds);

    UUID id;
    std::string name;
    std::vector<CADPoint> umriss; // implicitly closed
    std::vector<UUID> punktIds;   // the height points that carry the area, in this order
    bool operator==(const CADGelaendeFlaeche&) const = default;
};

struct CADGelaende {
    struct Dreieck {
        int a = 0;
        int b = 0;
        int c = 0;
        bool operator==(const Dreieck&) const = default;
    };
    struct DreiecksEcken {
        CADPoint3D a, b, c;
        bool operator==(const DreiecksEcken&) const = default;
    };

    CADGelaende(UUID id, std::string name, std::optional<UUID> geschossId, std::optional<UUID> ebeneId,
                std::vector<CADGelaendeHoehenPunkt> punkte, std::vector<CADGelaendeFlaeche> flaechen);

    UUID id;
    std::string name;
    std::optional<UUID> geschossId;
    std::optional<UUID> ebeneId;
    std::vector<CADGelaendeHoehenPunkt> punkte;
    std::vector<CADGelaendeFlaeche> flaechen;

    bool operator==(const CADGelaende&) const = default;
};

// Every member is required but the storey and layer ids, which are left out when absent.
json::JSONValue kodiereJSON(const CADGelaendeHoehenPunkt& p, const JSONPfad& pfad);
CADGelaendeHoehenPunkt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                     std::type_identity<CADGelaendeHoehenPunkt>);
json::JSONValue kodiereJSON(const CADGelaendeFlaeche& f, const JSONPfad& pfad);
CADGelaendeFlaeche dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADGelaendeFlaeche>);
json::JSONValue kodiereJSON(const CADGelaende& g, const JSONPfad& pfad);
CADGelaende dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGelaende>);

} // namespace kelvo::cad
