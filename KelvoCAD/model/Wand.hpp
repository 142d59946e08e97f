// A straight wall on a storey: axis, thickness, height and the side of the axis its body lies on.
// Its outline and measures are geometry/CADWandGeometrie.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/model/Oeffnung.hpp"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADDocument;
struct CADWandTyp;

struct Wand {
    const UUID id; // fixed when the wall is made
    UUID geschossId;
    UUID ebeneId;
    CADPoint achseStart;
    CADPoint achseEnde;
    double dicke;
    double hoehe;
    WandAusrichtung ausrichtung; // left/right seen from start towards end
    std::string material;
    std::string schnittstil; // "vollwand", "leicht" or "daemmung"
    std::optional<UUID> schnittMusterId;
    std::optional<UUID> materialId;
    std::optional<UUID> wandtypId;
    std::optional<double> basisVersatz; // lower edge relative to the storey's level, mm
    std::optional<CADBauteilZustand> zustand;

    // The five optional fields may be left out and are then absent.
    Wand(UUID id, UUID geschossId, UUID ebeneId, CADPoint achseStart, CADPoint achseEnde, double dicke,
         double hoehe, WandAusrichtung ausrichtung, std::string material, std::string schnittstil,
         std::optional<UUID> schnittMusterId = std::nullopt, std::optional<UUID> materialId = std::nullopt,
         std::optional<UUID> wandtypId = std::nullopt, std::optional<double> basisVersatz = std::nullopt,
         std::optional<CADBauteilZustand> zustand = std::nullopt);

    Wand(const Wand&) = default;
    Wand(Wand&&) noexcept = default;
    // A whole wall takes the place of another, its id with it; the id alone is never written.
    Wand& operator=(const Wand& o);
    Wand& operator=(Wand&& o) noexcept;

    // The same wall under another id: a new record, as a copy or a split's second half makes it.
    Wand mitId(UUID neu) const;

    // Length of the axis; a plain measure of the record that the model's own checks use too.
    double achsenlaenge() const;
    // basisVersatz, or 0.
    double basis() const { return basisVersatz.value_or(0); }

    bool operator==(const Wand& o) const;
};

// "id", "geschossId", "ebeneId", "achseStart", "achseEnde" required; an unknown cut style reads as
// "vollwand".
json::JSONValue kodiereJSON(const Wand& w, const JSONPfad& pfad);
Wand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<Wand>);

} // namespace kelvo::cad
