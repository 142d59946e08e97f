// A catalogue symbol's drawing placed on an output: scaled, rotated about and moved to the insertion
// point, then mapped; radii in output units.
#pragma once

#include "KelvoCAD/model/CADSymbolGrafik.hpp"
#include "KelvoCAD/plan/PlanMaler.hpp"

#include <functional>
#include <vector>

namespace kelvo::cad::CADSymbolGrafik {

struct Symbolzeichnung {
    struct Linienzug {
        std::vector<PlanPunkt> punkte;
        bool geschlossen = false;
        bool operator==(const Linienzug&) const = default;
    };
    struct Bogen {
        PlanPunkt zentrum;
        double radius = 0;
        double startRad = 0;
        double endRad = 0;
        bool operator==(const Bogen&) const = default;
    };
    struct Kreis {
        PlanPunkt mittelpunkt;
        double radius = 0;
        bool operator==(const Kreis&) const = default;
    };
    std::vector<Linienzug> linienzuege;
    std::vector<Bogen> boegen;
    std::vector<Kreis> kreise;
    bool operator==(const Symbolzeichnung&) const = default;
};

// `massstab`: output units per model millimetre (radii only); `punkt` maps model points.
Symbolzeichnung zeichnung(const Grafik& grafik, const CADPoint& einfuegepunkt, double drehungGrad,
                          double skalierung, double massstab,
                          const std::function<PlanPunkt(const CADPoint&)>& punkt);

// Polylines, then arcs, then circles, each in the given colour and width.
void zeichne(const Symbolzeichnung& z, PlanMaler& maler, const PlanFarbe& farbe, double breitePt);

} // namespace kelvo::cad::CADSymbolGrafik
