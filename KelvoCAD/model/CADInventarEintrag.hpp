// One inventory item: designation, quantity, condition and value per piece, in a room or at a storage
// place, with an optional destination room and photo point.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

enum class CADInventarZustand { gut, mittel, schlecht };

template <> struct CADEnumTexte<CADInventarZustand> {
    static constexpr std::string_view name = "CADInventarZustand";
    static constexpr std::array<std::pair<CADInventarZustand, std::string_view>, 3> faelle{{
        {CADInventarZustand::gut, "gut"},
        {CADInventarZustand::mittel, "mittel"},
        {CADInventarZustand::schlecht, "schlecht"},
    }};
};

// "cad.bauakte.inventar.zustand." followed by the raw value.
std::string anzeigeSchluessel(CADInventarZustand zustand);

namespace CADInventarZustaende {
// A condition word in German, English, Spanish, French or Italian, after trimming horizontal blanks
// (not line breaks) and lower-casing; none for any other text.
std::optional<CADInventarZustand> erkenne(std::string_view wort);
} // namespace CADInventarZustaende

struct CADInventarEintrag {
    UUID id;
    std::string bezeichnung;
    std::int64_t menge; // at least 1
    CADInventarZustand zustand;
    std::int64_t wertCents;     // per piece, at least 0
    std::optional<UUID> raumId; // absent: in storage
    std::optional<std::string> lagerort;
    std::optional<UUID> zielRaumId;
    std::optional<UUID> fotoPunktId;

    // All nine fields, in field order, none left to a default; clamps a quantity below 1 to 1 and a value
    // below 0 to 0, everything else as given.
    CADInventarEintrag(UUID id, std::string bezeichnung, std::int64_t menge, CADInventarZustand zustand,
                       std::int64_t wertCents, std::optional<UUID> raumId,
                       std::optional<std::string> lagerort, std::optional<UUID> zielRaumId,
                       std::optional<UUID> fotoPunktId);

    bool operator==(const CADInventarEintrag&) const = default;
};

// Writes id, bezeichnung, menge, zustand, wertCents always and the four optional members when present.
// Reading takes every member as optional ("Gegenstand", 1, gut, 0) and clamps like the constructor.
json::JSONValue kodiereJSON(const CADInventarEintrag& e, const JSONPfad& pfad);
CADInventarEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                 std::type_identity<CADInventarEintrag>);

} // namespace kelvo::cad
