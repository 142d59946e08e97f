// The plan geometry the canvas draws, worked out without a toolkit: what is visible, where openings,
// door swings, stair arrows, section marks, grid lines, labels and dimension handles lie.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoCAD/plan/CADElementZeichnung.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"

#include <QRectF>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvo::app {

// The document's openings whose storey is shown, in document order: a wall's opening on the wall's
// storey, a roof window on its roof's; without either host it is left out.
std::vector<cad::Oeffnung> oeffnungenAufSichtbarenGeschossen(const cad::CADWerkzeugController& controller);

namespace ZeichenGeometrie {

// Two ids alike, in two word compares: the defaulted comparison calls memcmp, and the paint asks this
// for every element.
inline bool gleicheId(const UUID& a, const UUID& b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, a.bytes.data(), sizeof x);
    std::memcpy(y, b.bytes.data(), sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

// QRectF(x, y, breite, hoehe).intersects(r), the same answer in every case (negative, empty and
// non-finite sizes too), inline: the view test asks it for every element of a paint.
inline bool schneiden(double x, double y, double breite, double hoehe, const QRectF& r) {
    // A side's two ends, the lower first; equal ends make an empty rectangle, which meets nothing.
    const auto offen = [](double von, double weite, double& a, double& b) {
        a = von;
        b = von;
        (weite < 0 ? a : b) += weite;
        return !(a == b);
    };
    double l1, r1, l2, r2, o1, u1, o2, u2;
    if (!offen(x, breite, l1, r1) || !offen(r.x(), r.width(), l2, r2)) return false;
    if (l1 >= r2 || l2 >= r1) return false;
    if (!offen(y, hoehe, o1, u1) || !offen(r.y(), r.height(), o2, u2)) return false;
    return !(o1 >= u2 || o2 >= u1);
}

// The storey an opening shows on: a roof window's roof's, any other opening's host wall's (`wand`, the
// first wall of its id, or none); none without its host.
std::optional<UUID> oeffnungsGeschoss(const cad::CADDocument& dokument, const cad::Oeffnung& oeffnung,
                                      const cad::Wand* wand);

std::vector<cad::Oeffnung> sichtbareOeffnungen(const cad::CADDocument& dokument,
                                               const std::set<UUID>& ausgeblendeteGeschosse);

// Layer gate: hidden only by an existing layer switched off.
bool ebeneZeigt(const cad::CADDocument& dokument, const UUID& ebeneId);

// Grid positions k·g from floor(min / g)·g up to max; none for a step that is not positive.
std::vector<double> rasterPositionen(double min, double max, double g);
// The grid shows when one step is more than 8 points long.
bool rasterSichtbar(double schrittMm, double punkteProMM);

// "%.2f" with a decimal point, whatever the locale.
std::string flaechenZahl(double quadratmeter);
// Fixed decimals with a decimal point, whatever the locale.
std::string festeZahl(double wert, int stellen);

// The marks at start and end of a section line, as the element drawing places them.
using cad::CADElementGeometrie::SchnittMarke;
using cad::CADElementGeometrie::schnittMarken;

// Counter-clockwise sweep from start to end in degrees, in [0, 360); a whole turn between different
// angles gives 360.
double bogenSweepGrad(double startGrad, double endGrad);

// What painting each device row of a `zeilen` rows high view costs, roughly and in any unit: every shown
// wall and room adds its share to the rows its box covers (a room with its fill and label several times a
// wall's), every row a little. Strips painted side by side are cut where these costs split evenly.
std::vector<double> zeilenKosten(const cad::CADDocument& dokument,
                                 const std::set<UUID>& ausgeblendeteGeschosse, const ZeichenTransform& t,
                                 int zeilen, double dpr);

// The text position, then the middle of the dimension line's middle segment when it has two points.
std::vector<cad::CADPoint> bemassungsGriffPunkte(const cad::CADBemassungsDarstellung& darstellung);

} // namespace ZeichenGeometrie

} // namespace kelvo::app
