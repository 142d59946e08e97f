// Steps of the animated demo tile per tool: a title key and a polyline in a 100 × 100 tile (y up).
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

struct CADDemoSchritt {
    std::string titelSchluessel;     // "cad.demo.<tool>.<n>.titel", n from 1
    std::vector<CADPoint> geometrie; // tile units, both coordinates within 0…100; may be empty
    bool operator==(const CADDemoSchritt&) const = default;
};

namespace CADDemoKatalog {
// Two or three steps for every tool.
std::vector<CADDemoSchritt> schritte(Werkzeug fuer);
} // namespace CADDemoKatalog

} // namespace kelvo::cad
