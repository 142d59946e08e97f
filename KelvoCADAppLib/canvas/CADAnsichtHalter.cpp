#include "KelvoCADAppLib/canvas/CADAnsichtHalter.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::app {

ModellRechteck inhaltGrenzen(const cad::CADDocument& dokument) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double minX = inf, minY = inf, maxX = -inf, maxY = -inf;
    const auto nimm = [&](const cad::CADPoint& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    for (const auto& wand : dokument.waende) {
        nimm(wand.achseStart);
        nimm(wand.achseEnde);
    }
    for (const auto& raum : dokument.raeume) {
        for (const auto& p : raum.umriss)
            nimm(p);
    }
    if (minX > maxX) return {-500, -500, 5000, 5000};
    return {minX - 500, minY - 500, maxX - minX + 1000, maxY - minY + 1000};
}

namespace {

// The shift along one axis that brings [bMin, bMax] into [gMin, gMax] without resizing it.
double verschiebung(double bMin, double bMax, double gMin, double gMax) {
    if (bMin < gMin) return bMin - gMin;
    if (bMax > gMax) return std::min(bMin - gMin, bMax - gMax);
    return 0;
}

} // namespace

ModellRechteck CADAnsichtHalter::ansichtGrenzen(const ModellRechteck& b, bool auswahlWerkzeug) {
    if (auswahlWerkzeug) {
        grenzen.reset();
        return b;
    }
    if (!grenzen) {
        grenzen = b;
        return b;
    }
    ModellRechteck g = *grenzen;
    g.x += verschiebung(b.x, b.maxX(), g.x, g.maxX());
    g.y += verschiebung(b.y, b.maxY(), g.y, g.maxY());
    grenzen = g;
    return g;
}

} // namespace kelvo::app
