// A dated renovation progress state: the states of components (walls, openings, placed symbols) set
// on that date, and the photo points that document it.
#pragma once

#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADJSON.hpp"

#include <string>
#include <vector>

namespace kelvo::cad {

// "cad.bauakte.fortschritt.zustand." followed by the case name.
std::string anzeigeSchluessel(CADBauteilZustand zustand);

struct CADFortschrittsEintrag {
    UUID bauteilId; // not checked against the components
    CADBauteilZustand zustand = CADBauteilZustand::bestand;

    bool operator==(const CADFortschrittsEintrag&) const = default;
};

struct CADFortschrittsStand {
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
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADFortschrittsEintrag& e);
json::JSONValue kodiereJSON(const CADFortschrittsStand& s, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, CADFortschrittsStand& s);

} // namespace kelvo::cad
