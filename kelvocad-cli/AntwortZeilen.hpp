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
    int64_t geschosse;
    int64_t ebenen;
    int64_t waende;
    int64_t oeffnungen;
    int64_t raeume;
    int64_t symbole;
    // The further element kinds, each by its list's name; empty in the short form.
    std::vector<std::pair<std::string, int64_t>> weitere;

    Zaehlung(int64_t geschosse, int64_t ebenen, int64_t waende, int64_t oeffnungen, int64_t raeume,
             int64_t symbole, std::vector<std::pair<std::string, int64_t>> weitere)
        : geschosse(geschosse)
        , ebenen(ebenen)
        , waende(waende)
        , oeffnungen(oeffnungen)
        , raeume(raeume)
        , symbole(symbole)
        , weitere(std::move(weitere)) {}

    static Zaehlung von(const cad::CADDocument& dokument);
    // Every element kind the document holds, the kinds of `von` first.
    static Zaehlung allerArten(const cad::CADDocument& dokument);
    json::JSONValue json() const;
};

struct GeschossZeile {
    std::string name;
    std::string id;
    double hoehenlage;
    double hoehe; // storey height, not the level of its top

    GeschossZeile(std::string name, std::string id, double hoehenlage, double hoehe)
        : name(std::move(name))
        , id(std::move(id))
        , hoehenlage(hoehenlage)
        , hoehe(hoehe) {}

    static GeschossZeile von(const cad::Geschoss& geschoss);
    // Throws json::JSONError for a non-finite measure.
    json::JSONValue json() const;
};

struct StapelZeile {
    int64_t zeile;
    std::string befehl;
    std::string id;
    std::optional<std::string> ref;
    std::string meldung;

    StapelZeile(int64_t zeile, std::string befehl, std::string id, std::optional<std::string> ref,
                std::string meldung)
        : zeile(zeile)
        , befehl(std::move(befehl))
        , id(std::move(id))
        , ref(std::move(ref))
        , meldung(std::move(meldung)) {}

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
