/*
 * Turns the plan's content into the rectangle a canvas is fitted to. The padded content bounds
 * either pass straight through or pull a held rectangle after them, each axis on its own.
 */
#include "KelvoCADAppLib/canvas/CADAnsichtHalter.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::app {

ModellRechteck inhaltGrenzen(const cad::CADDocument& dokument) {
    cad::CADGrenzen g;
    cad::CADElementArten::nimmGrenzen(dokument, {cad::CADAuswahl::Art::wand, cad::CADAuswahl::Art::raum}, g);
    if (g.leer()) return {-500, -500, 5000, 5000};
    return {g.minX - 500, g.minY - 500, g.maxX - g.minX + 1000, g.maxY - g.minY + 1000};
}

namespace {

// The shift along one axis that brings [bMin, bMax] into [gMin, gMax] without resizing it.
double verschiebung(double bMin, double bMax, double gMin, double gMax) {
    if (bMin < gMin) return bMin - gMin;
    // Held [0, 100] and content [50, 130] give min(50, 30) = 30; content [20, 130] gives 20,
    // keeping its lower edge in view although 130 stays outside.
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
