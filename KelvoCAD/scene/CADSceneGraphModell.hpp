// The whole model as one scene tree: the root (named by the title) holds one node per shown storey
// in storey order, then the mesh-reference nodes. A storey node holds its element nodes by kind:
// walls, rooms, symbols, bodies, stairs, roofs (each followed by its roof windows, dormers and
// gables), polyhedra. Elements on hidden layers and elements that cannot be built are left out.
#pragma once

#include "mesh/CADSzenenKnoten.hpp"
#include "model/CADDocument.hpp"

#include <set>
#include <string>
#include <unordered_map>

namespace kelvo::cad::CADSceneGraph {

// Catalogue symbol id → prepared geometry; a symbol without an entry is a placeholder box.
using SymbolGeometrien = std::unordered_map<std::string, CADSzenenGeometrieZeiger>;

// A new tree from the document value; never fails. Storey ids that match no storey do nothing.
CADSzenenKnoten knoten(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse,
                       const SymbolGeometrien& symbolGeometrien);

} // namespace kelvo::cad::CADSceneGraph
