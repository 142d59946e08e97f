// A dated renovation progress state: the states of components (walls, openings, placed symbols) set
// on that date, and the photo points that document it.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvo::cad {

// "cad.bauakte.fortschritt.zustand." followed by the case name.
std::string anzeigeSchluessel(CADBauteilZustand zustand);

struct CADFortschrittsEintrag {
    CADFortschrittsEintrag(UUID bauteilId, CADBauteilZustand zustand)
        : bauteilId(bauteilId)
        , zustand(zustand) {}

    UUID bauteilId; // not checked against the components
    CADBauteilZustand zustand;

    bool operator==(const CADFortschrittsEintrag&) const = default;
};

struct CADFortschrittsStand {
    CADFortschrittsStand(UUID id, std::string datum, std::vector<CADFortschrittsEintrag> eintraege,
                         std::vector<UUID> fotoPunktIds)
        : id(id)
        , datum(std::move(datum))
        , eintraege(std::move(eintraege))
        , fotoPunktIds(std::move(fotoPunktIds)) {}

    UUID id;
    std::string datum;                             // "yyyy-MM-dd", not validated
    std::vector<CADFortschrittsEintrag> eintraege; // in the order they were set
    std::vector<UUID> fotoPunktIds;

    // The state of the component's first entry here; bestand without one.
    CADBauteilZustand zustand(const UUID& bauteilId) const;

    bool operator==(const CADFortschrittsStand&) const = default;
};

// All members always written; every member optional when read (new random ids, bestand, empty date
// and lists).
json::JSONValue kodiereJSON(const CADFortschrittsEintrag& e, const JSONPfad& pfad);
CADFortschrittsEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                     std::type_identity<CADFortschrittsEintrag>);
json::JSONValue kodiereJSON(const CADFortschrittsStand& s, const JSONPfad& pfad);
CADFortschrittsStand dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                   std::type_identity<CADFortschrittsStand>);

} // namespace kelvo::cad
