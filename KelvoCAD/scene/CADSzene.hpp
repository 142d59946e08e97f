// A complete scene as the 3D view and the offscreen pictures draw it: the node tree, a background,
// lights and one perspective camera. Plain values; the renderer reads them and changes nothing.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"

#include <vector>

namespace kelvo::cad {

struct CADSzenenLicht {
    enum class Art { umgebung, gerichtet };
    Art art = Art::umgebung;
    double intensitaet = 1000; // 1000 lights a surface facing the light fully
    CADPoint3D position;       // directional lights shine from here towards `ziel`
    CADPoint3D ziel;
    bool operator==(const CADSzenenLicht&) const = default;
};

struct CADSzenenKamera {
    double sichtfeldGrad = 40; // vertical field of view
    double nah = 1;            // near plane, mm
    double fern = 100000;      // far plane, mm
    CADPoint3D position;
    CADPoint3D ziel; // the point looked at
    CADPoint3D oben{0, 0, 1};
    bool operator==(const CADSzenenKamera&) const = default;
};

struct CADSzene {
    CADFarbe hintergrund{1, 1, 1};
    CADSzenenKnoten wurzel; // first child: the model
    std::vector<CADSzenenLicht> lichter;
    CADSzenenKamera kamera;
};

} // namespace kelvo::cad
