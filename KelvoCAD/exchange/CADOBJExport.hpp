// The OBJ writer: a mesh list as Wavefront OBJ text in model millimetres, y up as OBJ readers
// expect (the model's (x, y, z) written as (x, z, −y)); a group line whenever the layer changes, one object
// per mesh, per-vertex normals, no materials.
#pragma once

#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::CADOBJExport {

// Throws CAD3DExportFehler(keinInhalt) for an empty list, (nichtEndlich) for a number no file holds. Control
// characters in names become spaces so a name cannot break its line.
std::string obj(const std::vector<CADMesh>& meshes);
// The same text in pieces that follow one another, so that a big file is written without joining them.
std::vector<std::string> objTeile(const std::vector<CADMesh>& meshes);
// The same pieces handed to `schreibe` in file order, each as soon as it is made, so the writer stores
// the beginning while the rest is still being made and the whole text is never held. What `schreibe`
// throws propagates once the threads making the rest have stopped.
void objSchreiben(const std::vector<CADMesh>& meshes, const std::function<void(std::string_view)>& schreibe);
// The same for meshes read in ranges.
void objSchreiben(const CADMeshFolge& meshes, const std::function<void(std::string_view)>& schreibe);
// The whole model at standard fineness, storeys in `ausgeblendeteGeschosse` left out.
std::string obj(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse);

} // namespace kelvo::cad::CADOBJExport
