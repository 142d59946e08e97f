// One entry of a room's building record file: a task, finding, decision or note, open or done, with
// date, trade, cost in cents, text and links to photo points, inventory items and other references.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

enum class CADAktenTyp { aufgabe, befund, entscheidung, notiz };
enum class CADAktenStatus { offen, erledigt };

template <> struct CADEnumTexte<CADAktenTyp> {
    static constexpr std::string_view name = "CADAktenTyp";
    static constexpr std::array<std::pair<CADAktenTyp, std::string_view>, 4> faelle{{
        {CADAktenTyp::aufgabe, "aufgabe"},
        {CADAktenTyp::befund, "befund"},
        {CADAktenTyp::entscheidung, "entscheidung"},
        {CADAktenTyp::notiz, "notiz"},
    }};
};
template <> struct CADEnumTexte<CADAktenStatus> {
    static constexpr std::string_view name = "CADAktenStatus";
    static constexpr std::array<std::pair<CADAktenStatus, std::string_view>, 2> faelle{{
        {CADAktenStatus::offen, "offen"},
        {CADAktenStatus::erledigt, "erledigt"},
    }};
};

// "cad.bauakte.akte.typ." / "cad.bauakte.akte.status." followed by the case name.
std::string anzeigeSchluessel(CADAktenTyp typ);
std::string anzeigeSchluessel(CADAktenStatus status);

struct CADAktenEintrag {
    CADAktenEintrag(UUID id, UUID raumId, CADAktenTyp typ, CADAktenStatus status, std::string datum,
                    std::string gewerk, std::int64_t kostenCents, std::string text,
                    std::vector<UUID> fotoPunktIds, std::vector<UUID> inventarIds,
                    std::vector<std::string> verweise);

    UUID id;
    UUID raumId; // not checked against the rooms
    CADAktenTyp typ;
    CADAktenStatus status;
    std::string datum; // "yyyy-MM-dd", not validated
    std::string gewerk;
    std::int64_t kostenCents;
    std::string text;
    std::vector<UUID> fotoPunktIds;
    std::vector<UUID> inventarIds;
    std::vector<std::string> verweise;

    bool operator==(const CADAktenEintrag&) const = default;
};

// Writes all eleven members. Reading takes each as optional: new random ids, notiz, offen, today's
// date, empty texts and lists, cost 0; a wrong JSON type or an unknown case fails.
json::JSONValue kodiereJSON(const CADAktenEintrag& e, const JSONPfad& pfad);
CADAktenEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<CADAktenEintrag>);

} // namespace kelvo::cad
