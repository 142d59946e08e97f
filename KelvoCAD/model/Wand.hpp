// A straight wall on a storey: axis, thickness, height and the side of the axis its body lies on.
#pragma once

#include "model/CADElementEnums.hpp"
#include "model/CADJSON.hpp"
#include "model/Oeffnung.hpp"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct CADWandTyp;

struct Wand {
    UUID id;
    UUID geschossId;
    UUID ebeneId;
    CADPoint achseStart;
    CADPoint achseEnde;
    double dicke = 200;
    double hoehe = 2800;
    WandAusrichtung ausrichtung = WandAusrichtung::mittig; // left/right seen from start towards end
    std::string material;
    std::string schnittstil = "vollwand"; // "vollwand", "leicht" or "daemmung"
    std::optional<UUID> schnittMusterId;
    std::optional<UUID> materialId;
    std::optional<UUID> wandtypId;
    std::optional<double> basisVersatz; // lower edge relative to the storey's level, mm
    std::optional<CADBauteilZustand> zustand;

    // Four points: start and end on the left face, end and start on the right face (clockwise with
    // y up); empty for a zero-length axis.
    std::vector<CADPoint> grundrissUmriss() const;
    double achsenlaenge() const;
    // The point at `abstand` mm from achseStart on the axis line (not limited to the wall);
    // achseStart for a zero-length axis.
    CADPoint achsenPunkt(double abstand) const;
    // Plan area of the outline, mm².
    double grundflaeche() const;
    // Axis length × hoehe, mm².
    double seitenflaecheOhneAbzug() const;
    // Side area less the openings hosted by this wall (others in `abzug` are ignored); never below 0.
    double seitenflaeche(std::span<const Oeffnung> abzug) const;
    // Body volume less the openings hosted by this wall, mm³; never below 0.
    double volumen(std::span<const Oeffnung> abzug) const;
    // basisVersatz, or 0.
    double basis() const { return basisVersatz.value_or(0); }

    // The wall's type in the document: none without wandtypId or when no type has that id.
    const CADWandTyp* typ(const CADDocument& in) const;
    // Boundary lines between the type's layers, left face first; empty without a type of at least two
    // layers, for a zero-length axis, dicke ≤ 0 or a type without positive layer thickness.
    std::vector<std::pair<CADPoint, CADPoint>> schichtGrenzen(const CADDocument& in) const;

    bool operator==(const Wand& o) const;
};

// "id", "geschossId", "ebeneId", "achseStart", "achseEnde" required; an unknown cut style reads as
// "vollwand".
json::JSONValue kodiereJSON(const Wand& w, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, Wand& w);

} // namespace kelvo::cad
