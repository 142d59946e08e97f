// The OBJ reader: vertex and face lines of a Wavefront OBJ file to one mesh reference, turned from
// y up to z up, flat normals of its own; the file's bytes are kept with the reference.
#pragma once

#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::cad::CADOBJImport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        keinOBJ,       // not UTF-8 text, or "v " nowhere in it
        keineFlaechen, // no face line gave a triangle
    };
    explicit Fehler(Kind kind);
    Kind kind;
    std::string userText() const override;
    bool operator==(const Fehler& o) const { return kind == o.kind; }
};

// A file vertex (x, y, z) becomes (x, −z, y). Faces are fanned from their first corner; a corner
// naming a vertex not yet read (or 0) is dropped. Vertex lines with a non-finite number, or one
// beyond the model's limits, are skipped.
CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle);

} // namespace kelvo::cad::CADOBJImport
