// Inspector fields that menus and context entries may ask to take the keyboard focus.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

namespace kelvo::cad {

enum class CADInspektorFeld { wandDicke, oeffnungBreite, raumName, koerperPushPull, katalogMaterial };

template <> struct CADEnumTexte<CADInspektorFeld> {
    static constexpr std::string_view name = "CADInspektorFeld";
    static constexpr std::array<std::pair<CADInspektorFeld, std::string_view>, 5> faelle{{
        {CADInspektorFeld::wandDicke, "wandDicke"},
        {CADInspektorFeld::oeffnungBreite, "oeffnungBreite"},
        {CADInspektorFeld::raumName, "raumName"},
        {CADInspektorFeld::koerperPushPull, "koerperPushPull"},
        {CADInspektorFeld::katalogMaterial, "katalogMaterial"},
    }};
};

} // namespace kelvo::cad
