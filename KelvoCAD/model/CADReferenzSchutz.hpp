// The protected state of a mesh reference. Not stored in documents; the views name it.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kelvo::cad {

enum class CADReferenzSchutz { nichtBearbeitbar };

template <> struct CADEnumTexte<CADReferenzSchutz> {
    static constexpr std::string_view name = "CADReferenzSchutz";
    static constexpr std::array<std::pair<CADReferenzSchutz, std::string_view>, 1> faelle{{
        {CADReferenzSchutz::nichtBearbeitbar, "nichtBearbeitbar"},
    }};
};

} // namespace kelvo::cad
