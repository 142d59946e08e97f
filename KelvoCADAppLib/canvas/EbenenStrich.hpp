// The pen of a layer on the canvas: the layer's colour, line weight and dash pattern where it has them,
// else the caller's default colour and width, solid.
#pragma once

#include "KelvoCAD/model/CADEbenenDarstellung.hpp"
#include "KelvoUI/design/DesignTokens.hpp"

#include <optional>
#include <vector>

namespace kelvo::app {

struct EbenenStrich {
    static constexpr double mindestBreite = 0.5;

    ui::DesignTokens::KelvoColor farbe;
    double breite = 1;          // points
    std::vector<double> muster; // dash lengths in points; empty for solid

    // `darstellung` is CADDocument::ebenenDarstellung of the element's layer.
    static EbenenStrich fuer(const std::optional<cad::CADEbenenDarstellung>& darstellung,
                             const ui::DesignTokens::KelvoColor& vorgabe, double breite);

    bool operator==(const EbenenStrich&) const = default;
};

} // namespace kelvo::app
