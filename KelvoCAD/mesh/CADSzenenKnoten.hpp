// The small scene layer the element node builders produce: named nodes with single-precision 4×4
// transforms and ordered children, box and triangle geometries, and shared materials. A renderer
// or the mesh read-back walks it; nothing here draws.
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/model/CADFarbe.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

// A surface look. Materials are shared by pointer: identity tells equal materials of one build apart
// from equal-looking ones, and the ceiling switch finds ceilings by the one `decke` instance.
struct CADSzenenMaterial {
    CADFarbe farbe;                     // diffuse colour
    std::optional<CADDruckTextur> bild; // diffuse picture instead of the colour
    float texturSkalierung = 1;         // texture coordinates scaled by (s, s, 1)
    bool wiederholen = false;           // repeat wrapping in both directions
    bool doppelseitig = true;
    double alpha = 1;                 // below 1 drawn blended after everything opaque
    std::optional<CADFarbe> emission; // added to the lit colour
    double emissionStaerke = 1;       // the emission colour is added times this
    bool operator==(const CADSzenenMaterial&) const = default;
};
using CADSzenenMaterialZeiger = std::shared_ptr<const CADSzenenMaterial>;

struct CADSzenenVektor {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const CADSzenenVektor&) const = default;
};

// A box centred on its node (own x width, own y height, own z length), a triangle geometry with
// one normal per vertex (or none) and one index list per element, or a line set (index pairs).
// Sphere, cylinder and cone are centred on their node; cylinder and cone run along the own y axis
// over `hoehe`, the cone from `radius` at the bottom (−y) to `radiusOben` at the top.
struct CADSzenenGeometrie {
    enum class Art { quader, dreiecke, linien, kugel, zylinder, kegel };
    Art art = Art::dreiecke;
    double breite = 0;
    double hoehe = 0;
    double laenge = 0;
    double radius = 0;
    double radiusOben = 0;
    std::vector<CADSzenenVektor> ecken;
    std::vector<CADSzenenVektor> normalen;
    std::vector<std::vector<std::int32_t>> elemente;
    std::vector<CADSzenenMaterialZeiger> materialien;
};
using CADSzenenGeometrieZeiger = std::shared_ptr<const CADSzenenGeometrie>;

struct CADSzenenKnoten {
    // Rows: own x axis, own y axis, own z axis, position (row vectors times the matrix).
    using Matrix = std::array<float, 16>;
    static constexpr Matrix einheit{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    std::string name;
    Matrix transform = einheit;
    CADSzenenGeometrieZeiger geometrie;
    std::vector<CADSzenenKnoten> kinder;
    bool verborgen = false; // hides the node with everything under it

    // A point of the node's own frame in its parent's frame, in single precision.
    CADSzenenVektor inEltern(const CADSzenenVektor& p) const;
};

} // namespace kelvo::cad
