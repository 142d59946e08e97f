/*
 * Places a symbol's polylines, arcs and circles on an output and strokes the placed result through
 * the painter the caller passes.
 */
#include "KelvoCAD/plan/CADSymbolZeichnung.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADSymbolGrafik {

Symbolzeichnung zeichnung(const Grafik& g, const CADPoint& e, double drehungGrad, double k, double f,
                          const std::function<PlanPunkt(const CADPoint&)>& punkt) {
    const double a = drehungGrad * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // Scaling and rotation act about the symbol's own origin, and the insertion point is added
    // after them. With k = 2, 90° and e = (10, 20), the point (100, 0) becomes (10, 220) before
    // `punkt` maps it.
    const auto platziere = [&](const CADPoint& p) {
        return punkt({c * k * p.x - s * k * p.y + e.x, s * k * p.x + c * k * p.y + e.y});
    };
    Symbolzeichnung z;
    for (const auto& l : g.linienzuege) {
        Symbolzeichnung::Linienzug neu{{}, l.geschlossen};
        for (const auto& p : l.punkte)
            neu.punkte.push_back(platziere(p));
        z.linienzuege.push_back(std::move(neu));
    }
    // `punkt` maps positions only, so a radius takes k and f directly. The angles gain just the
    // rotation, which fits a `punkt` that neither turns nor mirrors.
    for (const auto& b : g.boegen)
        z.boegen.push_back({platziere(b.zentrum), b.radius * k * f, b.startGrad * std::numbers::pi / 180 + a,
                            b.endGrad * std::numbers::pi / 180 + a});
    for (const auto& kr : g.kreise)
        z.kreise.push_back({platziere(kr.mittelpunkt), kr.radius * k * f});
    return z;
}

void zeichne(const Symbolzeichnung& z, PlanMaler& maler, const PlanFarbe& farbe, double breitePt) {
    for (const auto& l : z.linienzuege)
        maler.pfadStrich(l.punkte, l.geschlossen, farbe, breitePt);
    for (const auto& b : z.boegen)
        maler.bogenStrich(b.zentrum, b.radius, b.startRad, b.endRad, farbe, breitePt);
    for (const auto& k : z.kreise)
        maler.kreisStrich(k.mittelpunkt, k.radius, farbe, breitePt);
}

} // namespace kelvo::cad::CADSymbolGrafik
