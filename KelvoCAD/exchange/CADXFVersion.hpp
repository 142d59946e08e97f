// The two DXF releases the writer produces.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kelvo::cad {

enum class CADXFVersion { r12, acad2000 };

template <> struct CADEnumTexte<CADXFVersion> {
    static constexpr std::string_view name = "CADXFVersion";
    static constexpr std::array<std::pair<CADXFVersion, std::string_view>, 2> faelle{{
        {CADXFVersion::r12, "r12"},
        {CADXFVersion::acad2000, "acad2000"},
    }};
};

// The value of the header variable "$ACADVER": "AC1009" or "AC1015".
constexpr std::string_view acadver(CADXFVersion v) {
    return v == CADXFVersion::r12 ? "AC1009" : "AC1015";
}

} // namespace kelvo::cad
