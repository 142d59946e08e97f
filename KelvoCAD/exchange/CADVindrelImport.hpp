// The importer of "vindrel-light" drawings (JSON, version 1): the newest saved version's shapes become
// walls, openings in the nearest wall, rooms and placeholders of a new document. One unit is 10 mm and
// the format's y axis points down.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

struct CADVindrelErgebnis {
    CADDocument dokument;
    int waende;
    int oeffnungen;
    int raeume;
    int unbekannte; // placeholders: other kinds, and doors and windows without a wall
    int verworfen;  // shapes left out: a position or size given but beyond the model's limits

    CADVindrelErgebnis(CADDocument dokument, int waende, int oeffnungen, int raeume, int unbekannte,
                       int verworfen)
        : dokument(std::move(dokument))
        , waende(waende)
        , oeffnungen(oeffnungen)
        , raeume(raeume)
        , unbekannte(unbekannte)
        , verworfen(verworfen) {}
};

class CADVindrelImportFehler : public KelvoError {
public:
    enum class Kind {
        keineBauteileErkannt, // nothing was made; records and shapes say what the store held
        keinVindrelLight,     // the envelope is not "vindrel-light" version 1
        keinSnapshot,         // no version with a snapshot, or the snapshot is not an object
    };
    // `records` and `shapes` are 0 for the two kinds without a count.
    explicit CADVindrelImportFehler(Kind kind, int records, int shapes);
    Kind kind;
    int records;
    int shapes;
    bool operator==(const CADVindrelImportFehler& o) const {
        return kind == o.kind && records == o.records && shapes == o.shapes;
    }
};

namespace CADVindrelImport {

// Throws CADVindrelImportFehler, or the JSON reader's ParseError for text that is not JSON.
CADVindrelErgebnis importieren(const std::vector<std::uint8_t>& daten);

} // namespace CADVindrelImport

} // namespace kelvo::cad
