// A photo point: where on the plan a site photo was taken, its viewing direction, capture date, note
// and the asset name of its image file in the document.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>

namespace kelvo::cad {

struct CADFotoPunkt {
    // Every field given, in field order: a photo point has no defaults of its own (those of a read
    // record are the reader's).
    CADFotoPunkt(UUID id, UUID geschossId, std::optional<UUID> raumId, CADPoint position,
                 double blickrichtungGrad, std::string aufnahmedatum, std::string notiz,
                 std::string assetName);

    UUID id;
    UUID geschossId;
    std::optional<UUID> raumId; // absent: belongs to no room
    CADPoint position;
    double blickrichtungGrad;
    std::string aufnahmedatum; // "yyyy-MM-dd"
    std::string notiz;
    std::string assetName;

    bool operator==(const CADFotoPunkt&) const = default;
};

// Writes all eight members ("raumId" only when present). Reading takes every member as optional:
// new random ids, (0, 0), 0, empty texts, and "foto-" + the id's text as the asset name.
json::JSONValue kodiereJSON(const CADFotoPunkt& f, const JSONPfad& pfad);
CADFotoPunkt dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADFotoPunkt>);

} // namespace kelvo::cad
