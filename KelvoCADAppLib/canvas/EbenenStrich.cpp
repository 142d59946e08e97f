/*
 * Starts from the caller's pen and replaces only what the layer defines.
 */
#include "KelvoCADAppLib/canvas/EbenenStrich.hpp"

#include <algorithm>

namespace kelvo::app {

EbenenStrich EbenenStrich::fuer(const std::optional<cad::CADEbenenDarstellung>& darstellung,
                                const ui::DesignTokens::KelvoColor& vorgabe, double breite) {
    EbenenStrich stift{vorgabe, breite, {}};
    if (!darstellung) return stift;
    if (const auto rgb = darstellung->rgb()) stift.farbe = {rgb->rot, rgb->gruen, rgb->blau, 1};
    // Only the layer's weight is raised: 0.2 becomes 0.5, while a default width of 0.2 stays.
    if (darstellung->linienbreitePt) stift.breite = std::max(mindestBreite, *darstellung->linienbreitePt);
    stift.muster = darstellung->strichmusterPt;
    return stift;
}

} // namespace kelvo::app
