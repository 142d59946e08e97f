// The four work areas of the application's main window, identified by their raw values.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::cad {

enum class CADArbeitsbereich { grundriss, dreiD, plan, katalog };

template <> struct CADEnumTexte<CADArbeitsbereich> {
    static constexpr std::string_view name = "CADArbeitsbereich";
    static constexpr std::array<std::pair<CADArbeitsbereich, std::string_view>, 4> faelle{{
        {CADArbeitsbereich::grundriss, "grundriss"},
        {CADArbeitsbereich::dreiD, "dreiD"},
        {CADArbeitsbereich::plan, "plan"},
        {CADArbeitsbereich::katalog, "katalog"},
    }};
};

// The menu toggle's title key: "cad.tab." followed by the raw value.
inline std::string titelSchluessel(CADArbeitsbereich bereich) {
    return "cad.tab." + std::string(text(bereich));
}

} // namespace kelvo::cad
