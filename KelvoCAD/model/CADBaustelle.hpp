// A building site: an area or spot on a storey where work of one trade is planned, running or
// finished, with dates, a marker point or outline, photo points and a reference text.
#pragma once

#include "KelvoCAD/model/CADJSON.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo::cad {

enum class CADBaustellenStatus { geplant, laufend, abgeschlossen };

template <> struct CADEnumTexte<CADBaustellenStatus> {
    static constexpr std::string_view name = "CADBaustellenStatus";
    static constexpr std::array<std::pair<CADBaustellenStatus, std::string_view>, 3> faelle{{
        {CADBaustellenStatus::geplant, "geplant"},
        {CADBaustellenStatus::laufend, "laufend"},
        {CADBaustellenStatus::abgeschlossen, "abgeschlossen"},
    }};
};

// "cad.bauakte.baustelle.status." followed by the case name.
std::string anzeigeSchluessel(CADBaustellenStatus status);

// No relation between the fields is enforced; the commands that create sites check their input.
struct CADBaustelle {
    CADBaustelle(UUID id, UUID geschossId, std::string titel, std::string gewerk, CADBaustellenStatus status,
                 std::optional<std::string> von, std::optional<std::string> bis,
                 std::optional<CADPoint> punkt, std::vector<CADPoint> umriss, std::vector<UUID> fotoPunktIds,
                 std::optional<std::string> verweis, std::optional<UUID> ebeneId);

    UUID id;
    UUID geschossId; // not checked against the storeys
    std::string titel;
    std::string gewerk;
    CADBaustellenStatus status;
    std::optional<std::string> von; // "yyyy-MM-dd", not validated
    std::optional<std::string> bis;
    std::optional<CADPoint> punkt;
    std::vector<CADPoint> umriss;
    std::vector<UUID> fotoPunktIds;
    std::optional<std::string> verweis;
    std::optional<UUID> ebeneId;

    bool operator==(const CADBaustelle&) const = default;
};

// Always writes id, geschossId, titel, gewerk, status, umriss, fotoPunktIds; the optional members only
// when present, never null. Reading takes every member as optional (new ids, "Baustelle", geplant).
json::JSONValue kodiereJSON(const CADBaustelle& b, const JSONPfad& pfad);
CADBaustelle dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADBaustelle>);

} // namespace kelvo::cad
