// What of the canvas' own interaction state the drawing routines read.
#pragma once

#include "UUID.hpp"
#include "basis/CADPoint.hpp"

#include <optional>

namespace kelvo::app {

// An underlay being dragged: grabbed at `griffPunkt`, starting at `startPosition`, now at `live`.
struct UnterlagenZug {
    UUID id;
    cad::CADPoint griffPunkt;
    cad::CADPoint startPosition;
    cad::CADPoint live;
};

// Live values of a dimension handle drag; absent members keep the stored value.
struct BemassungsLive {
    std::optional<double> versatz;
    std::optional<cad::CADPoint> textVersatz;
};

struct ZeichenZustand {
    std::optional<UnterlagenZug> unterlageZug;
    std::optional<cad::CADPoint> kalibrierungVon; // model
    std::optional<cad::CADPoint> cursorBild;      // view
    std::optional<UUID> ausgewaehlteBemassungId;
    std::optional<UUID> gezogeneBemassungId; // the dimension whose handle is being dragged
    std::optional<BemassungsLive> bemassungsLive;
};

} // namespace kelvo::app
