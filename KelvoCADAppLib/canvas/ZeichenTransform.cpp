/*
 * Fits model bounds centred into a view, then lays pan and zoom over that fit to give one scale
 * and one offset.
 */
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"

#include <algorithm>

namespace kelvo::app {

ZeichenTransform ZeichenTransform::fuer(double w, double h, const ModellRechteck& r, double panX, double panY,
                                        double zoom) {
    const double innenW = w - 2 * rand;
    const double innenH = h - 2 * rand;
    const double s = std::min(innenW / std::max(mindestAusdehnungMm, r.breite),
                              innenH / std::max(mindestAusdehnungMm, r.hoehe));
    const double x0 = rand + (innenW - r.breite * s) / 2 - r.x * s + panX;
    const double y0 = (h - rand) - (innenH - r.hoehe * s) / 2 + r.y * s + panY;
    // Scaling the offset's distance from the centre holds the middle fixed: w 800, x0 100, zoom 2
    // gives 400 - 300 * 2 = -200.
    return {s * zoom, {w / 2 - (w / 2 - x0) * zoom, h / 2 - (h / 2 - y0) * zoom}};
}

} // namespace kelvo::app
