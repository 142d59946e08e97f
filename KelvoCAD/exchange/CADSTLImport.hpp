// The STL reader: binary or ASCII STL bytes to one mesh reference, coordinates taken as millimetres
// and z up, flat normals of its own (the file's facet normals are not read).
#pragma once

#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::cad::CADSTLImport {

class Fehler : public KelvoError {
public:
    enum class Kind {
        keinSTL, // neither a binary STL of fitting length nor ASCII text with a whole triangle
    };
    explicit Fehler(Kind kind);
    Kind kind;
    std::string userText() const override;
    bool operator==(const Fehler& o) const { return kind == o.kind; }
};

// Binary first: a file whose length is exactly 84 + 50 × count (count above 0) is binary, whatever
// its header says. Otherwise UTF-8 text containing "solid" is read for its vertex lines. A triangle
// with a coordinate that is not finite or lies beyond the model's limits is dropped (binary); such a
// vertex line is skipped (ASCII).
CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle);

} // namespace kelvo::cad::CADSTLImport
