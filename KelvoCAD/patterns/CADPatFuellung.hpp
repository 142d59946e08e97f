// PAT fill: every line family of a pattern clipped to a polygon, joined and dashed.
#pragma once

#include "KelvoCAD/patterns/CADMusterFuellung.hpp"
#include "KelvoCAD/patterns/CADPatMuster.hpp"

#include <vector>

namespace kelvo::cad::CADPatFuellung {

using Strich = CADMusterFuellung::Strich;

// The hatch segments inside the polygon, family by family, lines by ascending index. Lines are placed
// from the drawing origin (the family's basis does not enter). A family needing more than 99,999
// candidate lines, or with a non-finite angle, offset or dash, draws nothing; polygons with a non-finite
// point give nothing at all. There is no budget: every line and dash is made.
std::vector<Strich> segmente(const CADPatMuster& muster, const std::vector<CADPoint>& polygon,
                             double skalierung, double winkelZusatzGrad);

// Like segmente, but a fill beyond `budget`, or with a family needing too many lines, is not dropped:
// the whole pattern is drawn at a coarser scale (lines and dashes alike) that stays within both limits.
// `faktor` of the result is that scale over the given one (1 when it fits as it is).
CADMusterFuellung::Vergroeberung segmenteImBudget(const CADPatMuster& muster,
                                                  const std::vector<CADPoint>& polygon, double skalierung,
                                                  double winkelZusatzGrad,
                                                  double budget = CADMusterFuellung::arbeitsBudget);

// The dashes of one segment for the dash list scaled by the factor; the list restarts at the segment's
// start. An empty list gives the segment back; so does a list whose scaled lengths sum to about 0.
// A segment of non-finite length, or a non-finite sum, gives nothing.
std::vector<Strich> gestrichelt(const Strich& strich, const std::vector<double>& striche, double skalierung);

} // namespace kelvo::cad::CADPatFuellung
