// The choice of mesh reader for a file by the extension of its source name.
#pragma once

#include "KelvoCAD/model/CADMeshReferenz.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::cad::CADMeshReferenzImport {

// "obj" → OBJ reader, "dae" → COLLADA reader, any other extension (or none) → STL reader; the
// lower-cased text after the last dot of `quelle`. Throws the chosen reader's error.
CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle);

} // namespace kelvo::cad::CADMeshReferenzImport
