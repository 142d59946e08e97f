// An RGB colour with components from 0 to 1.
#pragma once

namespace kelvo::cad {

struct CADFarbe {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const CADFarbe&) const = default;
};

} // namespace kelvo::cad
