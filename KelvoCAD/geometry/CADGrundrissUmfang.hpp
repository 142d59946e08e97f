// The plan extent of what a floor plan is made of: wall axes and room outlines.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"

#include <optional>

namespace kelvo::cad {

struct CADGrundrissUmfang {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    // The box of every wall end and room outline point; none without any.
    static std::optional<CADGrundrissUmfang> von(const CADDocument& dokument);
};

} // namespace kelvo::cad
