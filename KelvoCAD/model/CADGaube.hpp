// A dormer standing on a roof, placed in the roof's coordinates (u along the ridge, w across it); its
// shape is geometry/CADGaubenGeometrie.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDach;
struct CADDocument;

struct CADGaube {
    enum class Typ { schleppgaube, giebelgaube, flachdachgaube, fledermausgaube };

    // Every field given: a dormer has no defaults of its own.
    CADGaube(UUID id, UUID dachId, UUID ebeneId, std::string name, Typ typ, double uMitte, double wMitte,
             double breite, double tiefe, double hoehe);

    UUID id;
    UUID dachId;
    UUID ebeneId;
    std::string name;
    Typ typ;
    double uMitte;
    double wMitte;
    double breite; // at the front edge
    double tiefe;  // along w
    double hoehe;  // of the front above the roof surface

    bool operator==(const CADGaube& o) const;
};

template <> struct CADEnumTexte<CADGaube::Typ> {
    static constexpr std::string_view name = "CADGaube.Typ";
    static constexpr std::array<std::pair<CADGaube::Typ, std::string_view>, 4> faelle{{
        {CADGaube::Typ::schleppgaube, "schleppgaube"},
        {CADGaube::Typ::giebelgaube, "giebelgaube"},
        {CADGaube::Typ::flachdachgaube, "flachdachgaube"},
        {CADGaube::Typ::fledermausgaube, "fledermausgaube"},
    }};
};

// All ten members, always written, all required when reading.
json::JSONValue kodiereJSON(const CADGaube& g, const JSONPfad& pfad);
CADGaube dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGaube>);

std::vector<CADGaube> alleGauben(const CADDocument& dokument);
// The first dormer with that id; none when there is none or the list is absent.
std::optional<CADGaube> gaube(const CADDocument& dokument, const UUID& id);

} // namespace kelvo::cad
