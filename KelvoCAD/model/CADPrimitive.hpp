// The free 2D elements: lines, arcs, polylines and text labels, each on a layer (no storey).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADLinie {
    UUID id;
    UUID ebeneId;
    CADPoint start;
    CADPoint ende;
    double z = 0;

    double laenge() const { return start.abstand(ende); }
    bool operator==(const CADLinie& o) const;
};

struct CADBogen {
    UUID id;
    UUID ebeneId;
    CADPoint mittelpunkt;
    double radius = 0;
    double startWinkelGrad = 0;
    double endWinkelGrad = 0;
    double z = 0;

    // Length of the arc as drawn: counter-clockwise from the start to the end angle, the sweep taken in
    // [0°, 360°), so 0° to 270° is three quarters of the circle.
    double bogenlaenge() const;
    bool operator==(const CADBogen& o) const;
};

struct CADPolylinie {
    UUID id;
    UUID ebeneId;
    std::vector<CADPoint> punkte;
    double z = 0;
    bool geschlossen = false;

    // Segment lengths plus the closing segment when closed; 0 below two points.
    double laenge() const;
    bool operator==(const CADPolylinie& o) const;
};

struct CADBeschriftung {
    UUID id;
    UUID ebeneId;
    CADPoint position;
    double z = 0;
    std::string text;
    double schrifthoehe = 0;

    bool operator==(const CADBeschriftung& o) const;
};

// Every member required.
json::JSONValue kodiereJSON(const CADLinie& e, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADLinie& e);
json::JSONValue kodiereJSON(const CADBogen& e, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBogen& e);
json::JSONValue kodiereJSON(const CADPolylinie& e, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADPolylinie& e);
json::JSONValue kodiereJSON(const CADBeschriftung& e, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADBeschriftung& e);

} // namespace kelvo::cad
