// The glTF binary writer: a mesh list as one GLB file in metres with y up. Nodes go root → storey →
// layer → part; one metallic-roughness material per colour key (and picture).
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADGLTFExport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        nichtEndlich, // a coordinate, normal, texture coordinate or colour is NaN or infinite
        zuGross,      // a mesh of 2^32 vertices or more, or a file of 4 GiB or more
    };
    explicit Fehler(Kind kind);
    Kind kind;
};

// Throws CAD3DExportFehler(keinInhalt) for an empty list, Fehler for what glTF cannot hold, and the
// JSON writer's error when the JSON chunk cannot be written.
std::vector<std::uint8_t> glb(const std::vector<CADMesh>& meshes);
// The same file made while it is written: checks and lays it out now, throwing what glb throws; the
// writer returned hands the bytes to its argument in file order, each run as soon as it is made, and
// never holds the whole file. `meshes` must outlive the writer.
std::function<void(const std::function<void(std::string_view)>&)>
glbVorbereitet(const std::vector<CADMesh>& meshes);
// The same for meshes read in ranges; `meshes` must outlive the writer.
std::function<void(const std::function<void(std::string_view)>&)> glbVorbereitet(const CADMeshFolge& meshes);
// The whole model at standard fineness, storeys in `ausgeblendeteGeschosse` left out.
std::vector<std::uint8_t> glb(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse);

// The picture as PNG with straight alpha; none when its size does not match its bytes.
std::optional<std::vector<std::uint8_t>> png(const CADDruckTextur& textur);

} // namespace kelvo::cad::CADGLTFExport
