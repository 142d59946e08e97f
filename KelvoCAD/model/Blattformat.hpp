// The sheet formats of plan sheets; the drawing templates name one for new sheets.
#pragma once

#include "KelvoCAD/model/CADEnum.hpp"

#include <string_view>

namespace kelvo::cad {

enum class Blattformat { a4, a3, a2, a1 };
template <> struct CADEnumTexte<Blattformat> {
    static constexpr std::string_view name = "Blattformat";
    static constexpr std::array<std::pair<Blattformat, std::string_view>, 4> faelle{
        {{Blattformat::a4, "a4"}, {Blattformat::a3, "a3"}, {Blattformat::a2, "a2"}, {Blattformat::a1, "a1"}}};
};

} // namespace kelvo::cad
