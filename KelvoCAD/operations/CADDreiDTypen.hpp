// Small value types of the 3D edits: gizmo axes, the number fields of a body, and the text keys of
// polyhedron editing modes. None of them is stored in documents.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/basis/CADPoint.hpp"

#include <string>

namespace kelvo::cad {

enum class CADDreiDAchse { x, y, z };

template <> struct CADEnumTexte<CADDreiDAchse> {
    static constexpr std::string_view name = "CADDreiDAchse";
    static constexpr std::array<std::pair<CADDreiDAchse, std::string_view>, 3> faelle{{
        {CADDreiDAchse::x, "x"},
        {CADDreiDAchse::y, "y"},
        {CADDreiDAchse::z, "z"},
    }};
};

// The unit vector of the axis.
constexpr CADPoint3D richtung(CADDreiDAchse a) {
    switch (a) {
    case CADDreiDAchse::x:
        return {1, 0, 0};
    case CADDreiDAchse::y:
        return {0, 1, 0};
    case CADDreiDAchse::z:
        return {0, 0, 1};
    }
    return {};
}

enum class CADKoerperFeld { positionX, positionY, positionZ, breite, tiefe, hoehe, durchmesser, drehung };

template <> struct CADEnumTexte<CADKoerperFeld> {
    static constexpr std::string_view name = "CADKoerperFeld";
    static constexpr std::array<std::pair<CADKoerperFeld, std::string_view>, 8> faelle{{
        {CADKoerperFeld::positionX, "positionX"},
        {CADKoerperFeld::positionY, "positionY"},
        {CADKoerperFeld::positionZ, "positionZ"},
        {CADKoerperFeld::breite, "breite"},
        {CADKoerperFeld::tiefe, "tiefe"},
        {CADKoerperFeld::hoehe, "hoehe"},
        {CADKoerperFeld::durchmesser, "durchmesser"},
        {CADKoerperFeld::drehung, "drehung"},
    }};
};

// True for the four sizes, which must stay greater than 0.
constexpr bool istMass(CADKoerperFeld f) {
    return f == CADKoerperFeld::breite || f == CADKoerperFeld::tiefe || f == CADKoerperFeld::hoehe ||
           f == CADKoerperFeld::durchmesser;
}

// "cad.topo.modus." + the mode's raw value.
std::string topoModusSchluessel(CADTopoModus m);

} // namespace kelvo::cad
