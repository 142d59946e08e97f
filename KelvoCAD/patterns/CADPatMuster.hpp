// A hatch pattern of the PAT line-family format: families of parallel, optionally dashed lines.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADPatMuster {
    // One family of parallel lines; all lengths in pattern units.
    struct Familie {
        double winkelGrad = 0;       // counter-clockwise from +x
        CADPoint basis;              // origin as written
        CADPoint delta;              // x: shift along the lines, y: distance between them
        std::vector<double> striche; // > 0 dash, < 0 gap, 0 dot; empty: continuous
        bool operator==(const Familie&) const = default;
    };

    std::string name;
    std::string beschreibung;
    std::vector<Familie> familie; // never empty in a pattern the reader produced

    bool operator==(const CADPatMuster&) const = default;
};

} // namespace kelvo::cad
