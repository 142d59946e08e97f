// The rows the answer carries about a document's make-up: counts, storeys, batch lines, elements.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cli {

// Numbers of elements of the six main kinds.
struct Zaehlung {
    int64_t geschosse = 0;
    int64_t ebenen = 0;
    int64_t waende = 0;
    int64_t oeffnungen = 0;
    int64_t raeume = 0;
    int64_t symbole = 0;
    // The further element kinds, each by its list's name; empty in the short form.
    std::vector<std::pair<std::string, int64_t>> weitere;

    static Zaehlung von(const cad::CADDocument& dokument);
    // Every element kind the document holds, the kinds of `von` first.
    static Zaehlung allerArten(const cad::CADDocument& dokument);
    json::JSONValue json() const;
};

struct GeschossZeile {
    std::string name;
    std::string id;
    double hoehenlage = 0;
    double hoehe = 0; // storey height, not the level of its top

    static GeschossZeile von(const cad::Geschoss& geschoss);
    // Throws json::JSONError for a non-finite measure.
    json::JSONValue json() const;
};

struct StapelZeile {
    int64_t zeile = 0;
    std::string befehl;
    std::string id;
    std::optional<std::string> ref;
    std::string meldung;

    json::JSONValue json() const;
};

struct BauteilZeile {
    std::string art;
    std::string id;
    std::string ebene;
    std::string geschoss;
    std::string detail;

    json::JSONValue json() const;
};

} // namespace kelvo::cli
