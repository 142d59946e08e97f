// The free 2D elements: lines, arcs, polylines and text labels, each on a layer (no storey).
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

struct CADLinie {
    CADLinie(UUID id, UUID ebeneId, CADPoint start, CADPoint ende, double z);
    CADLinie(const CADLinie&) = default;
    CADLinie(CADLinie&&) noexcept = default;
    // A whole element takes the place of another, its id with it; the id alone is never written.
    CADLinie& operator=(const CADLinie& o);
    CADLinie& operator=(CADLinie&& o) noexcept;

    const UUID id;
    UUID ebeneId;
    CADPoint start;
    CADPoint ende;
    double z;

    double laenge() const { return start.abstand(ende); }
    // The same element under another id: a new record, as a copy or a creation makes it.
    CADLinie mitId(UUID neu) const;
    bool operator==(const CADLinie& o) const;
};

struct CADBogen {
    CADBogen(UUID id, UUID ebeneId, CADPoint mittelpunkt, double radius, double startWinkelGrad,
             double endWinkelGrad, double z);
    CADBogen(const CADBogen&) = default;
    CADBogen(CADBogen&&) noexcept = default;
    CADBogen& operator=(const CADBogen& o);
    CADBogen& operator=(CADBogen&& o) noexcept;

    const UUID id;
    UUID ebeneId;
    CADPoint mittelpunkt;
    double radius;
    double startWinkelGrad;
    double endWinkelGrad;
    double z;

    // Length of the arc as drawn: counter-clockwise from the start to the end angle, the sweep taken in
    // [0°, 360°), so 0° to 270° is three quarters of the circle.
    double bogenlaenge() const;
    CADBogen mitId(UUID neu) const;
    bool operator==(const CADBogen& o) const;
};

struct CADPolylinie {
    CADPolylinie(UUID id, UUID ebeneId, std::vector<CADPoint> punkte, double z, bool geschlossen);
    CADPolylinie(const CADPolylinie&) = default;
    CADPolylinie(CADPolylinie&&) noexcept = default;
    CADPolylinie& operator=(const CADPolylinie& o);
    CADPolylinie& operator=(CADPolylinie&& o) noexcept;

    const UUID id;
    UUID ebeneId;
    std::vector<CADPoint> punkte;
    double z;
    bool geschlossen;

    // Segment lengths plus the closing segment when closed; 0 below two points.
    double laenge() const;
    CADPolylinie mitId(UUID neu) const;
    bool operator==(const CADPolylinie& o) const;
};

struct CADBeschriftung {
    CADBeschriftung(UUID id, UUID ebeneId, CADPoint position, double z, std::string text,
                    double schrifthoehe);
    CADBeschriftung(const CADBeschriftung&) = default;
    CADBeschriftung(CADBeschriftung&&) noexcept = default;
    CADBeschriftung& operator=(const CADBeschriftung& o);
    CADBeschriftung& operator=(CADBeschriftung&& o) noexcept;

    const UUID id;
    UUID ebeneId;
    CADPoint position;
    double z;
    std::string text;
    double schrifthoehe;

    CADBeschriftung mitId(UUID neu) const;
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
