// What lies under a pointer position on the canvas: handles of the selection, dimension handles and
// image underlays, and the point transforms the edit previews hand to the controller. Nothing here
// changes the document.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <optional>
#include <utility>

namespace kelvo::app::ZeichenTreffer {

// Every pick of an element goes through this fixed distance, whatever the zoom.
inline constexpr double pickToleranzMm = 300.0;

cad::CADPoint verschiebe(const cad::CADPoint& q, double dx, double dy);
// Counter-clockwise for positive degrees (y up).
cad::CADPoint drehe(const cad::CADPoint& q, const cad::CADPoint& um, double winkelGrad);
// Across the line a–e; with a and e on one point, through that point.
cad::CADPoint spiegle(const cad::CADPoint& q, const cad::CADPoint& a, const cad::CADPoint& e);

// The direction from a to p in degrees, taken onto the 15° grid when within 7.5° of it (an exact half
// step stays as it is).
double gerasterterWinkel(const cad::CADPoint& a, const cad::CADPoint& p);

// Handle distance in mm: the controller's snap tolerance in points at the transform's scale, at least 1.
double griffToleranz(const cad::CADWerkzeugController& controller, const ZeichenTransform& t);

// The selection's handle within tolerance of p, tried in the order x axis, y axis, rotation.
std::optional<cad::CADGriffArt> griffAn(const cad::CADWerkzeugController& controller, const cad::CADPoint& p,
                                        const cad::CADAuswahl& auswahl, const ZeichenTransform& t);

// The first dimension (of one id, or of any with none) whose text or line lies within tolerance of p;
// the text wins over the line. Dimensions on a hidden layer are left out; a missing layer hides nothing.
std::optional<std::pair<UUID, CADBemassungsGriffArt>>
bemassungsGriffAn(const cad::CADWerkzeugController& controller, const cad::CADPoint& p,
                  const std::optional<UUID>& bemassungId, const ZeichenTransform& t);

// The live values of a dimension handle dragged to p; none when the dimension is gone or its line gives
// no direction. The offset never becomes negative.
std::optional<BemassungsLive> bemassungsZugLive(const cad::CADDocument& dokument, const BemassungsZug& zug,
                                                const cad::CADPoint& p);

// The topmost (last listed) underlay of a shown storey that the point hits; locked ones are never hit.
std::optional<UUID> unterlageTreffer(const cad::CADWerkzeugController& controller, const cad::CADPoint& p);

} // namespace kelvo::app::ZeichenTreffer
