// The binary STL writer: every whole triangle of a mesh list in one solid, model millimetres, with
// face normals of its own (the meshes' vertex normals are not used).
#pragma once

#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/basis/CADPoint.hpp"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADSTLExport {

class Fehler : public std::runtime_error {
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
// zero-filled to 80 bytes. Throws CAD3DExportFehler(keinInhalt) when no mesh has a whole triangle.
std::vector<std::uint8_t> stl(const std::vector<CADMesh>& meshes, const std::string& solidName);

// The whole model (mesh fineness `preset`, storeys in `ausgeblendeteGeschosse` left out), solid named
// by solidName(preset). Throws CAD3DExportFehler(keinInhalt) when the model gives no mesh.
std::vector<std::uint8_t> stl(const CADDocument& dokument, CADDruckPreset preset,
                              const std::set<UUID>& ausgeblendeteGeschosse);

// The name of a solid exported with this fineness: "kelvocad-standard" and so on.
std::string solidName(CADDruckPreset preset);

// Unit normal of a, b, c by the right-hand rule; (0, 0, 1) for a degenerate triangle.
CADPoint3D flaechenNormale(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c);

} // namespace kelvo::cad::CADSTLExport
