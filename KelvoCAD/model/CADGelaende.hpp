// Terrain: surveyed height points and named areas whose surface is their Delaunay triangulation
// (geometry/CADGelaendeGeometrie).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADGelaendeHoehenPunkt {
    UUID id;
    CADPoint position;
    double hoeheMm = 0;
    bool operator==(const CADGelaendeHoehenPunkt&) const = default;
};

struct CADGelaendeFlaeche {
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
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaendeHoehenPunkt& p);
json::JSONValue kodiereJSON(const CADGelaendeFlaeche& f, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaendeFlaeche& f);
json::JSONValue kodiereJSON(const CADGelaende& g, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADGelaende& g);

} // namespace kelvo::cad
