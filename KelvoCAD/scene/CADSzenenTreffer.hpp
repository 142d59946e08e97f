// Hit testing for the 3D view: which node a ray through the picture meets first. Triangles, boxes
// and the round primitives count; line sets and hidden nodes (with everything under them) do not.
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

struct CADSzenenStrahl {
    CADPoint3D ursprung;
    CADPoint3D richtung; // need not be normalised
};

struct CADSzenenTreffer {
    std::vector<std::size_t> pfad; // child indices from the root down to the node hit
    std::string name;              // the name of the node hit
    double abstand = 0;            // along the ray, in units of its direction's length
    CADPoint3D punkt;
};

namespace CADSzenenTrefferpruefung {

// The nearest hit at a distance above 0; none when the ray meets nothing.
std::optional<CADSzenenTreffer> treffer(const CADSzenenKnoten& wurzel, const CADSzenenStrahl& strahl);

// Every node the ray meets, once each at its nearest hit, nearest first.
std::vector<CADSzenenTreffer> alleTreffer(const CADSzenenKnoten& wurzel, const CADSzenenStrahl& strahl);

// The hits under a point of a view of the given size (x to the right, y downwards, origin at the
// top-left corner) seen through `kamera`, nearest first; empty for a view without area.
std::vector<CADSzenenTreffer> trefferAn(const CADSzene& szene, const CADSzenenKamera& kamera, double x,
                                        double y, double breite, double hoehe);
// The ray through a view point (as above), direction normalised.
CADSzenenStrahl strahlDurch(const CADSzenenKamera& kamera, double x, double y, double breite, double hoehe);

// The ray from the camera through the pixel (x, y) of a picture of the given size (x to the right,
// y downwards, pixel centres at .5). Direction normalised.
CADSzenenStrahl strahl(const CADSzenenKamera& kamera, double x, double y, int breite, int hoehe);

} // namespace CADSzenenTrefferpruefung

} // namespace kelvo::cad
