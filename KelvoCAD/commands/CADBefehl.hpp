// One entry of the command palette and what running it does.
#pragma once

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kelvo::cad {

// Switch to a tool, run an application command, or start a modify tool (a row of the modify table).
using CADBefehlAusfuehrung = std::variant<Werkzeug, CADAppBefehl, CADAenderWerkzeug>;

struct CADBefehl {
    CADBefehl(std::string id, std::string titelSchluessel, std::string stichwoerterSchluessel,
              CADBefehlAusfuehrung ausfuehrung)
        : id(std::move(id))
        , titelSchluessel(std::move(titelSchluessel))
        , stichwoerterSchluessel(std::move(stichwoerterSchluessel))
        , ausfuehrung(std::move(ausfuehrung)) {}

    std::string id;                     // stable palette id, e.g. "werkzeug.linie"
    std::string titelSchluessel;        // localisation key of the title
    std::string stichwoerterSchluessel; // localisation key of a comma-separated list of search words
    CADBefehlAusfuehrung ausfuehrung;
    bool operator==(const CADBefehl&) const = default;
};

} // namespace kelvo::cad
