// The axis-parallel box around a list of plan points.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <algorithm>
#include <vector>

namespace kelvo::cad {

struct CADPunktRahmen {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    // The zero box for an empty list.
    static CADPunktRahmen von(const std::vector<CADPoint>& punkte) {
        if (punkte.empty()) return {};
        CADPunktRahmen r{punkte.front().x, punkte.front().y, punkte.front().x, punkte.front().y};
        for (const CADPoint& p : punkte) {
            r.minX = std::min(r.minX, p.x);
            r.maxX = std::max(r.maxX, p.x);
            r.minY = std::min(r.minY, p.y);
            r.maxY = std::max(r.maxY, p.y);
        }
        return r;
    }
};

} // namespace kelvo::cad
