// Sheet settings for tests: the values a sheet takes where nothing else is said, dated today.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"

namespace kelvo::cad::testhilfen {

inline PlanEinstellungen vorgabeEinstellungen() {
    return PlanEinstellungen(Blattformat::a4, Ausrichtung::quer, Massstab::m1_50, false, std::nullopt, "", "",
                             "", PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
                             PlanInhaltArt::grundriss, Himmelsrichtung::n, std::nullopt, std::nullopt);
}

} // namespace kelvo::cad::testhilfen
