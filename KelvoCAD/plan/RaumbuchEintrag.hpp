// One row of the room schedule: a room's measures, areas by each rule, records and newest photo.
#pragma once

#include "KelvoCAD/model/Raum.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::cad {

struct RaumbuchEintrag {
    std::string nummer;
    std::string name;
    std::string geschoss; // "" when the storey no longer exists
    double flaecheQm = 0; // by the room's own method, less the stair well, never below 0
    double umfangM = 0;
    double lichteHoeheM = 0;
    double volumenQbm = 0;
    std::optional<std::string> hinweis;
    FlaechenErmittlung ermittlung = FlaechenErmittlung::licht;
    std::string nutzung;
    std::string bodenbelag;
    double flaecheDin277Qm = 0;
    double flaecheWoflvQm = 0;
    double flaecheBgfQm = 0;
    std::string ermittlungGrenze;
    double fussbodenMm = 0;
    std::int64_t offeneAufgaben = 0;
    std::string letztesFoto;

    bool operator==(const RaumbuchEintrag&) const = default;
};

// Keys are the field names in declared order, "hinweis" only when set. Reading requires the measures,
// texts and method; a missing BGF share, boundary note, floor offset, task count or photo date reads
// as 0 or empty.
json::JSONValue kodiereJSON(const RaumbuchEintrag& e, const JSONPfad& pfad);
void dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, RaumbuchEintrag& e);

} // namespace kelvo::cad
