// Layered wall types: an ordered list of layers from the wall's left face to its right face.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

struct CADWandSchicht {
    // Only the material id may be left out (absent).
    CADWandSchicht(std::string material, double dickeMm, std::optional<UUID> materialId = std::nullopt);

    std::string material;
    double dickeMm;
    std::optional<UUID> materialId;

    bool operator==(const CADWandSchicht& o) const;
};

struct CADWandTyp {
    CADWandTyp(UUID id, std::string name, std::vector<CADWandSchicht> schichten);
    CADWandTyp(const CADWandTyp&) = default;
    CADWandTyp(CADWandTyp&&) noexcept = default;
    // A whole type takes the place of another, its id with it; the id alone is never written.
    CADWandTyp& operator=(const CADWandTyp& o);
    CADWandTyp& operator=(CADWandTyp&& o) noexcept;

    const UUID id; // fixed when the type is made
    std::string name;
    std::vector<CADWandSchicht> schichten; // left face to right face

    // The same type under another id: a new record, as a copy or a creation makes it.
    CADWandTyp mitId(UUID neu) const;

    // Sum of the positive layer thicknesses, mm.
    double gesamtdickeMm() const;

    bool operator==(const CADWandTyp& o) const;
};

json::JSONValue kodiereJSON(const CADWandSchicht& s, const JSONPfad& pfad);
CADWandSchicht dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                             std::type_identity<CADWandSchicht>);
json::JSONValue kodiereJSON(const CADWandTyp& t, const JSONPfad& pfad);
CADWandTyp dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADWandTyp>);

} // namespace kelvo::cad
