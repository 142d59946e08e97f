// The free 2D elements: lines, arcs, polylines and text labels, each on a layer (no storey).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

struct CADLinie {
    CADLinie(UUID id, UUID ebeneId, CADPoint start, CADPoint ende, double z);

    UUID id;
    UUID ebeneId;
    CADPoint start;
    CADPoint ende;
    double z;

    double laenge() const { return start.abstand(ende); }
    bool operator==(const CADLinie& o) const;
};

struct CADBogen {
    CADBogen(UUID id, UUID ebeneId, CADPoint mittelpunkt, double radius, double startWinkelGrad,
             double endWinkelGrad, double z);

    UUID id;
    UUID ebeneId;
    CADPoint mittelpunkt;
    double radius;
    double startWinkelGrad;
    double endWinkelGrad;
    double z;

    // Length of the arc as drawn: counter-clockwise from the start to the end angle, the sweep taken in
    // [0°, 360°), so 0° to 270° is three quarters of the circle.
    double bogenlaenge() const;
    bool operator==(const CADBogen& o) const;
};

struct CADPolylinie {
    CADPolylinie(UUID id, UUID ebeneId, std::vector<CADPoint> punkte, double z, bool geschlossen);

    UUID id;
    UUID ebeneId;
    std::vector<CADPoint> punkte;
    double z;
    bool geschlossen;

    // Segment lengths plus the closing segment when closed; 0 below two points.
    double laenge() const;
    bool operator==(const CADPolylinie& o) const;
};

struct CADBeschriftung {
    CADBeschriftung(UUID id, UUID ebeneId, CADPoint position, double z, std::string text,
                    double schrifthoehe);

    UUID id;
    UUID ebeneId;
    CADPoint position;
    double z;
    std::string text;
    double schrifthoehe;

    bool operator==(const CADBeschriftung& o) const;
};

// Every member required.
json::JSONValue kodiereJSON(const CADLinie& e, const JSONPfad& pfad);
CADLinie dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADLinie>);
json::JSONValue kodiereJSON(const CADBogen& e, const JSONPfad& pfad);
CADBogen dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBogen>);
json::JSONValue kodiereJSON(const CADPolylinie& e, const JSONPfad& pfad);
CADPolylinie dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADPolylinie>);
json::JSONValue kodiereJSON(const CADBeschriftung& e, const JSONPfad& pfad);
CADBeschriftung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADBeschriftung>);

} // namespace kelvo::cad
