// Model millimetres (y up) to canvas points (y down) and back, fitted to held view bounds.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

namespace kelvo::app {

// An axis-parallel rectangle in model millimetres.
struct ModellRechteck {
    double x = 0;
    double y = 0;
    double breite = 0;
    double hoehe = 0;

    double maxX() const { return x + breite; }
    double maxY() const { return y + hoehe; }
    bool operator==(const ModellRechteck&) const = default;
};

struct ZeichenTransform {
    // Margin left free on every side of the fitted bounds, in points.
    static constexpr double rand = 40;
    // Bounds narrower or lower than this count as this much when fitted.
    static constexpr double mindestAusdehnungMm = 1000;

    ZeichenTransform(double punkteProMM_, cad::CADPoint offset_)
        : punkteProMM(punkteProMM_)
        , offset(offset_) {}

    double punkteProMM;
    cad::CADPoint offset; // view position of the model origin

    cad::CADPoint zuAnsicht(const cad::CADPoint& p) const {
        return {offset.x + p.x * punkteProMM, offset.y - p.y * punkteProMM};
    }
    cad::CADPoint zuModell(const cad::CADPoint& v) const {
        return {(v.x - offset.x) / punkteProMM, (offset.y - v.y) / punkteProMM};
    }

    // The bounds fitted into a view of w × h points less the margins, moved by the pan (unzoomed
    // points) and zoomed about the view's centre. The scale is 0 or below when the view leaves no room
    // inside the margins; callers check `zeichenbar` first.
    static ZeichenTransform fuer(double w, double h, const ModellRechteck& grenzen, double panX, double panY,
                                 double zoom);

    // Whether a view of this size has room inside its margins: wider and higher than 80 points.
    static bool zeichenbar(double w, double h) { return w > 2 * rand && h > 2 * rand; }

    bool operator==(const ZeichenTransform&) const = default;
};

} // namespace kelvo::app
