// A hatch pattern of the PAT line-family format: families of parallel, optionally dashed lines.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADPatMuster {
    // One family of parallel lines; all lengths in pattern units.
    struct Familie {
        double winkelGrad;           // counter-clockwise from +x
        CADPoint basis;              // origin as written
        CADPoint delta;              // x: shift along the lines, y: distance between them
        std::vector<double> striche; // > 0 dash, < 0 gap, 0 dot; empty: continuous

        Familie(double winkelGrad, CADPoint basis, CADPoint delta, std::vector<double> striche)
            : winkelGrad(winkelGrad)
            , basis(basis)
            , delta(delta)
            , striche(std::move(striche)) {}
        bool operator==(const Familie&) const = default;
    };

    std::string name;
    std::string beschreibung;
    std::vector<Familie> familie; // never empty in a pattern the reader produced

    CADPatMuster(std::string name, std::string beschreibung, std::vector<Familie> familie)
        : name(std::move(name))
        , beschreibung(std::move(beschreibung))
        , familie(std::move(familie)) {}

    bool operator==(const CADPatMuster&) const = default;
};

} // namespace kelvo::cad
