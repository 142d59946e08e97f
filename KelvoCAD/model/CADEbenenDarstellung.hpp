// The on-screen look of a layer: colour text, line width in points and dash pattern in points.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADEbenenDarstellung {
    static constexpr double punkteProMillimeter = 72.0 / 25.4;

    struct RGB {
        double rot = 0;
        double gruen = 0;
        double blau = 0;
        bool operator==(const RGB&) const = default;
    };

    std::optional<std::string> farbeHex;
    std::optional<double> linienbreitePt;
    std::vector<double> strichmusterPt; // empty for solid

    // Components in 0…1 of "#RRGGBB" (spaces and tabs trimmed, leading "#" dropped, exactly six hex
    // digits); none otherwise.
    std::optional<RGB> rgb() const;

    bool operator==(const CADEbenenDarstellung&) const = default;
};

} // namespace kelvo::cad
