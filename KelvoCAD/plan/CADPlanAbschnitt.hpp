// The overflow check of a floor-plan sheet at a fixed scale: which sides of the drawing area the
// content crosses, by how much on paper, which elements are cut, and which larger format holds all.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/PlanAbschnitt.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <optional>
#include <string>

namespace kelvo::cad::CADPlanAbschnitt {

// Overflow up to this (0.05 mm on paper) does not count.
inline constexpr double toleranzPt = 0.14173228346456695;

// None for fitted, section and elevation sheets and for content that stays inside. Never throws.
std::optional<PlanAbschnitt> abschnitt(const CADDocument& dokument, const PlanEinstellungen& einstellungen,
                                       double blattBreitePt, double blattHoehePt);

// The localised warning: scale, overflowing sides with one decimal, cut elements, suggested format.
std::string meldung(const PlanAbschnitt& a);

} // namespace kelvo::cad::CADPlanAbschnitt
