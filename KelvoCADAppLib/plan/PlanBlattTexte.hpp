// Texts and choices the plan work area's views share.
#pragma once

#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <QString>

#include <array>

namespace kelvo::app::PlanBlattTexte {

inline constexpr std::array<cad::Blattformat, 4> formate{cad::Blattformat::a4, cad::Blattformat::a3,
                                                         cad::Blattformat::a2, cad::Blattformat::a1};
inline constexpr std::array<cad::Himmelsrichtung, 4> richtungen{
    cad::Himmelsrichtung::n, cad::Himmelsrichtung::o, cad::Himmelsrichtung::s, cad::Himmelsrichtung::w};

// "A4" … "A1".
QString format(cad::Blattformat f);
// "1:50".
QString massstab(cad::Massstab m);
// The localised "cad.plan.ausrichtungName.hoch" or "….quer".
QString ausrichtungName(cad::Ausrichtung a);
// The new-sheet title: "cad.plan.neuerPlan" with the format and the orientation name.
QString neuerPlan(cad::Blattformat f, cad::Ausrichtung a);

} // namespace kelvo::app::PlanBlattTexte
