// A wall's plan outline and measures as free functions on the record, and the lines between the
// layers of its wall type.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Wand.hpp"

#include <span>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct CADWandTyp;

namespace CADWandGeometrie {

// How far the left and the right face lie from the axis, mm: the thickness split by the alignment.
struct Seiten {
    double links = 0;
    double rechts = 0;
    // Cross coordinate of the body's middle, left of the axis positive.
    double mitte() const { return (links - rechts) / 2; }
};
Seiten seiten(const Wand& w);
// Four points: start and end on the left face, end and start on the right face (clockwise with
// y up); empty for a zero-length axis.
std::vector<CADPoint> grundrissUmriss(const Wand& w);
// The point at `abstand` mm from achseStart on the axis line (not limited to the wall);
// achseStart for a zero-length axis.
CADPoint achsenPunkt(const Wand& w, double abstand);
// Plan area of the outline, mm².
double grundflaeche(const Wand& w);
// Axis length × hoehe, mm².
double seitenflaecheOhneAbzug(const Wand& w);
// Side area less the openings hosted by this wall (others in `abzug` are ignored); never below 0.
double seitenflaeche(const Wand& w, std::span<const Oeffnung> abzug);
// Body volume less the openings hosted by this wall, mm³; never below 0.
double volumen(const Wand& w, std::span<const Oeffnung> abzug);

// The wall's type in the document: none without wandtypId or when no type has that id.
const CADWandTyp* typ(const Wand& w, const CADDocument& in);
// Boundary lines between the type's layers, left face first; empty without a type of at least two
// layers, for a zero-length axis, dicke ≤ 0 or a type without positive layer thickness.
std::vector<std::pair<CADPoint, CADPoint>> schichtGrenzen(const Wand& w, const CADDocument& in);

} // namespace CADWandGeometrie

} // namespace kelvo::cad
