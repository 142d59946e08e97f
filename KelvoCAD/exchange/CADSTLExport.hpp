// The binary STL writer: every whole triangle of a mesh list in one solid, model millimetres, with
// face normals of its own (the meshes' vertex normals are not used).
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADSTLExport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        zuGross,    // 2^32 triangles or more; the count field cannot hold them
        keinInhalt, // kept for callers that test it; the writer throws CAD3DExportFehler instead
    };
    Fehler(Kind kind, std::uint64_t anzahl);
    Kind kind;
    std::uint64_t anzahl; // the triangle count for zuGross
    bool operator==(const Fehler& o) const { return kind == o.kind && anzahl == o.anzahl; }
};

// 84 + 50 × n bytes. The header holds "KelvoCAD STL (binary) solid=" and the solid name, cut or
// zero-filled to 80 bytes. Throws CAD3DExportFehler(keinInhalt) when no mesh has a whole triangle,
// (nichtEndlich) for a number beyond the float range.
std::vector<std::uint8_t> stl(const std::vector<CADMesh>& meshes, const std::string& solidName);
// The same file made while it is written: checks and lays it out now, throwing what stl throws; the
// writer returned hands the bytes to its argument in file order, each run of triangles as soon as it
// is made, and never holds the whole file. `meshes` must outlive the writer.
std::function<void(const std::function<void(std::string_view)>&)>
stlVorbereitet(const std::vector<CADMesh>& meshes, const std::string& solidName);
// The same for meshes read in ranges; `meshes` must outlive the writer.
std::function<void(const std::function<void(std::string_view)>&)>
stlVorbereitet(const CADMeshFolge& meshes, const std::string& solidName);

// The whole model (mesh fineness `preset`, storeys in `ausgeblendeteGeschosse` left out), solid named
// by solidName(preset). Throws CAD3DExportFehler(keinInhalt) when the model gives no mesh.
std::vector<std::uint8_t> stl(const CADDocument& dokument, CADDruckPreset preset,
                              const std::set<UUID>& ausgeblendeteGeschosse);

// The name of a solid exported with this fineness: "kelvocad-standard" and so on.
std::string solidName(CADDruckPreset preset);

// Unit normal of a, b, c by the right-hand rule; (0, 0, 1) for a degenerate triangle.
CADPoint3D flaechenNormale(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c);

} // namespace kelvo::cad::CADSTLExport
