// An imported triangle mesh kept as read: triangles in model millimetres, its source and licence.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADFarbe.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADMeshReferenz {
    // The nine fields in declaration order, stored unchanged.
    CADMeshReferenz(UUID id, std::string name, std::string quelle, std::vector<double> positionen,
                    std::vector<double> normalen, std::optional<double> massstab,
                    std::optional<std::string> quelleURL, std::optional<std::vector<std::uint8_t>> fremddatei,
                    std::optional<std::string> lizenz);

    UUID id;
    std::string name;
    std::string quelle;             // file name of the source
    std::vector<double> positionen; // x, y, z per vertex, nine numbers per triangle
    std::vector<double> normalen;   // one normal per vertex, same order
    std::optional<double> massstab; // millimetres per source unit
    std::optional<std::string> quelleURL;
    std::optional<std::vector<std::uint8_t>> fremddatei; // the source file's bytes
    std::optional<std::string> lizenz;

    struct Standardfarbe {
        static constexpr CADFarbe importiert{0.95, 0.55, 0.1};
    };

    // Vertices: positionen / 3, rounded down.
    std::size_t eckenAnzahl() const { return positionen.size() / 3; }
    CADFarbe farbe() const { return Standardfarbe::importiert; }
    // Three edges per complete triangle in order (p0,p1), (p1,p2), (p2,p0); shared edges repeat.
    std::vector<std::pair<CADPoint3D, CADPoint3D>> kanten() const;

    bool operator==(const CADMeshReferenz&) const = default;
};

// Every key may be missing (null counts as missing) and takes its default; nothing is validated.
// "fremddatei" is written as Base64 only when the source name has no extension: otherwise the store
// keeps the bytes as an entry of their own.
json::JSONValue kodiereJSON(const CADMeshReferenz& m, const JSONPfad& pfad);
CADMeshReferenz dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADMeshReferenz>);

} // namespace kelvo::cad
