// Line types of layer pens with their DXF names and dash patterns.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::cad {

enum class Linientyp { durchgezogen, strich, punkt, strichpunkt };

template <> struct CADEnumTexte<Linientyp> {
    static constexpr std::string_view name = "Linientyp";
    static constexpr std::array<std::pair<Linientyp, std::string_view>, 4> faelle{{
        {Linientyp::durchgezogen, "durchgezogen"},
        {Linientyp::strich, "strich"},
        {Linientyp::punkt, "punkt"},
        {Linientyp::strichpunkt, "strichpunkt"},
    }};
};

namespace LinientypWerte {
// "CONTINUOUS", "DASHED", "DOT", "DASHDOT".
std::string_view dxfName(Linientyp typ);
// Alternating drawn and gap lengths in mm, beginning with drawn; empty for solid.
const std::vector<double>& musterMm(Linientyp typ);
// From a DXF line-type name in any letter case; none for names outside the known aliases.
std::optional<Linientyp> ausDxfName(std::string_view name);
} // namespace LinientypWerte

} // namespace kelvo::cad
