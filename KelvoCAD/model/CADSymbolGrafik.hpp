// The plan drawings of the catalogue symbols in millimetres around the insertion point (y up,
// unrotated, unscaled), and their boxes, which hit testing uses as the symbol's extent.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::cad::CADSymbolGrafik {

struct Linienzug {
    Linienzug(std::vector<CADPoint> punkte, bool geschlossen)
        : punkte(std::move(punkte))
        , geschlossen(geschlossen) {}
    std::vector<CADPoint> punkte;
    bool geschlossen;
    bool operator==(const Linienzug&) const = default;
};
// Counter-clockwise from startGrad to endGrad.
struct Bogen {
    Bogen(CADPoint zentrum, double radius, double startGrad, double endGrad)
        : zentrum(zentrum)
        , radius(radius)
        , startGrad(startGrad)
        , endGrad(endGrad) {}
    CADPoint zentrum;
    double radius;
    double startGrad;
    double endGrad;
    bool operator==(const Bogen&) const = default;
};
struct Kreis {
    Kreis(CADPoint mittelpunkt, double radius)
        : mittelpunkt(mittelpunkt)
        , radius(radius) {}
    CADPoint mittelpunkt;
    double radius;
    bool operator==(const Kreis&) const = default;
};

struct Rahmen {
    CADPoint min;
    CADPoint max;
    bool operator==(const Rahmen&) const = default;
};

struct Grafik {
    std::vector<Linienzug> linienzuege;
    std::vector<Bogen> boegen;
    std::vector<Kreis> kreise;

    // Arcs count as whole circles; none for an empty drawing.
    std::optional<Rahmen> rahmen() const;
    bool operator==(const Grafik&) const = default;
};

// The drawing of a catalogue id (exact comparison); any other id gives a 400 mm square.
const Grafik& grafik(std::string_view symbolId);

} // namespace kelvo::cad::CADSymbolGrafik
