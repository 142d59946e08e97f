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
    double flaecheQm;     // by the room's own method, less the stair well, never below 0
    double umfangM;
    double lichteHoeheM;
    double volumenQbm;
    std::optional<std::string> hinweis;
    FlaechenErmittlung ermittlung;
    std::string nutzung;
    std::string bodenbelag;
    double flaecheDin277Qm;
    double flaecheWoflvQm;
    double flaecheBgfQm;
    std::string ermittlungGrenze;
    double fussbodenMm;
    std::int64_t offeneAufgaben;
    std::string letztesFoto;

    // Every field, in declared order.
    RaumbuchEintrag(std::string nummer, std::string name, std::string geschoss, double flaecheQm,
                    double umfangM, double lichteHoeheM, double volumenQbm,
                    std::optional<std::string> hinweis, FlaechenErmittlung ermittlung, std::string nutzung,
                    std::string bodenbelag, double flaecheDin277Qm, double flaecheWoflvQm,
                    double flaecheBgfQm, std::string ermittlungGrenze, double fussbodenMm,
                    std::int64_t offeneAufgaben, std::string letztesFoto);

    bool operator==(const RaumbuchEintrag&) const = default;

private:
    // Only the reader starts from an empty row, to fill it from the stored members.
    RaumbuchEintrag() = default;
    friend RaumbuchEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                                         std::type_identity<RaumbuchEintrag>);
};

// Keys are the field names in declared order, "hinweis" only when set. Reading requires the measures,
// texts and method; a missing BGF share, boundary note, floor offset, task count or photo date reads
// as 0 or empty.
json::JSONValue kodiereJSON(const RaumbuchEintrag& e, const JSONPfad& pfad);
RaumbuchEintrag dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad,
                              std::type_identity<RaumbuchEintrag>);

} // namespace kelvo::cad
