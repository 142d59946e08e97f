// Small value types of the 3D edits: gizmo axes, the number fields of a body, and the text keys of
// polyhedron editing modes. None of them is stored in documents.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"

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

// "cad.topo.modus." + the mode's raw value.
std::string topoModusSchluessel(CADTopoModus m);

} // namespace kelvo::cad
