// Value types of direct editing: arrow-key directions, the drawing box of a symbol
// and the position of a point relative to a wall axis.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADEnum.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kelvo::cad {

// Arrow-key nudges of the selection set; y grows upwards, so `oben` is +y.
enum class CADPfeilRichtung { links, rechts, oben, unten };

template <> struct CADEnumTexte<CADPfeilRichtung> {
    static constexpr std::string_view name = "CADPfeilRichtung";
    static constexpr std::array<std::pair<CADPfeilRichtung, std::string_view>, 4> faelle{{
        {CADPfeilRichtung::links, "links"},
        {CADPfeilRichtung::rechts, "rechts"},
        {CADPfeilRichtung::oben, "oben"},
        {CADPfeilRichtung::unten, "unten"},
    }};
};

// Bounding box of a symbol drawing in symbol coordinates.
struct CADSymbolRahmen {
    CADPoint min;
    CADPoint max;
    bool operator==(const CADSymbolRahmen&) const = default;
};

// A point seen from a wall axis: distance from the infinite axis line and signed position of the
// foot point along the axis from its start.
struct CADWandProjektion {
    double quer = 0;
    double laengst = 0;
    bool operator==(const CADWandProjektion&) const = default;
};

} // namespace kelvo::cad
