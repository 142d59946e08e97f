// The 3MF writer: a mesh list as a 3MF package (core model 2015/02) in millimetres. One mesh object
// per mesh with its own vertex list (corners merged per micrometre), one base material per colour key.
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include "KelvoCAD/model/CADKoerper.hpp"

#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad::CADModellMeshes {
struct CADWandUeberlappungen;
}

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CAD3MFExport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        ungueltigeZahl, // a coordinate or colour that is not finite, or too large for the vertex key
    };
    explicit Fehler(Kind kind);
    Kind kind;
};

// Meshes without a whole triangle are left out; throws CAD3DExportFehler(keinInhalt) when none is
// left, Fehler for unusable numbers, and the ZIP writer's error unchanged. The meshes are made
// already: `preset` changes nothing.
std::vector<std::uint8_t> dreimf(const std::vector<CADMesh>& meshes, CADDruckPreset preset);
// The same package made while it is written, for a big model: checks what it can now (no content, the
// colours) and throws as dreimf does; the writer returned streams the package into a descriptor at its
// position, the model part deflated piece by piece as it is made, so neither the model text nor the
// meshes' vertex lists are ever held whole. An unusable position throws Fehler from the writer.
// `meshes` must outlive the writer.
std::function<void(int fd)> dreimfVorbereitet(const CADMeshFolge& meshes);
// The whole model at fineness `preset`, storeys in `ausgeblendeteGeschosse` left out; with
// `ueberlappungen` also the model's wall overlaps (CADModellMeshes::meshes).
std::vector<std::uint8_t> dreimf(const CADDocument& dokument, CADDruckPreset preset,
                                 const std::set<UUID>& ausgeblendeteGeschosse,
                                 CADModellMeshes::CADWandUeberlappungen* ueberlappungen);

// The model part alone (what dreimf packs as "3D/3dmodel.model").
std::string modellText(const std::vector<CADMesh>& meshes);

// Integral values below 1e15 as integers, others with at most six decimals, trailing zeros removed;
// always a point as decimal separator.
std::string zahl(double wert);

} // namespace kelvo::cad::CAD3MFExport
