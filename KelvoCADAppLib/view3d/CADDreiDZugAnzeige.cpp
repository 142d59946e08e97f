/*
 * Offsets the label from ort, then clamps it: (10, 40) gives (70, 30).
 */
#include "KelvoCADAppLib/view3d/DreiDZug.hpp"

#include <algorithm>

namespace kelvo::app {

DreiDPunkt CADDreiDZugAnzeige::labelMitte() const {
    if (!ort) return {136, 32};
    return {std::min(100000.0, std::max(70.0, ort->x + 56)), std::max(30.0, ort->y - 28)};
}

} // namespace kelvo::app
