// German measure texts (decimal comma, no grouping) and the live dimension beside a segment being drawn.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADVorlagenWerte.hpp"

#include <optional>
#include <string>

namespace kelvo::cad {

namespace CADMassAnzeige {

// From 1000 mm on metres with 2 digits ("1,25 m"), below millimetres with none ("850 mm").
// The unit is chosen before rounding, so 999.6 gives "1000 mm".
std::string mass(double millimeter);
// In a display unit: mm as mass(), cm with 1 digit ("85,0 cm"), m with 2 digits ("0,85 m").
std::string mass(double millimeter, CADVorlagenWerte::Einheiten einheiten);
std::string radius(double millimeter);      // "R 500"
std::string durchmesser(double millimeter); // "Ø 500"
// Level in metres, first rounded to centimetres half away from zero: "+2,75", "-0,15", "±0,00".
std::string kote(double meter);
std::string winkel(double grad); // "90°"

} // namespace CADMassAnzeige

// An extension line from a measured point to the dimension line.
struct CADLiveHilfslinie {
    CADPoint anfang;
    CADPoint ende;
    bool operator==(const CADLiveHilfslinie&) const = default;
};

// The temporary dimension drawn beside a segment while it is drawn.
struct CADLiveBemassung {
    CADPoint masslinieVon;
    CADPoint masslinieBis;
    CADLiveHilfslinie hilfslinieVon;
    CADLiveHilfslinie hilfslinieBis;
    std::string massText;
    std::string winkelText;
    CADPoint textPosition;

    bool operator==(const CADLiveBemassung&) const = default;

    // Dimension line to the left of the direction von -> bis; none for a segment of length up to 1e-9
    // or a versatz not above 0.
    static std::optional<CADLiveBemassung> erzeuge(const CADPoint& von, const CADPoint& bis, double versatz);
    // Direction of the segment in whole degrees (named apart from the field winkelText), 0 to 360,
    // counter-clockwise from +x.
    static std::string winkelTextFuer(const CADPoint& von, const CADPoint& bis);
};

} // namespace kelvo::cad
