// A gable: the wall face closing one end of a gable or shed roof above its eaves, with its openings.
// Gable-plane points have x = roof coordinate w and y = height above the storey floor.
// Its shape is geometry/CADGiebelGeometrie.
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

struct CADGiebel {
    enum class Stil { putz, schalung, fachwerk };

    struct Oeffnung {
        // Every field given, stored as given.
        Oeffnung(UUID id, double wMitte, double bruestung, double breite, double hoehe);
        UUID id;
        double wMitte;
        double bruestung;
        double breite;
        double hoehe;
        bool operator==(const Oeffnung& o) const;
    };

    UUID id;
    UUID dachId;
    UUID ebeneId;
    std::string name;
    int seite; // +1 the roof end at positive u, −1 at negative u
    Stil stil;
    std::vector<Oeffnung> oeffnungen;

    // Every field given: a gable has no defaults of its own.
    // Normalises `seite`: negative gives −1, anything else +1 (decoding keeps the stored number).
    CADGiebel(UUID id, UUID dachId, UUID ebeneId, std::string name, int seite, Stil stil,
              std::vector<Oeffnung> oeffnungen);

    bool operator==(const CADGiebel& o) const;
};

template <> struct CADEnumTexte<CADGiebel::Stil> {
    static constexpr std::string_view name = "CADGiebel.Stil";
    static constexpr std::array<std::pair<CADGiebel::Stil, std::string_view>, 3> faelle{{
        {CADGiebel::Stil::putz, "putz"},
        {CADGiebel::Stil::schalung, "schalung"},
        {CADGiebel::Stil::fachwerk, "fachwerk"},
    }};
};

// All members always written and required when reading; "seite" is a JSON integer.
json::JSONValue kodiereJSON(const CADGiebel::Oeffnung& o, const JSONPfad& pfad);
CADGiebel::Oeffnung dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                  std::type_identity<CADGiebel::Oeffnung>);
json::JSONValue kodiereJSON(const CADGiebel& g, const JSONPfad& pfad);
CADGiebel dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADGiebel>);

std::vector<CADGiebel> alleGiebel(const CADDocument& dokument);
// The first gable with that id; none when there is none or the list is absent.
std::optional<CADGiebel> giebel(const CADDocument& dokument, const UUID& id);
// All gables of the roof, in document order.
std::vector<CADGiebel> giebelZuDach(const CADDocument& dokument, const UUID& dachId);

} // namespace kelvo::cad
