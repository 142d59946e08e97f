// The stair's derived values as free functions on the record: rise, treads, the comfort check and
// the flight in plan. They take the document because the rise follows the storeys.
#pragma once

#include "KelvoCAD/model/CADTreppe.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct Geschoss;

namespace CADTreppenGeometrie {

// hoeheMm when set; else the level difference to the storey above, else the own storey's height;
// 2800 without the own storey.
double hoehe(const CADTreppe& t, const CADDocument& in);
// The lowest storey more than 1 mm above the own one (the first in list order among equal levels).
const Geschoss* oberesGeschoss(const CADTreppe& t, const CADDocument& in);
// hoehe / steigungen, one riser when steigungen < 2.
double steigung(const CADTreppe& t, const CADDocument& in);
// auftrittMm, else 630 - 2 × riser but never below 0.
double auftritt(const CADTreppe& t, const CADDocument& in);
// steigungen - 1, 0 below two risers.
std::int64_t auftritte(const CADTreppe& t);
double lauflaenge(const CADTreppe& t, const CADDocument& in);
double schrittmass(const CADTreppe& t, const CADDocument& in);
double oeffnungsflaecheQuadratmeter(const CADTreppe& t, const CADDocument& in);
// geschosshoehe of the own storey; 2800 without it.
double kopfhoehe(const CADTreppe& t, const CADDocument& in);
// steigung, auftritt, kopfhoehe in that order, each when outside 140-200, 230-370, >= 2000.
std::vector<CADTreppe::Din18065Warnung> din18065Warnungen(const CADTreppe& t, const CADDocument& in);
// Distance along the run where the plan cut 1000 mm above the foot meets the flight.
double schnittLaufposition(const CADTreppe& t, const CADDocument& in);

// antritt + lauf along the run + quer to its left.
CADPoint punkt(const CADTreppe& t, double lauf, double quer);
CADPoint lauflinienPunkt(const CADTreppe& t, double s);
// Foot right, head right, head left, foot left (counter-clockwise for a positive width).
std::vector<CADPoint> laufUmriss(const CADTreppe& t, const CADDocument& in);
// One line per riser (at most CADTreppe::maxSteigungen), the first at the foot.
std::vector<std::pair<CADPoint, CADPoint>> stufenKanten(const CADTreppe& t, const CADDocument& in);

// Rise / 175 rounded half away from zero, at least 2; none for a rise that is not finite or whose
// quotient does not fit a 64-bit integer.
std::optional<std::int64_t> vorschlagSteigungen(double hoeheMm);

} // namespace CADTreppenGeometrie

} // namespace kelvo::cad
